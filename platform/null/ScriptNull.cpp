// SPDX-License-Identifier: MIT
// The null back end's services: boxes, file dialogs and drawing answered
// from the test's script and recorded.
#include <utility>

#include "platform/core/DibStretch.h"
#include "platform/null/NullWindow.h"

namespace platform::null
{
namespace
{
CScript* g_pScript = nullptr;

// The answer of a box's first button.
int FirstButton(UINT nType)
{
    return (nType & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
}
} // namespace

CScript::CScript()
    : m_pPrevious(std::exchange(g_pScript, this)),
      m_services(static_cast<CMessageBoxService&>(*this), static_cast<CDrawDibService&>(*this),
                 static_cast<CFileDialogService&>(*this))
{
}

CScript::~CScript()
{
    g_pScript = m_pPrevious;
}

CScript* CScript::Current()
{
    return g_pScript;
}

int CScript::Show(const std::string& strText, const std::string& strCaption, UINT nType,
                  void* pOwner)
{
    m_boxes.push_back({strText, strCaption, nType, pOwner});
    if (m_boxAnswers.empty())
    {
        if ((nType & MB_TYPEMASK) != MB_OK)
            Fault("a box without a scripted answer: " + strText);
        return FirstButton(nType);
    }
    const int nAnswer = m_boxAnswers.front();
    m_boxAnswers.pop_front();
    return nAnswer;
}

bool CScript::DrawPart(HDC hdc, int x, int y, const StretchPart& part, const DrawDibSource& src)
{
    if (hdc == nullptr || !CanStretchDibPart(src, part))
        return false;
    m_draws.push_back({hdc, x, y, part});
    return true;
}

std::optional<std::string> CScript::Run(const FileDialogRequest& request)
{
    m_fileRequests.push_back(request);
    if (m_fileAnswers.empty())
    {
        Fault("a file dialog without a scripted answer");
        return std::nullopt;
    }
    std::optional<std::string> strAnswer = std::move(m_fileAnswers.front());
    m_fileAnswers.pop_front();
    return strAnswer;
}
} // namespace platform::null

// With no script, the system's file dialog is cancelled.
CFileDialogService& SystemFileDialogService()
{
    class CCancelled : public CFileDialogService
    {
    public:
        std::optional<std::string> Run(const FileDialogRequest&) override { return std::nullopt; }
    };
    static CCancelled service;
    return service;
}
