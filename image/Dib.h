// SPDX-License-Identifier: MIT
// One bitmap image, held as the complete image of a BMP file in one buffer:
// file header, information header, palette and pixel rows, laid out as in the
// file. The image holds an image exactly when m_lpBuf is not null.
#pragma once

#include <string>

#include "platform/core/BitmapTypes.h"
#include "platform/core/DrawDib.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

class CDC;
class CFile;

// Failure codes kept in m_nLastError.
enum DibError : int
{
    DIB_ERR_OPEN = 1,
    DIB_ERR_READ = 2,
    DIB_ERR_WRITE = 3,
    DIB_ERR_MEMORY = 4,
    DIB_ERR_FORMAT = 5,
    DIB_ERR_NO_IMAGE = 9,
    DIB_ERR_DRAW = 10,
    DIB_ERR_DRAW_CONTEXT = 11,
    DIB_ERR_NO_HEAP = 13,
};

class CDib : public CObject
{
    DECLARE_DYNCREATE(CDib)

public:
    HANDLE m_hHeap = nullptr;
    LPBYTE m_lpBuf = nullptr;
    DWORD m_dwFileSize = 0;
    WORD m_nBitCount = 0;
    BITMAPFILEHEADER* m_lpFileHeader = nullptr;
    BITMAPINFOHEADER* m_lpInfoHeader = nullptr;
    LPBYTE m_lpBits = nullptr;
    LONG m_nWidth = 0;
    LONG m_nHeight = 0;
    LONG m_nRowBytes = 0;
    DWORD m_nImageBytes = 0;
    DWORD m_nColors = 0;
    RGBQUAD* m_lpPalette = nullptr;
    LONG m_nLastError = 0;
    LPBYTE code_stream = nullptr;

    CDib();
    ~CDib() override;
    CDib(const CDib&) = delete;
    CDib& operator=(const CDib&) = delete;

    BOOL Create(const BITMAPINFOHEADER* lpHeader, const RGBQUAD* lpPalette, int nFill);
    BOOL Create(int nWidth, int nHeight, int nBitCount, const RGBQUAD* lpPalette, int nFill);
    void CopyFrom(const CDib& source);
    // Makes this image a copy of source in everything but its pixel bytes,
    // which the caller then writes (m_nImageBytes of them from m_lpBits on),
    // so that a copy and the work on it can be one pass. FALSE when no copy
    // was made; the image has recorded why, as CopyFrom does.
    BOOL PrepareCopyOf(const CDib& source);
    void Fill(int nValue);
    BOOL Draw(CDC* pDC, int x, int y, int nWidth, int nHeight);
    BOOL Draw(HDC hDC, int x, int y, int nWidth, int nHeight);

    // Loading reads the whole file into the buffer after a look at its
    // headers; a file whose parts do not lie inside it, or of a kind not read
    // (compressed, rows top row first, other bit counts), is refused. A failed
    // load keeps the previous image, except when the buffer itself cannot be
    // allocated: then the image holds no image.
    BOOL Load(const std::string& strPath);
    BOOL Load(CFile& file);
    // Saving to a path replaces the file only once the whole buffer is
    // written (see CSaveFile); a failed save leaves the old file as it was.
    BOOL Save(const std::string& strPath);
    BOOL Save(CFile& file);

    BOOL AllocateBuffers();

private:
    // Frees the display buffer: the image then holds no image.
    void ReleaseImage();
};
