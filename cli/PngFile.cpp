// SPDX-License-Identifier: MIT
#include "cli/PngFile.h"

#include <png.h>

#include "cli/PlotCanvas.h"

bool WritePng(const PlotCanvas& canvas, const std::string& strPath, std::string& strWhy)
{
    if (canvas.Width() <= 0 || canvas.Height() <= 0)
    {
        strWhy = "the plot is empty";
        return false;
    }
    // libpng's simplified interface reports its failures in the image record
    // instead of jumping out of this function.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(canvas.Width());
    image.height = static_cast<png_uint_32>(canvas.Height());
    image.format = PNG_FORMAT_RGB;
    const bool bWritten =
        png_image_write_to_file(&image, strPath.c_str(), 0, canvas.Rgb().data(), 0, nullptr) != 0;
    if (!bWritten)
        strWhy = image.message[0] != '\0' ? image.message : "cannot write the file";
    png_image_free(&image);
    return bWritten;
}
