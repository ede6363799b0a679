// SPDX-License-Identifier: MIT
#include "tests/support/RecordingDrawDib.h"

#include <algorithm>
#include <cstring>

#include "image/DibGeometry.h"

CRecordingDrawDib::CRecordingDrawDib()
{
    SetDrawDibService(this);
}

CRecordingDrawDib::~CRecordingDrawDib()
{
    SetDrawDibService(nullptr);
}

bool CRecordingDrawDib::Open()
{
    ++m_nOpen;
    return m_bOpenSucceeds;
}

void CRecordingDrawDib::Close()
{
    ++m_nClose;
}

bool CRecordingDrawDib::DrawPart(HDC hdc, int x, int y, const StretchPart& part,
                                 const DrawDibSource& src)
{
    m_draws.push_back({hdc, x, y, part.nWidth, part.nHeight, part, src});
    if (src.lpbi == nullptr || src.lpBits == nullptr)
    {
        Fault("a source without header or pixels");
        return false;
    }
    // A back end that trusts the header reads the pixel array and the
    // palette that the header describes: both must be readable.
    CDibGeometry geometry;
    if (!ComputeDibGeometry(*src.lpbi, geometry))
        Fault("a header that describes no image an image can hold");
    else if (geometry.nImageBytes > src.nBitsBytes)
        Fault("the header describes more pixel bytes than may be read");
    else if (geometry.nColors > src.nColors)
        Fault("the header describes more palette entries than may be read");

    // Copies are checked whole by AddressSanitizer, and far faster than a
    // loop over the bytes.
    const std::size_t nPaletteBytes = src.lpPalette != nullptr ? std::size_t{4} * src.nColors : 0;
    m_scratch.resize(std::max(nPaletteBytes, src.nBitsBytes));
    if (nPaletteBytes != 0)
        std::memcpy(m_scratch.data(), src.lpPalette, nPaletteBytes);
    if (src.nBitsBytes != 0)
        std::memcpy(m_scratch.data(), src.lpBits, src.nBitsBytes);
    return m_bDrawSucceeds;
}

void CRecordingDrawDib::Fault(const char* pszWhat)
{
    if (m_strFault.empty())
        m_strFault = pszWhat;
}
