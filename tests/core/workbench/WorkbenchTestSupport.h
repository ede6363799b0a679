// SPDX-License-Identifier: MIT
// What the workbench tests share: a host that records the calls, BMP files
// of any geometry, a reference key stream and a snapshot of the whole state.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cipher/CipherWorkbench.h"
#include "cipher/KeyStream.h"
#include "cipher/RotationCipher.h"
#include "core/support/RecordingMessageBox.h"
#include "core/support/TempDir.h"
#include "platform/core/Heap.h"

class CRecordingHost : public CWorkbenchHost
{
public:
    std::vector<std::string> m_calls; // "refresh", "redraw", "oom", in order

    void RefreshControls() override { m_calls.push_back("refresh"); }
    void RedrawImage() override { m_calls.push_back("redraw"); }
    void ReportOutOfMemory() override { m_calls.push_back("oom"); }
};

using Calls = std::vector<std::string>;

// A BMP file with a grey palette (none at 24 bits) whose pixel array holds
// byteAt(0), byteAt(1), ... in storage order.
inline std::vector<unsigned char> MakeBmp(LONG nWidth, LONG nHeight, WORD nBitCount,
                                          const std::function<BYTE(std::size_t)>& byteAt)
{
    const auto nRowBytes = static_cast<std::size_t>(DibRowBytes(nWidth, nBitCount));
    const std::size_t nImageBytes = nRowBytes * static_cast<std::size_t>(nHeight);
    const DWORD nColors = nBitCount <= 8 ? 1u << nBitCount : 0;
    const DWORD dwOffBits = 54 + 4 * nColors;

    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfSize = static_cast<DWORD>(dwOffBits + nImageBytes);
    file.bfOffBits = dwOffBits;
    BITMAPINFOHEADER info{};
    info.biSize = 40;
    info.biWidth = nWidth;
    info.biHeight = nHeight;
    info.biPlanes = 1;
    info.biBitCount = nBitCount;

    std::vector<unsigned char> bytes(dwOffBits + nImageBytes);
    std::memcpy(bytes.data(), &file, sizeof file);
    std::memcpy(bytes.data() + 14, &info, sizeof info);
    for (DWORD k = 0; k < nColors; ++k)
    {
        const auto nLevel = static_cast<BYTE>(k * 255 / (nColors - 1));
        const BYTE entry[4] = {nLevel, nLevel, nLevel, 0};
        std::memcpy(bytes.data() + 54 + 4 * k, entry, 4);
    }
    for (std::size_t i = 0; i < nImageBytes; ++i)
        bytes[dwOffBits + i] = byteAt(i);
    return bytes;
}

// Pixel bytes drawn from a fixed seed, so every run sees the same image.
inline std::function<BYTE(std::size_t)> NoiseBytes(unsigned nSeed)
{
    auto engine = std::make_shared<std::mt19937>(nSeed);
    return [engine](std::size_t) { return static_cast<BYTE>((*engine)() & 0xFF); };
}

inline std::vector<BYTE> PixelBytes(const CDib& dib)
{
    if (dib.m_lpBits == nullptr)
        return {};
    return {dib.m_lpBits, dib.m_lpBits + dib.m_nImageBytes};
}

// The key stream that the key and arithmetic give for nPixels pixels.
using ReferenceStream = KeyStream;

// The right rotation that the key applies at pixel i, as the analysis records it.
inline BYTE KeyRightRotation(const BYTE* lpKeyBits, std::size_t i, const CCipherKey& key)
{
    return RightRotationAt(lpKeyBits, i, key);
}

inline std::vector<BYTE> ArrayBytes(const BYTE* lpArray)
{
    if (lpArray == nullptr)
        return {};
    return {lpArray, lpArray + HeapSize(nullptr, 0, lpArray)};
}

inline std::vector<BYTE> BufferBytes(const CDib& dib)
{
    if (dib.m_lpBuf == nullptr)
        return {};
    return {dib.m_lpBuf, dib.m_lpBuf + dib.m_dwFileSize};
}

// Everything a command could change, to check that one changed nothing.
struct WorkbenchSnapshot
{
    LONG nPixels, nMaskLen, nChaosBytes;
    BYTE alpha, beta, x0;
    ChaosArithmetic nArithmetic;
    std::string strKeyInfo;
    ShowImage nShow;
    const BYTE *lpChaos, *lpKeyBits, *lpMask;
    std::vector<BYTE> chaos, keyBits, mask, plain, cipher, maskImage;

    explicit WorkbenchSnapshot(const CCipherWorkbench& wb)
        : nPixels(wb.m_nPixels), nMaskLen(wb.m_nMaskLen), nChaosBytes(wb.m_stream.m_nChaosBytes),
          alpha(wb.m_key.Alpha), beta(wb.m_key.Beta), x0(wb.m_key.x0),
          nArithmetic(wb.m_nArithmetic), strKeyInfo(wb.m_strKeyInfo), nShow(wb.m_nShow),
          lpChaos(wb.m_stream.m_lpChaos), lpKeyBits(wb.m_stream.m_lpKeyBits), lpMask(wb.m_lpMask),
          chaos(ArrayBytes(wb.m_stream.m_lpChaos)), keyBits(ArrayBytes(wb.m_stream.m_lpKeyBits)),
          mask(ArrayBytes(wb.m_lpMask)), plain(BufferBytes(wb.m_dibPlain)),
          cipher(BufferBytes(wb.m_dibCipher)), maskImage(BufferBytes(wb.m_dibMask))
    {
    }
    bool operator==(const WorkbenchSnapshot&) const = default;
};

// An initialised workbench with a folder for its files.
class WorkbenchTest : public ::testing::Test
{
protected:
    CTempDir m_dir;
    CRecordingMessageBox m_boxes;
    CRecordingHost m_host;
    CCipherWorkbench m_wb{m_host};

    void SetUp() override
    {
        ASSERT_TRUE(m_wb.Initialize());
        m_host.m_calls.clear();
    }

    // Writes a BMP file into the folder and returns its path.
    std::string WriteBmp(const std::string& strName, LONG nWidth, LONG nHeight, WORD nBitCount,
                         unsigned nSeed)
    {
        const std::string strPath = m_dir.File(strName);
        WriteFileBytes(strPath, MakeBmp(nWidth, nHeight, nBitCount, NoiseBytes(nSeed)));
        return strPath;
    }

    // Opens a fresh BMP file of the given geometry and forgets the host calls.
    void OpenNoise(LONG nWidth, LONG nHeight, WORD nBitCount, unsigned nSeed)
    {
        m_wb.OpenImage(
            WriteBmp("image" + std::to_string(nSeed) + ".bmp", nWidth, nHeight, nBitCount, nSeed));
        ASSERT_NE(m_wb.m_dibPlain.m_lpBuf, nullptr);
        m_host.m_calls.clear();
    }

    void ExpectStreamMatchesKey() const
    {
        const ReferenceStream reference(m_wb.m_key.x0, m_wb.m_nArithmetic, m_wb.m_nPixels);
        ASSERT_EQ(m_wb.m_stream.m_nChaosBytes, static_cast<LONG>(reference.chaos.size()));
        EXPECT_EQ(ArrayBytes(m_wb.m_stream.m_lpChaos), reference.chaos);
        EXPECT_EQ(ArrayBytes(m_wb.m_stream.m_lpKeyBits), reference.keyBits);
    }
};
