// SPDX-License-Identifier: MIT
// What the workbench tests share: a host that records the calls, BMP files
// of any geometry (the shared builder), a reference key stream and a
// snapshot of the whole state.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cipher/CipherWorkbench.h"
#include "cipher/OwningChaosStream.h"
#include "cipher/RotationCipher.h"
#include "core/support/TempDir.h"
#include "platform/core/Heap.h"
#include "tests/support/BmpFile.h"
#include "tests/support/RecordingMessageBox.h"

class CRecordingHost : public CWorkbenchHost
{
public:
    std::vector<std::string> m_calls; // "refresh", "redraw", "oom", in order

    void RefreshControls() override { m_calls.push_back("refresh"); }
    void RedrawImage() override { m_calls.push_back("redraw"); }
    void ReportOutOfMemory() override { m_calls.push_back("oom"); }
};

using Calls = std::vector<std::string>;

inline std::vector<BYTE> PixelBytes(const CDib& dib)
{
    if (dib.m_lpBits == nullptr)
        return {};
    return {dib.m_lpBits, dib.m_lpBits + dib.m_nImageBytes};
}

// The key stream that the key and arithmetic give for nPixels pixels.
struct ReferenceStream
{
    std::vector<BYTE> chaos, keyBits;

    ReferenceStream(BYTE x0, ChaosArithmetic nArithmetic, LONG nPixels)
    {
        const OwningChaosStream stream(x0, nArithmetic, nPixels);
        chaos.assign(stream.Chaos().begin(), stream.Chaos().end());
        keyBits.assign(stream.KeyBits().begin(), stream.KeyBits().end());
    }
};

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
