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

// The rotation at a pixel byte: the mask's where it comes from an analysis of
// the pair held and that analysis found an amount, the key's elsewhere while
// the key held made the cipher image, and none for a pair from elsewhere.
// Each turns the plain byte into the cipher byte.
TEST_F(WorkbenchTest, TheRotationReadIsTheMasksOfThePairHeldElseTheKeysThatMadeIt)
{
    m_wb.SetKey(3, 5, 100); // Alpha + Beta = 8: some bytes rotated by 0
    OpenNoise(16, 8, 8, 3);
    m_wb.EncryptImage();
    m_wb.AnalyseImages();
    const auto pRecord = RecordLastAnalysis(m_wb, true);
    ASSERT_NE(pRecord, nullptr);
    ASSERT_TRUE(HoldsAnalysedPair(m_wb, *pRecord));
    ASSERT_GT(pRecord->nUnchanged, 0u);
    const BYTE* lpPlain = m_wb.m_dibPlain.m_lpBits;
    const BYTE* lpCipher = m_wb.m_dibCipher.m_lpBits;
    for (LONG i = 0; i < 128; ++i)
    {
        BYTE nKeys = 0;
        ASSERT_TRUE(m_wb.RotationAt(i, nKeys));
        const RotationReading mask = ReadRotation(m_wb, true, i);
        const bool bUnchanged = ClassifyPosition(lpPlain[i], lpCipher[i]) == MaskFinding::Unchanged;
        EXPECT_EQ(mask.nSource, bUnchanged ? RotationSource::Key : RotationSource::Mask) << i;
        EXPECT_EQ(RotateByte(lpPlain[i], 0, mask.nRotation), lpCipher[i]) << i;
        const RotationReading key = ReadRotation(m_wb, false, i);
        EXPECT_EQ(key.nSource, RotationSource::Key) << i;
        EXPECT_EQ(key.nRotation, nKeys) << i;
    }
    for (const std::int64_t i : {-1, 128, 1 << 20})
        EXPECT_EQ(ReadRotation(m_wb, true, i).nSource, RotationSource::None) << i;

    // The same cipher image as a file: the key held did not make it here.
    const std::string strCipher = m_dir.File("cipher.bmp");
    m_wb.SelectImage(ShowImage::Cipher);
    m_wb.SaveImage(strCipher);
    m_wb.OpenCipherImage(strCipher);
    ASSERT_TRUE(HoldsAnalysedPair(m_wb, *pRecord));
    EXPECT_EQ(ReadRotation(m_wb, true, 5).nSource,
              ClassifyPosition(m_wb.m_dibPlain.m_lpBits[5], m_wb.m_dibCipher.m_lpBits[5]) ==
                      MaskFinding::Unchanged
                  ? RotationSource::None
                  : RotationSource::Mask);
    for (LONG i = 0; i < 128; ++i)
        EXPECT_EQ(ReadRotation(m_wb, false, i).nSource, RotationSource::None) << i;
}
