// SPDX-License-Identifier: MIT
// A refused file's box keeps the window's own text ("Invalid bitmap file",
// "非法的BMP图像格式！") as its first line and names the reason on a second,
// in the window's words, for the reasons that have them: a file that is
// empty, ends inside its pixel data (BMP, run-length, PNG, JPEG), is a CMYK
// JPEG or holds damaged data. The same image layer serves every back end.
#include <gtest/gtest.h>

#include "core/support/TempDir.h"
#include "image/Dib.h"
#include "image/DibMessages.h"
#include "tests/support/BmpFile.h"
#include "tests/support/JpegFile.h"
#include "tests/support/RecordingMessageBox.h"

namespace
{
const std::string kEndsInPixels = "\n文件在像素数据中途结束";

Bytes Cut(Bytes bytes, std::size_t nDropped)
{
    bytes.resize(bytes.size() - nDropped);
    return bytes;
}

// A picture of the given kind, as the program saves it (PNG) or a library
// writes it (JPEG).
Bytes PngOf(const CTempDir& dir)
{
    CDib dib;
    EXPECT_TRUE(dib.Create(40, 30, 8, nullptr, -1));
    for (DWORD i = 0; i < dib.m_nImageBytes; ++i)
        dib.m_lpBits[i] = static_cast<BYTE>(i * 7);
    const std::string strPath = dir.File("made.png");
    EXPECT_TRUE(dib.Save(strPath));
    return ReadFileBytes(strPath);
}

Bytes JpegOf(int nComponents)
{
    return MakeJpeg({.nWidth = 64, .nHeight = 48, .nComponents = nComponents, .nQuality = 90},
                    [](int x, int y, int c) { return static_cast<BYTE>(x * 3 + y * 5 + c * 40); });
}
} // namespace

TEST(DibRefusalLine, TheBoxNamesTheReasonOnASecondLine)
{
    CTempDir dir;
    const Bytes bmp = MakeBmp(9, 7, 8, [](std::size_t i) { return static_cast<BYTE>(i); });
    const Bytes grey = JpegOf(1);
    const struct
    {
        const char* pszWhat;
        Bytes bytes;
        std::string strBox;
    } cases[] = {
        {"an empty file", {}, std::string(kDibInvalidBitmap) + "\n文件是空的"},
        {"a BMP cut in its pixels", Cut(bmp, 20), kDibInvalidBitmap + kEndsInPixels},
        {"run-length data cut short", MakeRleBmp(5, 2, 8, {0, 4, 1, 2}),
         kDibInvalidBitmap + kEndsInPixels},
        {"a PNG cut in its pixels", Cut(PngOf(dir), 30), kDibInvalidBitmap + kEndsInPixels},
        {"a JPEG cut in its scan", Cut(JpegOf(3), 200), kDibInvalidBitmap + kEndsInPixels},
        {"a CMYK JPEG", JpegOf(4), std::string(kDibBadFormat) + "\nCMYK 的 JPEG 图像不受支持"},
        // Reasons without words of the window's keep the box as it was.
        {"a JPEG cut in its header", Bytes(grey.begin(), grey.begin() + 20), kDibInvalidBitmap},
        {"not an image", {'h', 'e', 'l', 'l', 'o', '!'}, kDibInvalidBitmap},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        const std::string strPath = dir.File("refused");
        WriteFileBytes(strPath, c.bytes);
        CRecordingMessageBox boxes;
        CDib dib;
        EXPECT_FALSE(dib.Load(strPath));
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.strBox}) << dib.m_strLoadProblem;
    }
}

// Damaged data, as the JPEG reader words it, and the reasons with no line.
TEST(DibRefusalLine, EachReasonHasAtMostOneLine)
{
    EXPECT_STREQ(DibReasonLine("the picture's data are damaged (Corrupt JPEG data: bad Huffman "
                               "code)"),
                 "图像数据已损坏");
    EXPECT_STREQ(DibReasonLine("the file is empty"), "文件是空的");
    EXPECT_EQ(DibReasonLine("an image of 0 x 10 pixels is too large"), nullptr);
    EXPECT_EQ(DibReasonLine(""), nullptr);
}
