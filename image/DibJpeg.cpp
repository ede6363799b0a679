// SPDX-License-Identifier: MIT
// JPEG files read into the image a BMP file of the same picture would give:
// grey as 8 bits with the grey palette, colour as 24 bits.
#include "image/Dib.h"
#include "image/JpegCodec.h"

BOOL CDib::LoadJpeg(CFile& file)
{
    CJpegReader reader(file);
    CJpegInfo info;
    std::string strWhy;
    if (const DecodeResult result = reader.ReadInfo(info, strWhy); result != DecodeResult::Read)
        return RefuseDecoded(result, strWhy);
    DecodedPicture picture;
    picture.header.biSize = sizeof picture.header;
    // JPEG sides are 16-bit numbers: they fit.
    picture.header.biWidth = static_cast<LONG>(info.nWidth);
    picture.header.biHeight = static_cast<LONG>(info.nHeight);
    picture.header.biPlanes = 1;
    picture.header.biBitCount = info.bGrey ? 8 : 24;
    picture.header.biCompression = BI_RGB;
    picture.readRows =
        [&](const DecodedRowAt& rowAt, std::size_t nRowBytes, std::string& strRowsWhy)
    { return reader.ReadRows(rowAt, nRowBytes, strRowsWhy); };
    return LoadDecoded(picture);
}
