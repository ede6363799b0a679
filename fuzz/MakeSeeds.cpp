// SPDX-License-Identifier: MIT
// Writes the seed corpora of the fuzz targets:
//   helt-fuzz-seeds OUT [BMPSUITE]
// OUT/load gets small valid BMP files of every bit count the program reads
// (1, 2, 4, 8 and 24), with palettes of other lengths, gaps, trailing bytes
// and longer information headers, and the BMP Suite's files when its folder
// is given, and run-length and top-down files; OUT/png gets those images
// saved as PNG, and pictures behind text chunks that inflate to megabytes;
// OUT/jpeg gets JPEG files of every kind the builder makes;
// OUT/workbench gets the same files (but the largest) behind command
// sequences that walk the road of the attack, with faults among the steps.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/WorkbenchDriver.h"
#include "image/Dib.h"
#include "platform/core/BitmapTypes.h"
#include "platform/core/MemoryFile.h"
#include "tests/support/BmpFile.h"
#include "tests/support/JpegFile.h"
#include "tests/support/PngTextChunks.h"

namespace
{
namespace fs = std::filesystem;

// Pixel bytes of a seed: a fixed sequence for each seed number.
BmpByteAt SeedBytes(unsigned nSeed)
{
    auto pState = std::make_shared<std::uint32_t>(nSeed * 2654435761u + 1);
    return [pState](std::size_t)
    {
        *pState = *pState * 1664525u + 1013904223u;
        return static_cast<BYTE>(*pState >> 24);
    };
}

Bytes SeedBmp(const BmpShape& shape, unsigned nSeed)
{
    return MakeBmp(shape, BmpPalette::Grey, SeedBytes(nSeed));
}

// A run-length file of the same kind (RLE8 at 8 bits, RLE4 at 4): every row
// mixes runs, absolute runs (odd and even) and moves, ends with an end of
// line, and the data with an end of bitmap.
Bytes SeedRleBmp(const BmpShape& shape, unsigned nSeed)
{
    Bytes bytes;
    std::uint32_t nState = nSeed * 2654435761u + 7;
    const auto next = [&](std::uint32_t nBelow)
    {
        nState = nState * 1664525u + 1013904223u;
        return (nState >> 16) % nBelow;
    };
    const auto nWidth = static_cast<std::uint32_t>(shape.nWidth);
    for (std::int32_t y = 0; y < shape.nHeight; ++y)
    {
        std::uint32_t x = 0;
        while (x < nWidth)
        {
            const std::uint32_t nLeft = nWidth - x;
            const std::uint32_t nKind = next(4);
            if (nKind == 0 && nLeft > 2) // a move right within the row
            {
                const std::uint32_t dx = 1 + next(nLeft - 1);
                bytes.insert(bytes.end(), {0, 2, static_cast<BYTE>(dx), 0});
                x += dx;
            }
            else if (nKind == 1 && nLeft >= 3) // an absolute run
            {
                const std::uint32_t n = 3 + next(std::min<std::uint32_t>(nLeft, 40) - 2);
                const std::size_t nData = shape.nBitCount == 8 ? n : (n + 1) / 2;
                bytes.insert(bytes.end(), {0, static_cast<BYTE>(n)});
                for (std::size_t i = 0; i < nData + (nData % 2); ++i)
                    bytes.push_back(static_cast<BYTE>(next(256)));
                x += n;
            }
            else // a run
            {
                const std::uint32_t n = 1 + next(std::min<std::uint32_t>(nLeft, 255));
                bytes.insert(bytes.end(), {static_cast<BYTE>(n), static_cast<BYTE>(next(256))});
                x += n;
            }
        }
        bytes.insert(bytes.end(), {0, 0});
    }
    bytes.insert(bytes.end(), {0, 1});
    return MakeRleBmp(shape.nWidth, shape.nHeight, shape.nBitCount, bytes,
                      std::uint32_t{1} << shape.nBitCount, BmpPalette::Grey);
}

// The same picture stored top row first.
Bytes TopDownOf(Bytes bytes, const BmpShape& shape)
{
    Put32(bytes, bmp::biHeight, static_cast<std::uint32_t>(-shape.nHeight));
    return bytes;
}

// A file saved as PNG by the image class itself.
Bytes PngOf(const Bytes& bmp)
{
    CMemoryFile in(bmp);
    CDib dib;
    CMemoryFile out;
    if (!dib.Load(in) || !dib.SavePng(out))
        return {};
    return out.Written();
}

void WriteBytes(const fs::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

Bytes ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Command sequences for the workbench target.
std::vector<Bytes> Scripts()
{
    using namespace fuzzdrive;
    return {
        // The road of the attack, with a save and the saved file opened again.
        {Command(OpOpen), Command(OpEncrypt), Command(OpAnalyse), Command(OpSave),
         Command(OpOpen, 15), Command(OpEncrypt), Command(OpBreak), Command(OpRoundTrip),
         Command(OpSelect, 3), Command(OpSave)},
        // Key and arithmetic, then each image displayed and saved, then closed.
        {Command(OpOpen), Command(OpSetKey, 9), Command(OpArithmetic, 2), Command(OpEncrypt),
         Command(OpDecrypt), Command(OpSelect, 4), Command(OpSave), Command(OpArithmetic, 9),
         Command(OpRandomKey), Command(OpClose), Command(OpEncrypt), Command(OpOpen, 15)},
        // Allocations failing at start-up, while opening and while analysing.
        {Command(OpFailAllocation, 0), Command(OpOpen), Command(OpFailAllocation, 2),
         Command(OpOpen), Command(OpEncrypt), Command(OpFailAllocation, 1), Command(OpAnalyse),
         Command(OpBreak), Command(OpInitialize), Command(OpOpen), Command(OpRoundTrip)},
        // File faults, cut files and places a file cannot be saved to.
        {Command(OpOpenCut, 8), Command(OpOpen), Command(OpFailFile, 6), Command(OpOpen),
         Command(OpFailFile, 2), Command(OpSave), Command(OpSave, 10), Command(OpSave, 11),
         Command(OpSave, 12), Command(OpSave, 14), Command(OpOpen, 13), Command(OpOpen, 12)},
    };
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s OUT [BMPSUITE]\n", argv[0]);
        return 2;
    }
    const fs::path out = argv[1];
    fs::create_directories(out / "load");
    fs::create_directories(out / "workbench");

    std::vector<std::pair<std::string, Bytes>> files;
    unsigned nSeed = 0;
    for (const std::uint16_t nBits : {1, 2, 4, 8, 24})
        for (const std::int32_t nWidth : {1, 3, 8, 13, 33})
            for (const std::int32_t nHeight : {1, 2, 5})
                files.emplace_back("b" + std::to_string(nBits) + "-" + std::to_string(nWidth) +
                                       "x" + std::to_string(nHeight),
                                   SeedBmp({nWidth, nHeight, nBits}, ++nSeed));
    files.emplace_back("grey-64x64", SeedBmp({64, 64, 8}, ++nSeed));
    files.emplace_back("grey-256x256", SeedBmp({256, 256, 8}, ++nSeed));
    files.emplace_back("clrused-8-16", SeedBmp({9, 4, 8, 16}, ++nSeed));
    files.emplace_back("clrused-24-3", SeedBmp({5, 3, 24, 3}, ++nSeed));
    files.emplace_back("clrused-1-1", SeedBmp({9, 4, 1, 1}, ++nSeed));
    files.emplace_back("gap-trailing", SeedBmp({7, 3, 8, 0, 40, 5, 9}, ++nSeed));
    files.emplace_back("v4-header", SeedBmp({6, 4, 4, 0, 108}, ++nSeed));
    files.emplace_back("v5-header", SeedBmp({6, 4, 24, 0, 124, 2}, ++nSeed));

    for (const std::uint16_t nBits : {4, 8})
        for (const std::int32_t nWidth : {1, 5, 13, 40})
            files.emplace_back("rle" + std::to_string(nBits) + "-" + std::to_string(nWidth),
                               SeedRleBmp({nWidth, 4, nBits}, ++nSeed));
    files.emplace_back("topdown-8", TopDownOf(SeedBmp({13, 5, 8}, ++nSeed), {13, 5, 8}));
    files.emplace_back("topdown-24", TopDownOf(SeedBmp({5, 3, 24}, ++nSeed), {5, 3, 24}));

    // The PNG target: every kind the image class writes; the files of
    // tests/data/fuzz/png add the kinds it only reads.
    fs::create_directories(out / "png");
    std::size_t nPng = 0;
    for (const auto& [strName, bytes] : files)
        if (strName.starts_with("b") || strName.starts_with("clrused") ||
            strName.starts_with("grey"))
            if (const Bytes png = PngOf(bytes); !png.empty() && png.size() <= 40000)
            {
                WriteBytes(out / "png" / (strName + ".png"), png);
                ++nPng;
            }
    // Pictures behind text chunks that inflate far beyond the file: the reader
    // must pass over them at the cost of reading them. (The tests open the
    // full-sized files; a few chunks keep the fuzzer's inputs small.)
    if (const Bytes png = PngOf(SeedBmp({16, 16, 8}, ++nSeed)); !png.empty())
    {
        WriteBytes(out / "png" / "ztxt-chunks.png",
                   WithTextChunks(png, PngTextKind::Compressed, 8, 1u << 20));
        WriteBytes(out / "png" / "itxt-chunks.png",
                   WithTextChunks(png, PngTextKind::International, 8, 1u << 20));
        nPng += 2;
    }

    // The JPEG target: grey, colour and CMYK, baseline and progressive, with
    // markers and with more scans than the reader takes; the files of
    // tests/data/fuzz/jpeg add what the builder does not write (subsampled
    // chroma, restart markers, arithmetic coding). Two also go to the others.
    fs::create_directories(out / "jpeg");
    std::size_t nJpeg = 0;
    const auto seedSample = [](int x, int y, int c)
    { return static_cast<BYTE>((x * 37 + y * 11) ^ (c * 85)); };
    const struct
    {
        const char* pszName;
        JpegShape shape;
    } jpegs[] = {
        {"grey-13x10", {.nComponents = 1, .nQuality = 75}},
        {"colour-13x10", {.nQuality = 75}},
        {"grey-1x1", {.nWidth = 1, .nHeight = 1, .nComponents = 1}},
        {"colour-33x5-progressive", {.nWidth = 33, .nHeight = 5, .bProgressive = true}},
        {"grey-64x64-progressive",
         {.nWidth = 64, .nHeight = 64, .nComponents = 1, .nQuality = 50, .bProgressive = true}},
        {"cmyk-8x8", {.nWidth = 8, .nHeight = 8, .nComponents = 4}},
        {"markers", {.nWidth = 8, .nHeight = 8, .nMarkers = 6, .nMarkerBytes = 300}},
        {"scans-120", {.nWidth = 8, .nHeight = 8, .nComponents = 1, .nScans = 120}},
    };
    for (const auto& jpeg : jpegs)
    {
        const Bytes bytes = MakeJpeg(jpeg.shape, seedSample);
        WriteBytes(out / "jpeg" / (std::string(jpeg.pszName) + ".jpg"), bytes);
        ++nJpeg;
        if (jpeg.pszName == std::string("colour-13x10") ||
            jpeg.pszName == std::string("grey-13x10"))
            files.emplace_back(std::string("jpeg-") + jpeg.pszName, bytes);
    }

    if (argc > 2 && fs::is_directory(argv[2]))
        for (const auto& entry : fs::recursive_directory_iterator(argv[2]))
            if (entry.is_regular_file() && entry.path().extension() == ".bmp")
                files.emplace_back("suite-" + entry.path().parent_path().filename().string() + "-" +
                                       entry.path().stem().string(),
                                   ReadBytes(entry.path()));

    const std::vector<Bytes> scripts = Scripts();
    std::size_t nWorkbench = 0;
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        const auto& [strName, bytes] = files[i];
        WriteBytes(out / "load" / (strName + ".bmp"), bytes);
        // Each file behind one of the scripts in turn, the big ones left out.
        if (bytes.size() <= 40000)
        {
            const Bytes& script = scripts[i % scripts.size()];
            WriteBytes(out / "workbench" / (strName + ".bin"),
                       fuzzdrive::MakeWorkbenchInput(script, bytes));
            ++nWorkbench;
        }
    }
    std::printf("%zu load seeds, %zu workbench seeds, %zu PNG seeds, %zu JPEG seeds in %s\n",
                files.size(), nWorkbench, nPng, nJpeg, out.string().c_str());
    return 0;
}
