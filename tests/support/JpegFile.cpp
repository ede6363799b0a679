// SPDX-License-Identifier: MIT
#include "tests/support/JpegFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <jpeglib.h>

namespace
{
// A scan script of single-coefficient scans, each refined bit by bit: the DC
// scans (all components) and then each AC coefficient of each component,
// from the top bit down: nScans of them, or the fewest a script can have.
std::vector<jpeg_scan_info> ManyScans(int nComponents, int nScans)
{
    constexpr int kTopBit = 10; // libjpeg's highest point transform for 8-bit samples
    std::vector<jpeg_scan_info> scans;
    const auto addBits = [&](int nCount, const int* lpComponents, int nSs, int nSe, int nLow)
    {
        for (int nAl = nLow; nAl >= 0; --nAl)
        {
            jpeg_scan_info scan{};
            scan.comps_in_scan = nCount;
            std::copy(lpComponents, lpComponents + nCount, scan.component_index);
            scan.Ss = nSs;
            scan.Se = nSe;
            scan.Ah = nAl == nLow ? 0 : nAl + 1;
            scan.Al = nAl;
            scans.push_back(scan);
        }
    };
    const int all[4] = {0, 1, 2, 3};
    addBits(nComponents, all, 0, 0, kTopBit);
    // Every AC coefficient of every component needs one scan; each takes
    // what is left beyond those, up to all its bits.
    const int nPairs = 63 * nComponents;
    for (int p = 0; p < nPairs; ++p)
    {
        const int nLeft = nScans - static_cast<int>(scans.size()) - (nPairs - p - 1);
        addBits(1, &all[p % nComponents], 1 + p / nComponents, 1 + p / nComponents,
                std::clamp(nLeft - 1, 0, kTopBit));
    }
    return scans;
}
} // namespace

std::vector<unsigned char> MakeJpeg(const JpegShape& shape, const JpegSampleAt& sampleAt)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors); // a fault of the test's own making ends the run
    jpeg_create_compress(&cinfo);
    unsigned char* lpOut = nullptr;
    unsigned long nOut = 0;
    jpeg_mem_dest(&cinfo, &lpOut, &nOut);
    cinfo.image_width = static_cast<JDIMENSION>(shape.nWidth);
    cinfo.image_height = static_cast<JDIMENSION>(shape.nHeight);
    cinfo.input_components = shape.nComponents;
    cinfo.in_color_space = shape.nComponents == 1   ? JCS_GRAYSCALE
                           : shape.nComponents == 3 ? JCS_RGB
                                                    : JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, shape.nQuality, TRUE);
    for (int c = 0; c < cinfo.num_components; ++c)
        cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    std::vector<jpeg_scan_info> scans;
    if (shape.nScans > 0)
    {
        scans = ManyScans(shape.nComponents, shape.nScans);
        cinfo.scan_info = scans.data();
        cinfo.num_scans = static_cast<int>(scans.size());
    }
    else if (shape.bProgressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);

    const std::string strData(shape.nMarkerBytes, 'm');
    for (int i = 0; i < shape.nMarkers; ++i)
        jpeg_write_marker(&cinfo, i % 2 == 0 ? JPEG_COM : JPEG_APP0 + 1 + (i / 2) % 15,
                          reinterpret_cast<const JOCTET*>(strData.data()), shape.nMarkerBytes);

    std::vector<JSAMPLE> row(static_cast<std::size_t>(shape.nWidth * shape.nComponents));
    while (cinfo.next_scanline < cinfo.image_height)
    {
        const int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < shape.nWidth; ++x)
            for (int c = 0; c < shape.nComponents; ++c)
                row[static_cast<std::size_t>(x * shape.nComponents + c)] = sampleAt(x, y, c);
        JSAMPROW lpRow = row.data();
        jpeg_write_scanlines(&cinfo, &lpRow, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<unsigned char> bytes(lpOut, lpOut + nOut);
    std::free(lpOut);
    return bytes;
}

BYTE QuadrantSample(int x, int y, int c, int nComponents)
{
    const int nQuadrant = (y >= 8 ? 2 : 0) + (x >= 8 ? 1 : 0);
    if (nComponents == 1)
    {
        static const BYTE kGrey[4] = {40, 90, 160, 230};
        return kGrey[nQuadrant];
    }
    static const BYTE kColour[4][4] = {
        {220, 30, 30, 0}, {30, 220, 30, 0}, {30, 30, 220, 0}, {200, 200, 200, 0}};
    return kColour[nQuadrant][c];
}
