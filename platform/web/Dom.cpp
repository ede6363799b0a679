// SPDX-License-Identifier: MIT
#include "platform/web/Dom.h"

#include <cstdio>
#include <cstdlib>
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

namespace
{
// clang-format off
EM_ASYNC_JS(void, JsWaitEvent, (), { await HeltDom.waitEvent(); });
EM_JS(int, JsTakeEvent, (int* out), {
    var e = HeltDom.takeEvent();
    if (!e) return 0;
    HEAP32.set([e.kind, e.dlg || 0, e.a || 0, e.b || 0, e.c || 0, e.d || 0, e.e || 0, e.f || 0], out >> 2);
    HeltDom.lastText = e.text || "";
    return 1;
});
EM_JS(char*, JsLastText, (), { return HeltDom.newString(HeltDom.lastText || ""); });

EM_JS(int, JsCreateDialog, (const char* caption, const char* face, int pt, int cx, int cy, int flags, int owner), {
    return HeltDom.createDialog(UTF8ToString(caption), UTF8ToString(face), pt, cx, cy, flags, owner);
});
EM_JS(void, JsStartGroup, (int h), { HeltDom.startGroup(h); });
EM_JS(int, JsAddControl, (int h, int kind, int id, const char* text, int tab, int style, int x, int y, int cx, int cy), {
    return HeltDom.addControl(h, kind, id, UTF8ToString(text), tab !== 0, style, x, y, cx, cy);
});
EM_JS(void, JsShowDialog, (int h), { HeltDom.showDialog(h); });
EM_JS(void, JsHideDialog, (int h), { HeltDom.hideDialog(h); });
EM_JS(void, JsDestroy, (int h), { HeltDom.destroy(h); });
EM_JS(void, JsFocusFirst, (int h), { HeltDom.focusFirst(h); });
EM_JS(void, JsBaseUnits, (int px, const char* face, int* out), {
    HEAP32.set(HeltDom.baseUnits(px, UTF8ToString(face)), out >> 2);
});

EM_JS(int, JsExists, (int h), { return HeltDom.exists(h) ? 1 : 0; });
EM_JS(int, JsIsDialog, (int h), { return HeltDom.isDialog(h) ? 1 : 0; });
EM_JS(int, JsControlId, (int h), { return HeltDom.controlId(h); });
EM_JS(int, JsFindControl, (int h, int id), { return HeltDom.findControl(h, id); });
EM_JS(void, JsSetText, (int h, const char* text), { HeltDom.setText(h, UTF8ToString(text)); });
EM_JS(char*, JsGetText, (int h), { return HeltDom.newString(HeltDom.getText(h)); });
EM_JS(void, JsFocus, (int h), { HeltDom.focus(h); });
EM_JS(int, JsEnable, (int h, int on), { return HeltDom.enable(h, on !== 0); });
EM_JS(int, JsIsEnabled, (int h), { return HeltDom.isEnabled(h); });
EM_JS(int, JsIsVisible, (int h), { return HeltDom.isVisible(h); });
EM_JS(void, JsWindowRect, (int h, int* out), { HeltDom.windowRect(h, out); });
EM_JS(void, JsClientSize, (int h, int* out), { HeltDom.clientSize(h, out); });
EM_JS(void, JsClientOrigin, (int h, int* out), { HeltDom.clientOrigin(h, out); });
EM_JS(void, JsMove, (int h, int x, int y, int cx, int cy), { HeltDom.move(h, x, y, cx, cy); });
EM_JS(void, JsInvalidate, (int h), { HeltDom.invalidate(h); });
EM_JS(void, JsSetFontSize, (int h, int px), { HeltDom.setFontSize(h, px); });
EM_JS(void, JsSetBusy, (int on), { HeltDom.setBusy(on !== 0); });
// Lets the browser draw once (a busy state) before the program goes on.
EM_ASYNC_JS(void, JsLetPageDraw, (), { await new Promise(function (r) { setTimeout(r, 30); }); });
EM_JS(void, JsSetChecked, (int h, int on), { HeltDom.setChecked(h, on !== 0); });
EM_JS(int, JsIsChecked, (int h), { return HeltDom.isChecked(h); });
EM_JS(void, JsSelectAll, (int h), { HeltDom.selectAll(h); });
EM_JS(void, JsLimitText, (int h, int n), { HeltDom.limitText(h, n); });
EM_JS(void, JsAcceptDrops, (int h, int on), { HeltDom.acceptDrops(h, on !== 0); });

EM_JS(int, JsSurfaceOf, (int h), { return HeltDom.surfaceOf(h); });
EM_JS(void, JsClearSurface, (int h), { HeltDom.clearSurface(h); });
EM_JS(int, JsBeginViewDraw, (int h, int* out), { return HeltDom.beginViewDraw(h, out); });
EM_JS(int, JsPutPixels, (int h, int x, int y, int cx, int cy, const void* p), {
    return HeltDom.putPixels(h, x, y, cx, cy, p);
});
EM_JS(int, JsDrawIcon, (int h, int x, int y), { return HeltDom.drawIcon(h, x, y); });
EM_JS(void, JsLoadIcon, (), { HeltDom.loadIcon(); });

EM_JS(void, JsSetScrollSizes, (int h, int cx, int cy), { HeltDom.setScrollSizes(h, cx, cy); });
EM_JS(void, JsScrollPosition, (int h, int* out), { HeltDom.scrollPosition(h, out); });
EM_JS(void, JsScrollTo, (int h, int x, int y), { HeltDom.scrollTo(h, x, y); });
EM_JS(void, JsVisibleSize, (int h, int* out), { HeltDom.visibleSize(h, out); });

EM_JS(int, JsJobDone, (int job), { return HeltDom.done(job); });
EM_JS(int, JsJobResult, (int job), { return HeltDom.result(job); });
EM_JS(char*, JsJobText, (int job), { return HeltDom.newString(HeltDom.resultText(job)); });
EM_JS(int, JsMessageBox, (const char* text, const char* caption, const char* icon, const char* buttons), {
    return HeltDom.messageBox(UTF8ToString(text), UTF8ToString(caption), UTF8ToString(icon),
                              JSON.parse(UTF8ToString(buttons)));
});
EM_JS(int, JsTrackMenu, (const char* items, int x, int y), {
    return HeltDom.trackMenu(JSON.parse(UTF8ToString(items)), x, y);
});
EM_JS(int, JsOpenFile, (const char* accept), { return HeltDom.openFile(UTF8ToString(accept)); });
EM_JS(int, JsSaveFile, (const char* name, const char* ext, const char* filters), {
    return HeltDom.saveFile(UTF8ToString(name), UTF8ToString(ext), JSON.parse(UTF8ToString(filters)));
});
EM_JS(void, JsFlushDownloads, (), { HeltDom.flushDownloads(); });
EM_JS(void, JsInstallPage, (), { HeltDom.installPage(); });
EM_JS(void, JsEnded, (), { HeltDom.ended(); });
// clang-format on

// Takes a text the page handed over (allocated there with malloc).
std::string Adopt(char* psz)
{
    if (psz == nullptr)
        return {};
    std::string str(psz);
    std::free(psz);
    return str;
}

std::vector<int> Ints(void (*pfn)(int, int*), int h, std::size_t nCount)
{
    std::vector<int> values(nCount, 0);
    pfn(h, values.data());
    return values;
}
} // namespace

namespace platform::web
{
std::string JsonString(const std::string& str)
{
    std::string strJson = "\"";
    for (const char ch : str)
    {
        const auto uch = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\')
        {
            strJson += '\\';
            strJson += ch;
        }
        else if (uch < 0x20)
        {
            char escape[8];
            std::snprintf(escape, sizeof(escape), "\\u%04x", uch);
            strJson += escape;
        }
        else
        {
            strJson += ch;
        }
    }
    return strJson + "\"";
}

namespace dom
{
void WaitEvent()
{
    JsWaitEvent();
}

bool TakeEvent(DomEventData& event)
{
    int values[8] = {};
    if (JsTakeEvent(values) == 0)
        return false;
    event.nKind = static_cast<DomEvent>(values[0]);
    event.nDialog = values[1];
    event.a = values[2];
    event.b = values[3];
    event.c = values[4];
    event.d = values[5];
    event.e = values[6];
    event.f = values[7];
    event.strText = Adopt(JsLastText());
    return true;
}

int CreateDialog(const std::string& strCaption, const std::string& strFace, int nPointSize, int cx,
                 int cy, int nFlags, int nOwner)
{
    return JsCreateDialog(strCaption.c_str(), strFace.c_str(), nPointSize, cx, cy, nFlags, nOwner);
}
void StartGroup(int nDialog)
{
    JsStartGroup(nDialog);
}
int AddControl(int nDialog, int nKind, int nID, const std::string& strText, bool bTabStop,
               int nStyle, int x, int y, int cx, int cy)
{
    return JsAddControl(nDialog, nKind, nID, strText.c_str(), bTabStop ? 1 : 0, nStyle, x, y, cx,
                        cy);
}
void ShowDialog(int nDialog)
{
    JsShowDialog(nDialog);
}
void HideDialog(int nDialog)
{
    JsHideDialog(nDialog);
}
void Destroy(int nDialog)
{
    JsDestroy(nDialog);
}
void FocusFirst(int nDialog)
{
    JsFocusFirst(nDialog);
}
std::pair<int, int> BaseUnits(int nPixels, const std::string& strFace)
{
    int values[2] = {};
    JsBaseUnits(nPixels, strFace.c_str(), values);
    return {values[0], values[1]};
}

bool Exists(int h)
{
    return h != 0 && JsExists(h) != 0;
}
bool IsDialog(int h)
{
    return h != 0 && JsIsDialog(h) != 0;
}
int ControlId(int h)
{
    return JsControlId(h);
}
int FindControl(int nDialog, int nID)
{
    return JsFindControl(nDialog, nID);
}
void SetText(int h, const std::string& strText)
{
    JsSetText(h, strText.c_str());
}
std::string GetText(int h)
{
    return Adopt(JsGetText(h));
}
void Focus(int h)
{
    JsFocus(h);
}
bool Enable(int h, bool bEnable)
{
    return JsEnable(h, bEnable ? 1 : 0) != 0;
}
bool IsEnabled(int h)
{
    return JsIsEnabled(h) != 0;
}
bool IsVisible(int h)
{
    return JsIsVisible(h) != 0;
}
std::vector<int> WindowRect(int h)
{
    return Ints(JsWindowRect, h, 4);
}
std::vector<int> ClientSize(int h)
{
    return Ints(JsClientSize, h, 2);
}
std::vector<int> ClientOrigin(int h)
{
    return Ints(JsClientOrigin, h, 2);
}
void Move(int h, int x, int y, int cx, int cy)
{
    JsMove(h, x, y, cx, cy);
}
void Invalidate(int h)
{
    JsInvalidate(h);
}
void SetFontSize(int h, int nPixels)
{
    JsSetFontSize(h, nPixels);
}
void SetBusy(bool bBusy)
{
    JsSetBusy(bBusy ? 1 : 0);
    if (bBusy)
        JsLetPageDraw();
}
void SetChecked(int h, bool bChecked)
{
    JsSetChecked(h, bChecked ? 1 : 0);
}
bool IsChecked(int h)
{
    return JsIsChecked(h) != 0;
}
void SelectAll(int h)
{
    JsSelectAll(h);
}
void LimitText(int h, int nChars)
{
    JsLimitText(h, nChars);
}
void AcceptDrops(int h, bool bAccept)
{
    JsAcceptDrops(h, bAccept ? 1 : 0);
}

int SurfaceOf(int h)
{
    return JsSurfaceOf(h);
}
void ClearSurface(int nCanvas)
{
    JsClearSurface(nCanvas);
}
int BeginViewDraw(int nView, std::vector<int>& visible)
{
    visible.assign(4, 0);
    return JsBeginViewDraw(nView, visible.data());
}
bool PutPixels(int nCanvas, int x, int y, int cx, int cy, const void* pRgba)
{
    return JsPutPixels(nCanvas, x, y, cx, cy, pRgba) != 0;
}
bool DrawIcon(int nCanvas, int x, int y)
{
    return JsDrawIcon(nCanvas, x, y) != 0;
}
void LoadIcon()
{
    JsLoadIcon();
}

void SetScrollSizes(int nView, int cx, int cy)
{
    JsSetScrollSizes(nView, cx, cy);
}
std::vector<int> ScrollPosition(int nView)
{
    return Ints(JsScrollPosition, nView, 2);
}
void ScrollTo(int nView, int x, int y)
{
    JsScrollTo(nView, x, y);
}
std::vector<int> VisibleSize(int nView)
{
    return Ints(JsVisibleSize, nView, 2);
}

bool JobDone(int nJob)
{
    return JsJobDone(nJob) != 0;
}
int JobResult(int nJob)
{
    return JsJobResult(nJob);
}
std::string JobText(int nJob)
{
    return Adopt(JsJobText(nJob));
}
int MessageBox(const std::string& strText, const std::string& strCaption,
               const std::string& strIcon, const std::string& strButtonsJson)
{
    return JsMessageBox(strText.c_str(), strCaption.c_str(), strIcon.c_str(),
                        strButtonsJson.c_str());
}
int TrackMenu(const std::string& strItemsJson, int x, int y)
{
    return JsTrackMenu(strItemsJson.c_str(), x, y);
}
int OpenFile(const std::string& strAccept)
{
    return JsOpenFile(strAccept.c_str());
}
int SaveFile(const std::string& strFileName, const std::string& strDefExt,
             const std::string& strFiltersJson)
{
    return JsSaveFile(strFileName.c_str(), strDefExt.c_str(), strFiltersJson.c_str());
}
void FlushDownloads()
{
    JsFlushDownloads();
}
void InstallPage()
{
    JsInstallPage();
}
void Ended()
{
    JsEnded();
}
} // namespace dom
} // namespace platform::web
