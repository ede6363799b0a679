// SPDX-License-Identifier: MIT
// A PNG's cost follows its pixels, not its metadata: a tiny picture behind
// hundreds of text chunks, each inflating to megabytes, opens with the
// pixels of the same picture without them and without the memory they
// would take when inflated.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "core/image/PngBytes.h"
#include "core/support/TempDir.h"
#include "core/workbench/WorkbenchTestSupport.h"
#include "image/Dib.h"
#include "tests/support/PngTextChunks.h"
#include "tests/support/RecordingMessageBox.h"

namespace
{
// A field of /proc/self/status in kilobytes ("VmRSS", "VmHWM"), or -1 where
// there is no such file.
long StatusKilobytes(const std::string& strField)
{
    std::ifstream status("/proc/self/status");
    std::string strLine;
    while (std::getline(status, strLine))
        if (strLine.rfind(strField + ":", 0) == 0)
            return std::stol(strLine.substr(strField.size() + 1));
    return -1;
}

// Starts a new peak of the resident set at the present size; false where the
// system cannot (Linux before 4.0, other systems).
bool ResetPeakMemory()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return clear.good() && StatusKilobytes("VmHWM") >= 0;
}

TEST(PngMetadataCostTest, TextChunksCostNeitherMemoryNorPixels)
{
    const struct
    {
        PngTextKind kind;
        std::size_t nChunks, nInflatedBytes;
    } cases[] = {
        {PngTextKind::Compressed, 200, 4u << 20},
        {PngTextKind::International, 2000, 1u << 20},
    };
    CTempDir dir;
    CRecordingMessageBox box;
    PngShape shape;
    shape.nWidth = 16;
    shape.nHeight = 16;
    const PngBytes plain = MakePng(shape);
    const std::string strPlain = dir.File("plain.png");
    WriteFileBytes(strPlain, plain);
    CDib expected;
    ASSERT_TRUE(expected.Load(strPlain));

    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message()
                     << c.nChunks << " chunks of " << c.nInflatedBytes << " bytes inflated");
        const std::string strHeavy = dir.File("heavy.png");
        WriteFileBytes(strHeavy, WithTextChunks(plain, c.kind, c.nChunks, c.nInflatedBytes));

        const bool bMeasured = ResetPeakMemory();
        const long nBefore = StatusKilobytes("VmRSS");
        CDib dib;
        ASSERT_TRUE(dib.Load(strHeavy));
        if (bMeasured)
        {
            EXPECT_LT(StatusKilobytes("VmHWM") - nBefore, 16 * 1024)
                << "kilobytes more at the peak of the open";
        }

        ASSERT_EQ(dib.m_nHeight, expected.m_nHeight);
        ASSERT_EQ(dib.m_nRowBytes, expected.m_nRowBytes);
        EXPECT_EQ(0, std::memcmp(dib.m_lpBits, expected.m_lpBits,
                                 static_cast<std::size_t>(dib.m_nRowBytes) *
                                     static_cast<std::size_t>(dib.m_nHeight)));
    }
}
} // namespace
