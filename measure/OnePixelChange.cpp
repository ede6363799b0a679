// SPDX-License-Identifier: MIT
#include "measure/OnePixelChange.h"

#include <string>

#include "cipher/EncryptCopy.h"
#include "image/Dib.h"
#include "measure/GreyImage.h"

std::optional<OnePixelChange> MeasureOnePixelChange(const CDib& plain, const CCipherKey& key,
                                                    ChaosArithmetic nArithmetic, double alpha)
{
    std::string strWhy;
    OnePixelChange change;
    {
        GreyImage image;
        if (!GreyImageFromDib(plain, image, strWhy))
            return std::nullopt;
        change.x = image.nWidth / 2;
        change.y = image.nHeight / 2;
        change.nFrom = image.At(change.x, change.y);
    }
    // One image copy at a time beside the plain image and the first levels,
    // so that a large image needs no more than four of its size.
    GreyImage one, two;
    {
        CDib cipher;
        if (!EncryptCopy(plain, key, nArithmetic, cipher) || !GreyImageFromDib(cipher, one, strWhy))
            return std::nullopt;
    }
    {
        CDib cipher;
        {
            CDib changed;
            changed.CopyFrom(plain);
            if (changed.m_lpBits == nullptr || changed.m_nImageBytes != plain.m_nImageBytes)
                return std::nullopt;
            // Rows are stored bottom-up.
            const std::size_t nOffset = static_cast<std::size_t>(plain.m_nHeight - 1 - change.y) *
                                            static_cast<std::size_t>(changed.m_nRowBytes) +
                                        static_cast<std::size_t>(change.x);
            changed.m_lpBits[nOffset] ^= 1;
            if (!EncryptCopy(changed, key, nArithmetic, cipher))
                return std::nullopt;
        }
        if (!GreyImageFromDib(cipher, two, strWhy))
            return std::nullopt;
    }
    const auto measures = MeasureDifference(one.levels, two.levels);
    if (!measures)
        return std::nullopt;
    change.measures = *measures;
    change.critical = DifferentialCritical(one.levels.size(), alpha);
    change.bNpcrPasses = NpcrPasses(change.measures, change.critical);
    change.bUaciPasses = UaciPasses(change.measures, change.critical);
    return change;
}
