// SPDX-License-Identifier: MIT
#include "image/DibFailure.h"

#include "image/Dib.h"

LONG FailureRecordedBy(CDib& dib, const std::function<void()>& operation)
{
    const LONG nEarlier = dib.m_nLastError;
    dib.m_nLastError = 0;
    operation();
    const LONG nRecorded = dib.m_nLastError;
    if (nRecorded == 0)
        dib.m_nLastError = nEarlier;
    return nRecorded;
}
