// SPDX-License-Identifier: MIT
// ImageMagick's RLE8 files, whose runs reach into the padding of rows of odd
// widths, open with the pixels ImageMagick itself reads from them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/support/TempDir.h"
#include "image/Dib.h"
#include "tests/support/RecordingMessageBox.h"

namespace
{
const std::string kDir = HELT_SOURCE_DIR "/tests/data/imagemagick/";

// Pixel (x, y), y = 0 the top row, as its palette entry's channels: grey
// (one byte, red, for a grey palette) or red, green and blue.
std::vector<BYTE> PixelsTopDown(const CDib& dib, bool bGrey)
{
    std::vector<BYTE> pixels;
    for (LONG y = dib.m_nHeight - 1; y >= 0; --y)
        for (LONG x = 0; x < dib.m_nWidth; ++x)
        {
            const RGBQUAD entry = dib.m_lpPalette[dib.m_lpBits[y * dib.m_nRowBytes + x]];
            pixels.push_back(entry.rgbRed);
            if (!bGrey)
            {
                pixels.push_back(entry.rgbGreen);
                pixels.push_back(entry.rgbBlue);
            }
        }
    return pixels;
}

TEST(ImageMagickRleTest, OddWidthsOpenWithImageMagicksPixels)
{
    CRecordingMessageBox box;
    for (const char* pszWidth : {"61", "62", "63", "64", "67", "83"})
        for (const bool bGrey : {true, false})
        {
            const std::string strName = (bGrey ? "grey-" : "palette-") + std::string(pszWidth);
            SCOPED_TRACE(strName);
            CDib dib;
            ASSERT_TRUE(dib.Load(kDir + strName + ".bmp")) << dib.m_strLoadProblem;
            EXPECT_EQ(dib.m_nWidth, std::stol(pszWidth));
            EXPECT_EQ(dib.m_nBitCount, 8);
            // What `convert FILE -depth 8 gray:-` (rgb:- for colour) printed.
            EXPECT_EQ(PixelsTopDown(dib, bGrey),
                      ReadFileBytes(kDir + strName + (bGrey ? ".gray" : ".rgb")));
        }
    EXPECT_TRUE(box.Boxes().empty());
}
} // namespace
