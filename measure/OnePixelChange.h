// SPDX-License-Identifier: MIT
// NPCR and UACI of the cipher for one plain image, as the measures take them:
// the image and a copy with its middle pixel's lowest bit flipped, both
// encrypted as the workbench would with one key, then compared and judged
// against the critical values.
#pragma once

#include <optional>

#include "cipher/CipherKey.h"
#include "measure/DifferentialMeasures.h"

class CDib;

struct OnePixelChange
{
    int x = 0; // the changed pixel, counted from the top left
    int y = 0;
    BYTE nFrom = 0; // its level before the change (after it: nFrom ^ 1)
    DifferentialMeasures measures;
    DifferentialCriticalValues critical;
    bool bNpcrPasses = false;
    bool bUaciPasses = false;
};

// Nothing when plain is no 8-bit image, the key is not valid or a copy could
// not be made; the key stream's arrays may throw std::bad_alloc.
std::optional<OnePixelChange> MeasureOnePixelChange(const CDib& plain, const CCipherKey& key,
                                                    ChaosArithmetic nArithmetic,
                                                    double alpha = 0.05);
