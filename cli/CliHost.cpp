// SPDX-License-Identifier: MIT
#include "cli/CliHost.h"

#include <algorithm>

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
    PlatformMessageBox(nullptr, "内存不足！！！", std::string(), MB_OK);
}

int CCliHost::Show(const std::string& strText, const std::string& strCaption, UINT, void*)
{
    std::string strLine = strText;
    std::replace(strLine.begin(), strLine.end(), '\n', ' ');
    std::replace(strLine.begin(), strLine.end(), '\r', ' ');
    m_err << strCaption << ": " << strLine << '\n' << std::flush;
    m_bFailed = true;
    return IDOK;
}
