// SPDX-License-Identifier: MIT
// Reading and writing BMP files: the image's buffer is the file, byte for byte.
#include <cstring>

#include "image/BmpCheck.h"
#include "image/Dib.h"
#include "image/DibMessages.h"
#include "platform/core/File.h"
#include "platform/core/Heap.h"
#include "platform/core/MessageBox.h"
#include "platform/core/SaveFile.h"

namespace
{
// The file system failed in the middle of reading the whole file.
std::string FileReadFailedText(const std::string& strFileName)
{
    if (strFileName.empty())
        return "读取文件时发生错误！";
    return "读取文件“" + strFileName + "”时发生错误！";
}

// Shows why a file was refused; the failure code is DIB_ERR_FORMAT.
void ReportRefusal(BmpVerdict verdict)
{
    if (verdict == BmpVerdict::Malformed)
        AfxMessageBox(kDibInvalidBitmap, MB_OK);
    else
        AfxMessageBox(kDibBadFormat, MB_ICONERROR);
}

// The two buffers of a file being loaded, freed unless the image takes them.
struct StagedBuffers
{
    HANDLE hHeap;
    LPBYTE lpBuf = nullptr;
    LPBYTE lpStream = nullptr;

    explicit StagedBuffers(HANDLE heap) : hHeap(heap) {}
    ~StagedBuffers()
    {
        if (lpBuf != nullptr)
            HeapFree(hHeap, 0, lpBuf);
        if (lpStream != nullptr)
            HeapFree(hHeap, 0, lpStream);
    }
    StagedBuffers(const StagedBuffers&) = delete;
    StagedBuffers& operator=(const StagedBuffers&) = delete;
};
} // namespace

BOOL CDib::Load(const std::string& strPath)
{
    CFile file;
    if (!file.Open(strPath, CFile::modeRead))
    {
        m_nLastError = DIB_ERR_OPEN;
        return FALSE;
    }
    const BOOL bLoaded = Load(file);
    file.Close();
    return bLoaded;
}

// The new file is read into buffers of its own and becomes the image only
// once it has passed every check, so a failed load keeps the previous image
// (except where the display buffer itself cannot be had: then the image is
// emptied, as after any failed allocation of it).
BOOL CDib::Load(CFile& file)
{
    std::uint64_t nLength = 0;
    BITMAPFILEHEADER fileHeader{};
    BITMAPINFOHEADER infoHeader{};
    try
    {
        nLength = file.GetLength();
        // A short file leaves the rest of the headers zero; the check refuses it.
        file.Read(&fileHeader, sizeof fileHeader);
        file.Read(&infoHeader, sizeof infoHeader);
        file.Seek(0, CFile::begin);
    }
    catch (const CFileException&)
    {
        file.Close();
        AfxMessageBox(kDibHeaderReadFailed, MB_ICONERROR);
        m_nLastError = DIB_ERR_READ;
        return FALSE;
    }

    // Nothing large is allocated before the headers are known to fit the file.
    CBmpLayout layout;
    const BmpVerdict verdict = CheckBmpHeaders(fileHeader, infoHeader, nLength, layout);
    if (verdict != BmpVerdict::Accepted)
    {
        ReportRefusal(verdict);
        m_nLastError = DIB_ERR_FORMAT;
        return FALSE;
    }

    if (m_hHeap == nullptr)
    {
        m_nLastError = DIB_ERR_NO_HEAP;
        return FALSE;
    }
    StagedBuffers staged(m_hHeap);
    staged.lpBuf = static_cast<LPBYTE>(HeapAlloc(m_hHeap, HEAP_ZERO_MEMORY, layout.dwFileSize));
    if (staged.lpBuf == nullptr)
    {
        AfxMessageBox(kDibNoBufMemory, MB_ICONERROR);
        m_nLastError = DIB_ERR_MEMORY;
        ReleaseImage();
        m_nWidth = layout.geometry.nWidth;
        m_nHeight = layout.geometry.nHeight;
        m_nRowBytes = layout.geometry.nRowBytes;
        m_nImageBytes = layout.geometry.nImageBytes;
        return FALSE;
    }
    staged.lpStream =
        static_cast<LPBYTE>(HeapAlloc(m_hHeap, HEAP_ZERO_MEMORY, layout.geometry.nImageBytes));
    if (staged.lpStream == nullptr)
    {
        AfxMessageBox(kDibNoStreamMemory, MB_OK);
        m_nLastError = DIB_ERR_MEMORY;
        return FALSE;
    }

    UINT nRead = 0;
    try
    {
        nRead = file.Read(staged.lpBuf, layout.dwFileSize);
    }
    catch (const CFileException& e)
    {
        // Ends the load like the other read failures instead of leaving it.
        file.Close();
        AfxMessageBox(FileReadFailedText(e.m_strFileName), MB_ICONERROR);
        m_nLastError = DIB_ERR_READ;
        return FALSE;
    }
    if (nRead < layout.dwFileSize)
    {
        AfxMessageBox(kDibReadError, MB_OK);
        m_nLastError = DIB_ERR_READ;
        return FALSE;
    }

    // The buffer is what the image will use: its own headers must say what
    // the first look found (a file that changed in between is a read error).
    std::memcpy(&fileHeader, staged.lpBuf, sizeof fileHeader);
    std::memcpy(&infoHeader, staged.lpBuf + sizeof fileHeader, sizeof infoHeader);
    CBmpLayout bufferLayout;
    const BmpVerdict bufferVerdict =
        CheckBmpHeaders(fileHeader, infoHeader, layout.dwFileSize, bufferLayout);
    if (bufferVerdict != BmpVerdict::Accepted)
    {
        ReportRefusal(bufferVerdict);
        m_nLastError = DIB_ERR_FORMAT;
        return FALSE;
    }
    if (!(bufferLayout == layout))
    {
        AfxMessageBox(kDibReadError, MB_OK);
        m_nLastError = DIB_ERR_READ;
        return FALSE;
    }

    ReleaseImage();
    if (code_stream != nullptr)
        HeapFree(m_hHeap, 0, code_stream);
    m_lpBuf = staged.lpBuf;
    code_stream = staged.lpStream;
    staged.lpBuf = nullptr;
    staged.lpStream = nullptr;

    const CDibGeometry& geometry = layout.geometry;
    m_dwFileSize = layout.dwFileSize;
    m_nBitCount = geometry.nBitCount;
    m_nWidth = geometry.nWidth;
    m_nHeight = geometry.nHeight;
    m_nRowBytes = geometry.nRowBytes;
    m_nImageBytes = geometry.nImageBytes;
    m_nColors = geometry.nColors;
    m_lpFileHeader = reinterpret_cast<BITMAPFILEHEADER*>(m_lpBuf);
    m_lpInfoHeader = reinterpret_cast<BITMAPINFOHEADER*>(m_lpBuf + sizeof(BITMAPFILEHEADER));
    m_lpPalette = reinterpret_cast<RGBQUAD*>(m_lpBuf + layout.dwPaletteOffset);
    m_lpBits = m_lpBuf + layout.dwBitsOffset;
    return TRUE;
}

BOOL CDib::Save(const std::string& strPath)
{
    CSaveFile file;
    if (!file.Open(strPath))
    {
        // A file that is there but could not be replaced safely: a failed
        // write, and the file stays as it was.
        if (file.NoTemporaryFile())
        {
            AfxMessageBox(kDibWriteError, MB_OK);
            m_nLastError = DIB_ERR_WRITE;
            return FALSE;
        }
        m_nLastError = DIB_ERR_OPEN;
        return FALSE;
    }
    if (!Save(static_cast<CFile&>(file)))
        return FALSE; // closing without Commit leaves the old file as it was
    try
    {
        file.Commit();
    }
    catch (const CFileException&)
    {
        AfxMessageBox(kDibWriteError, MB_OK);
        m_nLastError = DIB_ERR_WRITE;
        return FALSE;
    }
    return TRUE;
}

BOOL CDib::Save(CFile& file)
{
    try
    {
        file.Write(m_lpBuf, m_dwFileSize);
    }
    catch (const CFileException&)
    {
        AfxMessageBox(kDibWriteError, MB_OK);
        m_nLastError = DIB_ERR_WRITE;
        return FALSE;
    }
    return TRUE;
}
