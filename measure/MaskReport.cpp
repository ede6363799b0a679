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

PairClass ClassifyPair(const AnalysisCounts& counts)
{
    if (counts.NothingEncrypted())
        return PairClass::NothingEncrypted;
    if (counts.nUnrelated > counts.nAnalysed / 2)
        return PairClass::NoPair;
    return PairClass::Encrypted;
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
