// SPDX-License-Identifier: MIT
#include "measure/OnePixelChange.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cipher/PixelCount.h"
#include "cipher/RotationCipher.h"
#include "image/Dib.h"
#include "measure/ChaosLanes.h"
#include "measure/GreyImage.h"

namespace
{
// Encrypts the first nCount bytes of both arrays with the key, as
// EncryptCopy does, the key stream made a block at a time: both images see
// the same key bits, and no image-sized key stream is written.
void EncryptBoth(LPBYTE lpOne, LPBYTE lpTwo, LONG nCount, const CCipherKey& key,
                 ChaosArithmetic nArithmetic)
{
    constexpr LONG kBlock = LONG{1} << 16; // positions, a multiple of 8
    CChaosCursor cursor(key.x0, nArithmetic);
    std::vector<BYTE> chaos(static_cast<std::size_t>(kBlock / 8) + 1);
    std::vector<BYTE> keyBits(static_cast<std::size_t>(kBlock) + 8);
    for (LONG nStart = 0; nStart < nCount; nStart += kBlock)
    {
        // Key bits nStart to nEnd (the last byte's following bit included),
        // from chaos bytes nStart / 8 to nEnd / 8, most significant bit
        // first; the cursor stays on the last, which the next block starts with.
        const LONG nEnd = nStart + std::min(kBlock, nCount - nStart);
        const std::size_t nBytes = static_cast<std::size_t>(nEnd / 8 - nStart / 8 + 1);
        cursor.Fill(chaos.data(), nBytes);
        for (std::size_t j = 0; j < nBytes; ++j)
            for (unsigned k = 0; k < 8; ++k)
                keyBits[8 * j + k] = static_cast<BYTE>((chaos[j] >> (7 - k)) & 1u);
        EncryptPixels(lpOne + nStart, nEnd - nStart, keyBits.data(), key);
        EncryptPixels(lpTwo + nStart, nEnd - nStart, keyBits.data(), key);
    }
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

    // Both images are encrypted whole with one key stream and compared where
    // they stand: two copies of the image's size beside it.
    CDib one, two;
    one.CopyFrom(plain);
    two.CopyFrom(plain);
    if (one.m_lpBits == nullptr || two.m_lpBits == nullptr ||
        one.m_nImageBytes != plain.m_nImageBytes || two.m_nImageBytes != plain.m_nImageBytes)
        return std::nullopt;
    two.m_lpBits[static_cast<std::size_t>(rows.Row(change.y).data() - plain.m_lpBits) +
                 static_cast<std::size_t>(change.x)] ^= 1;
    EncryptBoth(one.m_lpBits, two.m_lpBits, BytesWithin(nPixels, plain), key, nArithmetic);
    const auto measures = MeasureImageDifference(one, two);
    if (!measures)
        return std::nullopt;
    change.measures = *measures;
    change.critical = DifferentialCritical(
        static_cast<std::uint64_t>(rows.nWidth) * static_cast<std::uint64_t>(rows.nHeight), alpha);
    change.bNpcrPasses = NpcrPasses(change.measures, change.critical);
    change.bUaciPasses = UaciPasses(change.measures, change.critical);
    return change;
}
