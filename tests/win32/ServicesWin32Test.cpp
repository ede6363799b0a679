// SPDX-License-Identifier: MIT
// The system's services behind the window side: message boxes, the file
// dialogs and DIB drawing, shown for real and answered from a timer the way
// a user would answer them.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "AnswerDialog.h"
#include "core/support/TempDir.h"
#include "platform/core/DibStretch.h"
#include "platform/win32/DrawDibWin32.h"
#include "platform/win32/MessageBoxWin32.h"
#include "platform/window/FileDialog.h"
#include "tests/support/BmpFile.h"
// (last: after our headers)
#include "platform/core/WindowsApi.h"

namespace
{
std::wstring TextOf(HWND hWnd)
{
    std::array<wchar_t, 512> text{};
    ::GetWindowTextW(hWnd, text.data(), static_cast<int>(text.size()));
    return text.data();
}

} // namespace

TEST(MessageBoxWin32, ShowsTheCaptionAndTextAndAnswersTheClickedButton)
{
    CWin32MessageBoxService boxes;
    std::wstring strCaption;
    std::wstring strText;
    const int nAnswer = WhileAnswering(
        [&](HWND hBox)
        {
            strCaption = TextOf(hBox);
            strText = TextOf(::GetDlgItem(hBox, 0xFFFF)); // the box's text control
            ::PostMessageW(hBox, WM_COMMAND, IDNO, 0);
            return true;
        },
        [&] {
            return boxes.Show("密钥无效。\n再试一次？", "警告", MB_YESNO | MB_ICONWARNING, nullptr);
        });
    EXPECT_EQ(nAnswer, IDNO);
    EXPECT_EQ(strCaption, L"警告");
    EXPECT_EQ(strText, L"密钥无效。\n再试一次？");
}

// The folder rule above the back ends, with the system's paths: the next
// dialog opens in the folder of the file chosen last.
TEST(FileDialogWin32, TheNextDialogOpensInTheFolderOfTheFileChosenLast)
{
    CNextFileNameService files;
    SetFileDialogService(&files);
    files.AddAnswer("C:\\实验\\known-plain.bmp");
    files.AddAnswer("D:\\out\\broken.bmp");
    files.AddAnswer("E:\\top.bmp");
    files.AddAnswer(std::nullopt);
    for (const BOOL bOpen : {TRUE, FALSE, TRUE, TRUE})
    {
        CFileDialog dlg(bOpen, "bmp");
        dlg.m_ofn.lpstrInitialDir = ".";
        dlg.DoModal();
    }
    SetFileDialogService(nullptr);
    ASSERT_EQ(files.m_requests.size(), 4U);
    EXPECT_EQ(files.m_requests[0].strInitialDir, ".");
    EXPECT_EQ(files.m_requests[1].strInitialDir, "C:\\实验");
    EXPECT_EQ(files.m_requests[2].strInitialDir, "D:\\out");
    EXPECT_EQ(files.m_requests[3].strInitialDir, "E:\\"); // a drive's root
}

TEST(FileDialogWin32, TheSaveDialogAddsTheDefaultExtensionToATypedName)
{
    const CTempDir dir;
    FileDialogRequest request;
    request.bOpen = false;
    request.strDefExt = "bmp";
    request.dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    request.filters = SplitFilter("Bmp Files(*.bmp)|*.bmp|All Files (*.*)|*.*||");
    request.strInitialDir = CTempDir::Utf8FromPath(dir.Path());
    const auto strPath = WhileAnswering(
        [](HWND hDialog)
        {
            // The name field: a combo box in the Explorer-style dialog, an
            // edit field in the old one.
            HWND hName = ::GetDlgItem(hDialog, 0x047C); // cmb13
            if (hName == nullptr)
                hName = ::GetDlgItem(hDialog, 0x0480); // edt1
            if (hName == nullptr)
                return false;
            ::SetWindowTextW(hName, L"图象");
            ::PostMessageW(hDialog, WM_COMMAND, IDOK, 0);
            return true;
        },
        [&] { return SystemFileDialogService().Run(request); });
    ASSERT_TRUE(strPath.has_value());
    const std::filesystem::path path = CTempDir::PathFromUtf8(*strPath);
    EXPECT_EQ(path.filename(), std::filesystem::path(u8"图象.bmp"));
    EXPECT_TRUE(std::filesystem::equivalent(path.parent_path(), dir.Path()));
}

TEST(DrawDibWin32, DrawsTheSharedSamplingAlsoOfDepthsTheSystemLacks)
{
    // A 32-bit top-down surface to draw on, its pixels readable.
    constexpr int kSide = 8;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kSide;
    info.bmiHeader.biHeight = -kSide;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pvBits = nullptr;
    const HBITMAP hBitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pvBits, nullptr, 0);
    ASSERT_NE(hBitmap, nullptr);
    const WIN32_HDC hdc = ::CreateCompatibleDC(nullptr);
    const HGDIOBJ hOld = ::SelectObject(hdc, hBitmap);
    const auto* pSurface = static_cast<const std::uint32_t*>(pvBits);

    // 2 x 2 at 2 bits a pixel (no GDI bitmap has that depth) and at 24 bits.
    const std::array<RGBQUAD, 4> palette = {
        {{0, 0, 0, 0}, {255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}}};
    struct Case
    {
        WORD nBitCount;
        std::vector<BYTE> bits;
    };
    const Case cases[] = {
        {2, {0xC0, 0, 0, 0, 0x60, 0, 0, 0}},
        {24, {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0}},
    };
    CWin32DrawDibService drawing;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nBitCount);
        const BITMAPINFOHEADER header = InfoHeader(2, 2, c.nBitCount);
        const DrawDibSource src{&header, palette.data(), 4, c.bits.data(), c.bits.size()};
        ::GdiFlush();
        std::fill_n(static_cast<std::uint32_t*>(pvBits), kSide * kSide, 0x00808080U);
        ASSERT_TRUE(drawing.Draw(hdc, 2, 1, 4, 6, src));
        ::GdiFlush();
        std::vector<std::uint32_t> expected(4 * 6);
        ASSERT_TRUE(StretchDibInto(src, 4, 6, expected.data(), 4));
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
            {
                const bool bInside = x >= 2 && x < 6 && y >= 1 && y < 7;
                const std::uint32_t nWant =
                    bInside ? expected[static_cast<std::size_t>((y - 1) * 4 + (x - 2))]
                            : 0x00808080U;
                EXPECT_EQ(pSurface[y * kSide + x] & 0xFFFFFFU, nWant & 0xFFFFFFU)
                    << "at " << x << "," << y;
            }
    }
    const BITMAPINFOHEADER bad = InfoHeader(2, 2, 16);
    const std::vector<BYTE> bits(16);
    EXPECT_FALSE(drawing.Draw(hdc, 0, 0, 4, 4, {&bad, nullptr, 0, bits.data(), bits.size()}));

    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    ::DeleteObject(hBitmap);
}
