// SPDX-License-Identifier: MIT
#include "image/RleDecode.h"

#include <cstdint>

namespace
{
// The write position and the image it must stay in. A run may go on into
// the row's padding, as encoders that compress the padded row write it (so
// does ImageMagick), up to the padded row's length; the pixels it puts there
// are dropped. A move stays within the width. y may reach the height only
// through an end of line after the last row, where nothing more can be written.
class CRleCanvas
{
public:
    CRleCanvas(int nBitCount, LONG nWidth, LONG nHeight, LONG nRowBytes, std::span<BYTE> bits)
        : m_nBitCount(nBitCount), m_nWidth(nWidth), m_nHeight(nHeight), m_nRowBytes(nRowBytes),
          m_nPaddedWidth(std::int64_t{nRowBytes} * 8 / nBitCount), m_bits(bits)
    {
    }

    // Room for a run of n more pixels in the current row, padding included.
    bool Fits(std::uint32_t n) const
    {
        return m_y < m_nHeight && std::int64_t{n} <= m_nPaddedWidth - m_x;
    }

    void Put(BYTE nIndex)
    {
        if (m_x >= m_nWidth)
        {
            ++m_x;
            return;
        }
        const std::size_t nRow =
            static_cast<std::size_t>(m_y) * static_cast<std::size_t>(m_nRowBytes);
        if (m_nBitCount == 8)
            m_bits[nRow + static_cast<std::size_t>(m_x)] = nIndex;
        else
        {
            BYTE& b = m_bits[nRow + static_cast<std::size_t>(m_x / 2)];
            b = (m_x % 2 == 0) ? static_cast<BYTE>((b & 0x0F) | (nIndex << 4))
                               : static_cast<BYTE>((b & 0xF0) | (nIndex & 0x0F));
        }
        ++m_x;
    }

    bool EndLine()
    {
        if (m_y >= m_nHeight)
            return false;
        m_x = 0;
        ++m_y;
        return true;
    }

    bool Move(BYTE dx, BYTE dy)
    {
        const std::int64_t x = std::int64_t{m_x} + dx;
        const std::int64_t y = std::int64_t{m_y} + dy;
        if (x > m_nWidth || y >= m_nHeight)
            return false;
        m_x = static_cast<LONG>(x);
        m_y = static_cast<LONG>(y);
        return true;
    }

    bool PastLastRow() const { return m_y >= m_nHeight; }

private:
    int m_nBitCount;
    LONG m_nWidth, m_nHeight, m_nRowBytes;
    std::int64_t m_nPaddedWidth; // pixels in a row with its padding
    std::span<BYTE> m_bits;
    LONG m_x = 0;
    LONG m_y = 0;
};
} // namespace

RleOutcome DecodeRle(std::span<const BYTE> input, int nBitCount, LONG nWidth, LONG nHeight,
                     LONG nRowBytes, std::span<BYTE> bits)
{
    if ((nBitCount != 8 && nBitCount != 4) || nWidth <= 0 || nHeight <= 0 ||
        std::uint64_t{static_cast<std::uint64_t>(nRowBytes)} * static_cast<std::uint64_t>(nHeight) >
            bits.size() ||
        (std::int64_t{nWidth} * nBitCount + 7) / 8 > nRowBytes)
        return RleOutcome::LeavesImage;

    CRleCanvas canvas(nBitCount, nWidth, nHeight, nRowBytes, bits);
    std::size_t i = 0;
    const auto left = [&] { return input.size() - i; };
    for (;;)
    {
        if (left() < 2)
            return canvas.PastLastRow() ? RleOutcome::Decoded : RleOutcome::EndsEarly;
        const BYTE nCount = input[i];
        const BYTE nValue = input[i + 1];
        i += 2;
        if (nCount != 0)
        {
            // A run: nCount pixels of one index (RLE4: two alternating indexes).
            if (!canvas.Fits(nCount))
                return RleOutcome::LeavesImage;
            for (unsigned k = 0; k < nCount; ++k)
                canvas.Put(nBitCount == 8 ? nValue
                                          : static_cast<BYTE>(k % 2 == 0 ? nValue >> 4 : nValue));
            continue;
        }
        switch (nValue)
        {
        case 0: // end of line
            if (!canvas.EndLine())
                return RleOutcome::LeavesImage;
            break;
        case 1: // end of bitmap
            return RleOutcome::Decoded;
        case 2: // move right and up
            if (left() < 2)
                return RleOutcome::EndsEarly;
            if (!canvas.Move(input[i], input[i + 1]))
                return RleOutcome::LeavesImage;
            i += 2;
            break;
        default:
        {
            // Absolute: nValue literal pixels, padded to a 16-bit boundary.
            const std::size_t nBytes = nBitCount == 8 ? nValue : (nValue + 1u) / 2;
            const std::size_t nPadded = (nBytes + 1) & ~std::size_t{1};
            if (!canvas.Fits(nValue))
                return RleOutcome::LeavesImage;
            if (left() < nPadded)
                return RleOutcome::EndsEarly;
            for (unsigned k = 0; k < nValue; ++k)
            {
                const BYTE b = input[i + (nBitCount == 8 ? k : k / 2)];
                canvas.Put(nBitCount == 8 ? b : static_cast<BYTE>(k % 2 == 0 ? b >> 4 : b));
            }
            i += nPadded;
            break;
        }
        }
    }
}

const char* RleOutcomeText(RleOutcome outcome)
{
    switch (outcome)
    {
    case RleOutcome::Decoded:
        return "decoded";
    case RleOutcome::LeavesImage:
        return "a run-length run or move leaves the image";
    case RleOutcome::EndsEarly:
        return "file ends inside the run-length data";
    }
    return "";
}
