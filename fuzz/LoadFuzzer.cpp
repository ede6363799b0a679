// SPDX-License-Identifier: MIT
// libFuzzer target: a file of any bytes loaded into an image, then what
// loaded saved, copied, made anew and drawn (see LoadDriver.h).
#include <cstdio>
#include <cstdlib>

#include "fuzz/LoadDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* lpData, std::size_t nSize)
{
    const std::string strFault = fuzzdrive::RunLoad({lpData, nSize});
    if (!strFault.empty())
    {
        std::fprintf(stderr, "load: %s\n", strFault.c_str());
        std::abort();
    }
    return 0;
}
