// SPDX-License-Identifier: MIT
// libFuzzer target: a JPEG file of any bytes loaded into an image, then what
// loaded saved, copied, made anew, drawn and saved as PNG (see LoadDriver.h).
// Inputs that do not begin as a JPEG file does get its first three bytes, so
// that every execution goes through the JPEG reader.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/LoadDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* lpData, std::size_t nSize)
{
    static const BYTE kStart[3] = {0xFF, 0xD8, 0xFF};
    std::vector<BYTE> file;
    if (nSize < 3 || std::memcmp(lpData, kStart, 3) != 0)
        file.assign(kStart, kStart + 3);
    file.insert(file.end(), lpData, lpData + nSize);
    const std::string strFault = fuzzdrive::RunLoad(file);
    if (!strFault.empty())
    {
        std::fprintf(stderr, "jpeg: %s\n", strFault.c_str());
        std::abort();
    }
    return 0;
}
