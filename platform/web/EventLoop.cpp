// SPDX-License-Identifier: MIT
#include "platform/web/EventLoop.h"

#include <deque>
#include <map>
#include <sstream>

#include "platform/web/Dom.h"
#include "platform/web/WebWindow.h"
#include "platform/window/DropFiles.h"
#include "platform/window/ScrollView.h"

namespace platform::web
{
namespace
{
struct Posted
{
    CWnd* pWnd;
    HWND hWnd;
    UINT nMessage;
    WPARAM wParam;
    LPARAM lParam;
};

std::map<int, CDialog*>& Dialogs()
{
    static std::map<int, CDialog*> dialogs;
    return dialogs;
}

std::deque<Posted>& PostedMessages()
{
    static std::deque<Posted> posted;
    return posted;
}

DropFiles FilesOf(const std::string& strText)
{
    DropFiles drop;
    std::istringstream lines(strText);
    for (std::string strPath; std::getline(lines, strPath);)
        if (!strPath.empty())
            drop.files.push_back(strPath);
    return drop;
}

void SendViewEvent(CDialog& dlg, const DomEventData& event)
{
    ViewNotify notify;
    notify.nEvent = static_cast<ViewEvent>(event.b);
    CWnd* pView = dlg.GetDlgItem(event.a);
    if (pView == nullptr)
        return;
    WebCanvas canvas;
    CDC dc(&canvas);
    switch (notify.nEvent)
    {
    case ViewEvent::Draw:
    {
        std::vector<int> visible;
        canvas.nCanvas = dom::BeginViewDraw(ElementOf(*pView), visible);
        if (canvas.nCanvas == 0)
            return;
        notify.pDC = &dc;
        notify.rectVisible = {visible[0], visible[1], visible[0] + visible[2],
                              visible[1] + visible[3]};
        break;
    }
    case ViewEvent::MouseMove:
        notify.pt = {event.c, event.d};
        break;
    case ViewEvent::ZoomWheel:
        notify.pt = {event.c, event.d};
        notify.nDelta = event.e;
        break;
    case ViewEvent::KeyDown:
        notify.nKey = static_cast<UINT>(event.e);
        notify.nFlags = static_cast<UINT>(event.f);
        break;
    case ViewEvent::MouseLeave:
        break;
    }
    dlg.SendMessage(WM_VIEWNOTIFY, static_cast<WPARAM>(event.a), reinterpret_cast<LPARAM>(&notify));
}

void Dispatch(const DomEventData& event)
{
    const auto it = Dialogs().find(event.nDialog);
    if (it == Dialogs().end())
        return;
    CDialog& dlg = *it->second;
    switch (event.nKind)
    {
    case DomEvent::Command:
        dlg.SendMessage(WM_COMMAND, static_cast<WORD>(event.a));
        break;
    case DomEvent::Close:
        // The close box asks; the dialog decides and ends itself.
        if (dlg.m_nModalResult == -1)
            dlg.SendMessage(WM_CLOSE);
        break;
    case DomEvent::Menu:
        dlg.ShowSystemMenu({event.a, event.b});
        break;
    case DomEvent::DblClick:
        dlg.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(event.a, event.b));
        break;
    case DomEvent::Drop:
    {
        const DropFiles drop = FilesOf(event.strText);
        if (!drop.files.empty())
            dlg.SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(&drop), 0);
        break;
    }
    case DomEvent::Paint:
        // Painting starts by erasing what was drawn.
        if (dlg.m_pState)
            dom::ClearSurface(dlg.m_pState->surface.nCanvas);
        dlg.SendMessage(WM_PAINT);
        break;
    case DomEvent::Size:
        dlg.SendMessage(WM_SIZE, 0, MAKELPARAM(event.a, event.b));
        break;
    case DomEvent::View:
        SendViewEvent(dlg, event);
        break;
    case DomEvent::Wake:
        break;
    }
}
} // namespace

void RegisterDialog(int nElement, CDialog& dlg)
{
    Dialogs()[nElement] = &dlg;
}

void UnregisterDialog(int nElement)
{
    Dialogs().erase(nElement);
}

void PumpEvent()
{
    auto& posted = PostedMessages();
    if (!posted.empty())
    {
        const Posted message = posted.front();
        posted.pop_front();
        if (message.pWnd->GetSafeHwnd() == message.hWnd)
            message.pWnd->SendMessage(message.nMessage, message.wParam, message.lParam);
    }
    else
    {
        DomEventData event;
        while (!dom::TakeEvent(event))
            dom::WaitEvent();
        Dispatch(event);
    }
    // A save made meanwhile goes to the user's downloads.
    dom::FlushDownloads();
}

void WaitForJob(int nJob)
{
    while (!dom::JobDone(nJob))
        PumpEvent();
}

void PostToWindow(CWnd& wnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (wnd.GetSafeHwnd() != nullptr)
        PostedMessages().push_back({&wnd, wnd.GetSafeHwnd(), nMessage, wParam, lParam});
}

void ForgetWindow(const CWnd& wnd)
{
    auto& posted = PostedMessages();
    std::erase_if(posted, [&wnd](const Posted& message) { return message.pWnd == &wnd; });
}
} // namespace platform::web
