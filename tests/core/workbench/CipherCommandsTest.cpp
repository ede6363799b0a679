// SPDX-License-Identifier: MIT
#include <algorithm>

#include "cipher/Analysis.h"
#include "core/workbench/WorkbenchTestSupport.h"

namespace
{
struct Geometry
{
    LONG nWidth, nHeight;
    WORD nBitCount;
    std::size_t nProcessed; // bytes from the start of the pixel array
};

// 8- and 24-bit images process their first width x height bytes, fill bytes
// included; images of fewer bits per pixel hold fewer bytes than pixels and
// are processed as far as their pixel array goes.
const Geometry kGeometries[] = {
    {256, 256, 8, 65536}, // the whole pixel array
    {10, 7, 8, 70},       // rows of 12 bytes: the last 14 bytes are left alone
    {5, 4, 24, 20},       // rows of 16 bytes: about the first third
    {33, 5, 1, 40},       // 165 pixels in 40 bytes
    {9, 3, 4, 24},        // 27 pixels in 24 bytes
    {3, 2, 2, 8},         // 6 pixels in 8 bytes: the whole array is more than the pixels
};
} // namespace

TEST_F(WorkbenchTest, EncryptionRotatesTheProcessedBytesAndDecryptionRestoresThem)
{
    m_wb.SetKey(3, 2, 77);
    unsigned nSeed = 10;
    for (const Geometry& g : kGeometries)
    {
        SCOPED_TRACE(testing::Message() << g.nWidth << " x " << g.nHeight << " x " << g.nBitCount);
        const std::size_t nProcessed = std::min<std::size_t>(
            g.nProcessed, static_cast<std::size_t>(g.nWidth) * static_cast<std::size_t>(g.nHeight));
        OpenNoise(g.nWidth, g.nHeight, g.nBitCount, ++nSeed);
        const std::vector<BYTE> plain = PixelBytes(m_wb.m_dibPlain);
        const BYTE* lpKeyBits = m_wb.m_stream.m_lpKeyBits;

        m_wb.EncryptImage();
        EXPECT_EQ(m_host.m_calls, (Calls{"refresh", "redraw"}));
        EXPECT_EQ(m_wb.GetShow(), ShowImage::Cipher);
        const std::vector<BYTE> cipher = PixelBytes(m_wb.m_dibCipher);
        ASSERT_EQ(cipher.size(), plain.size());
        for (std::size_t i = 0; i < cipher.size(); ++i)
        {
            const BYTE expected = i < nProcessed
                                      ? RotateByte(plain[i], lpKeyBits[i],
                                                   RotationAmount(lpKeyBits[i + 1], m_wb.m_key))
                                      : plain[i];
            ASSERT_EQ(cipher[i], expected) << "byte " << i;
        }

        m_wb.EncryptImage();
        EXPECT_EQ(PixelBytes(m_wb.m_dibCipher), cipher)
            << "encrypting again starts from the plain image";

        m_wb.SelectImage(ShowImage::None);
        m_wb.DecryptImage();
        EXPECT_EQ(m_wb.GetShow(), ShowImage::Plain);
        EXPECT_EQ(PixelBytes(m_wb.m_dibPlain), plain);
        m_host.m_calls.clear();
    }
}

// The road of the attack: one image in plain and cipher form gives the mask,
// which breaks a second image encrypted with the same key.
TEST_F(WorkbenchTest, TheMaskOfOnePairBreaksASecondImage)
{
    m_wb.SetKey(5, 6, 201);
    for (ChaosArithmetic nArithmetic : {Ieee, Fixed8})
    {
        m_wb.SetArithmetic(nArithmetic);
        OpenNoise(256, 256, 8, 20 + nArithmetic);
        m_wb.EncryptImage();
        m_host.m_calls.clear();
        m_wb.AnalyseImages();
        EXPECT_EQ(m_host.m_calls, (Calls{"refresh", "redraw"}));
        EXPECT_EQ(m_wb.GetShow(), ShowImage::Mask);
        EXPECT_EQ(m_wb.ImageToDraw(), &m_wb.m_dibMask);

        OpenNoise(256, 256, 8, 30 + nArithmetic);
        const std::vector<BYTE> second = PixelBytes(m_wb.m_dibPlain);
        m_wb.EncryptImage();
        m_wb.BreakImage();
        EXPECT_EQ(m_wb.GetShow(), ShowImage::Plain);

        const std::vector<BYTE> broken = PixelBytes(m_wb.m_dibPlain);
        std::size_t nKeyRotations = 0;
        for (std::size_t i = 0; i < 65536; ++i)
        {
            if (m_wb.m_lpMask[i] != KeyRightRotation(m_wb.m_stream.m_lpKeyBits, i, m_wb.m_key))
                continue;
            ++nKeyRotations;
            ASSERT_EQ(broken[i], second[i]) << "position " << i;
        }
        // Only plain bytes with two equal halves can leave another amount.
        EXPECT_GT(nKeyRotations, 65536u * 9 / 10);
    }
}

TEST_F(WorkbenchTest, TheMaskImageCarriesEachEntryTimes32OverTheCipherImage)
{
    OpenNoise(10, 7, 8, 40);
    m_wb.EncryptImage();
    const std::vector<BYTE> plain = PixelBytes(m_wb.m_dibPlain);
    const std::vector<BYTE> cipher = PixelBytes(m_wb.m_dibCipher);
    m_wb.AnalyseImages();

    ASSERT_EQ(m_wb.m_nMaskLen, 70);
    std::vector<BYTE> mask(70, 0), image = cipher;
    DeriveRotationMask(plain.data(), cipher.data(), 70, mask.data(), image.data());
    EXPECT_EQ(ArrayBytes(m_wb.m_lpMask), mask);
    EXPECT_EQ(PixelBytes(m_wb.m_dibMask), image) << "the fill bytes after 70 show the cipher image";
}

TEST_F(WorkbenchTest, AnalysingRightAfterOpeningFindsOnlyBytesWithEqualHalves)
{
    OpenNoise(64, 64, 8, 41);
    m_wb.AnalyseImages();
    const std::vector<BYTE> plain = PixelBytes(m_wb.m_dibPlain);
    const std::vector<BYTE> image = PixelBytes(m_wb.m_dibMask);
    for (std::size_t i = 0; i < plain.size(); ++i)
    {
        const bool bEqualHalves = (plain[i] >> 4) == (plain[i] & 15);
        EXPECT_EQ(m_wb.m_lpMask[i] != 0, bEqualHalves) << i;
        if (!bEqualHalves)
        {
            EXPECT_EQ(image[i], plain[i]) << i;
        }
    }
}

TEST_F(WorkbenchTest, BreakingBeforeAnyAnalysisCopiesTheCipherImage)
{
    OpenNoise(10, 7, 8, 42);
    m_wb.EncryptImage();
    m_wb.BreakImage();
    EXPECT_EQ(PixelBytes(m_wb.m_dibPlain), PixelBytes(m_wb.m_dibCipher));
}

// The break covers the smaller of the pixel count and the mask; the rest of
// the plain image is the cipher image.
TEST_F(WorkbenchTest, BreakingCoversTheSmallerOfPixelCountAndMask)
{
    const struct
    {
        LONG nAnalysedSide, nBrokenWidth, nBrokenHeight;
        std::size_t nBroken;
    } cases[] = {
        {256, 10, 7, 70}, // a larger mask: all 70 pixels
        {8, 16, 16, 64},  // a mask of 64 entries: the first 64 of 256
    };
    unsigned nSeed = 50;
    for (const auto& c : cases)
    {
        OpenNoise(c.nAnalysedSide, c.nAnalysedSide, 8, ++nSeed);
        m_wb.EncryptImage();
        m_wb.AnalyseImages();
        OpenNoise(c.nBrokenWidth, c.nBrokenHeight, 8, ++nSeed);
        m_wb.EncryptImage();
        m_wb.BreakImage();

        const std::vector<BYTE> cipher = PixelBytes(m_wb.m_dibCipher);
        const std::vector<BYTE> broken = PixelBytes(m_wb.m_dibPlain);
        std::vector<BYTE> expected = cipher;
        BreakWithMask(cipher.data(), m_wb.m_lpMask, static_cast<LONG>(c.nBroken), expected.data());
        EXPECT_EQ(broken, expected) << c.nAnalysedSide;
    }
}

TEST_F(WorkbenchTest, AnalysingMorePixelsGrowsTheMaskWithZeros)
{
    m_wb.SetKey(1, 1, 0); // every pixel rotated right by 1: every entry is found
    OpenNoise(8, 8, 8, 60);
    m_wb.EncryptImage();
    m_wb.AnalyseImages();
    ASSERT_EQ(m_wb.m_nMaskLen, 64);
    const std::vector<BYTE> first = ArrayBytes(m_wb.m_lpMask);

    OpenNoise(16, 16, 8, 61); // plain and cipher equal: hardly any match
    m_wb.AnalyseImages();
    ASSERT_EQ(m_wb.m_nMaskLen, 256);
    const std::vector<BYTE> plain = PixelBytes(m_wb.m_dibPlain);
    for (std::size_t i = 0; i < 256; ++i)
    {
        if ((plain[i] >> 4) == (plain[i] & 15))
            continue; // a match of its own
        EXPECT_EQ(m_wb.m_lpMask[i], i < 64 ? first[i] : 0) << i;
    }
}

TEST_F(WorkbenchTest, AFailedResizeOfTheMaskLeavesTheAnalysisUndone)
{
    OpenNoise(16, 16, 8, 70);
    m_wb.EncryptImage();
    m_wb.SelectImage(ShowImage::Cipher);
    m_host.m_calls.clear();
    const WorkbenchSnapshot before(m_wb);

    platform::FailAllocation(1);
    m_wb.AnalyseImages();
    platform::FailAllocation(0);

    EXPECT_EQ(m_host.m_calls, Calls{"oom"});
    EXPECT_EQ(WorkbenchSnapshot(m_wb), before);
}
