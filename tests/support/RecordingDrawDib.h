// SPDX-License-Identifier: MIT
// A drawing back end for tests and fuzz drivers: records each draw, checks
// that what the source says may be read covers what its header describes,
// and reads every byte it may read, so that a wrong extent shows up under
// AddressSanitizer. Installs itself for its lifetime.
#pragma once

#include <string>
#include <vector>

#include "platform/core/DrawDib.h"

struct RecordedDraw
{
    HDC hdc = nullptr;
    int x = 0, y = 0, dx = 0, dy = 0; // dx, dy: the size the whole picture is stretched to
    StretchPart part;
    DrawDibSource source;
};

class CRecordingDrawDib : public CDrawDibService
{
public:
    std::vector<RecordedDraw> m_draws;
    bool m_bOpenSucceeds = true;
    bool m_bDrawSucceeds = true;
    int m_nOpen = 0;
    int m_nClose = 0;
    // The first broken promise of a source, empty while there is none.
    std::string m_strFault;

    CRecordingDrawDib();
    ~CRecordingDrawDib() override;
    CRecordingDrawDib(const CRecordingDrawDib&) = delete;
    CRecordingDrawDib& operator=(const CRecordingDrawDib&) = delete;

    bool Open() override;
    void Close() override;
    // False, and a fault, for a source without header or pixels.
    bool DrawPart(HDC hdc, int x, int y, const StretchPart& part,
                  const DrawDibSource& src) override;

private:
    std::vector<BYTE> m_scratch;

    void Fault(const char* pszWhat);
};
