// SPDX-License-Identifier: MIT
// The main window for one test, on whichever back end the test program is
// linked with: file dialogs that answer "the next file name", boxes and
// drawing recorded, images written to a temporary folder.
#pragma once

#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "Drive.h"
#include "core/support/TempDir.h"
#include "platform/window/FileDialog.h"
#include "support/RecordingDrawDib.h"
#include "support/RecordingMessageBox.h"
#include "ui/CipherDlg.h"
#include "ui/ResourceIds.h"

// A control's text, read through the dialog API.
inline std::string TextOf(CDialog& dlg, int nID)
{
    CWnd* pControl = dlg.GetDlgItem(nID);
    return pControl != nullptr ? pControl->GetWindowText() : "<no control>";
}

class MainWindowDrive : public testing::Test
{
protected:
    void SetUp() override { SetFileDialogService(&m_files); }
    void TearDown() override
    {
        m_dlg.DestroyWindow();
        SetFileDialogService(nullptr);
    }

    // Noise that every rotation changes almost everywhere.
    static BYTE Noise(int x, int y, unsigned nSeed)
    {
        unsigned n = static_cast<unsigned>(x * 7919 + y * 104729) ^ nSeed;
        n = n * 2654435761u;
        return static_cast<BYTE>(n >> 24);
    }

    // An 8-bit grey image with a pixel byte from f(x, y), written as a BMP file.
    std::string WriteImage(const std::string& strName, int nWidth, int nHeight,
                           const std::function<BYTE(int, int)>& f)
    {
        CDib dib;
        EXPECT_TRUE(dib.Create(nWidth, nHeight, 8, nullptr, 0));
        for (int y = 0; y < nHeight; ++y)
            for (int x = 0; x < nWidth; ++x)
                dib.m_lpBits[static_cast<std::size_t>(y) * dib.m_nRowBytes + x] = f(x, y);
        const std::string strPath = m_dir.File(strName);
        EXPECT_TRUE(dib.Save(strPath));
        return strPath;
    }

    // Opens the window without waiting on it.
    void Open()
    {
        ASSERT_TRUE(m_dlg.Create());
        drive::Settle();
    }

    std::string KeyLine() { return TextOf(m_dlg, IDC_KEY_INFO); }

    CRecordingMessageBox m_boxes;
    CRecordingDrawDib m_drawing;
    CNextFileNameService m_files;
    CTempDir m_dir;
    CCipherDlg m_dlg;
};
