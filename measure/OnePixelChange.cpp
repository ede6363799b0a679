// SPDX-License-Identifier: MIT
#include "measure/OnePixelChange.h"

#include <string>

#include "cipher/EncryptCopy.h"
#include "image/Dib.h"
#include "measure/GreyImage.h"

std::optional<OnePixelChange> MeasureOnePixelChange(const CDib& plain, const CCipherKey& key,
                                                    ChaosArithmetic nArithmetic, double alpha)
{
    GreyImage image;
    std::string strWhy;
    if (!GreyImageFromDib(plain, image, strWhy) || image.nWidth <= 0 || image.nHeight <= 0)
        return std::nullopt;
    OnePixelChange change;
    change.x = image.nWidth / 2;
    change.y = image.nHeight / 2;
    change.nFrom = image.At(change.x, change.y);
    CDib changed, cipherOne, cipherTwo;
    changed.CopyFrom(plain);
    if (changed.m_lpBits == nullptr || changed.m_nImageBytes != plain.m_nImageBytes)
        return std::nullopt;
    // Rows are stored bottom-up.
    const std::size_t nOffset = static_cast<std::size_t>(image.nHeight - 1 - change.y) *
                                    static_cast<std::size_t>(changed.m_nRowBytes) +
                                static_cast<std::size_t>(change.x);
    changed.m_lpBits[nOffset] ^= 1;
    if (!EncryptCopy(plain, key, nArithmetic, cipherOne) ||
        !EncryptCopy(changed, key, nArithmetic, cipherTwo))
        return std::nullopt;
    GreyImage one, two;
    if (!GreyImageFromDib(cipherOne, one, strWhy) || !GreyImageFromDib(cipherTwo, two, strWhy))
        return std::nullopt;
    const auto measures = MeasureDifference(one.levels, two.levels);
    if (!measures)
        return std::nullopt;
    change.measures = *measures;
    change.critical = DifferentialCritical(one.levels.size(), alpha);
    change.bNpcrPasses = NpcrPasses(change.measures, change.critical);
    change.bUaciPasses = UaciPasses(change.measures, change.critical);
    return change;
}
