// SPDX-License-Identifier: MIT
// libFuzzer target: a PNG file of any bytes loaded into an image, then what
// loaded saved, copied, made anew, drawn and saved as PNG again (see
// LoadDriver.h). Inputs that do not begin with the PNG signature get it, so
// that every execution goes through the PNG reader.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fuzz/LoadDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* lpData, std::size_t nSize)
{
    static const BYTE kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<BYTE> file;
    if (nSize < 8 || std::memcmp(lpData, kSignature, 8) != 0)
        file.assign(kSignature, kSignature + 8);
    file.insert(file.end(), lpData, lpData + nSize);
    const std::string strFault = fuzzdrive::RunLoad(file);
    if (!strFault.empty())
    {
        std::fprintf(stderr, "png: %s\n", strFault.c_str());
        std::abort();
    }
    return 0;
}
