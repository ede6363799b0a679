// SPDX-License-Identifier: MIT
// What the reliability tests share: a workbench with a recording host and a
// folder of its own, the consistency checks of the fuzz drivers, and the
// count of everything the user was shown.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/support/TempDir.h"
#include "core/workbench/WorkbenchTestSupport.h"
#include "fuzz/WorkbenchDriver.h"
#include "platform/core/File.h"
#include "platform/core/Heap.h"
#include "tests/support/RecordingDrawDib.h"
#include "tests/support/RecordingMessageBox.h"

// A workbench, its host and the files it works on; it draws what the window
// would draw after every command.
class CBench
{
public:
    explicit CBench(const CTempDir& dir) : m_dir(dir) {}
    CBench(const CBench&) = delete;
    CBench& operator=(const CBench&) = delete;

    // A noise image written into the folder.
    std::string Image(LONG nWidth, LONG nHeight, WORD nBitCount = 8, unsigned nSeed = 1) const
    {
        const std::string strPath =
            m_dir.File("noise-" + std::to_string(nWidth) + "x" + std::to_string(nHeight) + "-" +
                       std::to_string(nBitCount) + ".bmp");
        WriteFileBytes(strPath, MakeBmp(nWidth, nHeight, nBitCount, NoiseBytes(nSeed)));
        return strPath;
    }

    // Boxes and out-of-memory reports so far.
    std::size_t Shown() const
    {
        return m_boxes.Boxes().size() + static_cast<std::size_t>(std::count(
                                            m_host.m_calls.begin(), m_host.m_calls.end(), "oom"));
    }

    // Opens an image whose pixel count differs from the current one, draws a
    // key, and checks that encrypting and decrypting give the image back and
    // that analysing and breaking run, all without a message: the commands
    // after a failure work.
    void ExpectCommandsWork()
    {
        const std::size_t nShown = Shown();
        const LONG nWidth = m_wb.m_nPixels == 48 * 20 ? 40 : 48;
        m_wb.OpenImage(Image(nWidth, 20, 8, 7));
        ASSERT_NE(m_wb.m_dibPlain.m_lpBuf, nullptr);
        const std::vector<BYTE> plain = PixelBytes(m_wb.m_dibPlain);
        m_wb.RandomKey();
        m_wb.EncryptImage();
        EXPECT_NE(PixelBytes(m_wb.m_dibCipher), plain);
        m_wb.DecryptImage();
        EXPECT_EQ(PixelBytes(m_wb.m_dibPlain), plain);
        m_wb.AnalyseImages();
        m_wb.BreakImage();
        EXPECT_EQ(Shown(), nShown) << ::testing::PrintToString(m_boxes.Texts());
        ExpectConsistent();
    }

    void ExpectConsistent() const
    {
        EXPECT_EQ(fuzzdrive::CheckWorkbench(m_wb), "");
        // Three arrays and two buffers for each of the three images; a heap
        // for the workbench and for each image, the one a cipher file is
        // loaded into (and which then holds none) among them.
        EXPECT_LE(platform::LiveHeapBlocks() - m_nBlocks, 9);
        EXPECT_EQ(platform::LiveHeaps() - m_nHeaps, 5);
    }

    const CTempDir& m_dir;
    CRecordingMessageBox m_boxes;
    CRecordingDrawDib m_drawer;
    const long m_nHeaps = platform::LiveHeaps();
    const long m_nBlocks = platform::LiveHeapBlocks();
    CRecordingHost m_host;
    CCipherWorkbench m_wb{m_host};
};

// Every test here leaves no fault armed and counts heaps and blocks that
// outlive it.
class ReliabilityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_dir.Path().empty());
        m_nHeaps = platform::LiveHeaps();
        m_nBlocks = platform::LiveHeapBlocks();
    }
    void TearDown() override
    {
        platform::FailAllocation(0);
        platform::ResetFileFaults();
        EXPECT_EQ(platform::LiveHeaps(), m_nHeaps) << "a heap outlived its owner";
        EXPECT_EQ(platform::LiveHeapBlocks(), m_nBlocks) << "a block outlived its heap";
    }

    CTempDir m_dir;
    long m_nHeaps = 0;
    long m_nBlocks = 0;
};
