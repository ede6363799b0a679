// SPDX-License-Identifier: MIT
#include <regex>

#include "core/workbench/WorkbenchTestSupport.h"

namespace
{
const std::string kConstructionText = "VORN密钥信息：8-bit定点运算";
} // namespace

TEST(WorkbenchConstruction, StartsWithTheConstructionTextAndTheDoubleArithmetic)
{
    CRecordingHost host;
    CCipherWorkbench wb(host);
    EXPECT_EQ(wb.GetKeyInfo(), kConstructionText);
    EXPECT_EQ(wb.GetArithmetic(), Ieee);
    EXPECT_EQ(wb.GetShow(), ShowImage::None);
    EXPECT_EQ(wb.m_lpMask, nullptr);
    EXPECT_TRUE(host.m_calls.empty());
}

TEST(WorkbenchInitialize, SizesTheArraysForA256By256ImageAndDrawsAKey)
{
    CRecordingMessageBox boxes;
    CRecordingHost host;
    CCipherWorkbench wb(host);
    ASSERT_TRUE(wb.Initialize());

    EXPECT_EQ(wb.m_nPixels, 65536);
    EXPECT_EQ(wb.m_nMaskLen, 65536);
    EXPECT_EQ(wb.m_stream.m_nLevels, 256);
    EXPECT_EQ(wb.m_stream.m_nChaosBytes, 8193);
    EXPECT_EQ(ArrayBytes(wb.m_stream.m_lpChaos).size(), 8193u);
    EXPECT_EQ(ArrayBytes(wb.m_stream.m_lpKeyBits).size(), 65537u);
    EXPECT_EQ(ArrayBytes(wb.m_lpMask), std::vector<BYTE>(65536, 0));

    EXPECT_TRUE(wb.m_key.IsValid());
    EXPECT_EQ(wb.m_nArithmetic, Ieee);
    const ReferenceStream reference(wb.m_key.x0, Ieee, 65536);
    EXPECT_EQ(ArrayBytes(wb.m_stream.m_lpChaos), reference.chaos);
    EXPECT_EQ(ArrayBytes(wb.m_stream.m_lpKeyBits), reference.keyBits);

    // Nothing is drawn and no radio button is selected until an image is chosen.
    EXPECT_EQ(wb.GetShow(), ShowImage::None);
    EXPECT_EQ(wb.ImageToDraw(), nullptr);
    EXPECT_TRUE(std::regex_match(
        wb.GetKeyInfo(),
        std::regex("HELT密钥信息：Alpha=[1-7]，Beta=[1-7]，x\\(0\\)=[0-9]+，IEEE浮点运算")))
        << wb.GetKeyInfo();
    EXPECT_EQ(host.m_calls, Calls{"refresh"});

    const CDib& mask = wb.m_dibMask;
    ASSERT_NE(mask.m_lpBuf, nullptr);
    EXPECT_EQ(mask.m_nWidth, 256);
    EXPECT_EQ(mask.m_nHeight, 256);
    EXPECT_EQ(mask.m_nBitCount, 8);
    EXPECT_EQ(mask.m_nColors, 256u);
    EXPECT_EQ(PixelBytes(mask), std::vector<BYTE>(65536, 0));
    EXPECT_EQ(wb.m_dibPlain.m_lpBuf, nullptr);
    EXPECT_EQ(wb.m_dibCipher.m_lpBuf, nullptr);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The chaos array, the key-bit array and the rotation mask are the first
// three allocations; whichever fails, none of them is left.
TEST(WorkbenchInitialize, AFailedAllocationLeavesNoArrayNoKeyAndNoMaskImage)
{
    for (long nFailing : {1, 2, 3})
    {
        CRecordingMessageBox boxes;
        CRecordingHost host;
        CCipherWorkbench wb(host);
        const long nBlocks = platform::LiveHeapBlocks();
        platform::FailAllocation(nFailing);
        EXPECT_FALSE(wb.Initialize()) << nFailing;
        platform::FailAllocation(0);

        EXPECT_EQ(host.m_calls, Calls{"oom"}) << nFailing;
        EXPECT_EQ(wb.m_stream.m_lpChaos, nullptr);
        EXPECT_EQ(wb.m_stream.m_lpKeyBits, nullptr);
        EXPECT_EQ(wb.m_lpMask, nullptr);
        EXPECT_EQ(platform::LiveHeapBlocks(), nBlocks) << "an array was left behind";
        EXPECT_FALSE(wb.m_key.IsValid()) << "no key is drawn";
        EXPECT_EQ(wb.GetKeyInfo(), kConstructionText);
        EXPECT_EQ(wb.m_dibMask.m_lpBuf, nullptr);
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

TEST(WorkbenchClose, ReleasesTheThreeArraysAndKeepsTheImages)
{
    CRecordingHost host;
    CCipherWorkbench wb(host);
    const long nBlocks = platform::LiveHeapBlocks();
    ASSERT_TRUE(wb.Initialize());
    wb.Close();
    EXPECT_EQ(wb.m_stream.m_lpChaos, nullptr);
    EXPECT_EQ(wb.m_stream.m_lpKeyBits, nullptr);
    EXPECT_EQ(wb.m_lpMask, nullptr);
    EXPECT_NE(wb.m_dibMask.m_lpBuf, nullptr);
    EXPECT_EQ(platform::LiveHeapBlocks(), nBlocks + 2)
        << "only the mask image's two buffers remain";
}
