// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "image/Dib.h"
#include "image/DibFailure.h"

TEST(DibFailure, TheCodeRecordedIsReturnedAndAnEarlierOneKeptWhenThereIsNone)
{
    CDib dib;
    dib.m_nLastError = DIB_ERR_WRITE;
    EXPECT_EQ(FailureRecordedBy(dib, [] {}), 0);
    EXPECT_EQ(dib.m_nLastError, DIB_ERR_WRITE);
    EXPECT_EQ(FailureRecordedBy(dib, [&] { dib.m_nLastError = DIB_ERR_WRITE; }), DIB_ERR_WRITE)
        << "the same code recorded again is seen";
    EXPECT_EQ(FailureRecordedBy(dib, [&] { dib.m_nLastError = DIB_ERR_OPEN; }), DIB_ERR_OPEN);
    EXPECT_EQ(dib.m_nLastError, DIB_ERR_OPEN);
}
