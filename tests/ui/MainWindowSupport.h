// SPDX-License-Identifier: MIT
// A main window made for one test, with drawing over Qt, file dialogs that
// answer "the next file name", boxes recorded, and images written to a
// temporary folder.
#pragma once

#include <QRadioButton>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "core/support/TempDir.h"
#include "platform/qt/DrawDibQt.h"
#include "platform/window/FileDialog.h"
#include "support/GreyImage.h"
#include "ui/CipherDlg.h"
#include "ui/ResourceIds.h"

// The picture drawing a whole image into 256 x 256 pixels gives.
inline QImage Stretched(const CDib& dib)
{
    return StretchDib(
        {dib.m_lpInfoHeader, dib.m_lpPalette, dib.m_nColors, dib.m_lpBits, dib.m_nImageBytes}, 256,
        256);
}

inline bool IsUniform(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != picture.pixel(0, 0))
                return false;
    return true;
}

class MainWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetDrawDibService(&m_drawing);
        SetFileDialogService(&m_files);
    }
    void TearDown() override
    {
        m_dlg.DestroyWindow();
        SetFileDialogService(nullptr);
        SetDrawDibService(nullptr);
    }

    // Opens the window without waiting on it.
    void Open()
    {
        ASSERT_TRUE(m_dlg.Create());
        QApplication::processEvents();
    }

    // An 8-bit grey image with a pixel byte from f(x, y), written as a BMP file.
    std::string WriteImage(const std::string& strName, int nWidth, int nHeight,
                           const std::function<BYTE(int, int)>& f)
    {
        const std::string strPath = m_dir.File(strName);
        SaveGreyImage(strPath, nWidth, nHeight, f);
        return strPath;
    }

    static BYTE Noise(int x, int y, unsigned nSeed) { return NoiseByte(x, y, nSeed); }

    QImage Area() { return Picture(m_dlg).copy(m_dlg.m_ptImage.x, m_dlg.m_ptImage.y, 256, 256); }

    int CheckedRadio()
    {
        const int ids[] = {IDC_SHOW_PLAIN, IDC_SHOW_CIPHER, IDC_SHOW_MASK};
        for (int i = 0; i < 3; ++i)
            if (Control<QRadioButton>(m_dlg, ids[i])->isChecked())
                return ids[i];
        return 0;
    }

    std::string KeyLine() { return m_dlg.GetDlgItem(IDC_KEY_INFO)->GetWindowText(); }

    CRecordingMessageBox m_boxes;
    CQtDrawDibService m_drawing;
    CNextFileNameService m_files;
    CTempDir m_dir;
    CCipherDlg m_dlg;
};
