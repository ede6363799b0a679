// SPDX-License-Identifier: MIT
#include "platform/core/MessageBox.h"

#include <cstdio>
#include <utility>

#include "platform/core/Utf8Path.h"

namespace
{
// Without a window the box becomes one line on standard error.
class CConsoleMessageBox : public CMessageBoxService
{
public:
    int Show(const std::string& strText, const std::string& strCaption, UINT, void*) override
    {
        std::fprintf(stderr, "%s: %s\n", strCaption.c_str(), strText.c_str());
        return IDOK;
    }
};

CConsoleMessageBox g_console;
CMessageBoxService* g_pService = nullptr;
std::string g_strAppTitle = "VORN";
} // namespace

CMessageBoxService* SetMessageBoxService(CMessageBoxService* pService)
{
    return std::exchange(g_pService, pService);
}

CMessageBoxService* GetMessageBoxService()
{
    return g_pService != nullptr ? g_pService : &g_console;
}

CMessageBoxCapture::CMessageBoxCapture() : m_pPrevious(g_pService)
{
    g_pService = this;
}

CMessageBoxCapture::~CMessageBoxCapture()
{
    g_pService = m_pPrevious;
}

void CMessageBoxCapture::PassOn(std::size_t nFrom) const
{
    PassOn(nFrom, [](const CapturedBox&) { return true; });
}

void CMessageBoxCapture::PassOn(std::size_t nFrom,
                                const std::function<bool(const CapturedBox&)>& bKeep) const
{
    CMessageBoxService* pPrevious = m_pPrevious != nullptr ? m_pPrevious : &g_console;
    for (std::size_t i = nFrom; i < m_boxes.size(); ++i)
        if (bKeep(m_boxes[i]))
            pPrevious->Show(m_boxes[i].strText, m_boxes[i].strCaption, m_boxes[i].nType,
                            m_boxes[i].pOwner);
}

int CMessageBoxCapture::Answer(const CapturedBox&)
{
    return IDOK;
}

int CMessageBoxCapture::Show(const std::string& strText, const std::string& strCaption, UINT nType,
                             void* pOwner)
{
    m_boxes.push_back({strText, strCaption, nType, pOwner});
    // A copy: an answer that raises a box of its own grows the list.
    const CapturedBox box = m_boxes.back();
    return Answer(box);
}

void AfxSetAppTitleFromPath(const std::string& strExecutablePath)
{
    std::string strName = platform::FileNameOf(strExecutablePath);
    const auto nDot = strName.rfind('.');
    if (nDot != std::string::npos && nDot > 0)
        strName.erase(nDot);
    if (!strName.empty())
        g_strAppTitle = strName;
}

void AfxSetAppTitle(const std::string& strTitle)
{
    g_strAppTitle = strTitle;
}

const std::string& AfxGetAppTitle()
{
    return g_strAppTitle;
}

int PlatformMessageBox(void* pOwner, const std::string& strText, const std::string& strCaption,
                       UINT nType)
{
    const std::string& strShown = strCaption.empty() ? g_strAppTitle : strCaption;
    return GetMessageBoxService()->Show(strText, strShown, nType, pOwner);
}

int AfxMessageBox(const std::string& strText, UINT nType)
{
    // An OK box given no icon carries the exclamation icon.
    if ((nType & MB_ICONMASK) == 0 && (nType & MB_TYPEMASK) == MB_OK)
        nType |= MB_ICONEXCLAMATION;
    return PlatformMessageBox(nullptr, strText, std::string(), nType);
}
