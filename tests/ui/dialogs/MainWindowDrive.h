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
#include "support/GreyImage.h"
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

    static BYTE Noise(int x, int y, unsigned nSeed) { return NoiseByte(x, y, nSeed); }

    // An 8-bit grey image with a pixel byte from f(x, y), written as a BMP file.
    std::string WriteImage(const std::string& strName, int nWidth, int nHeight,
                           const std::function<BYTE(int, int)>& f)
    {
        const std::string strPath = m_dir.File(strName);
        SaveGreyImage(strPath, nWidth, nHeight, f);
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
