// SPDX-License-Identifier: MIT
#include "figure/PlotFont.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "figure/Utf8.h"

// The renderer is compiled here alone, its functions private to this file.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace
{
// A glyph larger than this many pixels is no label: it is not drawn.
constexpr long long kMostGlyphPixels = 1 << 22;

const stbtt_fontinfo& Font()
{
    static const stbtt_fontinfo font = []
    {
        const std::span<const EmbeddedFile> files = PlotFontFiles();
        stbtt_fontinfo info{};
        if (files.empty() || files[0].nSize < 12 ||
            !stbtt_InitFont(&info, files[0].pData, stbtt_GetFontOffsetForIndex(files[0].pData, 0)))
            throw std::logic_error("the built-in font cannot be read");
        return info;
    }();
    return font;
}

// Each character's glyph, a broken UTF-8 sequence as '?' (as in the SVG).
std::vector<int> Glyphs(std::string_view strText)
{
    std::vector<int> glyphs;
    while (!strText.empty())
    {
        const std::size_t nLength = Utf8Length(strText);
        const char32_t c = nLength == 0 ? U'?' : Utf8CodePoint(strText, nLength);
        glyphs.push_back(stbtt_FindGlyphIndex(&Font(), static_cast<int>(c)));
        strText.remove_prefix(nLength != 0 ? nLength : 1);
    }
    return glyphs;
}

// Calls place(glyph, x) with the pen's position, in pixels, at each glyph.
template <class Place>
double SetGlyphs(const std::vector<int>& glyphs, float fScale, double x, Place place)
{
    for (std::size_t i = 0; i < glyphs.size(); ++i)
    {
        if (i > 0)
            x += fScale *
                 static_cast<float>(stbtt_GetGlyphKernAdvance(&Font(), glyphs[i - 1], glyphs[i]));
        place(glyphs[i], x);
        int nAdvance = 0, nLeftBearing = 0;
        stbtt_GetGlyphHMetrics(&Font(), glyphs[i], &nAdvance, &nLeftBearing);
        x += fScale * static_cast<float>(nAdvance);
    }
    return x;
}

float Scale(double dSize)
{
    return stbtt_ScaleForMappingEmToPixels(&Font(), static_cast<float>(dSize));
}
} // namespace

double FontCapHeight()
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBox(&Font(), 'H', &x0, &y0, &x1, &y1);
    return y1 * static_cast<double>(Scale(1.0));
}

double TextAdvance(std::string_view strText, double dSize)
{
    return SetGlyphs(Glyphs(strText), Scale(dSize), 0.0, [](int, double) {});
}

void RenderText(std::string_view strText, double dSize, double x, int y,
                const std::function<void(int, int, BYTE)>& cover)
{
    const float fScale = Scale(dSize);
    std::vector<unsigned char> pixels;
    SetGlyphs(Glyphs(strText), fScale, x,
              [&](int nGlyph, double xPen)
              {
                  // The glyph starts at the pen's whole pixel and is shifted
                  // by the rest, so that spacing does not round per letter.
                  const double xWhole = std::floor(xPen);
                  const auto fShift = static_cast<float>(xPen - xWhole);
                  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                  stbtt_GetGlyphBitmapBoxSubpixel(&Font(), nGlyph, fScale, fScale, fShift, 0.0f,
                                                  &x0, &y0, &x1, &y1);
                  const int nWidth = x1 - x0, nHeight = y1 - y0;
                  if (nWidth <= 0 || nHeight <= 0 ||
                      static_cast<long long>(nWidth) * nHeight > kMostGlyphPixels)
                      return;
                  pixels.assign(static_cast<std::size_t>(nWidth) * nHeight, 0);
                  stbtt_MakeGlyphBitmapSubpixel(&Font(), pixels.data(), nWidth, nHeight, nWidth,
                                                fScale, fScale, fShift, 0.0f, nGlyph);
                  const int xLeft = static_cast<int>(xWhole) + x0;
                  for (int gy = 0; gy < nHeight; ++gy)
                      for (int gx = 0; gx < nWidth; ++gx)
                          if (const BYTE nCoverage =
                                  pixels[static_cast<std::size_t>(gy) * nWidth + gx])
                              cover(xLeft + gx, y + y0 + gy, nCoverage);
              });
}
