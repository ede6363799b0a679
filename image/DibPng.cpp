// SPDX-License-Identifier: MIT
// PNG files read into the image a BMP file of the same picture would give,
// and images written as PNG.
#include <cstring>
#include <vector>

#include "image/BmpCheck.h"
#include "image/DecodedPicture.h"
#include "image/Dib.h"
#include "image/DibGeometry.h"
#include "image/PngCodec.h"
#include "platform/core/File.h"
#include "platform/core/Heap.h"

namespace
{
// The header of the image a picture becomes: its palette follows it at once.
BITMAPINFOHEADER HeaderFor(const CPngInfo& info)
{
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = static_cast<LONG>(info.nWidth); // at most kPngMaxSide
    header.biHeight = static_cast<LONG>(info.nHeight);
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(info.colour == PngColour::Bgr ? 24 : info.nBitDepth);
    header.biCompression = BI_RGB;
    if (info.colour == PngColour::Palette)
        header.biClrUsed = static_cast<DWORD>(info.palette.size());
    return header;
}

// True when the first 2^depth entries are the grey ramp of that many.
bool IsGreyRamp(const RGBQUAD* lpPalette, DWORD nColors, int nBitDepth)
{
    const DWORD nRamp = DWORD{1} << nBitDepth;
    if (nColors < nRamp)
        return false;
    std::vector<RGBQUAD> ramp(nRamp);
    WriteGreyRamp(ramp.data(), nRamp);
    for (DWORD k = 0; k < nRamp; ++k)
        if (lpPalette[k].rgbBlue != ramp[k].rgbBlue || lpPalette[k].rgbGreen != ramp[k].rgbGreen ||
            lpPalette[k].rgbRed != ramp[k].rgbRed)
            return false;
    return true;
}
} // namespace

BOOL CDib::LoadPng(CFile& file)
{
    CPngReader reader(file);
    CPngInfo info;
    std::string strWhy;
    const auto outcome = [&](bool bRead)
    {
        return bRead                   ? DecodeResult::Read
               : reader.FailedToRead() ? DecodeResult::FileError
                                       : DecodeResult::Malformed;
    };
    if (const DecodeResult result = outcome(reader.ReadInfo(info, strWhy));
        result != DecodeResult::Read)
        return RefuseDecoded(result, strWhy);
    DecodedPicture picture;
    picture.header = HeaderFor(info);
    if (info.colour == PngColour::Palette)
        picture.palette = info.palette;
    picture.readRows =
        [&](const DecodedRowAt& rowAt, std::size_t nRowBytes, std::string& strRowsWhy)
    { return outcome(reader.ReadRows(rowAt, nRowBytes, strRowsWhy)); };
    if (!LoadDecoded(picture))
        return FALSE;
    m_bAlphaDropped = info.bAlphaDropped ? TRUE : FALSE;
    return TRUE;
}

BOOL CDib::SavePng(CFile& file)
{
    m_outcome = {};
    WriteAsPng(file);
    return EndSave();
}

BOOL CDib::WriteAsPng(CFile& file)
{
    if (m_lpBuf == nullptr)
        return WriteAsBmp(file); // as a BMP file: nothing at all
    CPngPicture picture;
    picture.nWidth = static_cast<std::uint32_t>(m_nWidth);
    picture.nHeight = static_cast<std::uint32_t>(m_nHeight);
    std::vector<RGBQUAD> palette;
    if (m_nBitCount == 24)
        picture.colour = PngColour::Bgr;
    else
    {
        picture.nBitDepth = m_nBitCount;
        if (IsGreyRamp(m_lpPalette, m_nColors, m_nBitCount))
            picture.colour = PngColour::Grey;
        else
        {
            // Every index the pixels may hold gets an entry, so that no
            // index changes; those the image has no colour for are black.
            palette.assign(std::size_t{1} << m_nBitCount, RGBQUAD{0, 0, 0, 0});
            std::memcpy(palette.data(), m_lpPalette,
                        4 * std::min<std::size_t>(palette.size(), m_nColors));
            picture.colour = PngColour::Palette;
            picture.palette = palette;
        }
    }
    const auto nRowBytes = static_cast<std::size_t>(m_nRowBytes);
    picture.rowAt = [&](std::uint32_t y) -> const BYTE*
    { return m_lpBits + (static_cast<std::size_t>(m_nHeight) - 1 - y) * nRowBytes; };

    std::string strWhy;
    if (!WritePng(file, picture, strWhy))
        return Fail(DibFailure::WriteFailed, strWhy);
    return TRUE;
}
