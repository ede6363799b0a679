// SPDX-License-Identifier: MIT
// A drawing back end for tests: records each draw and reads every byte the
// source says it may read, so that a wrong extent shows up under
// AddressSanitizer. Installs itself for its lifetime.
#pragma once

#include <vector>

#include "platform/core/DrawDib.h"

struct RecordedDraw
{
    HDC hdc = nullptr;
    int x = 0, y = 0, dx = 0, dy = 0;
    DrawDibSource source;
    unsigned long nChecksum = 0; // of the palette and pixel bytes read
};

class CRecordingDrawDib : public CDrawDibService
{
public:
    std::vector<RecordedDraw> m_draws;
    bool m_bOpenSucceeds = true;
    bool m_bDrawSucceeds = true;
    int m_nOpen = 0;
    int m_nClose = 0;

    CRecordingDrawDib() { SetDrawDibService(this); }
    ~CRecordingDrawDib() override { SetDrawDibService(nullptr); }
    CRecordingDrawDib(const CRecordingDrawDib&) = delete;
    CRecordingDrawDib& operator=(const CRecordingDrawDib&) = delete;

    bool Open() override
    {
        ++m_nOpen;
        return m_bOpenSucceeds;
    }
    void Close() override { ++m_nClose; }
    bool Draw(HDC hdc, int x, int y, int dx, int dy, const DrawDibSource& src) override
    {
        RecordedDraw draw{hdc, x, y, dx, dy, src, 0};
        const auto* lpPalette = reinterpret_cast<const unsigned char*>(src.lpPalette);
        for (std::size_t i = 0; i < std::size_t{4} * src.nColors; ++i)
            draw.nChecksum += lpPalette[i];
        for (std::size_t i = 0; i < src.nBitsBytes; ++i)
            draw.nChecksum += src.lpBits[i];
        m_draws.push_back(draw);
        return m_bDrawSucceeds;
    }
};
