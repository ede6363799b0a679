// SPDX-License-Identifier: MIT
#include "cli/FileStatus.h"

#include "image/Dib.h"
#include "platform/core/File.h"

bool FileCouldNotBeOpened(CDib& dib, const std::function<void()>& operation)
{
    const LONG nLastError = dib.m_nLastError;
    dib.m_nLastError = 0;
    operation();
    const bool bNotOpened = dib.m_nLastError == DIB_ERR_OPEN;
    if (dib.m_nLastError == 0)
        dib.m_nLastError = nLastError;
    return bNotOpened;
}

std::string OpenFailureReason()
{
    return platform::FileErrorText(platform::LastOpenFailure());
}
