// SPDX-License-Identifier: MIT
#include "platform/web/MessageBoxWeb.h"

#include "platform/web/Dom.h"
#include "platform/web/EventLoop.h"

using namespace platform::web;

namespace
{
const char* IconOf(UINT nType)
{
    switch (nType & MB_ICONMASK)
    {
    case MB_ICONERROR:
        return "error";
    case MB_ICONQUESTION:
        return "question";
    case MB_ICONEXCLAMATION:
        return "warning";
    case MB_ICONINFORMATION:
        return "information";
    default:
        return "";
    }
}

// The buttons, first the default one, last the one Esc chooses: text and result.
std::string ButtonsOf(UINT nType)
{
    switch (nType & MB_TYPEMASK)
    {
    case MB_OKCANCEL:
        return R"js([["确定", 1], ["取消", 2]])js";
    case MB_YESNO:
        return R"js([["是(&Y)", 6], ["否(&N)", 7]])js";
    default:
        return R"js([["确定", 1]])js";
    }
}
} // namespace

int CWebMessageBoxService::Show(const std::string& strText, const std::string& strCaption,
                                UINT nType, void*)
{
    // A box is above every window of the page, so its owner needs no lock.
    const int nJob = dom::MessageBox(strText, strCaption, IconOf(nType), ButtonsOf(nType));
    WaitForJob(nJob);
    return dom::JobResult(nJob);
}
