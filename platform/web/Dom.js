// SPDX-License-Identifier: MIT
// The page's half of the window back end: dialogs, controls, boxes, menus
// and file choosers as elements of the page, and the queue of what the user
// did, which the program takes one event at a time (platform/web/EventLoop).
//
// Elements the program holds on to are named by handles: numbers that are
// never reused, let go when their dialog goes.
var HeltDom = (function () {
  "use strict";

  var kFontStack = 'SimSun, "Songti SC", "Noto Serif CJK SC", "Noto Sans CJK SC", serif';
  var kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  var measureContext = null; // the canvas baseUnits measures text on
  // The numbers shared with the program, as its headers have them
  // (HeltConst, generated from them at build time).
  var DomEvent = HeltConst.DomEvent, ViewEvent = HeltConst.ViewEvent, ControlKind = HeltConst.ControlKind;
  var PageDialogFlag = HeltConst.PageDialogFlag, PageControlStyle = HeltConst.PageControlStyle;
  var ID_HELP = HeltConst.ID_HELP, IDOK = HeltConst.IDOK, IDCANCEL = HeltConst.IDCANCEL;

  var handles = new Map(); // never reused: a stale handle names nothing
  var lastHandle = 0;
  var queue = [];
  var wake = null;
  var layers = []; // what is open, bottom first: dialogs, boxes, menus
  var jobs = {}; // chooser, box and menu results by handle
  var nextJob = 1;
  var icon32 = null;
  var busySince = 0; // when the program took an event while it was waiting

  function desktop() {
    var el = document.getElementById("helt-desktop");
    if (!el) {
      el = document.createElement("div");
      el.id = "helt-desktop";
      document.body.appendChild(el);
    }
    return el;
  }

  function handleOf(el) {
    if (el.heltHandle) return el.heltHandle;
    var h = ++lastHandle;
    handles.set(h, el);
    el.heltHandle = h;
    return h;
  }

  function get(h) {
    return handles.get(h) || null;
  }

  function releaseHandles(root) {
    var all = [root].concat(Array.prototype.slice.call(root.querySelectorAll("*")));
    all.forEach(function (el) {
      if (el.heltHandle) {
        handles.delete(el.heltHandle);
        el.heltHandle = 0;
      }
    });
  }

  function push(event) {
    queue.push(event);
    if (wake) {
      var w = wake;
      wake = null;
      w();
    }
  }

  // Only the top layer takes the user's input; the rest wait, inert.
  function restack() {
    layers.forEach(function (layer, i) {
      layer.inert = i !== layers.length - 1;
      layer.style.zIndex = String(10 + i);
    });
  }

  // A new layer remembers where the focus was; when it closes, the focus goes
  // back there (or into the layer now on top), as the desktop does.
  function openLayer(el) {
    el.heltFocusBefore = document.activeElement;
    layers.push(el);
    restack();
  }

  function closeLayer(el) {
    var i = layers.indexOf(el);
    if (i < 0) return;
    layers.splice(i, 1);
    restack();
    if (i !== layers.length) return; // not the top one: the focus stays
    var top = layers[layers.length - 1];
    var back = el.heltFocusBefore;
    if (back && back.isConnected && top && top.contains(back) && back !== document.body) back.focus();
    else if (top) (top.querySelector("button:not([disabled]), input:not([disabled])") || top).focus();
  }

  // A text with "&" marking the key that chooses it: the letter underlined.
  function setMnemonicText(el, text) {
    el.textContent = "";
    for (var i = 0; i < text.length; ++i) {
      if (text[i] === "&" && i + 1 < text.length) {
        ++i;
        if (text[i] !== "&") {
          var u = document.createElement("u");
          u.textContent = text[i];
          el.appendChild(u);
          continue;
        }
      }
      el.appendChild(document.createTextNode(text[i]));
    }
  }

  function dialogOf(el) {
    return el && el.closest ? el.closest(".helt-dialog") : null;
  }

  function clientPoint(dlg, e) {
    var r = dlg.heltClient.getBoundingClientRect();
    return [Math.round(e.clientX - r.left), Math.round(e.clientY - r.top)];
  }

  function openMenuAtCorner(dlg) {
    var r = dlg.heltClient.getBoundingClientRect();
    push({ kind: DomEvent.Menu, dlg: dlg.heltHandle, a: Math.round(r.left), b: Math.round(r.top) });
  }

  // Enter: a focused push button clicks itself; else the default button,
  // else the OK command.
  function pressEnter(dlg) {
    var focus = document.activeElement;
    if (focus && focus.tagName === "BUTTON" && dlg.contains(focus)) return false;
    var def = dlg.querySelector("button.helt-default");
    if (def) {
      if (!def.disabled) push({ kind: DomEvent.Command, dlg: dlg.heltHandle, a: Number(def.dataset.id) });
    } else {
      push({ kind: DomEvent.Command, dlg: dlg.heltHandle, a: IDOK });
    }
    return true;
  }

  function onDialogKey(dlg, e) {
    var mods = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) | (e.metaKey ? 8 : 0);
    var handled = true;
    if (e.key === "Enter" && mods === 0) handled = pressEnter(dlg);
    else if (e.key === "Escape" && mods === 0)
      push({ kind: DomEvent.Command, dlg: dlg.heltHandle, a: IDCANCEL });
    else if (e.key === "F1" && mods === 0)
      push({ kind: DomEvent.Command, dlg: dlg.heltHandle, a: ID_HELP });
    else if ((e.key === "F10" && mods === 1) || e.key === "ContextMenu" || (e.key === " " && mods === 4)) {
      if (dlg.heltMenu) openMenuAtCorner(dlg);
    } else handled = false;
    if (handled) {
      e.preventDefault();
      e.stopPropagation();
    }
  }

  // A right click on the dialog's own background, a group box or a text.
  function isBackground(el) {
    return el.classList.contains("helt-client") || el.classList.contains("helt-group") ||
      el.tagName === "LEGEND" || el.classList.contains("helt-text") || el.classList.contains("helt-frame");
  }

  function startDrag(dlg, e) {
    if (e.button !== 0 || e.target.closest("button")) return;
    var r = dlg.getBoundingClientRect();
    var dx = e.clientX - r.left, dy = e.clientY - r.top;
    function move(m) {
      var x = Math.min(Math.max(m.clientX - dx, 40 - r.width), window.innerWidth - 40);
      var y = Math.min(Math.max(m.clientY - dy, 0), window.innerHeight - 24);
      dlg.style.left = x + "px";
      dlg.style.top = y + "px";
    }
    function up() {
      document.removeEventListener("pointermove", move);
      document.removeEventListener("pointerup", up);
    }
    document.addEventListener("pointermove", move);
    document.addEventListener("pointerup", up);
    e.preventDefault();
  }

  function centre(el, owner) {
    var w = el.offsetWidth, h = el.offsetHeight;
    var cw = desktop().clientWidth, ch = desktop().clientHeight;
    var x, y;
    if (owner) {
      var r = owner.getBoundingClientRect();
      x = r.left + (r.width - w) / 2;
      y = r.top + (r.height - h) / 2;
    } else {
      x = (cw - w) / 2;
      y = (ch - h) / 2;
    }
    x = Math.max(0, Math.min(x, cw - w));
    y = Math.max(0, Math.min(y, ch - h));
    el.style.left = Math.round(x) + "px";
    el.style.top = Math.round(y) + "px";
  }

  function safeName(name) {
    // A file name keeps no control characters, so the range is meant here.
    // eslint-disable-next-line no-control-regex
    var base = String(name).split(/[\\/]/).pop().replace(/[\u0000-\u001f]/g, "");
    return base === "" || base === "." || base === ".." ? "file" : base;
  }

  // Files from the user's machine land in the program's memory, under
  // /uploads. The program reads an image whole when it opens it, so the files
  // of the last choice are all that stay there.
  async function storeFiles(fileList) {
    var paths = [];
    try { FS.mkdir("/uploads"); } catch (e) { /* there already */ }
    FS.readdir("/uploads").forEach(function (n) {
      if (n !== "." && n !== "..") FS.unlink("/uploads/" + n);
    });
    for (var i = 0; i < fileList.length; ++i) {
      var path = "/uploads/" + safeName(fileList[i].name);
      var bytes;
      try {
        bytes = await fileList[i].arrayBuffer();
      } catch (e) {
        // The browser could not read it (gone, changed or not permitted
        // since it was chosen): a read failure, not a lack of memory.
        throw { unreadable: safeName(fileList[i].name) };
      }
      FS.writeFile(path, new Uint8Array(bytes));
      paths.push(path);
    }
    return paths;
  }

  // A file the program's memory has no room for gets the program's own box;
  // one the browser could not read, the image's box for a failed read.
  function cannotStore(failure) {
    if (failure && failure.unreadable !== undefined)
      HeltDom.messageBox("读取文件“" + failure.unreadable + "”时发生错误！", "VORN", "error", [["确定", IDOK]]);
    else
      HeltDom.messageBox("内存不足！！！", "VORN", "", [["确定", IDOK]]);
  }

  function makeView(dlg, ctrl, id) {
    ctrl.className = "helt-view";
    var canvas = document.createElement("canvas");
    var sizer = document.createElement("div");
    sizer.className = "helt-view-sizer";
    ctrl.appendChild(canvas);
    ctrl.appendChild(sizer);
    ctrl.heltCanvas = canvas;
    ctrl.heltSizer = sizer;
    function notify(sub, a, b, c, d) {
      push({ kind: DomEvent.View, dlg: dlg.heltHandle, a: id, b: sub, c: a || 0, d: b || 0, e: c || 0, f: d || 0 });
    }
    ctrl.heltRedraw = function () {
      if (ctrl.heltDrawPending) return;
      ctrl.heltDrawPending = true;
      notify(ViewEvent.Draw);
    };
    ctrl.addEventListener("scroll", ctrl.heltRedraw);
    ctrl.addEventListener("pointermove", function (e) {
      var r = ctrl.getBoundingClientRect();
      notify(ViewEvent.MouseMove, Math.round(e.clientX - r.left + ctrl.scrollLeft), Math.round(e.clientY - r.top + ctrl.scrollTop));
    });
    ctrl.addEventListener("pointerleave", function () { notify(ViewEvent.MouseLeave); });
    ctrl.addEventListener("pointerdown", function () { ctrl.focus(); });
    ctrl.addEventListener("wheel", function (e) {
      if (!e.ctrlKey) return;
      e.preventDefault();
      var r = ctrl.getBoundingClientRect();
      notify(ViewEvent.ZoomWheel, Math.round(e.clientX - r.left + ctrl.scrollLeft), Math.round(e.clientY - r.top + ctrl.scrollTop),
        e.deltaY < 0 ? 120 : -120);
    }, { passive: false });
    ctrl.addEventListener("keydown", function (e) {
      var key = 0;
      if (/^Digit[0-9]$/.test(e.code) || /^Key[A-Z]$/.test(e.code)) key = e.code.charCodeAt(e.code.length - 1);
      else if (e.code === "NumpadAdd") key = HeltConst.VK_ADD;
      else if (e.code === "NumpadSubtract") key = HeltConst.VK_SUBTRACT;
      else if (e.code === "Equal") key = HeltConst.VK_OEM_PLUS;
      else if (e.code === "Minus") key = HeltConst.VK_OEM_MINUS;
      if (key === 0 || e.altKey || e.metaKey) return;
      e.preventDefault();
      e.stopPropagation();
      notify(ViewEvent.KeyDown, 0, 0, key, (e.ctrlKey ? HeltConst.MK_CONTROL : 0) | (e.shiftKey ? HeltConst.MK_SHIFT : 0));
    });
    new ResizeObserver(ctrl.heltRedraw).observe(ctrl);
  }

  // kind: the control's ControlKind; style: its PageControlStyle flags.
  function makeControl(dlg, kind, id, text, tabStop, style) {
    var ctrl;
    switch (kind) {
      case ControlKind.PushButton:
      case ControlKind.DefPushButton:
        ctrl = document.createElement("button");
        ctrl.type = "button";
        if (kind === ControlKind.DefPushButton) ctrl.classList.add("helt-default");
        setMnemonicText(ctrl, text);
        ctrl.heltText = text;
        ctrl.addEventListener("click", function () {
          push({ kind: DomEvent.Command, dlg: dlg.heltHandle, a: id });
        });
        if (!tabStop) ctrl.tabIndex = -1;
        break;
      case ControlKind.RadioButton: {
        ctrl = document.createElement("label");
        ctrl.className = "helt-radio";
        var input = document.createElement("input");
        input.type = "radio";
        input.dataset.id = String(id);
        input.name = "g" + dlg.heltHandle + "-" + dlg.heltGroup;
        var caption = document.createElement("span");
        setMnemonicText(caption, text);
        ctrl.appendChild(input);
        ctrl.appendChild(caption);
        ctrl.heltText = text;
        ctrl.heltInput = input;
        // A click, and a move by the arrow keys, are both the button's click.
        input.addEventListener("click", function () {
          input.heltClicked = true;
          push({ kind: DomEvent.Command, dlg: dlg.heltHandle, a: id });
        });
        input.addEventListener("change", function () {
          if (input.heltClicked) { input.heltClicked = false; return; }
          push({ kind: DomEvent.Command, dlg: dlg.heltHandle, a: id });
        });
        if (!tabStop) input.tabIndex = -1;
        break;
      }
      case ControlKind.GroupBox: {
        ctrl = document.createElement("fieldset");
        ctrl.className = "helt-group";
        var legend = document.createElement("legend");
        setMnemonicText(legend, text);
        ctrl.appendChild(legend);
        ctrl.heltText = text;
        break;
      }
      case ControlKind.Text:
        ctrl = document.createElement("div");
        ctrl.className = "helt-text";
        if (style & PageControlStyle.CentredText) ctrl.classList.add("helt-centre-v");
        if (style & PageControlStyle.PlainText) ctrl.textContent = text;
        else setMnemonicText(ctrl, text);
        ctrl.heltText = text;
        break;
      case ControlKind.Icon:
        ctrl = document.createElement("img");
        ctrl.className = "helt-icon";
        ctrl.alt = "";
        ctrl.src = "icons/vorn-32.png";
        break;
      case ControlKind.Frame:
        ctrl = document.createElement("div");
        ctrl.className = "helt-frame" + (style & PageControlStyle.EtchedFrame ? " helt-etched" : "");
        break;
      case ControlKind.Edit:
        ctrl = document.createElement("input");
        ctrl.type = "text";
        ctrl.className = "helt-edit" + (style & PageControlStyle.Border ? " helt-border" : "");
        ctrl.value = text;
        ctrl.spellcheck = false;
        ctrl.autocomplete = "off";
        if (!tabStop) ctrl.tabIndex = -1;
        break;
      default: // ControlKind.View, a scrolling view
        ctrl = document.createElement("div");
        ctrl.tabIndex = tabStop ? 0 : -1;
        makeView(dlg, ctrl, id);
        break;
    }
    if (kind !== ControlKind.RadioButton) ctrl.dataset.id = String(id);
    ctrl.heltId = id;
    ctrl.classList.add("helt-control");
    dlg.heltClient.appendChild(ctrl);
    return handleOf(kind === ControlKind.RadioButton ? ctrl.heltInput : ctrl);
  }

  // The element whose box a control is placed by (a radio's label).
  function boxOf(el) {
    return el.type === "radio" ? el.parentElement : el;
  }

  function requestPaint(dlg) {
    if (dlg.heltPaintPending) return;
    dlg.heltPaintPending = true;
    push({ kind: DomEvent.Paint, dlg: dlg.heltHandle });
  }

  function download(path) {
    var bytes = FS.readFile(path);
    var url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    var a = document.createElement("a");
    a.href = url;
    a.download = path.split("/").pop();
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  }

  return {
    // A text for the program, in memory it frees.
    newString: function (text) {
      var n = lengthBytesUTF8(text) + 1;
      var p = _malloc(n);
      stringToUTF8(text, p, n);
      return p;
    },

    // The program waits here for the user, without holding the page.
    waitEvent: function () {
      if (queue.length) return Promise.resolve();
      // How long the program was busy with what the user last did,
      // drawing included (for bench/WebPage.mjs).
      if (busySince) {
        window.heltBusyMs = performance.now() - busySince;
        busySince = 0;
      }
      return new Promise(function (resolve) { wake = resolve; });
    },
    // The next event, or null.
    takeEvent: function () {
      var e = queue.shift() || null;
      if (!e) return null;
      busySince = busySince || performance.now();
      var dlg = get(e.dlg);
      if (e.kind === DomEvent.Paint && dlg) dlg.heltPaintPending = false;
      if (e.kind === DomEvent.View && e.b === ViewEvent.Draw && dlg) {
        var view = dlg.querySelector('.helt-view[data-id="' + e.a + '"]');
        if (view) view.heltDrawPending = false;
      }
      return e;
    },

    // A layout that grows with its text measures it at many sizes: one
    // canvas serves them all.
    baseUnits: function (px, face) {
      if (measureContext === null) measureContext = document.createElement("canvas").getContext("2d");
      var ctx = measureContext;
      ctx.font = px + "px " + (face === "宋体" ? kFontStack : JSON.stringify(face) + ", " + kFontStack);
      var m = ctx.measureText(kLetters);
      var cy = Math.round(m.fontBoundingBoxAscent) + Math.round(m.fontBoundingBoxDescent);
      return [Math.floor(Math.round(m.width) / 52 + 0.5), cy || px + 2];
    },

    createDialog: function (caption, face, pointSize, width, height, flags, ownerHandle) {
      var dlg = document.createElement("div");
      dlg.className = "helt-dialog";
      dlg.tabIndex = -1;
      dlg.setAttribute("role", "dialog");
      dlg.setAttribute("aria-label", caption);
      var px = Math.round(pointSize * 96 / 72);
      dlg.style.font = px + "px " + (face === "宋体" ? kFontStack : JSON.stringify(face) + ", " + kFontStack);
      var title = document.createElement("div");
      title.className = "helt-title";
      var titleText = document.createElement("span");
      titleText.textContent = caption;
      title.appendChild(titleText);
      dlg.heltTitle = titleText;
      var hasMenu = (flags & PageDialogFlag.SystemMenu) !== 0, sizable = (flags & PageDialogFlag.Sizable) !== 0;
      if (hasMenu) {
        var close = document.createElement("button");
        close.type = "button";
        close.className = "helt-close";
        close.setAttribute("aria-label", "关闭");
        close.tabIndex = -1;
        close.textContent = "✕";
        close.addEventListener("click", function () { push({ kind: DomEvent.Close, dlg: dlg.heltHandle }); });
        title.appendChild(close);
      }
      title.addEventListener("pointerdown", function (e) { startDrag(dlg, e); });
      var client = document.createElement("div");
      client.className = "helt-client";
      var w = width, h = height;
      if (sizable) {
        // No larger than the page, with room for the title bar and the frame.
        w = Math.min(w, desktop().clientWidth - 4);
        h = Math.min(h, desktop().clientHeight - 32);
        client.classList.add("helt-sizable");
        client.style.minWidth = Math.round(w / 2) + "px";
        client.style.minHeight = Math.round(h / 2) + "px";
      }
      client.style.width = w + "px";
      client.style.height = h + "px";
      var surface = document.createElement("canvas");
      surface.className = "helt-surface";
      surface.width = w;
      surface.height = h;
      client.appendChild(surface);
      dlg.appendChild(title);
      dlg.appendChild(client);
      dlg.heltClient = client;
      dlg.heltSurface = surface;
      dlg.heltMenu = hasMenu;
      dlg.heltGroup = 0;
      dlg.heltOwner = get(ownerHandle);
      dlg.style.visibility = "hidden";
      desktop().appendChild(dlg);
      var h0 = handleOf(dlg);
      dlg.addEventListener("keydown", function (e) { onDialogKey(dlg, e); });
      client.addEventListener("dblclick", function (e) {
        if (e.button !== 0 || !isBackground(e.target)) return;
        var p = clientPoint(dlg, e);
        push({ kind: DomEvent.DblClick, dlg: h0, a: p[0], b: p[1] });
      });
      dlg.addEventListener("contextmenu", function (e) {
        e.preventDefault();
        if (!hasMenu || !isBackground(e.target)) return;
        push({ kind: DomEvent.Menu, dlg: h0, a: Math.round(e.clientX), b: Math.round(e.clientY) });
      });
      if (sizable) {
        new ResizeObserver(function () {
          var cw = client.clientWidth, ch = client.clientHeight;
          if (surface.width !== cw || surface.height !== ch) {
            var keep = document.createElement("canvas");
            keep.width = surface.width;
            keep.height = surface.height;
            keep.getContext("2d").drawImage(surface, 0, 0);
            surface.width = cw;
            surface.height = ch;
            surface.getContext("2d").drawImage(keep, 0, 0);
          }
          push({ kind: DomEvent.Size, dlg: h0, a: cw, b: ch });
          requestPaint(dlg);
        }).observe(client);
      }
      return h0;
    },

    // A new radio group starts here (WS_GROUP).
    startGroup: function (h) { get(h).heltGroup++; },

    addControl: function (h, kind, id, text, tabStop, style, x, y, cx, cy) {
      var dlg = get(h);
      var c = makeControl(dlg, kind, id, text, tabStop, style);
      var box = boxOf(get(c));
      box.style.left = x + "px";
      box.style.top = y + "px";
      box.style.width = cx + "px";
      box.style.height = cy + "px";
      return c;
    },

    // Shows a built dialog over its owner, the top layer now.
    showDialog: function (h) {
      var dlg = get(h);
      dlg.heltClient.appendChild(dlg.heltSurface); // drawing lies above the controls
      centre(dlg, dlg.heltOwner);
      dlg.style.visibility = "visible";
      openLayer(dlg);
      requestPaint(dlg);
      dlg.querySelectorAll(".helt-view").forEach(function (v) { v.heltRedraw(); });
      if (!document.body.dataset.ready) {
        document.body.dataset.ready = "1";
        window.heltReadyAt = performance.now();
      }
    },

    hideDialog: function (h) {
      var dlg = get(h);
      if (!dlg) return;
      dlg.style.visibility = "hidden";
      closeLayer(dlg);
    },

    destroy: function (h) {
      var dlg = get(h);
      if (!dlg) return;
      closeLayer(dlg);
      releaseHandles(dlg);
      dlg.remove();
    },

    focusFirst: function (h) {
      var dlg = get(h);
      var all = dlg.heltClient.querySelectorAll("button, input, .helt-view");
      for (var i = 0; i < all.length; ++i) {
        var el = all[i];
        if (el.tabIndex < 0 || el.disabled || el.closest("[hidden]")) continue;
        el.focus();
        if (el.type === "text") el.select();
        return;
      }
    },

    exists: function (h) { return !!(get(h) && get(h).isConnected); },
    isDialog: function (h) { return !!(get(h) && get(h).classList.contains("helt-dialog")); },
    dialogHandleOf: function (h) { var d = dialogOf(get(h)); return d ? d.heltHandle : 0; },
    controlId: function (h) { var el = get(h); return el && el.dataset.id ? Number(el.dataset.id) : 0; },
    findControl: function (h, id) {
      var dlg = get(h);
      if (!dlg || !dlg.heltClient) return 0;
      var el = dlg.heltClient.querySelector('[data-id="' + id + '"]');
      return el ? handleOf(el) : 0;
    },

    setText: function (h, text) {
      var el = get(h);
      if (!el) return;
      if (el.classList.contains("helt-dialog")) {
        el.heltTitle.textContent = text;
        el.setAttribute("aria-label", text);
      } else if (el.type === "text") el.value = text;
      else if (el.type === "radio") { el.parentElement.heltText = text; setMnemonicText(el.nextSibling, text); }
      else if (el.tagName === "FIELDSET") { el.heltText = text; setMnemonicText(el.firstChild, text); }
      else if (el.tagName === "BUTTON") { el.heltText = text; setMnemonicText(el, text); }
      else if (el.classList.contains("helt-text")) { el.heltText = text; el.textContent = text; }
    },

    getText: function (h) {
      var el = get(h);
      if (!el) return "";
      if (el.classList.contains("helt-dialog")) return el.heltTitle.textContent;
      if (el.type === "text") return el.value;
      if (el.type === "radio") return el.parentElement.heltText || "";
      return el.heltText !== undefined ? el.heltText : "";
    },

    focus: function (h) { var el = get(h); if (el) el.focus(); },
    enable: function (h, on) {
      var el = get(h);
      if (!el) return 0;
      var was = el.heltDisabled ? 1 : 0;
      el.heltDisabled = !on;
      if ("disabled" in el) el.disabled = !on;
      boxOf(el).classList.toggle("helt-disabled", !on);
      return was;
    },
    isEnabled: function (h) { var el = get(h); return el && !el.heltDisabled ? 1 : 0; },
    isVisible: function (h) {
      var el = get(h);
      var dlg = dialogOf(el);
      return el && el.isConnected && dlg && dlg.style.visibility !== "hidden" ? 1 : 0;
    },
    // x, y, width, height: of the page for the window rectangle; the client's
    // size for the client rectangle.
    windowRect: function (h, out) {
      var el = get(h);
      if (!el) return;
      var r = boxOf(el).getBoundingClientRect();
      HEAP32.set([Math.round(r.left), Math.round(r.top), Math.round(r.right), Math.round(r.bottom)], out >> 2);
    },
    clientSize: function (h, out) {
      var el = get(h);
      if (!el) return;
      var box = el.heltClient || boxOf(el);
      HEAP32.set([box.clientWidth || box.offsetWidth, box.clientHeight || box.offsetHeight], out >> 2);
    },
    clientOrigin: function (h, out) {
      var el = get(h);
      if (!el) return;
      var box = el.heltClient || boxOf(el);
      var r = box.getBoundingClientRect();
      HEAP32.set([Math.round(r.left + box.clientLeft), Math.round(r.top + box.clientTop)], out >> 2);
    },
    // The dialog's controls in its font at px pixels to the em.
    setFontSize: function (h, px) {
      var dlg = get(h);
      if (dlg && dlg.heltClient) dlg.heltClient.style.fontSize = px + "px";
    },
    // The page busy with a long piece of work: the wait cursor everywhere,
    // and data-busy on the body for those who watch it.
    setBusy: function (on) {
      document.body.classList.toggle("helt-busy", on);
      if (on) document.body.dataset.busy = "1";
      else delete document.body.dataset.busy;
    },
    move: function (h, x, y, w, hgt) {
      var el = get(h);
      if (!el) return;
      var box = boxOf(el);
      box.style.left = x + "px";
      box.style.top = y + "px";
      box.style.width = Math.max(w, 0) + "px";
      box.style.height = Math.max(hgt, 0) + "px";
    },
    invalidate: function (h) {
      var el = get(h);
      if (!el) return;
      if (el.classList.contains("helt-dialog")) requestPaint(el);
      else if (el.heltRedraw) el.heltRedraw();
    },
    setChecked: function (h, on) { var el = get(h); if (el && el.type === "radio") el.checked = !!on; },
    isChecked: function (h) { var el = get(h); return el && el.checked ? 1 : 0; },
    selectAll: function (h) { var el = get(h); if (el && el.select) el.select(); },
    limitText: function (h, n) { var el = get(h); if (el && el.type === "text") el.maxLength = n > 0 ? n : 524288; },
    acceptDrops: function (h, on) { var el = get(h); if (el) el.heltDrops = !!on; },

    // Drawing: the dialog's surface, above its controls, or a view's canvas.
    surfaceOf: function (h) {
      var el = get(h);
      if (!el) return 0;
      return handleOf(el.heltSurface || el.heltCanvas);
    },
    clearSurface: function (h) {
      var c = get(h);
      if (c) c.getContext("2d").clearRect(0, 0, c.width, c.height);
    },
    // Prepares a view's canvas for a drawing: the size of the view, the ground painted.
    beginViewDraw: function (h, out) {
      var v = get(h);
      if (!v || !v.heltCanvas) return 0;
      var c = v.heltCanvas;
      if (c.width !== v.clientWidth || c.height !== v.clientHeight) {
        c.width = v.clientWidth;
        c.height = v.clientHeight;
        c.style.width = v.clientWidth + "px";
        c.style.height = v.clientHeight + "px";
      }
      var ctx = c.getContext("2d");
      ctx.fillStyle = "rgb(64, 64, 64)";
      ctx.fillRect(0, 0, c.width, c.height);
      HEAP32.set([v.scrollLeft, v.scrollTop, v.clientWidth, v.clientHeight], out >> 2);
      return handleOf(c);
    },
    putPixels: function (h, x, y, w, hgt, ptr) {
      var c = get(h);
      if (!c) return 0;
      var pixels = new Uint8ClampedArray(HEAPU8.buffer, ptr, w * hgt * 4).slice();
      c.getContext("2d").putImageData(new ImageData(pixels, w, hgt), x, y);
      return 1;
    },
    drawIcon: function (h, x, y) {
      var c = get(h);
      if (!c || !icon32 || !icon32.complete) return 0;
      c.getContext("2d").drawImage(icon32, x, y, 32, 32);
      return 1;
    },
    loadIcon: function () {
      if (!icon32) {
        icon32 = new Image();
        icon32.src = "icons/vorn-32.png";
      }
      return 1;
    },

    setScrollSizes: function (h, cx, cy) {
      var v = get(h);
      if (!v || !v.heltSizer) return;
      v.heltSizer.style.width = Math.max(cx, 0) + "px";
      v.heltSizer.style.height = Math.max(cy, 0) + "px";
      v.heltRedraw();
    },
    scrollPosition: function (h, out) {
      var v = get(h);
      if (v) HEAP32.set([Math.round(v.scrollLeft), Math.round(v.scrollTop)], out >> 2);
    },
    scrollTo: function (h, x, y) {
      var v = get(h);
      if (!v) return;
      v.scrollLeft = x;
      v.scrollTop = y;
      v.heltRedraw();
    },
    visibleSize: function (h, out) {
      var v = get(h);
      if (v) HEAP32.set([v.clientWidth, v.clientHeight], out >> 2);
    },

    // Boxes, menus and choosers are jobs: started here, waited for by the
    // program's event loop, their result read once done.
    done: function (job) { return jobs[job] && jobs[job].done ? 1 : 0; },
    result: function (job) { var j = jobs[job]; delete jobs[job]; return j ? j.result : 0; },
    resultText: function (job) { var j = jobs[job]; delete jobs[job]; return j && j.text ? j.text : ""; },

    messageBox: function (text, caption, icon, buttons) {
      var job = nextJob++;
      jobs[job] = { done: false, result: buttons[buttons.length - 1][1] };
      var box = document.createElement("dialog");
      box.className = "helt-box";
      var title = document.createElement("div");
      title.className = "helt-title";
      title.textContent = caption;
      var body = document.createElement("div");
      body.className = "helt-box-body";
      if (icon) {
        var mark = document.createElement("div");
        mark.className = "helt-box-icon helt-box-" + icon;
        mark.setAttribute("aria-hidden", "true");
        mark.textContent = { error: "✖", question: "?", warning: "!", information: "i" }[icon];
        body.appendChild(mark);
      }
      var message = document.createElement("div");
      message.className = "helt-box-text";
      message.textContent = text;
      body.appendChild(message);
      var row = document.createElement("div");
      row.className = "helt-buttons";
      function finish(result) {
        if (jobs[job].done) return;
        jobs[job].done = true;
        jobs[job].result = result;
        closeLayer(box);
        box.close();
        box.remove();
        push({ kind: DomEvent.Wake });
      }
      buttons.forEach(function (b) {
        var button = document.createElement("button");
        button.type = "button";
        setMnemonicText(button, b[0]);
        button.addEventListener("click", function () { finish(b[1]); });
        row.appendChild(button);
        var letter = /&(\w)/.exec(b[0]);
        if (letter) button.dataset.key = letter[1].toLowerCase();
      });
      box.addEventListener("cancel", function (e) {
        e.preventDefault();
        finish(buttons[buttons.length - 1][1]);
      });
      box.addEventListener("keydown", function (e) {
        var match = row.querySelector('button[data-key="' + e.key.toLowerCase() + '"]');
        if (match && !e.ctrlKey && !e.metaKey) { e.preventDefault(); match.click(); }
      });
      box.appendChild(title);
      box.appendChild(body);
      box.appendChild(row);
      document.body.appendChild(box);
      openLayer(box);
      box.showModal();
      row.firstChild.focus();
      return job;
    },

    // The window menu at a point of the page; its result is the chosen id, or 0.
    trackMenu: function (items, x, y) {
      var job = nextJob++;
      jobs[job] = { done: false, result: 0 };
      var shade = document.createElement("div");
      shade.className = "helt-menu-shade";
      var menu = document.createElement("div");
      menu.className = "helt-menu";
      menu.setAttribute("role", "menu");
      var entries = [];
      function finish(id) {
        if (jobs[job].done) return;
        jobs[job].done = true;
        jobs[job].result = id;
        closeLayer(shade);
        shade.remove();
        push({ kind: DomEvent.Wake });
      }
      items.forEach(function (item) {
        if (item[1] < 0) {
          var sep = document.createElement("div");
          sep.className = "helt-separator";
          sep.setAttribute("role", "separator");
          menu.appendChild(sep);
          return;
        }
        var entry = document.createElement("div");
        entry.setAttribute("role", "menuitem");
        entry.tabIndex = -1;
        entry.dataset.id = String(item[1]);
        var parts = item[0].split("\t");
        var label = document.createElement("span");
        setMnemonicText(label, parts[0]);
        entry.appendChild(label);
        if (parts[1]) {
          var hint = document.createElement("span");
          hint.className = "helt-hint";
          hint.textContent = parts[1];
          entry.appendChild(hint);
        }
        var letter = /&(\w)/.exec(parts[0]);
        entry.heltKey = letter ? letter[1].toLowerCase() : "";
        entry.addEventListener("click", function () { finish(item[1]); });
        entry.addEventListener("pointerenter", function () { entry.focus(); });
        menu.appendChild(entry);
        entries.push(entry);
      });
      shade.addEventListener("pointerdown", function (e) { if (e.target === shade) finish(0); });
      shade.addEventListener("contextmenu", function (e) { e.preventDefault(); if (e.target === shade) finish(0); });
      menu.addEventListener("keydown", function (e) {
        var i = entries.indexOf(document.activeElement);
        if (e.key === "Escape" || e.key === "Tab") finish(0);
        else if (e.key === "ArrowDown") entries[(i + 1) % entries.length].focus();
        else if (e.key === "ArrowUp") entries[(i - 1 + entries.length) % entries.length].focus();
        else if (e.key === "Enter" || e.key === " ") { if (i >= 0) entries[i].click(); }
        else {
          // A letter chooses the one entry it marks; any other key does nothing.
          var hit = entries.filter(function (en) { return en.heltKey === e.key.toLowerCase(); })[0];
          if (!hit || e.ctrlKey || e.metaKey) return;
          hit.click();
        }
        e.preventDefault();
        e.stopPropagation();
      });
      shade.appendChild(menu);
      document.body.appendChild(shade);
      openLayer(shade);
      menu.style.left = Math.max(0, Math.min(x, window.innerWidth - menu.offsetWidth)) + "px";
      menu.style.top = Math.max(0, Math.min(y, window.innerHeight - menu.offsetHeight)) + "px";
      if (entries.length) entries[0].focus();
      return job;
    },

    // The system's chooser for one file; its bytes land under /uploads.
    openFile: function (accept) {
      var job = nextJob++;
      jobs[job] = { done: false, text: "" };
      var input = document.getElementById("helt-open-file");
      if (!input) {
        input = document.createElement("input");
        input.type = "file";
        input.id = "helt-open-file";
        input.hidden = true;
        document.body.appendChild(input);
      }
      input.accept = accept;
      input.value = "";
      function finish(path) {
        input.onchange = input.oncancel = null;
        jobs[job].done = true;
        jobs[job].text = path;
        push({ kind: DomEvent.Wake });
      }
      input.onchange = function () {
        if (!input.files || !input.files.length) { finish(""); return; }
        storeFiles([input.files[0]]).then(function (paths) { finish(paths[0]); },
          function (failure) { finish(""); cannotStore(failure); });
      };
      input.oncancel = function () { finish(""); };
      input.click();
      return job;
    },

    // Asks for a name to save under; the file the program then writes under
    // /downloads goes to the user's downloads.
    saveFile: function (fileName, defExt, filters) {
      var job = nextJob++;
      jobs[job] = { done: false, text: "" };
      var box = document.createElement("dialog");
      box.className = "helt-save";
      var title = document.createElement("div");
      title.className = "helt-title";
      title.textContent = "另存为";
      var form = document.createElement("div");
      form.className = "helt-save-body";
      var label = document.createElement("label");
      label.textContent = "文件名：";
      var name = document.createElement("input");
      name.type = "text";
      name.className = "helt-save-name";
      name.spellcheck = false;
      name.value = fileName;
      label.appendChild(name);
      var typeLabel = document.createElement("label");
      typeLabel.textContent = "保存类型：";
      var select = document.createElement("select");
      filters.forEach(function (f, i) {
        var option = document.createElement("option");
        option.value = String(i);
        option.textContent = f[0];
        select.appendChild(option);
      });
      typeLabel.appendChild(select);
      form.appendChild(label);
      form.appendChild(typeLabel);
      var row = document.createElement("div");
      row.className = "helt-buttons";
      var save = document.createElement("button");
      save.type = "button";
      save.textContent = "保存";
      var cancel = document.createElement("button");
      cancel.type = "button";
      cancel.textContent = "取消";
      row.appendChild(save);
      row.appendChild(cancel);
      function finish(path) {
        if (jobs[job].done) return;
        jobs[job].done = true;
        jobs[job].text = path;
        closeLayer(box);
        box.close();
        box.remove();
        push({ kind: DomEvent.Wake });
      }
      function accept() {
        var chosen = safeName(name.value.trim());
        if (name.value.trim() === "") { name.focus(); return; }
        // The type's own extension, else the default one, when the name has none.
        if (chosen.indexOf(".") < 0) {
          var pattern = (filters[Number(select.value)] || ["", ""])[1].split(";")[0];
          var ext = /^\*\.([^*?.]+)$/.test(pattern) ? pattern.slice(2) : defExt;
          if (ext) chosen += "." + ext;
        }
        try { FS.mkdir("/downloads"); } catch (e) { /* there already */ }
        finish("/downloads/" + chosen);
      }
      save.addEventListener("click", accept);
      cancel.addEventListener("click", function () { finish(""); });
      name.addEventListener("keydown", function (e) {
        if (e.key === "Enter") { e.preventDefault(); accept(); }
      });
      box.addEventListener("cancel", function (e) { e.preventDefault(); finish(""); });
      box.appendChild(title);
      box.appendChild(form);
      box.appendChild(row);
      document.body.appendChild(box);
      openLayer(box);
      box.showModal();
      name.focus();
      name.setSelectionRange(0, name.value.lastIndexOf(".") > 0 ? name.value.lastIndexOf(".") : name.value.length);
      return job;
    },

    // What the program wrote under /downloads goes to the user, and leaves memory.
    flushDownloads: function () {
      var names;
      try { names = FS.readdir("/downloads"); } catch (e) { return; }
      names.forEach(function (n) {
        if (n === "." || n === "..") return;
        var path = "/downloads/" + n;
        try {
          if (!FS.isFile(FS.stat(path).mode)) return;
          download(path);
        } finally {
          try { FS.unlink(path); } catch (e) { /* gone */ }
        }
      });
    },

    // What the page itself takes: keys that reach no element (the focus on
    // the page) are the top window's, and files dropped anywhere open in the
    // top window if it takes them.
    installPage: function () {
      document.addEventListener("keydown", function (e) {
        var top = layers[layers.length - 1];
        if (e.target === document.body && top && top.classList.contains("helt-dialog")) onDialogKey(top, e);
      });
      document.addEventListener("dragover", function (e) {
        var top = layers[layers.length - 1];
        if (top && top.heltDrops && e.dataTransfer && Array.prototype.indexOf.call(e.dataTransfer.types, "Files") >= 0) {
          e.preventDefault();
          e.dataTransfer.dropEffect = "copy";
        }
      });
      document.addEventListener("drop", function (e) {
        var top = layers[layers.length - 1];
        e.preventDefault();
        if (!top || !top.heltDrops || !e.dataTransfer || !e.dataTransfer.files.length) return;
        var h = top.heltHandle;
        storeFiles(e.dataTransfer.files).then(function (paths) {
          push({ kind: DomEvent.Drop, dlg: h, text: paths.join("\n") });
        }, cannotStore);
      });
    },

    // The program has ended: the page says so.
    ended: function () {
      var note = document.createElement("p");
      note.className = "helt-ended";
      note.textContent = "VORN 已退出。刷新页面即可重新开始。";
      desktop().appendChild(note);
      document.body.dataset.ended = "1";
    },
  };
})();
