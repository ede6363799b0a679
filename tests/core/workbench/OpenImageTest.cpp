// SPDX-License-Identifier: MIT
#include <cstring>

#include "core/workbench/WorkbenchTestSupport.h"

TEST_F(WorkbenchTest, OpeningAnImageOf65536PixelsKeepsTheArraysAndTheStream)
{
    const WorkbenchSnapshot before(m_wb);
    m_wb.OpenImage(WriteBmp("a.bmp", 512, 128, 8, 1));

    const WorkbenchSnapshot after(m_wb);
    EXPECT_EQ(after.lpChaos, before.lpChaos);
    EXPECT_EQ(after.lpKeyBits, before.lpKeyBits);
    EXPECT_EQ(after.chaos, before.chaos);
    EXPECT_EQ(after.keyBits, before.keyBits);
    EXPECT_EQ(after.mask, before.mask);
    EXPECT_EQ(m_wb.m_nPixels, 65536);
    EXPECT_EQ(m_wb.GetShow(), ShowImage::Plain);
    EXPECT_EQ(m_wb.ImageToDraw(), &m_wb.m_dibPlain);
    EXPECT_EQ(m_host.m_calls, (Calls{"refresh", "redraw"}));
}

TEST_F(WorkbenchTest, OpeningAnotherPixelCountResizesAndRegeneratesTheStream)
{
    m_wb.SetArithmetic(Fixed8);
    m_host.m_calls.clear();
    const std::vector<BYTE> maskBefore = ArrayBytes(m_wb.m_lpMask);
    m_wb.OpenImage(WriteBmp("a.bmp", 100, 50, 8, 2));

    EXPECT_EQ(m_wb.m_nPixels, 5000);
    EXPECT_EQ(m_wb.m_stream.m_nChaosBytes, 626);
    EXPECT_EQ(ArrayBytes(m_wb.m_stream.m_lpKeyBits).size(), 5001u);
    ExpectStreamMatchesKey();
    EXPECT_EQ(m_wb.m_nMaskLen, 65536) << "the mask is sized by the analysis alone";
    EXPECT_EQ(ArrayBytes(m_wb.m_lpMask), maskBefore);
    EXPECT_EQ(m_host.m_calls, (Calls{"refresh", "redraw"}));
}

TEST_F(WorkbenchTest, TheCipherImageStartsAsACopyOfTheOpenedImage)
{
    m_wb.OpenImage(WriteBmp("a.bmp", 10, 7, 8, 3));
    const CDib& plain = m_wb.m_dibPlain;
    const CDib& cipher = m_wb.m_dibCipher;
    ASSERT_NE(cipher.m_lpBuf, nullptr);
    EXPECT_EQ(cipher.m_nWidth, 10);
    EXPECT_EQ(cipher.m_nHeight, 7);
    EXPECT_EQ(cipher.m_nBitCount, 8);
    EXPECT_EQ(PixelBytes(cipher), PixelBytes(plain));
    EXPECT_EQ(0, std::memcmp(cipher.m_lpPalette, plain.m_lpPalette, 4 * plain.m_nColors));
}

// After a failed load the command stops at the loader's message: images,
// arrays and display stay as they were.
TEST_F(WorkbenchTest, AFailedLoadChangesNothing)
{
    OpenNoise(10, 7, 8, 4);
    m_wb.EncryptImage();
    m_host.m_calls.clear();

    const std::vector<unsigned char> good = MakeBmp(100, 50, 8, NoiseBytes(5));
    std::vector<unsigned char> notBmp = good;
    notBmp[0] = 'X';
    std::vector<unsigned char> sixteenBit = good;
    sixteenBit[28] = 16;
    const std::vector<unsigned char> truncated(good.begin(), good.begin() + 2000);
    const struct
    {
        const char* pszName;
        const std::vector<unsigned char>* pBytes; // null: no such file
        bool bMessage;
    } cases[] = {
        {"missing.bmp", nullptr, false},
        {"notbmp.bmp", &notBmp, true},
        {"sixteen.bmp", &sixteenBit, true},
        {"truncated.bmp", &truncated, true},
    };
    for (const auto& c : cases)
    {
        const std::string strPath = m_dir.File(c.pszName);
        if (c.pBytes != nullptr)
            WriteFileBytes(strPath, *c.pBytes);
        const WorkbenchSnapshot before(m_wb);
        m_boxes.Clear();
        m_wb.OpenImage(strPath);
        EXPECT_EQ(WorkbenchSnapshot(m_wb), before) << c.pszName;
        EXPECT_TRUE(m_host.m_calls.empty()) << c.pszName;
        EXPECT_EQ(m_boxes.Boxes().size(), c.bMessage ? 1u : 0u) << c.pszName;
    }
}

namespace
{
// How many allocations opening the file takes on a freshly initialised workbench.
long AllocationsToOpen(const std::string& strPath)
{
    CRecordingHost host;
    CCipherWorkbench twin(host);
    EXPECT_TRUE(twin.Initialize());
    const long nBefore = platform::AllocationCount();
    twin.OpenImage(strPath);
    return platform::AllocationCount() - nBefore;
}
} // namespace

// The last two allocations of an open that changes the pixel count are the
// resizes of the chaos array and of the key-bit array.
TEST_F(WorkbenchTest, AFailedResizeWhenOpeningLeavesThatArrayAbsent)
{
    const std::string strPath = WriteBmp("a.bmp", 100, 50, 8, 6);
    const long nAllocations = AllocationsToOpen(strPath);
    ASSERT_GE(nAllocations, 2);

    for (bool bChaosFails : {true, false})
    {
        CRecordingHost host;
        CCipherWorkbench wb(host);
        ASSERT_TRUE(wb.Initialize());
        host.m_calls.clear();
        const std::vector<BYTE> keyBitsBefore = ArrayBytes(wb.m_stream.m_lpKeyBits);
        const std::vector<BYTE> chaosBefore = ArrayBytes(wb.m_stream.m_lpChaos);

        platform::FailAllocation(bChaosFails ? nAllocations - 1 : nAllocations);
        wb.OpenImage(strPath);
        platform::FailAllocation(0);

        const char* pszWhat = bChaosFails ? "chaos array" : "key-bit array";
        EXPECT_EQ(host.m_calls, (Calls{"oom", "refresh", "redraw"})) << pszWhat;
        EXPECT_EQ(wb.m_nPixels, 5000) << pszWhat;
        EXPECT_EQ(wb.m_stream.m_nChaosBytes, 626) << pszWhat;
        EXPECT_EQ(wb.GetShow(), ShowImage::Plain) << pszWhat;
        if (bChaosFails)
        {
            EXPECT_EQ(wb.m_stream.m_lpChaos, nullptr);
            // Resized but not generated: the old bits that fit are still there.
            const std::vector<BYTE> keyBits = ArrayBytes(wb.m_stream.m_lpKeyBits);
            ASSERT_EQ(keyBits.size(), 5001u);
            EXPECT_TRUE(std::equal(keyBits.begin(), keyBits.end(), keyBitsBefore.begin()));
        }
        else
        {
            EXPECT_EQ(wb.m_stream.m_lpKeyBits, nullptr);
            const std::vector<BYTE> chaos = ArrayBytes(wb.m_stream.m_lpChaos);
            ASSERT_EQ(chaos.size(), 626u);
            EXPECT_TRUE(std::equal(chaos.begin(), chaos.end(), chaosBefore.begin()))
                << "not generated";
        }

        // The next open with another pixel count allocates the array anew.
        host.m_calls.clear();
        wb.OpenImage(WriteBmp("b.bmp", 30, 20, 8, 7));
        EXPECT_EQ(host.m_calls, (Calls{"refresh", "redraw"})) << pszWhat;
        const ReferenceStream reference(wb.m_key.x0, wb.m_nArithmetic, 600);
        EXPECT_EQ(ArrayBytes(wb.m_stream.m_lpChaos), reference.chaos) << pszWhat;
        EXPECT_EQ(ArrayBytes(wb.m_stream.m_lpKeyBits), reference.keyBits) << pszWhat;
    }
}
