// SPDX-License-Identifier: MIT
#include "figure/PngFile.h"

#include "figure/PlotCanvas.h"
#include "image/PngCodec.h"

bool WritePng(const PlotCanvas& canvas, const std::string& strPath, std::string& strWhy)
{
    if (canvas.Width() <= 0 || canvas.Height() <= 0)
    {
        strWhy = "the plot is empty";
        return false;
    }
    // Rows of red, green and blue bytes, top row first.
    const std::size_t nRowBytes = std::size_t{3} * static_cast<std::size_t>(canvas.Width());
    CPngPicture picture;
    picture.nWidth = static_cast<std::uint32_t>(canvas.Width());
    picture.nHeight = static_cast<std::uint32_t>(canvas.Height());
    picture.colour = PngColour::Rgb;
    picture.rowAt = [&](std::uint32_t y) { return canvas.Rgb().data() + y * nRowBytes; };
    return WritePngFile(strPath, picture, strWhy);
}
