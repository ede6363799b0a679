// SPDX-License-Identifier: MIT
// The peak resident memory of one road of the attack on a 64-megapixel
// image: open it, encrypt, analyse and break, then report the high-water mark
// of the process per pixel.
#include <cstdio>
#include <string>

#include <sys/resource.h>

#include "bench/BenchImages.h"

int main()
{
    using namespace bench;
    const int nSide = kLargeSide;
    const double dPixels = static_cast<double>(nSide) * nSide;
    const std::string& strPath = NoiseBmpPath(nSide);

    BenchWorkbench bench;
    CCipherWorkbench& wb = bench.wb;
    if (!wb.Initialize())
        return 1;
    wb.OpenImage(strPath);
    if (wb.m_nPixels != nSide * nSide)
    {
        std::fprintf(stderr, "cannot open %s\n", strPath.c_str());
        return 1;
    }
    wb.EncryptImage();
    wb.AnalyseImages();
    wb.BreakImage();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double dPeakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
    const double dPerPixel = dPeakBytes / dPixels;
    std::printf("| Peak resident memory: open, encrypt, analyse, break %s | %.1f MiB | "
                "bytes per pixel | %.0f pixels | %.2f | - | <= 6.50 %s |\n",
                SideName(nSide).c_str(), dPeakBytes / (1024.0 * 1024.0), dPixels, dPerPixel,
                dPerPixel <= 6.5 ? "met" : "NOT MET");
    return 0;
}
