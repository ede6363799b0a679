// SPDX-License-Identifier: MIT
#include "measure/OnePixelChange.h"

#include <string>

#include "cipher/EncryptCopy.h"
#include "image/Dib.h"
#include "measure/GreyImage.h"

std::optional<OnePixelChange> MeasureOnePixelChange(const CDib& plain, const CCipherKey& key,
                                                    ChaosArithmetic nArithmetic, double alpha)
{
    GreyRows rows;
    std::string strWhy;
    if (!GreyRowsOfDib(plain, rows, strWhy))
        return std::nullopt;
    OnePixelChange change;
    change.x = rows.nWidth / 2;
    change.y = rows.nHeight / 2;
    change.nFrom = rows.Row(change.y)[static_cast<std::size_t>(change.x)];

    // The two cipher images are compared where they stand, so that a large
    // image needs no more than three copies of its size beside it.
    CDib one, two;
    if (!EncryptCopy(plain, key, nArithmetic, one))
        return std::nullopt;
    {
        CDib changed;
        changed.CopyFrom(plain);
        if (changed.m_lpBits == nullptr || changed.m_nImageBytes != plain.m_nImageBytes)
            return std::nullopt;
        changed.m_lpBits[static_cast<std::size_t>(rows.Row(change.y).data() - plain.m_lpBits) +
                         static_cast<std::size_t>(change.x)] ^= 1;
        if (!EncryptCopy(changed, key, nArithmetic, two))
            return std::nullopt;
    }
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
