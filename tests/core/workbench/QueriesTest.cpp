// SPDX-License-Identifier: MIT
// What the workbench answers the hosts: its arrays as spans, and its last
// analysis as the record both hosts keep.
#include "cipher/PixelCount.h"
#include "core/workbench/WorkbenchTestSupport.h"
#include "measure/MaskReport.h"

TEST_F(WorkbenchTest, TheArraysAnsweredAreTheWorkbenchsOwnAndNoneOnceClosed)
{
    OpenNoise(10, 7, 8, 1);
    m_wb.AnalyseImages();
    OpenNoise(33, 5, 8, 2); // the mask stays as long as the first image
    ASSERT_EQ(m_wb.m_nPixels, 165);

    EXPECT_EQ(m_wb.GetPixelCount(), 165);
    const std::span<const BYTE> mask = m_wb.GetRotationMask();
    EXPECT_EQ(mask.data(), m_wb.m_lpMask);
    EXPECT_EQ(mask.size(), 70u);
    const std::span<const BYTE> chaos = m_wb.GetChaosBytes();
    EXPECT_EQ(chaos.data(), m_wb.m_stream.m_lpChaos);
    EXPECT_EQ(chaos.size(), 21u); // 165 / 8 + 1
    const std::span<const BYTE> keyBits = m_wb.GetKeyBits();
    EXPECT_EQ(keyBits.data(), m_wb.m_stream.m_lpKeyBits);
    EXPECT_EQ(keyBits.size(), 166u);
    // The break reaches no further than the mask, the other commands all 165.
    EXPECT_EQ(m_wb.BreakBytes(), 70);
    EXPECT_EQ(m_wb.EncryptBytes(), 165);
    EXPECT_EQ(m_wb.AnalyseBytes(), 165);

    m_wb.Close();
    EXPECT_TRUE(m_wb.GetRotationMask().empty());
    EXPECT_TRUE(m_wb.GetChaosBytes().empty());
    EXPECT_TRUE(m_wb.GetKeyBits().empty());
    EXPECT_FALSE(m_wb.CanBreak());
}

// The record holds what the analysis compared: the processed bytes of both
// images (a 4-bit image holds fewer bytes than pixels), the pair itself only
// where it is asked for.
TEST_F(WorkbenchTest, TheLastAnalysisIsRecordedWithThePairWhereAskedFor)
{
    EXPECT_EQ(RecordLastAnalysis(m_wb, true), nullptr) << "nothing to analyse yet";

    m_wb.SetKey(3, 5, 100);
    OpenNoise(9, 3, 4, 3);
    m_wb.EncryptImage();
    m_wb.AnalyseImages();
    ASSERT_EQ(m_wb.AnalyseBytes(), 24);
    const std::span<const BYTE> plain = PixelBytesWithin(24, m_wb.m_dibPlain);
    const std::span<const BYTE> cipher = PixelBytesWithin(24, m_wb.m_dibCipher);
    const AnalysisRecord expected = RecordAnalysis(plain, cipher, m_wb.GetRotationMask());

    const auto pWithPair = RecordLastAnalysis(m_wb, true);
    ASSERT_NE(pWithPair, nullptr);
    EXPECT_EQ(pWithPair->nAnalysed, 24u);
    EXPECT_EQ(pWithPair->nDetermined, expected.nDetermined);
    EXPECT_EQ(pWithPair->determined, expected.determined);
    EXPECT_EQ(pWithPair->plain, std::vector<BYTE>(plain.begin(), plain.end()));
    EXPECT_EQ(pWithPair->cipher, std::vector<BYTE>(cipher.begin(), cipher.end()));
    EXPECT_EQ(pWithPair->nPixels, 27);

    const auto pCounts = RecordLastAnalysis(m_wb, false);
    ASSERT_NE(pCounts, nullptr);
    EXPECT_EQ(pCounts->determined, expected.determined);
    EXPECT_TRUE(pCounts->plain.empty());
    EXPECT_TRUE(pCounts->cipher.empty());
}
