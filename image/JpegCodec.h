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
