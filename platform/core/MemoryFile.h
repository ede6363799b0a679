// SPDX-License-Identifier: MIT
// A file held in memory: reads come from a byte run, writes go to a vector.
// The fuzz targets read their input through it, so that no execution touches
// the disk, and vorn-cli reads its built-in pictures.
#pragma once

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "platform/core/File.h"

class CMemoryFile : public CFile
{
public:
    explicit CMemoryFile(std::span<const BYTE> bytes = {}) : m_bytes(bytes) {}

    ULONGLONG GetLength() const override { return m_bytes.size(); }
    UINT Read(void* lpBuf, UINT nCount) override
    {
        const std::size_t nLeft = m_nPos < m_bytes.size() ? m_bytes.size() - m_nPos : 0;
        const std::size_t nCopy = std::min<std::size_t>(nCount, nLeft);
        if (nCopy != 0)
            std::memcpy(lpBuf, m_bytes.data() + m_nPos, nCopy);
        m_nPos += nCopy;
        return static_cast<UINT>(nCopy);
    }
    void Write(const void* lpBuf, UINT nCount) override
    {
        const auto* lpIn = static_cast<const BYTE*>(lpBuf);
        if (nCount != 0)
            m_written.insert(m_written.end(), lpIn, lpIn + nCount);
    }
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override
    {
        const LONGLONG nBase = nFrom == begin     ? 0
                               : nFrom == current ? static_cast<LONGLONG>(m_nPos)
                                                  : static_cast<LONGLONG>(m_bytes.size());
        if (lOff < -nBase)
            throw CFileException(CFileException::badSeek, 0, "");
        m_nPos = static_cast<std::size_t>(nBase + lOff);
        return m_nPos;
    }

    const std::vector<BYTE>& Written() const { return m_written; }

private:
    std::span<const BYTE> m_bytes;
    std::size_t m_nPos = 0;
    std::vector<BYTE> m_written;
};
