// SPDX-License-Identifier: MIT
// The scoped capture of message boxes: nested captures, what is passed on,
// and the service put back.
#include <gtest/gtest.h>

#include "platform/core/MessageBox.h"
#include "tests/support/RecordingMessageBox.h"

TEST(MessageBoxCapture, NestedCapturesPassOnWhatTheirOwnersChooseAndPutTheServiceBack)
{
    CRecordingMessageBox shown;
    {
        CMessageBoxCapture outer;
        {
            CMessageBoxCapture inner;
            EXPECT_EQ(AfxMessageBox("first"), IDOK);
            PlatformMessageBox(nullptr, "second", "Caption", MB_OK | MB_ICONERROR);
            ASSERT_EQ(inner.Boxes().size(), 2u);
            EXPECT_EQ(inner.Boxes()[0].strCaption, AfxGetAppTitle());
            EXPECT_EQ(inner.Boxes()[0].Icon(), MB_ICONEXCLAMATION);
            inner.PassOn(1);
        }
        ASSERT_EQ(outer.Boxes().size(), 1u);
        EXPECT_EQ(outer.Boxes()[0].strText, "second");
        EXPECT_EQ(outer.Boxes()[0].strCaption, "Caption");
        EXPECT_EQ(outer.Boxes()[0].Icon(), MB_ICONERROR);
        AfxMessageBox("third");
        outer.PassOn();
    }
    EXPECT_EQ(shown.Texts(), (std::vector<std::string>{"second", "third"}));
    AfxMessageBox("fourth");
    EXPECT_EQ(shown.Count(), 3u) << "the recorder is the service again";
}
