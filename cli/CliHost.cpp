// SPDX-License-Identifier: MIT
#include "cli/CliHost.h"

#include <algorithm>

#include "image/DibMessages.h"

bool IsOutOfMemoryBox(const std::string& strText)
{
    return strText == kDibNoBufMemory || strText == kDibNoStreamMemory ||
           strText == kOutOfMemoryBox;
}

CCliHost::CCliHost(std::ostream& err) : m_err(err), m_pPrevious(GetMessageBoxService())
{
    SetMessageBoxService(this);
}

CCliHost::~CCliHost()
{
    SetMessageBoxService(m_pPrevious);
}

void CCliHost::ReportOutOfMemory()
{
    // The window's box has no caption of its own: the application title.
    PlatformMessageBox(nullptr, kOutOfMemoryBox, std::string(), MB_OK);
}

int CCliHost::Show(const std::string& strText, const std::string& strCaption, UINT, void*)
{
    m_bFailed = true;
    if (IsOutOfMemoryBox(strText))
    {
        m_err << "vorn-cli: out of memory\n" << std::flush;
        return IDOK;
    }
    std::string strLine = strText;
    std::replace(strLine.begin(), strLine.end(), '\n', ' ');
    std::replace(strLine.begin(), strLine.end(), '\r', ' ');
    m_err << strCaption << ": " << strLine << '\n' << std::flush;
    return IDOK;
}
