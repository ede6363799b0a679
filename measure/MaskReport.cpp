// SPDX-License-Identifier: MIT
#include "measure/MaskReport.h"

#include <algorithm>

#include "cipher/RotationCipher.h"
#include "image/Dib.h"
#include "image/DibInvariant.h"

namespace
{
std::span<const BYTE> FirstBytes(const CDib& dib, std::int64_t nCount)
{
    if (dib.m_lpBuf == nullptr || dib.m_lpBits == nullptr || nCount <= 0)
        return {};
    return {dib.m_lpBits,
            static_cast<std::size_t>(std::min<std::int64_t>(nCount, dib.m_nImageBytes))};
}

bool IsDetermined(const AnalysedPair* pPair, std::size_t nPosition)
{
    return pPair != nullptr && nPosition < pPair->plain.size() &&
           ClassifyPosition(pPair->plain[nPosition], pPair->cipher[nPosition]) ==
               MaskFinding::Determined;
}
} // namespace

AnalysedPair TakeAnalysedPair(const CDib& plain, const CDib& cipher, LONG nPixels)
{
    const std::span<const BYTE> p = FirstBytes(plain, nPixels);
    const std::span<const BYTE> c = FirstBytes(cipher, nPixels);
    const std::size_t n = std::min(p.size(), c.size());
    return AnalysedPair{{p.begin(), p.begin() + static_cast<std::ptrdiff_t>(n)},
                        {c.begin(), c.begin() + static_cast<std::ptrdiff_t>(n)}};
}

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

MaskCounts CountMask(std::span<const BYTE> mask, const AnalysedPair* pPair)
{
    MaskCounts counts;
    counts.nMaskLen = mask.size();
    for (const BYTE nEntry : mask)
        counts.nEntries += nEntry != 0 ? 1 : 0;
    if (pPair == nullptr)
        return counts;
    const std::size_t n = std::min({pPair->plain.size(), pPair->cipher.size(), mask.size()});
    counts.nAnalysed = n;
    for (std::size_t i = 0; i < n; ++i)
    {
        switch (ClassifyPosition(pPair->plain[i], pPair->cipher[i]))
        {
        case MaskFinding::Determined:
            ++counts.nDetermined;
            break;
        case MaskFinding::FitsTwo:
            ++counts.nFitsTwo;
            break;
        case MaskFinding::FitsFour:
            ++counts.nFitsFour;
            break;
        case MaskFinding::FitsAll:
            ++counts.nFitsAll;
            break;
        case MaskFinding::Unchanged:
            ++counts.nUnchanged;
            counts.nKeptFromEarlier += mask[i] != 0 ? 1 : 0;
            break;
        case MaskFinding::Unrelated:
            ++counts.nUnrelated;
            counts.nKeptFromEarlier += mask[i] != 0 ? 1 : 0;
            break;
        }
    }
    return counts;
}

bool MatchReference(const CDib& broken, const CDib& reference, const AnalysedPair* pPair,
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
                bDetermined = bDetermined && IsDetermined(pPair, i);
            }
            ++match.nPixels;
            match.nEqual += bEqual ? 1 : 0;
            match.nDetermined += bDetermined ? 1 : 0;
            match.nDeterminedEqual += bDetermined && bEqual ? 1 : 0;
        }
    return true;
}
