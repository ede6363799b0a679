// SPDX-License-Identifier: MIT
#include "cli/DemoSamples.h"

std::span<const BYTE> DemoSample(std::string_view strName)
{
    for (const EmbeddedFile& file : DemoSampleFiles())
        if (strName == file.pszName)
            return {file.pData, file.nSize};
    return {};
}
