// SPDX-License-Identifier: MIT
// The platform services the fuzz drivers install: message boxes that are
// counted instead of shown, and a drawing back end that reads every byte it
// is told it may read and checks that this covers what the header describes.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "image/DibGeometry.h"
#include "platform/core/DrawDib.h"
#include "platform/core/MessageBox.h"

class CCountingMessageBox : public CMessageBoxService
{
public:
    std::vector<std::string> m_texts;

    CCountingMessageBox() : m_pPrevious(GetMessageBoxService()) { SetMessageBoxService(this); }
    ~CCountingMessageBox() override { SetMessageBoxService(m_pPrevious); }
    CCountingMessageBox(const CCountingMessageBox&) = delete;
    CCountingMessageBox& operator=(const CCountingMessageBox&) = delete;

    int Show(const std::string& strText, const std::string&, UINT, void*) override
    {
        m_texts.push_back(strText);
        return IDOK;
    }
    std::size_t Count() const { return m_texts.size(); }

private:
    CMessageBoxService* m_pPrevious;
};

class CReadingDrawDib : public CDrawDibService
{
public:
    // The first broken promise of a source, empty while there is none.
    std::string m_strFault;
    int m_nDraws = 0;

    CReadingDrawDib() { SetDrawDibService(this); }
    ~CReadingDrawDib() override { SetDrawDibService(nullptr); }
    CReadingDrawDib(const CReadingDrawDib&) = delete;
    CReadingDrawDib& operator=(const CReadingDrawDib&) = delete;

    bool Draw(HDC, int, int, int, int, const DrawDibSource& src) override
    {
        ++m_nDraws;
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

        // Copies are checked whole by AddressSanitizer, and far faster than
        // a loop over the bytes.
        const std::size_t nPaletteBytes =
            src.lpPalette != nullptr ? std::size_t{4} * src.nColors : 0;
        m_scratch.resize(std::max(nPaletteBytes, src.nBitsBytes));
        if (nPaletteBytes != 0)
            std::memcpy(m_scratch.data(), src.lpPalette, nPaletteBytes);
        if (src.nBitsBytes != 0)
            std::memcpy(m_scratch.data(), src.lpBits, src.nBitsBytes);
        return true;
    }

private:
    std::vector<BYTE> m_scratch;

    void Fault(const char* pszWhat)
    {
        if (m_strFault.empty())
            m_strFault = pszWhat;
    }
};
