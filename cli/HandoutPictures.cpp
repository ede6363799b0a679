// SPDX-License-Identifier: MIT
#include "cli/HandoutPictures.h"

#include <algorithm>
#include <sstream>

#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "cli/DemoSamples.h"
#include "cli/FileStatus.h"
#include "platform/core/MemoryFile.h"
#include "platform/core/Random.h"
#include "platform/core/Utf8Path.h"

namespace
{
// A number from 0 to n - 1 (n at most 32768).
int Draw(int n)
{
    return n <= 1 ? 0 : platform::Random() % n;
}

// Draws one that fills 2^30 positions, enough for any picture's side.
int DrawLarge(int n)
{
    return n <= 1 ? 0
                  : static_cast<int>((static_cast<unsigned>(platform::Random()) << 15 |
                                      static_cast<unsigned>(platform::Random())) %
                                     static_cast<unsigned>(n));
}
} // namespace

bool LoadPictureFolder(CCliRun& run, const std::string& strDir,
                       std::vector<HandoutPicture>& pictures)
{
    std::error_code ec;
    std::vector<std::string> names;
    for (std::filesystem::directory_iterator it(platform::PathOfUtf8(strDir), ec), end;
         !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec))
            names.push_back(platform::Utf8OfPath(it->path().filename()));
    if (ec)
        return run.Refuse(strDir, ec.message());
    std::sort(names.begin(), names.end());
    for (const std::string& strName : names)
    {
        const std::string strPath =
            platform::Utf8OfPath(platform::PathOfUtf8(strDir) / platform::PathOfUtf8(strName));
        auto pDib = std::make_unique<CDib>();
        std::string strWhy;
        if (!LoadQuietly(run, strPath, *pDib, strWhy))
        {
            if (run.host.Failed())
                return false;
            run.err << "vorn-cli: note: " << strPath << " is left out: " << strWhy << '\n';
            continue;
        }
        pictures.push_back({strName, std::move(pDib)});
    }
    return true;
}

bool LoadBuiltInPictures(CCliRun& run, std::vector<HandoutPicture>& pictures)
{
    for (const char* pszName : {"shapes.bmp", "waves.bmp"})
    {
        CMemoryFile file(DemoSample(pszName));
        auto pDib = std::make_unique<CDib>();
        if (!pDib->Load(file) || run.host.Failed())
            return run.Refuse("handout",
                              std::string("the built-in picture ") + pszName + " cannot be loaded");
        pictures.push_back({pszName, std::move(pDib)});
    }
    return true;
}

PictureVariant DrawVariant(const CDib& picture)
{
    PictureVariant v;
    v.bMirror = Draw(2) == 1;
    v.bFlip = Draw(2) == 1;
    v.bTranspose = picture.m_nWidth == picture.m_nHeight && Draw(2) == 1;
    v.dx = DrawLarge(picture.m_nWidth);
    v.dy = DrawLarge(picture.m_nHeight);
    return v;
}

bool MakeVariant(const CDib& picture, const PictureVariant& v, CDib& out)
{
    if (picture.m_nBitCount != 8 || picture.m_lpBits == nullptr)
        return false;
    out.CopyFrom(picture);
    if (out.m_lpBits == nullptr || out.m_nImageBytes != picture.m_nImageBytes)
        return false;
    const LONG w = picture.m_nWidth, h = picture.m_nHeight;
    auto at = [&](const CDib& dib, LONG x, LONG y) -> std::size_t
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(dib.m_nRowBytes) +
               static_cast<std::size_t>(x);
    };
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x)
        {
            // Where this pixel comes from: shifted back, then the turns undone.
            LONG sx = (x + w - v.dx % w) % w, sy = (y + h - v.dy % h) % h;
            if (v.bTranspose)
                std::swap(sx, sy);
            if (v.bMirror)
                sx = w - 1 - sx;
            if (v.bFlip)
                sy = h - 1 - sy;
            out.m_lpBits[at(out, x, y)] = picture.m_lpBits[at(picture, sx, sy)];
        }
    return true;
}

std::string VariantText(const PictureVariant& v)
{
    std::string str;
    auto add = [&](const std::string& strPart) { str += (str.empty() ? "" : ", ") + strPart; };
    if (v.bMirror)
        add("mirrored");
    if (v.bFlip)
        add("upside down");
    if (v.bTranspose)
        add("turned about its diagonal");
    if (v.dx != 0 || v.dy != 0)
        add("shifted by (" + std::to_string(v.dx) + ", " + std::to_string(v.dy) + ")");
    return str.empty() ? "as it is" : str;
}
