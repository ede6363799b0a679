// SPDX-License-Identifier: MIT
#include "tests/support/PngTextChunks.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace
{
constexpr std::size_t kHeaderEnd = 8 + 8 + 13 + 4; // signature, then IHDR's length, type, data, CRC

void AppendBig32(Bytes& out, std::uint32_t nValue)
{
    for (int nShift = 24; nShift >= 0; nShift -= 8)
        out.push_back(static_cast<unsigned char>(nValue >> nShift));
}

void AppendChunk(Bytes& out, std::string_view type, const Bytes& data)
{
    AppendBig32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t nTypeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    const uLong nCrc = crc32(0, out.data() + nTypeAt, static_cast<uInt>(4 + data.size()));
    AppendBig32(out, static_cast<std::uint32_t>(nCrc));
}

// A zlib stream of nBytes letters: repetitive, so it shrinks about a thousandfold.
Bytes Deflated(std::size_t nBytes)
{
    const Bytes text(nBytes, 'a');
    uLongf nSize = compressBound(static_cast<uLong>(nBytes));
    Bytes out(nSize);
    if (compress2(out.data(), &nSize, text.data(), static_cast<uLong>(nBytes), 9) != Z_OK)
        return {};
    out.resize(nSize);
    return out;
}
} // namespace

Bytes WithTextChunks(const Bytes& png, PngTextKind kind, std::size_t nChunks,
                     std::size_t nInflatedBytes)
{
    static constexpr unsigned char kIhdr[] = {'I', 'H', 'D', 'R'};
    if (png.size() < kHeaderEnd || !std::equal(kIhdr, kIhdr + 4, png.begin() + 12))
        return {};
    const Bytes text = Deflated(nInflatedBytes);
    Bytes data;
    const std::string_view keyword = "Comment";
    data.insert(data.end(), keyword.begin(), keyword.end());
    data.push_back(0);
    if (kind == PngTextKind::International)
    {
        data.push_back(1); // compressed
        data.push_back(0); // deflate
        data.push_back(0); // no language tag
        data.push_back(0); // no translated keyword
    }
    else
    {
        data.push_back(0); // deflate
    }
    data.insert(data.end(), text.begin(), text.end());

    Bytes out(png.begin(), png.begin() + kHeaderEnd);
    const std::string_view type = kind == PngTextKind::International ? "iTXt" : "zTXt";
    for (std::size_t k = 0; k < nChunks; ++k)
        AppendChunk(out, type, data);
    out.insert(out.end(), png.begin() + kHeaderEnd, png.end());
    return out;
}
