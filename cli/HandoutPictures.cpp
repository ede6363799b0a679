// SPDX-License-Identifier: MIT
#include "cli/HandoutPictures.h"

#include <algorithm>

#include "cipher/DemoFiles.h"
#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "cli/DemoSamples.h"
#include "cli/FileStatus.h"
#include "cli/SeededDraw.h"
#include "image/Dib.h"
#include "image/DibPixels.h"
#include "measure/MaskReport.h"
#include "platform/core/FolderList.h"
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

constexpr const char* kBuiltInNames[] = {kDemoFirstSample, kDemoSecondSample};

// The levels of an image's picture, its width cut to a multiple of 4.
bool GreyLevels(const CDib& dib, GreyImage& grey, std::string& strWhy)
{
    const LONG nWidth = dib.m_nWidth / 4 * 4;
    if (nWidth <= 0 || dib.m_nHeight <= 0)
    {
        strWhy = "narrower than 4 pixels";
        return false;
    }
    grey.nWidth = static_cast<int>(nWidth);
    grey.nHeight = static_cast<int>(dib.m_nHeight);
    grey.levels.resize(static_cast<std::size_t>(nWidth) * static_cast<std::size_t>(dib.m_nHeight));
    for (LONG y = 0; y < dib.m_nHeight; ++y)
        for (LONG x = 0; x < nWidth; ++x)
            grey.levels[static_cast<std::size_t>(y) * static_cast<std::size_t>(nWidth) +
                        static_cast<std::size_t>(x)] = LumaOf(PixelColourAt(dib, x, y));
    return true;
}
} // namespace

std::uint64_t DealtPicture::DeterminedAmongFirst(std::uint64_t nBytes) const
{
    if (nBytes == Bytes())
        return nDetermined;
    const auto it = determinedAmongFirst.find(nBytes);
    return it == determinedAmongFirst.end() ? 0 : it->second;
}

bool ListPictureFolder(CCliRun& run, const std::string& strDir, std::vector<PictureSource>& files)
{
    std::vector<platform::FolderEntry> entries;
    std::string strWhy;
    if (!platform::ListFolder(strDir, entries, strWhy))
        return run.Refuse(strDir, strWhy);
    std::vector<std::string> names;
    for (const platform::FolderEntry& entry : entries)
        if (entry.bRegular)
            names.push_back(entry.strName);
    std::sort(names.begin(), names.end());
    for (const std::string& strName : names)
        files.push_back({strName, platform::JoinPath(strDir, strName)});
    return true;
}

std::vector<PictureSource> BuiltInPictures()
{
    std::vector<PictureSource> pictures;
    for (const char* pszName : kBuiltInNames)
        pictures.push_back({pszName, ""});
    return pictures;
}

PictureRead ReadDealtPicture(CCliRun& run, const PictureSource& source, GreyImage& grey,
                             std::string& strWhy)
{
    CDib dib;
    if (source.strPath.empty())
    {
        CMemoryFile file(DemoSample(source.strName));
        if (!dib.Load(file) || !HoldsImage(dib))
        {
            if (!run.host.Failed())
                run.Refuse("handout",
                           "the built-in picture " + source.strName + " cannot be loaded");
            return PictureRead::Failed;
        }
    }
    else
    {
        // The notes on colour pictures do not apply: every picture is dealt in grey.
        std::string strNotes;
        if (!LoadQuietly(run, source.strPath, dib, strWhy, strNotes))
        {
            if (strWhy == kOutOfMemory)
                run.Refuse(source.strPath, strWhy);
            return run.host.Failed() || strWhy == kOutOfMemory ? PictureRead::Failed
                                                               : PictureRead::LeftOut;
        }
    }
    return GreyLevels(dib, grey, strWhy) ? PictureRead::Read : PictureRead::LeftOut;
}

std::map<std::uint64_t, std::uint64_t> DeterminedAmongFirst(const GreyImage& grey,
                                                            std::span<const std::uint64_t> sizes)
{
    std::vector<std::uint64_t> sorted(sizes.begin(), sizes.end());
    std::sort(sorted.begin(), sorted.end());
    std::map<std::uint64_t, std::uint64_t> counts;
    // The cipher's positions run through the stored rows, the bottom row
    // first; a dealt picture's rows are stored without fill bytes.
    const auto nWidth = static_cast<std::uint64_t>(grey.nWidth);
    const std::uint64_t nAll = grey.levels.size();
    auto levelAt = [&](std::uint64_t nPosition)
    {
        const std::uint64_t nRowFromTop = nAll / nWidth - 1 - nPosition / nWidth;
        return grey.levels[nRowFromTop * nWidth + nPosition % nWidth];
    };
    std::uint64_t nCount = 0, nAt = 0;
    for (const std::uint64_t nSize : sorted)
    {
        for (; nAt < nSize && nAt < nAll; ++nAt)
            nCount += AmountsThatFit(levelAt(nAt)) == 1 ? 1 : 0;
        counts[nSize] = nCount;
    }
    return counts;
}

PictureVariant DrawVariant(const GreyImage& picture)
{
    PictureVariant v;
    v.bMirror = Draw(2) == 1;
    v.bFlip = Draw(2) == 1;
    v.bTranspose = picture.nWidth == picture.nHeight && Draw(2) == 1;
    v.dx = DrawLarge(picture.nWidth);
    v.dy = DrawLarge(picture.nHeight);
    return v;
}

GreyImage MakeVariant(const GreyImage& picture, const PictureVariant& v)
{
    GreyImage out = picture;
    const int w = picture.nWidth, h = picture.nHeight;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // Where this pixel comes from: shifted back, then the turns undone.
            int sx = (x + w - v.dx % w) % w, sy = (y + h - v.dy % h) % h;
            if (v.bTranspose)
                std::swap(sx, sy);
            if (v.bMirror)
                sx = w - 1 - sx;
            if (v.bFlip)
                sy = h - 1 - sy;
            out.levels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                       static_cast<std::size_t>(x)] = picture.At(sx, sy);
        }
    return out;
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

void MakeOwnCopy(GreyImage& picture, std::uint64_t nSeed)
{
    CSeededDraw draw(nSeed);
    std::uint64_t nBits = 0;
    int nLeft = 0;
    for (BYTE& nLevel : picture.levels)
    {
        // Two bits a level: 0 or 3 leave it, 1 lowers it, 2 raises it; at
        // the ends of the range the step goes the other way.
        if (nLeft == 0)
        {
            nBits = draw.Next();
            nLeft = 32;
        }
        int nStep = static_cast<int>(nBits & 3);
        nBits >>= 2;
        --nLeft;
        // Equal chances of -1, 0 and +1 need thirds; four values give 0 twice.
        nStep = nStep == 1 ? -1 : nStep == 2 ? 1 : 0;
        if (nLevel == 0 && nStep < 0)
            nStep = 1;
        if (nLevel == 255 && nStep > 0)
            nStep = -1;
        nLevel = static_cast<BYTE>(nLevel + nStep);
    }
}
