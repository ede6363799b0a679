// SPDX-License-Identifier: MIT
#include "measure/MaskReport.h"

#include <algorithm>
#include <array>
#include <bit>

#include "cipher/CipherWorkbench.h"
#include "cipher/PixelCount.h"
#include "cipher/RotationCipher.h"
#include "image/Dib.h"
#include "image/DibInvariant.h"

namespace
{
// The finding of every pair of bytes, plain byte in the high half of the index.
const std::array<MaskFinding, 65536>& FindingTable()
{
    static const std::array<MaskFinding, 65536> table = []
    {
        std::array<MaskFinding, 65536> t{};
        for (unsigned p = 0; p < 256; ++p)
            for (unsigned c = 0; c < 256; ++c)
                t[p << 8 | c] = ClassifyPosition(static_cast<BYTE>(p), static_cast<BYTE>(c));
        return t;
    }();
    return table;
}
} // namespace

int AmountsThatFit(BYTE nPlain)
{
    int nFits = 1;
    for (BYTE j = 1; j < 8; ++j)
        nFits += RotateByte(nPlain, 0, j) == nPlain ? 1 : 0;
    return nFits;
}

MaskFinding ClassifyPosition(BYTE nPlain, BYTE nCipher)
{
    bool bMatched = false;
    for (BYTE j = 1; j < 8 && !bMatched; ++j)
        bMatched = RotateByte(nPlain, 0, j) == nCipher;
    if (!bMatched)
        return nPlain == nCipher ? MaskFinding::Unchanged : MaskFinding::Unrelated;
    switch (AmountsThatFit(nPlain))
    {
    case 8:
        return MaskFinding::FitsAll;
    case 4:
        return MaskFinding::FitsFour;
    case 2:
        return MaskFinding::FitsTwo;
    default:
        return MaskFinding::Determined;
    }
}

PairClass ClassifyPair(const AnalysisCounts& counts)
{
    if (counts.NothingEncrypted())
        return PairClass::NothingEncrypted;
    if (counts.nUnrelated > counts.nAnalysed / 2)
        return PairClass::NoPair;
    return PairClass::Encrypted;
}

bool AnalysisRecord::IsDetermined(std::uint64_t nPosition) const
{
    return nPosition < nAnalysed && (determined[nPosition / 64] >> (nPosition % 64) & 1u) != 0;
}

std::uint64_t AnalysisRecord::DeterminedAmongFirst(std::uint64_t nPositions) const
{
    const std::uint64_t n = std::min(nPositions, nAnalysed);
    std::uint64_t nCount = 0;
    for (std::uint64_t w = 0; w < n / 64; ++w)
        nCount += static_cast<std::uint64_t>(std::popcount(determined[w]));
    if (n % 64 != 0)
        nCount += static_cast<std::uint64_t>(
            std::popcount(determined[n / 64] & ((std::uint64_t{1} << (n % 64)) - 1)));
    return nCount;
}

AnalysisRecord RecordAnalysis(std::span<const BYTE> plain, std::span<const BYTE> cipher,
                              std::span<const BYTE> mask)
{
    const std::array<MaskFinding, 65536>& table = FindingTable();
    const std::size_t n = std::min({plain.size(), cipher.size(), mask.size()});
    AnalysisRecord record;
    record.nAnalysed = n;
    record.determined.assign((n + 63) / 64, 0);
    std::uint64_t nCounts[6] = {};
    for (std::size_t i = 0; i < n; ++i)
    {
        const MaskFinding finding = table[std::size_t{plain[i]} << 8 | cipher[i]];
        ++nCounts[static_cast<std::size_t>(finding)];
        record.nEqual += plain[i] == cipher[i] ? 1 : 0;
        if (finding == MaskFinding::Determined)
            record.determined[i / 64] |= std::uint64_t{1} << (i % 64);
        else if (finding == MaskFinding::Unchanged || finding == MaskFinding::Unrelated)
            record.nKeptFromEarlier += mask[i] != 0 ? 1 : 0;
    }
    record.nDetermined = nCounts[static_cast<std::size_t>(MaskFinding::Determined)];
    record.nFitsTwo = nCounts[static_cast<std::size_t>(MaskFinding::FitsTwo)];
    record.nFitsFour = nCounts[static_cast<std::size_t>(MaskFinding::FitsFour)];
    record.nFitsAll = nCounts[static_cast<std::size_t>(MaskFinding::FitsAll)];
    record.nUnchanged = nCounts[static_cast<std::size_t>(MaskFinding::Unchanged)];
    record.nUnrelated = nCounts[static_cast<std::size_t>(MaskFinding::Unrelated)];
    return record;
}

std::shared_ptr<const AnalysisRecord> RecordLastAnalysis(const CCipherWorkbench& workbench,
                                                         bool bKeepPair)
{
    if (!workbench.CanAnalyse())
        return nullptr;
    const LONG n = workbench.AnalyseBytes();
    const std::span<const BYTE> plain = PixelBytesWithin(n, workbench.GetPlainImage());
    const std::span<const BYTE> cipher = PixelBytesWithin(n, workbench.GetCipherImage());
    auto pRecord = std::make_shared<AnalysisRecord>(
        RecordAnalysis(plain, cipher, workbench.GetRotationMask()));
    if (bKeepPair)
    {
        pRecord->plain.assign(plain.begin(), plain.end());
        pRecord->cipher.assign(cipher.begin(), cipher.end());
        pRecord->nPixels = workbench.GetPixelCount();
        const CDib& dib = workbench.GetPlainImage();
        pRecord->nWidth = dib.m_nWidth;
        pRecord->nHeight = dib.m_nHeight;
        pRecord->nBitCount = dib.m_nBitCount;
    }
    return pRecord;
}

bool HoldsAnalysedPair(const CCipherWorkbench& workbench, const AnalysisRecord& record)
{
    if (record.nPixels == 0 || !workbench.CanAnalyse() ||
        workbench.GetPixelCount() != record.nPixels)
        return false;
    const CDib& plain = workbench.GetPlainImage();
    if (plain.m_nWidth != record.nWidth || plain.m_nHeight != record.nHeight ||
        plain.m_nBitCount != record.nBitCount)
        return false;
    const LONG n = workbench.AnalyseBytes();
    const std::span<const BYTE> plainNow = PixelBytesWithin(n, plain);
    const std::span<const BYTE> cipherNow = PixelBytesWithin(n, workbench.GetCipherImage());
    return std::equal(plainNow.begin(), plainNow.end(), record.plain.begin(), record.plain.end()) &&
           std::equal(cipherNow.begin(), cipherNow.end(), record.cipher.begin(),
                      record.cipher.end());
}

RotationReading ReadRotation(const CCipherWorkbench& workbench, bool bMaskOfPairHeld,
                             std::int64_t i)
{
    RotationReading reading;
    if (i < 0)
        return reading;
    const std::span<const BYTE> mask = workbench.GetRotationMask();
    if (bMaskOfPairHeld && i < workbench.AnalyseBytes() &&
        static_cast<std::uint64_t>(i) < mask.size())
    {
        const auto n = static_cast<std::size_t>(i);
        // Where no amount matched, the entry is an earlier analysis's, if any.
        const MaskFinding finding = ClassifyPosition(workbench.GetPlainImage().m_lpBits[n],
                                                     workbench.GetCipherImage().m_lpBits[n]);
        if (finding != MaskFinding::Unchanged && finding != MaskFinding::Unrelated)
            return {RotationSource::Mask, mask[n]};
    }
    if (workbench.CipherMadeWithKeyHeld() && i <= 0x7FFFFFFF &&
        workbench.RotationAt(static_cast<LONG>(i), reading.nRotation))
        reading.nSource = RotationSource::Key;
    return reading;
}

MaskCounts CountMask(std::span<const BYTE> mask, const AnalysisRecord* pRecord)
{
    MaskCounts counts;
    counts.nMaskLen = mask.size();
    for (const BYTE nEntry : mask)
        counts.nEntries += nEntry != 0 ? 1 : 0;
    if (pRecord == nullptr)
        return counts;
    static_cast<AnalysisCounts&>(counts) = *pRecord;
    return counts;
}
bool MatchReference(const CDib& broken, const CDib& reference, const AnalysisRecord* pRecord,
                    ReferenceMatch& match, std::string& strWhy)
{
    if (broken.m_lpBits == nullptr || reference.m_lpBits == nullptr ||
        !CheckDibInvariant(broken).empty() || !CheckDibInvariant(reference).empty())
    {
        strWhy = "there is no image to compare";
        return false;
    }
    if (broken.m_nWidth != reference.m_nWidth || broken.m_nHeight != reference.m_nHeight ||
        broken.m_nBitCount != reference.m_nBitCount)
    {
        strWhy = "the reference is " + std::to_string(reference.m_nWidth) + " x " +
                 std::to_string(reference.m_nHeight) + " pixels of " +
                 std::to_string(reference.m_nBitCount) + " bits, the broken image " +
                 std::to_string(broken.m_nWidth) + " x " + std::to_string(broken.m_nHeight) +
                 " of " + std::to_string(broken.m_nBitCount);
        return false;
    }
    if (broken.m_nBitCount != 8 && broken.m_nBitCount != 24)
    {
        strWhy = "pixels of " + std::to_string(broken.m_nBitCount) +
                 " bits are not compared; 8 or 24 bits are";
        return false;
    }
    const std::int64_t nBytesPerPixel = broken.m_nBitCount / 8;
    const std::int64_t nWidth = broken.m_nWidth, nHeight = broken.m_nHeight;
    const std::int64_t nRow = broken.m_nRowBytes;
    // Both images have the same geometry; every row read lies inside both arrays.
    if (nRow != reference.m_nRowBytes || nRow < nWidth * nBytesPerPixel ||
        nRow * nHeight > broken.m_nImageBytes || nRow * nHeight > reference.m_nImageBytes)
    {
        strWhy = "the images' pixel arrays do not hold their rows";
        return false;
    }
    match = ReferenceMatch{};
    for (std::int64_t y = 0; y < nHeight; ++y)
        for (std::int64_t x = 0; x < nWidth; ++x)
        {
            const std::int64_t nOffset = y * nRow + x * nBytesPerPixel;
            bool bEqual = true, bDetermined = true;
            for (std::int64_t b = 0; b < nBytesPerPixel; ++b)
            {
                const auto i = static_cast<std::size_t>(nOffset + b);
                bEqual = bEqual && broken.m_lpBits[i] == reference.m_lpBits[i];
                bDetermined = bDetermined && pRecord != nullptr && pRecord->IsDetermined(i);
            }
            ++match.nPixels;
            match.nEqual += bEqual ? 1 : 0;
            match.nDetermined += bDetermined ? 1 : 0;
            match.nDeterminedEqual += bDetermined && bEqual ? 1 : 0;
        }
    return true;
}
