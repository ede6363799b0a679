// SPDX-License-Identifier: MIT
// JPEG files read through libjpeg (libjpeg-turbo), over our own file layer.
// libjpeg reports its errors by a call that must not return; the reader keeps
// that inside (a long jump), and gives a result with the reason in a few
// words instead.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "image/DecodedPicture.h"
#include "image/ReadCost.h"
#include "platform/core/BitmapTypes.h"

class CFile;

// True when the bytes begin as every JPEG file does: a start-of-image marker
// followed by another marker.
bool HasJpegSignature(std::span<const BYTE> bytes);

// The picture a JPEG file holds, as it is read: 8 bits of grey, or 8 bits
// each of blue, green and red (the order of a 24-bit BMP).
struct CJpegInfo
{
    std::uint32_t nWidth = 0;
    std::uint32_t nHeight = 0;
    bool bGrey = false;
};

// The most scans a file may have. A progressive file is decoded scan by scan
// over the whole picture, so each scan costs as much as the picture; encoders
// write about ten. More than this is taken as an attack on the reader's time.
inline constexpr int kJpegMaxScans = 100;

// The start of the reason a file is refused for when its data are damaged or
// cannot hold the picture it declares; libjpeg's words follow in brackets.
inline constexpr const char kJpegDamaged[] = "the picture's data are damaged";

// True when the reader refuses a file for libjpeg's warning nCode (a JWRN_
// code; nMarker the marker it names, if any): data that end early or do not
// decode. Harmless ones (bytes a camera padded before a marker, markers the
// reader does not use) are passed over.
bool IsJpegWarningRefused(int nCode, int nMarker = 0);

// What decoding a JPEG file would cost, known from its header before any row
// is decoded.
struct JpegCost
{
    std::uint64_t nFileBytes = 0; // the whole file
    std::uint64_t nBytesLeft = 0; // after the header: at most the scans' data
    std::uint64_t nBlocks = 0;    // blocks of 8 x 8 samples of all components
    // A sequential file with Huffman codes spends at least two bits on each
    // block (its DC difference and the end of its block); a progressive one
    // at least one (its first DC scan). Arithmetic coding is held to one.
    bool bProgressive = false;
    std::uint64_t nMemory = 0; // the picture, libjpeg's coefficients and rows
};

// libjpeg's memory beyond the coefficients and rows: its tables and state.
inline constexpr std::uint64_t kJpegTablesMargin = std::uint64_t{1} << 20;

// Why a file of this cost is refused before it is decoded; empty when it is
// not: its data cannot hold its blocks (damaged), or it would cost more
// memory than its bytes allow (see ReadCost.h).
std::string JpegCostProblem(const JpegCost& cost);

// Reads one JPEG file: first its header, then its rows. Its markers (comments,
// application data, profiles) are skipped, never kept: seeking past them costs
// nothing, whatever their size.
class CJpegReader
{
public:
    // Reads from the file's current position.
    explicit CJpegReader(CFile& file);
    ~CJpegReader();
    CJpegReader(const CJpegReader&) = delete;
    CJpegReader& operator=(const CJpegReader&) = delete;

    // Reads the markers up to the first scan and sets the output. Unsupported
    // for a picture neither grey nor colour (CMYK, or other counts of colour
    // components).
    DecodeResult ReadInfo(CJpegInfo& info, std::string& strWhy);
    // Reads every row into rowAt(y) (y = 0 is the top row), each at least
    // nRowBytes long. Malformed when the file is broken, ends early, has more
    // than kJpegMaxScans scans, or its rows would not fit nRowBytes.
    DecodeResult ReadRows(const DecodedRowAt& rowAt, std::size_t nRowBytes, std::string& strWhy);

    // What reading has cost so far: bytes read from the file (skipped ones
    // not counted) and the highest scan number begun.
    std::uint64_t BytesRead() const;
    int ScansBegun() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
