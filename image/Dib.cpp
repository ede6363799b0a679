// SPDX-License-Identifier: MIT
#include "image/Dib.h"

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "image/DibGeometry.h"
#include "platform/core/Dc.h"
#include "platform/core/DrawDib.h"
#include "platform/core/Heap.h"
#include "platform/core/MessageBox.h"

IMPLEMENT_DYNCREATE(CDib)

namespace
{
constexpr DWORD kFileHeaderBytes = sizeof(BITMAPFILEHEADER);
constexpr DWORD kHeaderBytes = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);

bool PointsInto(const void* p, const BYTE* lpBuf, DWORD dwSize)
{
    const std::less<const void*> before;
    return lpBuf != nullptr && !before(p, lpBuf) && before(p, lpBuf + dwSize);
}
} // namespace

CDib::CDib()
{
    m_hHeap = HeapCreate(0, 0, 0);
}

CDib::~CDib()
{
    if (m_hHeap == nullptr)
        return;
    if (m_lpBuf != nullptr)
        HeapFree(m_hHeap, 0, m_lpBuf);
    if (code_stream != nullptr)
        HeapFree(m_hHeap, 0, code_stream);
    HeapDestroy(m_hHeap);
}

bool HoldsImage(const CDib& dib)
{
    return dib.m_lpBuf != nullptr && dib.m_lpBits != nullptr;
}

void CDib::ReleaseImage()
{
    if (m_lpBuf != nullptr)
        HeapFree(m_hHeap, 0, m_lpBuf);
    m_lpBuf = nullptr;
    m_lpFileHeader = nullptr;
    m_lpInfoHeader = nullptr;
    m_lpBits = nullptr;
    m_lpPalette = nullptr;
    m_dwFileSize = 0;
    m_nBitCount = 0;
}

BOOL CDib::Fail(DibFailure nFailure, std::string strReason, std::string_view strDetail)
{
    m_outcome = MakeDibOutcome(nFailure, std::move(strReason), strDetail);
    m_nLastError = m_outcome.Code();
    return FALSE;
}

BOOL CDib::EndCall()
{
    // The one place the image shows its boxes.
    if (m_outcome.HasBox())
        AfxMessageBox(m_outcome.strBox, m_outcome.BoxStyle());
    return m_outcome.Failed() ? FALSE : TRUE;
}

BOOL CDib::AllocateBuffers()
{
    m_outcome = {};
    ReserveBuffers();
    return EndCall();
}

BOOL CDib::ReserveBuffers()
{
    if (m_hHeap == nullptr)
        return Fail(DibFailure::NoHeap);

    void* lpBuf = m_lpBuf != nullptr ? HeapReAlloc(m_hHeap, HEAP_ZERO_MEMORY, m_lpBuf, m_dwFileSize)
                                     : HeapAlloc(m_hHeap, HEAP_ZERO_MEMORY, m_dwFileSize);
    if (lpBuf == nullptr)
    {
        ReleaseImage(); // a failed reallocation leaves the old block to free
        return Fail(DibFailure::NoImageMemory);
    }
    m_lpBuf = static_cast<LPBYTE>(lpBuf);
    m_lpFileHeader = reinterpret_cast<BITMAPFILEHEADER*>(m_lpBuf);
    m_lpInfoHeader = reinterpret_cast<BITMAPINFOHEADER*>(m_lpBuf + kFileHeaderBytes);
    // The pixel and palette views are made by the caller once the headers
    // are written; until then they would point into the old block.
    m_lpBits = nullptr;
    m_lpPalette = nullptr;

    void* lpStream = code_stream != nullptr
                         ? HeapReAlloc(m_hHeap, HEAP_ZERO_MEMORY, code_stream, m_nImageBytes)
                         : HeapAlloc(m_hHeap, HEAP_ZERO_MEMORY, m_nImageBytes);
    if (lpStream == nullptr)
    {
        // The buffer is already sized for the new image but holds no headers:
        // the image is emptied rather than left half made.
        ReleaseImage();
        return Fail(DibFailure::NoWorkMemory);
    }
    code_stream = static_cast<LPBYTE>(lpStream);
    return TRUE;
}

BOOL CDib::Create(const BITMAPINFOHEADER* lpHeader, const RGBQUAD* lpPalette, int nFill)
{
    if (lpHeader == nullptr)
        return FALSE;
    m_outcome = {};
    // The header and palette may lie in this image's own buffer, which the
    // allocation below may move.
    BITMAPINFOHEADER header;
    std::memcpy(&header, lpHeader, sizeof header);

    CDibGeometry geometry;
    if (!ComputeDibGeometry(header, geometry))
        return Fail(DibFailure::BadGeometry);
    const std::uint64_t nFileSize =
        std::uint64_t{kHeaderBytes} + std::uint64_t{4} * geometry.nColors + geometry.nImageBytes;
    if (nFileSize > 0xFFFFFFFFu)
        return Fail(DibFailure::BadGeometry);
    std::vector<RGBQUAD> ownPalette;
    if (lpPalette != nullptr && PointsInto(lpPalette, m_lpBuf, m_dwFileSize))
    {
        ownPalette.assign(lpPalette, lpPalette + geometry.nColors);
        lpPalette = ownPalette.data();
    }

    m_nBitCount = geometry.nBitCount;
    m_nWidth = geometry.nWidth;
    m_nHeight = geometry.nHeight;
    m_nRowBytes = geometry.nRowBytes;
    m_nImageBytes = geometry.nImageBytes;
    m_nColors = geometry.nColors;
    m_dwFileSize = static_cast<DWORD>(nFileSize);
    if (!ReserveBuffers())
        return EndCall();

    const DWORD dwOffBits = kHeaderBytes + 4 * m_nColors;
    m_lpFileHeader->bfType = BMP_SIGNATURE;
    m_lpFileHeader->bfSize = m_dwFileSize;
    m_lpFileHeader->bfReserved1 = 0;
    m_lpFileHeader->bfReserved2 = 0;
    m_lpFileHeader->bfOffBits = dwOffBits;
    std::memcpy(m_lpInfoHeader, &header, sizeof header);
    // The image carries a 40-byte header, whatever kind it was made from.
    m_lpInfoHeader->biSize = sizeof(BITMAPINFOHEADER);

    m_lpBits = m_lpBuf + dwOffBits;
    m_lpPalette = reinterpret_cast<RGBQUAD*>(m_lpBuf + kHeaderBytes);
    if (lpPalette != nullptr)
        std::memcpy(m_lpPalette, lpPalette, std::size_t{4} * m_nColors);
    else
        WriteGreyRamp(m_lpPalette, m_nColors);

    if (nFill >= 0 && nFill <= 255)
        Fill(nFill);
    return EndCall();
}

BOOL CDib::Create(int nWidth, int nHeight, int nBitCount, const RGBQUAD* lpPalette, int nFill)
{
    const bool bMadeHere = nBitCount == 1 || nBitCount == 4 || nBitCount == 8 || nBitCount == 24;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = nWidth;
    header.biHeight = nHeight;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bMadeHere ? nBitCount : 8);
    header.biCompression = BI_RGB;
    return Create(&header, lpPalette, nFill);
}

void CDib::CopyFrom(const CDib& source)
{
    if (PrepareCopyOf(source))
        std::memcpy(m_lpBits, source.m_lpBits, m_nImageBytes);
}

BOOL CDib::PrepareCopyOf(const CDib& source)
{
    if (&source == this || source.m_lpInfoHeader == nullptr)
        return FALSE;
    m_outcome = {};
    // The copy takes as many palette entries and pixel bytes as the source's
    // header asks for; a source whose header no longer matches its buffer
    // is not copied.
    CDibGeometry geometry;
    if (!ComputeDibGeometry(*source.m_lpInfoHeader, geometry) ||
        geometry.nColors != source.m_nColors || geometry.nImageBytes != source.m_nImageBytes)
        return Fail(DibFailure::BadGeometry);
    // code_stream is never written, so it is all zero in every image and
    // Create has left this one all zero too: copying it would change no byte
    // and only commit its pages.
    return Create(source.m_lpInfoHeader, source.m_lpPalette, -1);
}

void CDib::Swap(CDib& other) noexcept
{
    std::swap(m_hHeap, other.m_hHeap);
    std::swap(m_lpBuf, other.m_lpBuf);
    std::swap(m_dwFileSize, other.m_dwFileSize);
    std::swap(m_nBitCount, other.m_nBitCount);
    std::swap(m_lpFileHeader, other.m_lpFileHeader);
    std::swap(m_lpInfoHeader, other.m_lpInfoHeader);
    std::swap(m_lpBits, other.m_lpBits);
    std::swap(m_nWidth, other.m_nWidth);
    std::swap(m_nHeight, other.m_nHeight);
    std::swap(m_nRowBytes, other.m_nRowBytes);
    std::swap(m_nImageBytes, other.m_nImageBytes);
    std::swap(m_nColors, other.m_nColors);
    std::swap(m_lpPalette, other.m_lpPalette);
    std::swap(m_nLastError, other.m_nLastError);
    std::swap(code_stream, other.code_stream);
    m_strLoadProblem.swap(other.m_strLoadProblem);
    m_strSaveProblem.swap(other.m_strSaveProblem);
    std::swap(m_bAlphaDropped, other.m_bAlphaDropped);
    std::swap(m_outcome, other.m_outcome);
}

void CDib::Fill(int nValue)
{
    if (m_lpBuf == nullptr)
        return;
    std::memset(m_lpBits, nValue & 0xFF, m_nImageBytes);
}

BOOL CDib::Draw(CDC* pDC, int x, int y, int nWidth, int nHeight)
{
    return Draw(pDC != nullptr ? pDC->GetSafeHdc() : HDC{nullptr}, x, y, nWidth, nHeight);
}

BOOL CDib::Draw(HDC hDC, int x, int y, int nWidth, int nHeight)
{
    return DrawPart(hDC, x, y, {nWidth, nHeight, 0, 0, nWidth, nHeight});
}

BOOL CDib::DrawPart(CDC* pDC, int x, int y, const StretchPart& part)
{
    return DrawPart(pDC != nullptr ? pDC->GetSafeHdc() : HDC{nullptr}, x, y, part);
}

BOOL CDib::DrawPart(HDC hDC, int x, int y, const StretchPart& part)
{
    m_outcome = {};
    if (m_lpBuf == nullptr)
        return Fail(DibFailure::NoImage);
    HDRAWDIB hdd = DrawDibOpen();
    if (hdd == nullptr)
        return Fail(DibFailure::NoDrawContext);
    DrawDibSource source;
    source.lpbi = m_lpInfoHeader;
    source.lpPalette = m_lpPalette;
    source.nColors = m_nColors;
    source.lpBits = m_lpBits;
    source.nBitsBytes = static_cast<std::size_t>(m_lpBuf + m_dwFileSize - m_lpBits);
    const BOOL bDrawn = DrawDibDrawPart(hdd, hDC, x, y, part, source);
    DrawDibClose(hdd);
    if (!bDrawn)
        return Fail(DibFailure::DrawFailed);
    return TRUE;
}
