// SPDX-License-Identifier: MIT
// Every allocation of every command fails in turn: the first, the second, ...
// until the command runs through without one. Each time exactly one report or
// message is shown, the state stays consistent, nothing leaks, and the
// commands after it work.
#include <functional>

#include "core/image/DibSnapshot.h"
#include "core/reliability/ReliabilitySupport.h"
#include "image/DibMessages.h"

namespace
{
constexpr long kMostAllocations = 64; // far more than any command makes

struct CommandCase
{
    const char* pszName;
    // Brings a new bench to the state the command starts from.
    std::function<void(CBench&)> prepare;
    std::function<void(CBench&)> command;
};

void Start(CBench& b)
{
    ASSERT_TRUE(b.m_wb.Initialize());
}

// Started, with a 64 x 64 image opened, encrypted and analysed.
void Worked(CBench& b)
{
    Start(b);
    b.m_wb.OpenImage(b.Image(64, 64));
    b.m_wb.EncryptImage();
    b.m_wb.AnalyseImages();
}

const CommandCase kCommands[] = {
    {"Initialize", [](CBench&) {}, [](CBench& b) { b.m_wb.Initialize(); }},
    {"OpenImage, another pixel count", Start, [](CBench& b) { b.m_wb.OpenImage(b.Image(30, 20)); }},
    {"OpenImage, the same pixel count", Start,
     [](CBench& b) { b.m_wb.OpenImage(b.Image(256, 256)); }},
    {"OpenImage over an image", Worked, [](CBench& b) { b.m_wb.OpenImage(b.Image(17, 9, 24)); }},
    {"OpenImage of a 1-bit image", Worked, [](CBench& b) { b.m_wb.OpenImage(b.Image(33, 5, 1)); }},
    {"SaveImage", Worked,
     [](CBench& b)
     {
         b.m_wb.SelectImage(ShowImage::Cipher);
         b.m_wb.SaveImage(b.m_dir.File("saved.bmp"));
     }},
    {"RandomKey", Worked, [](CBench& b) { b.m_wb.RandomKey(); }},
    {"SetKey", Worked, [](CBench& b) { b.m_wb.SetKey(3, 5, 700); }},
    {"SetArithmetic", Worked, [](CBench& b) { b.m_wb.SetArithmetic(Fixed8); }},
    {"EncryptImage", Worked, [](CBench& b) { b.m_wb.EncryptImage(); }},
    {"DecryptImage", Worked, [](CBench& b) { b.m_wb.DecryptImage(); }},
    {"AnalyseImages", Worked, [](CBench& b) { b.m_wb.AnalyseImages(); }},
    {"AnalyseImages of more pixels",
     [](CBench& b)
     {
         Worked(b);
         b.m_wb.OpenImage(b.Image(300, 300));
         b.m_wb.EncryptImage();
     },
     [](CBench& b) { b.m_wb.AnalyseImages(); }},
    {"BreakImage", Worked, [](CBench& b) { b.m_wb.BreakImage(); }},
    {"SelectImage", Worked, [](CBench& b) { b.m_wb.SelectImage(ShowImage::Mask); }},
    {"Close", Worked, [](CBench& b) { b.m_wb.Close(); }},
};

TEST_F(ReliabilityTest, EveryAllocationOfEveryCommandFailsInTurn)
{
    for (const CommandCase& c : kCommands)
    {
        long nFailing = 1;
        for (;; ++nFailing)
        {
            SCOPED_TRACE(::testing::Message() << c.pszName << ", allocation " << nFailing);
            ASSERT_LE(nFailing, kMostAllocations);
            CBench b(m_dir);
            c.prepare(b);
            const std::size_t nShown = b.Shown();
            const long nBefore = platform::AllocationCount();
            platform::FailAllocation(nFailing);
            c.command(b);
            platform::FailAllocation(0);
            const bool bFailed = platform::AllocationCount() - nBefore >= nFailing;

            EXPECT_EQ(b.Shown() - nShown, bFailed ? 1u : 0u)
                << ::testing::PrintToString(b.m_boxes.Texts());
            b.ExpectConsistent();
            if (c.pszName == std::string("Initialize") && b.m_wb.m_stream.m_lpChaos == nullptr)
            {
                // No start: the arrays come with the first image of another size.
                EXPECT_EQ(b.m_wb.m_lpMask, nullptr);
                EXPECT_EQ(b.m_wb.m_stream.m_lpKeyBits, nullptr);
            }
            b.ExpectCommandsWork();
            if (!bFailed)
                break; // the command ran through without a failure
        }
        EXPECT_GT(nFailing, 0);
    }
}

// A failed resize of the rotation mask leaves everything as it was; the
// allocation that fails is the mask's, the first the analysis makes.
TEST_F(ReliabilityTest, AFailedAnalysisChangesNothing)
{
    CBench b(m_dir);
    Worked(b);
    b.m_wb.OpenImage(b.Image(300, 300));
    b.m_wb.EncryptImage();
    const WorkbenchSnapshot before(b.m_wb);
    platform::FailAllocation(1);
    b.m_wb.AnalyseImages();
    platform::FailAllocation(0);
    EXPECT_EQ(b.Shown(), 1u);
    EXPECT_TRUE(WorkbenchSnapshot(b.m_wb) == before);
}

struct ImageCase
{
    const char* pszName;
    bool bHoldsImage; // the image holds one before the operation
    std::function<BOOL(CDib& dib, const CDib& source, const std::string& strFile)> operation;
};

const ImageCase kImageOperations[] = {
    {"Load into an empty image", false,
     [](CDib& dib, const CDib&, const std::string& strFile) { return dib.Load(strFile); }},
    {"Load over an image", true,
     [](CDib& dib, const CDib&, const std::string& strFile) { return dib.Load(strFile); }},
    {"CopyFrom into an empty image", false,
     [](CDib& dib, const CDib& source, const std::string&)
     {
         dib.CopyFrom(source);
         return dib.m_lpBuf != nullptr ? TRUE : FALSE;
     }},
    {"CopyFrom over an image", true,
     [](CDib& dib, const CDib& source, const std::string&)
     {
         dib.CopyFrom(source);
         return dib.m_lpBuf != nullptr ? TRUE : FALSE;
     }},
    {"Create from a size", false,
     [](CDib& dib, const CDib&, const std::string&)
     { return dib.Create(256, 256, 8, nullptr, 0); }},
    {"Create from a size over an image", true,
     [](CDib& dib, const CDib&, const std::string&) { return dib.Create(31, 7, 4, nullptr, 255); }},
    {"Create from a header", true,
     [](CDib& dib, const CDib& source, const std::string&)
     { return dib.Create(source.m_lpInfoHeader, source.m_lpPalette, -1); }},
};

TEST_F(ReliabilityTest, EveryAllocationOfOpeningCopyingAndCreatingFailsInTurn)
{
    const std::string strFile = m_dir.File("source.bmp");
    WriteFileBytes(strFile, MakeBmp(45, 19, 24, NoiseBytes(3)));
    for (const ImageCase& c : kImageOperations)
    {
        long nFailing = 1;
        for (;; ++nFailing)
        {
            SCOPED_TRACE(::testing::Message() << c.pszName << ", allocation " << nFailing);
            ASSERT_LE(nFailing, kMostAllocations);
            CRecordingMessageBox boxes;
            CDib source;
            ASSERT_TRUE(source.Load(strFile));
            CDib dib;
            if (c.bHoldsImage)
            {
                ASSERT_TRUE(dib.Create(12, 5, 8, nullptr, 9));
            }
            const DibSnapshot before = Snapshot(dib);

            const long nBefore = platform::AllocationCount();
            platform::FailAllocation(nFailing);
            const BOOL bDone = c.operation(dib, source, strFile);
            platform::FailAllocation(0);
            const bool bFailed = platform::AllocationCount() - nBefore >= nFailing;

            EXPECT_EQ(fuzzdrive::CheckImage(dib), "");
            if (!bFailed)
            {
                EXPECT_TRUE(bDone);
                EXPECT_TRUE(boxes.Boxes().empty());
                break;
            }
            EXPECT_FALSE(bDone);
            EXPECT_EQ(dib.m_nLastError, DIB_ERR_MEMORY);
            ASSERT_EQ(boxes.Boxes().size(), 1u);
            const std::string& strText = boxes.Boxes()[0].strText;
            EXPECT_TRUE(strText == kDibNoBufMemory || strText == kDibNoStreamMemory) << strText;
            // What the image holds afterwards: nothing, or (a load whose
            // second buffer failed) the previous image.
            if (dib.m_lpBuf != nullptr)
            {
                EXPECT_TRUE(Snapshot(dib) == before);
            }

            // The next operation works.
            boxes.Clear();
            EXPECT_TRUE(dib.Create(8, 8, 8, nullptr, 1));
            EXPECT_TRUE(dib.Load(strFile));
            EXPECT_TRUE(boxes.Boxes().empty());
            EXPECT_EQ(fuzzdrive::CheckImage(dib), "");
        }
    }
}
} // namespace
