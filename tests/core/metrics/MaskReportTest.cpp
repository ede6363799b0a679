// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <map>

#include "cipher/PixelCount.h"
#include "cipher/RotationCipher.h"
#include "image/Dib.h"
#include "measure/MaskReport.h"

TEST(MaskReport, AmountsThatFitEachByte)
{
    const std::pair<int, int> table[] = {{0x00, 8}, {0xFF, 8}, {0x55, 4}, {0xAA, 4}, {0x11, 2},
                                         {0xEE, 2}, {0x96, 1}, {0x01, 1}, {0x12, 1}};
    for (auto [nByte, nFits] : table)
        EXPECT_EQ(AmountsThatFit(static_cast<BYTE>(nByte)), nFits) << std::hex << nByte;
    std::map<int, int> histogram;
    for (int b = 0; b < 256; ++b)
        ++histogram[AmountsThatFit(static_cast<BYTE>(b))];
    EXPECT_EQ(histogram, (std::map<int, int>{{1, 240}, {2, 12}, {4, 2}, {8, 2}}));
}

TEST(MaskReport, ClassifyEachKindOfPosition)
{
    struct Case
    {
        int nPlain, nCipher;
        MaskFinding finding;
    };
    const Case table[] = {
        {0x96, 0xD2, MaskFinding::Determined}, // right by 3
        {0x96, 0x2D, MaskFinding::Determined}, // left by 1
        {0x11, 0x11, MaskFinding::FitsTwo},    // by 0 or by 4
        {0x12, 0x21, MaskFinding::Determined}, {0x55, 0xAA, MaskFinding::FitsFour},
        {0x00, 0x00, MaskFinding::FitsAll},    {0xFF, 0xFF, MaskFinding::FitsAll},
        {0x96, 0x96, MaskFinding::Unchanged},  {0x00, 0x01, MaskFinding::Unrelated},
        {0x96, 0x97, MaskFinding::Unrelated},
    };
    for (const Case& c : table)
        EXPECT_EQ(ClassifyPosition(static_cast<BYTE>(c.nPlain), static_cast<BYTE>(c.nCipher)),
                  c.finding)
            << std::hex << c.nPlain << " -> " << c.nCipher;
}

TEST(MaskReport, CountsEveryFindingAndEntriesKeptFromBefore)
{
    const std::vector<BYTE> plain = {0x96, 0x96, 0x11, 0x55, 0x00, 0x96, 0x96, 0x00};
    const std::vector<BYTE> cipher = {0xD2, 0x2D, 0x11, 0xAA, 0x00, 0x96, 0x96, 0x01};
    // Positions 5 and 7 found nothing, but 7 still holds an earlier entry;
    // the mask is one entry longer than the pair.
    const std::vector<BYTE> mask = {3, 7, 4, 1, 1, 0, 0, 5, 2};
    const AnalysisRecord record = RecordAnalysis(plain, cipher, mask);
    const MaskCounts counts = CountMask(mask, &record);
    EXPECT_EQ(counts.nMaskLen, 9u);
    EXPECT_EQ(counts.nEntries, 7u);
    EXPECT_EQ(counts.nAnalysed, 8u);
    EXPECT_EQ(counts.nDetermined, 2u);
    EXPECT_EQ(counts.nFitsTwo, 1u);
    EXPECT_EQ(counts.nFitsFour, 1u);
    EXPECT_EQ(counts.nFitsAll, 1u);
    EXPECT_EQ(counts.nUnchanged, 2u);
    EXPECT_EQ(counts.nUnrelated, 1u);
    EXPECT_EQ(counts.nKeptFromEarlier, 1u);

    const MaskCounts unknown = CountMask(mask, nullptr);
    EXPECT_EQ(unknown.nEntries, 7u);
    EXPECT_EQ(unknown.nAnalysed, 0u);
}

namespace
{
// An 8-bit image of nWidth x 2 pixels whose pixel bytes are given row by row
// in storage order.
void MakeDib(CDib& dib, int nWidth, const std::vector<BYTE>& pixels)
{
    ASSERT_TRUE(dib.Create(nWidth, 2, 8, nullptr, 0));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < nWidth; ++x)
            dib.m_lpBits[y * dib.m_nRowBytes + x] =
                pixels[static_cast<std::size_t>(y * nWidth + x)];
}
} // namespace

TEST(MaskReport, ReferenceMatchOverallAndAtDeterminedPositions)
{
    // Width 3: each stored row has one fill byte, which is never compared but
    // is a position of the mask.
    CDib broken, reference;
    MakeDib(broken, 3, {0x96, 0x11, 0x20, 0x33, 0x96, 0x40});
    MakeDib(reference, 3, {0x96, 0x11, 0x21, 0x33, 0x97, 0x40});
    // Positions 0..7 of the pixel array: row 0 is 0..2 (+3 fill), row 1 is 4..6.
    const AnalysisRecord pair = RecordAnalysis(
        std::vector<BYTE>{0x96, 0x11, 0x96, 0x00, 0x96, 0x96, 0x00},
        std::vector<BYTE>{0xD2, 0x11, 0x2D, 0x00, 0xD2, 0x2D, 0x00}, std::vector<BYTE>(7));
    ReferenceMatch match;
    std::string strWhy;
    ASSERT_TRUE(MatchReference(broken, reference, &pair, match, strWhy)) << strWhy;
    EXPECT_EQ(match.nPixels, 6u);
    EXPECT_EQ(match.nEqual, 4u);
    // Determined: positions 0, 2, 4, 5 (pixels (0,0), (2,0), (0,1), (1,1)).
    EXPECT_EQ(match.nDetermined, 4u);
    EXPECT_EQ(match.nDeterminedEqual, 2u);

    CDib wider;
    MakeDib(wider, 4, std::vector<BYTE>(8));
    EXPECT_FALSE(MatchReference(broken, wider, &pair, match, strWhy));
    EXPECT_NE(strWhy.find("4 x 2"), std::string::npos) << strWhy;
    CDib empty;
    EXPECT_FALSE(MatchReference(broken, empty, &pair, match, strWhy));
}

// The record holds what the pair showed, not the pair: positions 0..4 of
// plain 1..8 against cipher 8..1 are 1 -> 8 and 3 -> 6 (rotations, determined)
// and three bytes that are no rotation of their plain byte.
TEST(MaskReport, RecordAnalysisStopsAtTheShorterImage)
{
    CDib plain, cipher;
    MakeDib(plain, 4, {1, 2, 3, 4, 5, 6, 7, 8});
    MakeDib(cipher, 4, {8, 7, 6, 5, 4, 3, 2, 1});
    const std::vector<BYTE> mask(1000);
    auto recordOf = [&](const CDib& p, const CDib& c, LONG nCount)
    { return RecordAnalysis(PixelBytesWithin(nCount, p), PixelBytesWithin(nCount, c), mask); };
    const AnalysisRecord record = recordOf(plain, cipher, 5);
    EXPECT_EQ(record.nAnalysed, 5u);
    EXPECT_EQ(record.nDetermined, 2u);
    EXPECT_EQ(record.nUnrelated, 3u);
    EXPECT_TRUE(record.IsDetermined(0));
    EXPECT_FALSE(record.IsDetermined(1));
    EXPECT_TRUE(record.IsDetermined(2));
    EXPECT_FALSE(record.IsDetermined(5));
    EXPECT_EQ(recordOf(plain, cipher, 1000).nAnalysed, 8u);
    CDib none;
    EXPECT_EQ(recordOf(plain, none, 5).nAnalysed, 0u);
}

// After a break, the bytes certainly right are the determined positions the
// break covered, counted across the record's 64-bit words.
TEST(MaskReport, DeterminedAmongTheFirstPositions)
{
    // Every third position rotated by 1 (determined), the others unchanged.
    const std::size_t nLen = 200;
    std::vector<BYTE> plain(nLen, 0x01), cipher(nLen, 0x01);
    for (std::size_t i = 0; i < nLen; i += 3)
        cipher[i] = 0x02;
    const std::vector<BYTE> mask(nLen);
    const AnalysisRecord record = RecordAnalysis(plain, cipher, mask);
    for (const std::uint64_t n : {0u, 1u, 2u, 63u, 64u, 65u, 128u, 199u, 200u, 1000u})
        EXPECT_EQ(record.DeterminedAmongFirst(n), (std::min<std::uint64_t>(n, nLen) + 2) / 3) << n;
    EXPECT_EQ(AnalysisRecord().DeterminedAmongFirst(10), 0u);
}

TEST(MaskReport, ClassifyThePairByWhatTheAnalysisCounted)
{
    struct Case
    {
        std::uint64_t nAnalysed, nEqual, nUnrelated;
        PairClass nClass;
    };
    const Case table[] = {
        {0, 0, 0, PairClass::Encrypted},          // nothing compared
        {10, 10, 0, PairClass::NothingEncrypted}, // equal everywhere
        {10, 9, 0, PairClass::Encrypted},         // the key's rotations by 0 leave some equal
        {10, 0, 5, PairClass::Encrypted},         // half no rotation: not most
        {10, 0, 6, PairClass::NoPair},
        {11, 0, 6, PairClass::NoPair},
    };
    for (const Case& c : table)
    {
        AnalysisCounts counts;
        counts.nAnalysed = c.nAnalysed;
        counts.nEqual = c.nEqual;
        counts.nUnrelated = c.nUnrelated;
        EXPECT_EQ(ClassifyPair(counts), c.nClass) << c.nAnalysed << " " << c.nUnrelated;
    }
}
