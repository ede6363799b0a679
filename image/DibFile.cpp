// SPDX-License-Identifier: MIT
// Reading and writing BMP files: the image's buffer is the file, byte for byte,
// for files stored as the image holds them; others are read into that layout.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "image/BmpCheck.h"
#include "image/Dib.h"
#include "image/DibStaging.h"
#include "image/ImageFileNames.h"
#include "image/JpegCodec.h"
#include "image/PngCodec.h"
#include "image/RleDecode.h"
#include "platform/core/File.h"
#include "platform/core/Heap.h"
#include "platform/core/SaveFile.h"

namespace
{
bool IsRunLength(BmpRows rows)
{
    return rows == BmpRows::Rle8 || rows == BmpRows::Rle4;
}

// The size of the image a file becomes: the file itself, or for a compressed
// one the compact layout of its decoded pixels behind a 40-byte header.
DWORD ImageFileSize(const CBmpLayout& layout)
{
    if (!IsRunLength(layout.rows))
        return layout.dwFileSize;
    return static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) +
                              sizeof(RGBQUAD) * layout.geometry.nColors +
                              layout.geometry.nImageBytes);
}

// Writes the headers and palette of the decoded image into lpBuf, sized by
// ImageFileSize, from the file read into lpInput.
void WriteDecodedHeaders(const CBmpLayout& layout, const BYTE* lpInput, LPBYTE lpBuf)
{
    const DWORD dwOffBits = ImageFileSize(layout) - layout.geometry.nImageBytes;
    BITMAPFILEHEADER fileHeader{};
    fileHeader.bfType = BMP_SIGNATURE;
    fileHeader.bfSize = ImageFileSize(layout);
    fileHeader.bfOffBits = dwOffBits;
    BITMAPINFOHEADER infoHeader;
    std::memcpy(&infoHeader, lpInput + sizeof fileHeader, sizeof infoHeader);
    infoHeader.biSize = sizeof infoHeader;
    infoHeader.biCompression = BI_RGB;
    infoHeader.biSizeImage = layout.geometry.nImageBytes;
    std::memcpy(lpBuf, &fileHeader, sizeof fileHeader);
    std::memcpy(lpBuf + sizeof fileHeader, &infoHeader, sizeof infoHeader);
    std::memcpy(lpBuf + sizeof fileHeader + sizeof infoHeader, lpInput + layout.dwPaletteOffset,
                std::size_t{4} * layout.geometry.nColors);
}

// Turns rows stored top row first into the bottom-up order, in place, and
// makes the header say so.
void StoreBottomUp(const CBmpLayout& layout, LPBYTE lpBuf)
{
    const std::size_t nRowBytes = static_cast<std::size_t>(layout.geometry.nRowBytes);
    LPBYTE lpBits = lpBuf + layout.dwBitsOffset;
    for (std::size_t top = 0, bottom = static_cast<std::size_t>(layout.geometry.nHeight) - 1;
         top < bottom; ++top, --bottom)
        std::swap_ranges(lpBits + top * nRowBytes, lpBits + (top + 1) * nRowBytes,
                         lpBits + bottom * nRowBytes);
    const LONG nHeight = layout.geometry.nHeight;
    std::memcpy(lpBuf + sizeof(BITMAPFILEHEADER) + offsetof(BITMAPINFOHEADER, biHeight), &nHeight,
                sizeof nHeight);
}
} // namespace

BOOL CDib::Load(const std::string& strPath)
{
    m_outcome = {};
    CFile file;
    CFileException error;
    if (!file.Open(strPath, CFile::modeRead, &error))
        Fail(DibFailure::NotOpened, platform::FileErrorText(error));
    else
    {
        ReadFrom(file);
        file.Close();
    }
    return EndLoad();
}

BOOL CDib::Load(CFile& file)
{
    m_outcome = {};
    ReadFrom(file);
    return EndLoad();
}

BOOL CDib::EndLoad()
{
    m_strLoadProblem = m_outcome.strReason;
    return EndCall();
}

BOOL CDib::EndSave()
{
    if (m_outcome.Failed())
        m_strSaveProblem = m_outcome.strReason;
    return EndCall();
}

BOOL CDib::RefuseFile(BmpVerdict verdict, const std::string& strReason,
                      std::string_view strLineReason)
{
    return Fail(verdict == BmpVerdict::Malformed ? DibFailure::Malformed : DibFailure::Unsupported,
                strReason, strLineReason);
}

void CDib::TakeStaged(StagedBuffers& staged, const CDibGeometry& geometry, DWORD dwFileSize,
                      DWORD dwPaletteOffset, DWORD dwBitsOffset)
{
    ReleaseImage();
    if (code_stream != nullptr)
        HeapFree(m_hHeap, 0, code_stream);
    m_lpBuf = staged.lpBuf;
    code_stream = staged.lpStream;
    staged.lpBuf = nullptr;
    staged.lpStream = nullptr;

    m_dwFileSize = dwFileSize;
    m_nBitCount = geometry.nBitCount;
    m_nWidth = geometry.nWidth;
    m_nHeight = geometry.nHeight;
    m_nRowBytes = geometry.nRowBytes;
    m_nImageBytes = geometry.nImageBytes;
    m_nColors = geometry.nColors;
    m_lpFileHeader = reinterpret_cast<BITMAPFILEHEADER*>(m_lpBuf);
    m_lpInfoHeader = reinterpret_cast<BITMAPINFOHEADER*>(m_lpBuf + sizeof(BITMAPFILEHEADER));
    m_lpPalette = reinterpret_cast<RGBQUAD*>(m_lpBuf + dwPaletteOffset);
    m_lpBits = m_lpBuf + dwBitsOffset;
}

// The new file is read into buffers of its own and becomes the image only
// once it has passed every check, so a failed load keeps the previous image
// (except where the display buffer itself cannot be had: then the image is
// emptied, as after any failed allocation of it).
void CDib::ReadFrom(CFile& file)
{
    m_bAlphaDropped = FALSE;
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
        Fail(DibFailure::HeadersUnreadable);
        return;
    }

    // The first bytes decide the format, not the file's name.
    BYTE signature[8];
    std::memcpy(signature, &fileHeader, sizeof signature);
    if (HasPngSignature(signature))
    {
        LoadPng(file);
        return;
    }
    if (HasJpegSignature(signature))
    {
        LoadJpeg(file);
        return;
    }

    // Nothing large is allocated before the headers are known to fit the file.
    CBmpLayout layout;
    std::string strReason;
    const BmpVerdict verdict = CheckBmpHeaders(fileHeader, infoHeader, nLength, layout, strReason);
    if (verdict != BmpVerdict::Accepted)
    {
        RefuseFile(verdict, strReason);
        return;
    }

    if (m_hHeap == nullptr)
    {
        Fail(DibFailure::NoHeap);
        return;
    }
    const bool bDecoded = IsRunLength(layout.rows);
    const DWORD dwImageFileSize = ImageFileSize(layout);
    StagedBuffers staged(m_hHeap);
    staged.lpBuf = static_cast<LPBYTE>(HeapAlloc(m_hHeap, HEAP_ZERO_MEMORY, dwImageFileSize));
    if (staged.lpBuf == nullptr)
    {
        Fail(DibFailure::NoImageMemory);
        ReleaseImage();
        m_nWidth = layout.geometry.nWidth;
        m_nHeight = layout.geometry.nHeight;
        m_nRowBytes = layout.geometry.nRowBytes;
        m_nImageBytes = layout.geometry.nImageBytes;
        return;
    }
    staged.lpStream =
        static_cast<LPBYTE>(HeapAlloc(m_hHeap, HEAP_ZERO_MEMORY, layout.geometry.nImageBytes));
    if (bDecoded)
        staged.lpInput = static_cast<LPBYTE>(HeapAlloc(m_hHeap, 0, layout.dwReadBytes));
    if (staged.lpStream == nullptr || (bDecoded && staged.lpInput == nullptr))
    {
        Fail(DibFailure::NoWorkMemory);
        return;
    }

    // An uncompressed file is read straight into the image's buffer.
    LPBYTE lpFileBytes = bDecoded ? staged.lpInput : staged.lpBuf;
    UINT nRead = 0;
    try
    {
        nRead = file.Read(lpFileBytes, layout.dwReadBytes);
    }
    catch (const CFileException& e)
    {
        // Ends the load like the other read failures instead of leaving it.
        file.Close();
        Fail(DibFailure::ReadInterrupted, {}, e.m_strFileName);
        return;
    }
    if (nRead < layout.dwReadBytes)
    {
        Fail(DibFailure::ReadError);
        return;
    }

    // What was read is what the image will use: its own headers must say what
    // the first look found (a file that changed in between is a read error).
    std::memcpy(&fileHeader, lpFileBytes, sizeof fileHeader);
    std::memcpy(&infoHeader, lpFileBytes + sizeof fileHeader, sizeof infoHeader);
    CBmpLayout readLayout;
    const BmpVerdict readVerdict =
        CheckBmpHeaders(fileHeader, infoHeader, layout.dwFileSize, readLayout, strReason);
    if (readVerdict != BmpVerdict::Accepted)
    {
        RefuseFile(readVerdict, strReason);
        return;
    }
    if (!(readLayout == layout))
    {
        Fail(DibFailure::ReadError, "the file changed while it was read");
        return;
    }

    const CDibGeometry& geometry = layout.geometry;
    DWORD dwPaletteOffset = layout.dwPaletteOffset;
    DWORD dwBitsOffset = layout.dwBitsOffset;
    if (bDecoded)
    {
        WriteDecodedHeaders(layout, staged.lpInput, staged.lpBuf);
        dwPaletteOffset = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
        dwBitsOffset = dwImageFileSize - geometry.nImageBytes;
        const std::span<const BYTE> input(staged.lpInput + layout.dwBitsOffset,
                                          layout.dwReadBytes - layout.dwBitsOffset);
        const RleOutcome outcome =
            DecodeRle(input, geometry.nBitCount, geometry.nWidth, geometry.nHeight,
                      geometry.nRowBytes, {staged.lpBuf + dwBitsOffset, geometry.nImageBytes});
        if (outcome != RleOutcome::Decoded)
        {
            RefuseFile(BmpVerdict::Malformed, RleOutcomeText(outcome));
            return;
        }
    }
    else if (layout.rows == BmpRows::TopDown)
        StoreBottomUp(layout, staged.lpBuf);

    TakeStaged(staged, geometry, dwImageFileSize, dwPaletteOffset, dwBitsOffset);
}

BOOL CDib::Save(const std::string& strPath)
{
    m_outcome = {};
    m_strSaveProblem.clear();
    if (IsJpegFileName(strPath))
    {
        Fail(DibFailure::JpegNotSaved);
        return EndSave();
    }
    CSaveFile file;
    CFileException error;
    if (!file.Open(strPath, CFile::modeCreate | CFile::modeWrite, &error))
    {
        // A file that is there but could not be replaced safely: a failed
        // write, and the file stays as it was.
        Fail(file.NoTemporaryFile() ? DibFailure::WriteFailed : DibFailure::NotOpened,
             platform::FileErrorText(error));
        return EndSave();
    }
    if (!(IsPngFileName(strPath) ? WriteAsPng(file) : WriteAsBmp(file)))
        return EndSave(); // closing without Commit leaves the old file as it was
    try
    {
        file.Commit();
    }
    catch (const CFileException& e)
    {
        Fail(DibFailure::WriteFailed, platform::FileErrorText(e));
    }
    return EndSave();
}

BOOL CDib::Save(CFile& file)
{
    m_outcome = {};
    WriteAsBmp(file);
    return EndSave();
}

BOOL CDib::WriteAsBmp(CFile& file)
{
    try
    {
        file.Write(m_lpBuf, m_dwFileSize);
    }
    catch (const CFileException& e)
    {
        return Fail(DibFailure::WriteFailed, platform::FileErrorText(e));
    }
    return TRUE;
}
