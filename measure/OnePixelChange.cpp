// SPDX-License-Identifier: MIT
#include "measure/OnePixelChange.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cipher/ChaosCursor.h"
#include "cipher/ChaosMap.h"
#include "cipher/PixelCount.h"
#include "cipher/RotationCipher.h"
#include "image/Dib.h"
#include "measure/GreyImage.h"

namespace
{
// The plain image's pixel array, and the same with the byte at nChanged
// flipped in its lowest bit, each encrypted as EncryptCopy encrypts (its first
// nCount bytes, the rest as they are) and compared at the pixels of the rows,
// fill bytes left out. A block at a time, the key stream too: both images see
// the same key bits, and nothing of the image's size is written.
DifferenceSums CompareEncryptions(const CDib& plain, std::size_t nChanged, LONG nCount,
                                  const CCipherKey& key, ChaosArithmetic nArithmetic)
{
    constexpr std::size_t kBlock = std::size_t{1} << 16; // positions, a multiple of 8
    const auto nRow = static_cast<std::size_t>(plain.m_nRowBytes);
    const auto nWidth = static_cast<std::size_t>(plain.m_nWidth);
    const std::size_t nTotal = nRow * static_cast<std::size_t>(plain.m_nHeight);
    const auto nEncrypted = static_cast<std::size_t>(nCount);
    CChaosCursor cursor(key.x0, nArithmetic);
    std::vector<BYTE> chaos(kBlock / 8 + 1), keyBits(kBlock + 8), one(kBlock), two(kBlock);
    DifferenceSums sums;
    for (std::size_t nStart = 0; nStart < nTotal; nStart += kBlock)
    {
        const std::size_t nEnd = nStart + std::min(kBlock, nTotal - nStart);
        std::memcpy(one.data(), plain.m_lpBits + nStart, nEnd - nStart);
        std::memcpy(two.data(), plain.m_lpBits + nStart, nEnd - nStart);
        if (nChanged >= nStart && nChanged < nEnd)
            two[nChanged - nStart] ^= 1;
        if (nStart < nEncrypted)
        {
            // Key bits nStart to nLast (the last byte's following bit
            // included), from chaos bytes nStart / 8 to nLast / 8, most
            // significant bit first; the cursor stays on the last, which the
            // next block starts with.
            const std::size_t nLast = std::min(nEnd, nEncrypted);
            const std::size_t nBytes = nLast / 8 - nStart / 8 + 1;
            cursor.Fill(chaos.data(), nBytes);
            WriteKeyBitsOf(chaos.data(), nBytes, keyBits.data());
            EncryptPixels(one.data(), static_cast<LONG>(nLast - nStart), keyBits.data(), key);
            EncryptPixels(two.data(), static_cast<LONG>(nLast - nStart), keyBits.data(), key);
        }
        // The pixels of the rows that lie in the block.
        for (std::size_t nRowStart = nStart / nRow * nRow; nRowStart < nEnd; nRowStart += nRow)
        {
            const std::size_t nFrom = std::max(nRowStart, nStart);
            const std::size_t nTo = std::min(nRowStart + nWidth, nEnd);
            if (nFrom < nTo)
                sums.Add({one.data() + (nFrom - nStart), nTo - nFrom},
                         {two.data() + (nFrom - nStart), nTo - nFrom});
        }
    }
    return sums;
}
} // namespace

std::optional<OnePixelChange> MeasureOnePixelChange(const CDib& plain, const CCipherKey& key,
                                                    ChaosArithmetic nArithmetic, double alpha)
{
    GreyRows rows;
    std::string strWhy;
    if (!GreyRowsOfDib(plain, rows, strWhy) || !key.IsValid())
        return std::nullopt;
    const LONG nPixels = CipherPixelCount(plain);
    if (nPixels <= 0)
        return std::nullopt;
    OnePixelChange change;
    change.x = rows.nWidth / 2;
    change.y = rows.nHeight / 2;
    change.nFrom = rows.Row(change.y)[static_cast<std::size_t>(change.x)];

    const std::size_t nChanged =
        static_cast<std::size_t>(rows.Row(change.y).data() - plain.m_lpBits) +
        static_cast<std::size_t>(change.x);
    const auto measures =
        CompareEncryptions(plain, nChanged, BytesWithin(nPixels, plain), key, nArithmetic)
            .Measures();
    if (!measures)
        return std::nullopt;
    change.measures = *measures;
    change.critical = DifferentialCritical(
        static_cast<std::uint64_t>(rows.nWidth) * static_cast<std::uint64_t>(rows.nHeight), alpha);
    change.bNpcrPasses = NpcrPasses(change.measures, change.critical);
    change.bUaciPasses = UaciPasses(change.measures, change.critical);
    return change;
}
