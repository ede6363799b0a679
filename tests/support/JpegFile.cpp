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
struct ScanData
{
    std::size_t nBegin = 0; // the first byte after the scan's header
    std::size_t nEnd = 0;   // the marker that ends its data (not a restart)
};

bool IsRestart(unsigned char c)
{
    return c >= 0xD0 && c <= 0xD7;
}

// The data of every scan of a whole file made by libjpeg.
std::vector<ScanData> ScansOf(const JpegBytes& bytes)
{
    std::vector<ScanData> scans;
    std::size_t i = 2; // past the start-of-image marker
    while (i + 4 <= bytes.size() && bytes[i] == 0xFF && bytes[i + 1] != 0xD9)
    {
        const std::size_t nLength = (std::size_t{bytes[i + 2]} << 8) | bytes[i + 3];
        const bool bScan = bytes[i + 1] == 0xDA;
        i += 2 + nLength;
        if (!bScan)
            continue;
        ScanData scan{i, i};
        while (scan.nEnd + 1 < bytes.size() &&
               !(bytes[scan.nEnd] == 0xFF && bytes[scan.nEnd + 1] != 0x00 &&
                 !IsRestart(bytes[scan.nEnd + 1])))
            ++scan.nEnd;
        scans.push_back(scan);
        i = scan.nEnd;
    }
    if (scans.empty())
    {
        std::fprintf(stderr, "JpegFile: no scan in the file\n");
        std::abort();
    }
    return scans;
}

// The offsets of the restart markers in a scan's data.
std::vector<std::size_t> RestartsOf(const JpegBytes& bytes, const ScanData& scan)
{
    std::vector<std::size_t> restarts;
    for (std::size_t i = scan.nBegin; i + 1 < scan.nEnd; ++i)
        if (bytes[i] == 0xFF && IsRestart(bytes[i + 1]))
            restarts.push_back(i);
    if (restarts.size() < 2)
    {
        std::fprintf(stderr, "JpegFile: fewer than two restart markers\n");
        std::abort();
    }
    return restarts;
}

JpegBytes WithEnd(JpegBytes bytes)
{
    bytes.push_back(0xFF);
    bytes.push_back(0xD9);
    return bytes;
}
} // namespace

JpegBytes JpegWithSize(JpegBytes bytes, std::uint16_t nWidth, std::uint16_t nHeight)
{
    for (std::size_t i = 2; i + 9 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && (bytes[i + 1] == 0xC0 || bytes[i + 1] == 0xC2))
        {
            // FF Cn, length (2), precision (1), height (2), width (2)
            bytes[i + 5] = static_cast<unsigned char>(nHeight >> 8);
            bytes[i + 6] = static_cast<unsigned char>(nHeight);
            bytes[i + 7] = static_cast<unsigned char>(nWidth >> 8);
            bytes[i + 8] = static_cast<unsigned char>(nWidth);
            return bytes;
        }
    std::fprintf(stderr, "JpegFile: no frame header\n");
    std::abort();
}

JpegBytes JpegWithoutScanData(const JpegBytes& bytes)
{
    const ScanData first = ScansOf(bytes).front();
    return WithEnd(JpegBytes(bytes.begin(), bytes.begin() + static_cast<long>(first.nBegin)));
}

JpegBytes JpegWithEmptyScans(const JpegBytes& bytes)
{
    JpegBytes out;
    std::size_t nFrom = 0;
    for (const ScanData& scan : ScansOf(bytes))
    {
        out.insert(out.end(), bytes.begin() + static_cast<long>(nFrom),
                   bytes.begin() + static_cast<long>(scan.nBegin));
        nFrom = scan.nEnd;
    }
    out.insert(out.end(), bytes.begin() + static_cast<long>(nFrom), bytes.end());
    return out;
}

JpegBytes JpegWithCutScan(const JpegBytes& bytes, std::size_t nKeep, std::size_t nOf)
{
    const ScanData first = ScansOf(bytes).front();
    const std::size_t nCut = first.nBegin + (first.nEnd - first.nBegin) * nKeep / nOf;
    JpegBytes out(bytes.begin(), bytes.begin() + static_cast<long>(nCut));
    // Not a marker's first byte left dangling.
    if (!out.empty() && out.back() == 0xFF)
        out.pop_back();
    return WithEnd(std::move(out));
}

JpegBytes JpegWithGarbledRestartInterval(const JpegBytes& bytes, std::size_t nBytes, unsigned nSeed)
{
    const ScanData first = ScansOf(bytes).front();
    JpegBytes out = bytes;
    unsigned nState = nSeed * 2654435761u + 1;
    const std::size_t nFrom = RestartsOf(bytes, first).front() + 2;
    for (std::size_t i = nFrom; i < std::min(first.nEnd, nFrom + nBytes); ++i)
    {
        nState = nState * 1103515245u + 12345u;
        out[i] = static_cast<unsigned char>((nState >> 16) % 0xFF);
    }
    return out;
}

JpegBytes JpegWithSwappedRestarts(const JpegBytes& bytes)
{
    const ScanData first = ScansOf(bytes).front();
    const std::vector<std::size_t> restarts = RestartsOf(bytes, first);
    JpegBytes out = bytes;
    std::swap(out[restarts[0] + 1], out[restarts[1] + 1]);
    return out;
}

JpegBytes JpegWithBytesBeforeMarker(const JpegBytes& bytes, int nRestart, std::size_t nBytes)
{
    const std::size_t nAt =
        nRestart < 0
            ? bytes.size() - 2
            : RestartsOf(bytes, ScansOf(bytes).front()).at(static_cast<std::size_t>(nRestart));
    JpegBytes out = bytes;
    out.insert(out.begin() + static_cast<long>(nAt), nBytes, 0x00);
    return out;
}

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
    else if (shape.bScanPerComponent)
    {
        for (int c = 0; c < shape.nComponents; ++c)
        {
            jpeg_scan_info scan{};
            scan.comps_in_scan = 1;
            scan.component_index[0] = c;
            scan.Se = 63;
            scans.push_back(scan);
        }
        cinfo.scan_info = scans.data();
        cinfo.num_scans = static_cast<int>(scans.size());
    }
    cinfo.restart_in_rows = shape.nRestartRows;
    cinfo.optimize_coding = shape.bOptimized ? TRUE : FALSE;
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
