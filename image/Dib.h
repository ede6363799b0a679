// SPDX-License-Identifier: MIT
// One bitmap image, held as the complete image of a BMP file in one buffer:
// file header, information header, palette and pixel rows, laid out as in the
// file. The image holds an image exactly when m_lpBuf is not null.
#pragma once

#include <string>
#include <string_view>

#include "image/DibFailure.h"
#include "platform/core/BitmapTypes.h"
#include "platform/core/DrawDib.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

class CDC;
class CFile;
struct CDibGeometry;
struct StagedBuffers;
struct DecodedPicture;
enum class BmpVerdict;
enum class DecodeResult;

// Failure codes kept in m_nLastError (see DibFailure.h for the failures).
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
    // The code of the last failure (kept until the next one); hosts ask
    // LastOutcome instead.
    LONG m_nLastError = 0;
    // A work buffer for decompression, m_nImageBytes long and all zero. It
    // is allocated and resized with the image, and failing to allocate it
    // fails the image (with a message of its own), but nothing writes it:
    // run-length files decode straight into the pixel array. It stays as one
    // of the members by which users know the image.
    LPBYTE code_stream = nullptr;
    // Why the last load failed, in a few words for a host that names the file
    // ("compressed with BI_BITFIELDS, which is not supported"); empty after a
    // load that succeeded. The window's boxes keep their own texts. It is the
    // reason of the load's outcome (LastOutcome), kept for callers of old.
    std::string m_strLoadProblem;
    // Why the last save failed, as the system says it ("No space left on
    // device"), for a host that names the file; empty after a save that
    // succeeded. The window's box keeps its own text.
    std::string m_strSaveProblem;
    // TRUE when the last load dropped the alpha channel or transparency of a
    // PNG file.
    BOOL m_bAlphaDropped = FALSE;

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
    // Exchanges the two images whole (buffers, their heaps, the records of
    // the last load and failure), so that a file loaded beside an image can
    // take its place without a copy that could fail.
    void Swap(CDib& other) noexcept;
    void Fill(int nValue);
    BOOL Draw(CDC* pDC, int x, int y, int nWidth, int nHeight);
    BOOL Draw(HDC hDC, int x, int y, int nWidth, int nHeight);
    // Draws the part of the image stretched as `part` says at (x, y), one to
    // one: a zoomed view draws only what shows.
    BOOL DrawPart(CDC* pDC, int x, int y, const StretchPart& part);
    BOOL DrawPart(HDC hDC, int x, int y, const StretchPart& part);

    // Loading reads an uncompressed BMP file, rows bottom row first, into the
    // buffer byte for byte after a look at its headers, and saving writes it
    // back unchanged. Files stored otherwise are read into that same layout
    // (an uncompressed BMP file with a 40-byte header, rows bottom row first),
    // which is what saving then writes: run-length compressed files (RLE8,
    // RLE4) and files stored top row first. A file whose parts do not lie
    // inside it, or of a kind not read (other compressions and bit counts),
    // is refused. A failed load keeps the previous image, except when the
    // buffer itself cannot be allocated: then the image holds no image.
    // A PNG file (told by its first bytes, not its name) is read into the
    // image a BMP file of that picture would give: grey and palette pictures
    // at their bit count with a grey or their own palette, colour at 24 bits;
    // 16-bit channels are reduced to 8 and alpha is dropped. A JPEG file (told
    // the same way) is read as 8-bit grey with the grey palette when it is
    // grey, else as 24 bits; CMYK and other kinds are refused.
    BOOL Load(const std::string& strPath);
    BOOL Load(CFile& file);
    // Saving to a path replaces the file only once the whole file is written
    // (see CSaveFile); a failed save leaves the old file as it was. A path
    // ending in ".png" (in any case) is written as PNG; one ending in ".jpg" or
    // ".jpeg" is refused with a message, for lossy storage would change the
    // pixel bytes (a cipher image would no longer decrypt); any other as BMP.
    BOOL Save(const std::string& strPath);
    BOOL Save(CFile& file);
    // Writes the image as PNG: 1, 2, 4 and 8 bits as grey when the palette
    // is the grey ramp, else as palette indexes (no index changes), 24 bits
    // as colour. The row fill bytes of the pixel array are not kept.
    BOOL SavePng(CFile& file);

    BOOL AllocateBuffers();

    // What the last load, save, creation, copy or drawing came to: done, or
    // the failure (kind, reason, box) it met. Each of those starts a new one;
    // a failure also sets m_nLastError, a load's reason m_strLoadProblem and
    // a save's m_strSaveProblem. The box, when the failure has one, was shown
    // once at the end of the call.
    const DibOutcome& LastOutcome() const { return m_outcome; }

private:
    DibOutcome m_outcome;

    // Records the failure from its row of the table (see MakeDibOutcome) as
    // the outcome and in m_nLastError; FALSE.
    BOOL Fail(DibFailure nFailure, std::string strReason = {}, std::string_view strDetail = {});
    // Ends a call: shows the outcome's box, if any; TRUE when it is done.
    BOOL EndCall();
    // Ends a load or a save: the reason goes to m_strLoadProblem or
    // m_strSaveProblem too.
    BOOL EndLoad();
    BOOL EndSave();
    // What Load, Save, SavePng and AllocateBuffers do, recording the outcome
    // without a box.
    void ReadFrom(CFile& file);
    BOOL WriteAsBmp(CFile& file);
    BOOL WriteAsPng(CFile& file);
    BOOL ReserveBuffers();
    // Frees the display buffer: the image then holds no image.
    void ReleaseImage();
    // Records the refusal of a file with its reason; FALSE. Its box names the
    // reason on a second line where DibReasonLine has one for strLineReason
    // (the reason itself when empty).
    BOOL RefuseFile(BmpVerdict verdict, const std::string& strReason,
                    std::string_view strLineReason = {});
    BOOL LoadPng(CFile& file);
    BOOL LoadJpeg(CFile& file);
    // Makes the picture a decoder reads the image (see DecodedPicture.h).
    BOOL LoadDecoded(const DecodedPicture& picture);
    // Records a decoder's failure to read the file; FALSE. bInRows:
    // the failure came while the rows were read (a file that ends early ends
    // inside the pixel data).
    BOOL RefuseDecoded(DecodeResult result, const std::string& strWhy, bool bInRows = false);
    // Makes the staged buffers of a load that passed every check the image.
    void TakeStaged(StagedBuffers& staged, const CDibGeometry& geometry, DWORD dwFileSize,
                    DWORD dwPaletteOffset, DWORD dwBitsOffset);
};

// Whether the image holds an image, its pixel array in place.
bool HoldsImage(const CDib& dib);
