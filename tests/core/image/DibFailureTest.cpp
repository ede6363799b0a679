// SPDX-License-Identifier: MIT
// An operation's outcome is the image's one record of a failure: its code in
// m_nLastError, its reason in m_strLoadProblem or m_strSaveProblem, and the
// box, shown once at the end of the call, when the outcome is already there.
#include <gtest/gtest.h>

#include <functional>

#include "core/support/TempDir.h"
#include "image/Dib.h"
#include "image/DibMessages.h"
#include "tests/support/BmpFile.h"
#include "tests/support/RecordingMessageBox.h"

TEST(DibFailure, TheOutcomeIsWhatTheImageRecordsAndShows)
{
    CTempDir dir;
    const std::string strEmpty = dir.File("empty.bmp");
    WriteFileBytes(strEmpty, {});
    const std::string strText = dir.File("text.bmp");
    WriteFileBytes(strText, {'h', 'e', 'l', 'l', 'o', '!'});
    const std::string strMissing = dir.File("missing.bmp");
    const std::string strNoFolder = dir.File("no folder") + "/out.bmp";

    enum class Call
    {
        Load,
        Save,
        Other
    };
    const struct
    {
        const char* pszWhat;
        Call nCall;
        std::function<BOOL(CDib&)> operation;
        DibFailure nFailure;
        LONG nCode;
        std::string strBox; // empty: no box
        std::string strReason;
    } cases[] = {
        {"a file that is not there", Call::Load, [&](CDib& d) { return d.Load(strMissing); },
         DibFailure::NotOpened, DIB_ERR_OPEN, "", "No such file or directory"},
        {"not an image", Call::Load, [&](CDib& d) { return d.Load(strText); },
         DibFailure::Malformed, DIB_ERR_FORMAT, kDibInvalidBitmap, "not a BMP, PNG or JPEG file"},
        {"an empty file", Call::Load, [&](CDib& d) { return d.Load(strEmpty); },
         DibFailure::Malformed, DIB_ERR_FORMAT, std::string(kDibInvalidBitmap) + "\n文件是空的",
         "the file is empty"},
        {"a JPEG name", Call::Save, [&](CDib& d) { return d.Save(dir.File("out.jpg")); },
         DibFailure::JpegNotSaved, DIB_ERR_FORMAT, kDibJpegNotSaved,
         "not saved as JPEG: its lossy compression changes the pixel bytes"},
        {"a folder that is not there", Call::Save, [&](CDib& d) { return d.Save(strNoFolder); },
         DibFailure::NotOpened, DIB_ERR_OPEN, "", "No such file or directory"},
        {"a header of no image", Call::Other,
         [](CDib& d) { return d.Create(0, 10, 8, nullptr, 0); }, DibFailure::BadGeometry,
         DIB_ERR_FORMAT, "", "the header describes no image"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        CDib dib;
        ASSERT_TRUE(dib.Create(4, 3, 8, nullptr, 0));
        CRecordingMessageBox boxes;
        // The box comes once everything about the failure is recorded.
        std::vector<DibOutcome> whileShown;
        boxes.m_onShow = [&] { whileShown.push_back(dib.LastOutcome()); };

        EXPECT_FALSE(c.operation(dib));
        const DibOutcome& outcome = dib.LastOutcome();
        EXPECT_EQ(outcome.nFailure, c.nFailure);
        EXPECT_EQ(outcome.strReason, c.strReason);
        EXPECT_EQ(outcome.strBox, c.strBox);
        EXPECT_EQ(outcome.Code(), c.nCode);
        EXPECT_EQ(dib.m_nLastError, c.nCode);
        EXPECT_EQ(dib.m_strLoadProblem, c.nCall == Call::Load ? c.strReason : "");
        EXPECT_EQ(dib.m_strSaveProblem, c.nCall == Call::Save ? c.strReason : "");
        if (c.strBox.empty())
            EXPECT_TRUE(boxes.Texts().empty());
        else
        {
            EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.strBox});
            ASSERT_EQ(whileShown.size(), 1u);
            EXPECT_EQ(whileShown[0].strBox, c.strBox);
            EXPECT_EQ(whileShown[0].nFailure, c.nFailure);
        }
    }
}

// The outcome is the last call's, while m_nLastError keeps the last failure.
TEST(DibFailure, ASuccessEndsTheOutcomeButKeepsTheLastCode)
{
    CTempDir dir;
    const std::string strGood = dir.File("good.bmp");
    WriteFileBytes(strGood, MakeBmp(5, 4, 8, [](std::size_t i) { return static_cast<BYTE>(i); }));
    CDib dib;
    EXPECT_FALSE(dib.Load(dir.File("missing.bmp")));
    // A swap takes the record with the image.
    CDib other;
    other.Swap(dib);
    EXPECT_EQ(other.LastOutcome().nFailure, DibFailure::NotOpened);
    EXPECT_FALSE(dib.LastOutcome().Failed());
    dib.Swap(other);

    EXPECT_TRUE(dib.Load(strGood));
    EXPECT_FALSE(dib.LastOutcome().Failed());
    EXPECT_EQ(dib.LastOutcome().strReason, "");
    EXPECT_EQ(dib.LastOutcome().Code(), 0);
    EXPECT_EQ(dib.m_strLoadProblem, "");
    EXPECT_EQ(dib.m_nLastError, DIB_ERR_OPEN);
}
