// SPDX-License-Identifier: MIT
// Headers that claim more than the file holds: sizes whose products overflow,
// a palette of 4 billion entries, pixels past the end, a 2 GB row in a file
// of 100 bytes. Each is refused with the loader's message before anything is
// allocated, and opening one changes nothing in the workbench.
#include "core/image/DibSnapshot.h"
#include "core/reliability/ReliabilitySupport.h"
#include "image/DibMessages.h"
#include "tests/support/BmpFile.h"

namespace
{
struct HostileCase
{
    const char* pszName;
    std::function<void(Bytes&)> change; // applied to a well-formed 5 x 3 8-bit file
    const char* pszMessage;
};

const HostileCase kCases[] = {
    {"width x height overflows 32 bits",
     [](Bytes& b)
     {
         Put32(b, bmp::biWidth, 0x10000);
         Put32(b, bmp::biHeight, 0x10000);
     },
     kDibInvalidBitmap},
    {"width x height overflows 64 bits at 24 bits",
     [](Bytes& b)
     {
         Put32(b, bmp::biWidth, 0x7FFFFFFF);
         Put32(b, bmp::biHeight, 0x7FFFFFFF);
         Put16(b, bmp::biBitCount, 24);
     },
     kDibInvalidBitmap},
    {"row bytes of 6 GiB",
     [](Bytes& b)
     {
         Put32(b, bmp::biWidth, 0x7FFFFFFF);
         Put16(b, bmp::biBitCount, 24);
     },
     kDibInvalidBitmap},
    {"a 2 GB row in a file of 100 bytes",
     [](Bytes& b)
     {
         b.resize(100);
         Put32(b, bmp::bfOffBits, 54);
         Put32(b, bmp::biClrUsed, 1);
         Put32(b, bmp::biWidth, 0x7FFFFFFF);
         Put32(b, bmp::biHeight, 1);
     },
     kDibInvalidBitmap},
    {"biClrUsed of 4 billion", [](Bytes& b) { Put32(b, bmp::biClrUsed, 4000000000u); },
     kDibInvalidBitmap},
    {"biClrUsed of 2^30, whose byte count wraps to 0 in 32 bits",
     [](Bytes& b) { Put32(b, bmp::biClrUsed, 0x40000000u); }, kDibInvalidBitmap},
    {"bfOffBits past the end", [](Bytes& b) { Put32(b, bmp::bfOffBits, 0xFFFFFFF0u); },
     kDibInvalidBitmap},
    {"bfOffBits one byte too far",
     [](Bytes& b) { Put32(b, bmp::bfOffBits, Get32(b, bmp::bfOffBits) + 1); }, kDibInvalidBitmap},
    {"bfOffBits inside the headers", [](Bytes& b) { Put32(b, bmp::bfOffBits, 20); },
     kDibInvalidBitmap},
    {"an information header of 4 GiB", [](Bytes& b) { Put32(b, bmp::biSize, 0xFFFFFFFFu); },
     kDibInvalidBitmap},
    {"width 0", [](Bytes& b) { Put32(b, bmp::biWidth, 0); }, kDibInvalidBitmap},
    {"negative width", [](Bytes& b) { Put32(b, bmp::biWidth, 0x80000000u); }, kDibInvalidBitmap},
    {"rows top row first, 2^31 of them", [](Bytes& b) { Put32(b, bmp::biHeight, 0x80000000u); },
     kDibInvalidBitmap},
    {"a bit count of 65535", [](Bytes& b) { Put16(b, bmp::biBitCount, 0xFFFF); }, kDibBadFormat},
    {"cut inside the headers", [](Bytes& b) { b.resize(30); }, kDibInvalidBitmap},
};

TEST_F(ReliabilityTest, HeadersThatClaimMoreThanTheFileAreRefusedBeforeAnyAllocation)
{
    for (const HostileCase& c : kCases)
    {
        SCOPED_TRACE(c.pszName);
        Bytes bytes = MakeBmp(BmpShape{});
        c.change(bytes);
        const std::string strPath = m_dir.File("hostile.bmp");
        WriteFileBytes(strPath, bytes);

        CRecordingMessageBox boxes;
        CDib dib;
        ASSERT_TRUE(dib.Create(4, 4, 8, nullptr, 77));
        const DibSnapshot before = Snapshot(dib);
        const long nAllocations = platform::AllocationCount();
        EXPECT_FALSE(dib.Load(strPath));
        EXPECT_EQ(platform::AllocationCount(), nAllocations);
        EXPECT_EQ(boxes.FirstLines(), std::vector<std::string>{c.pszMessage});
        EXPECT_EQ(dib.m_nLastError, DIB_ERR_FORMAT);
        EXPECT_TRUE(Snapshot(dib) == before);
    }
}

TEST_F(ReliabilityTest, OpeningAHostileFileChangesNothingInTheWorkbench)
{
    CBench b(m_dir);
    ASSERT_TRUE(b.m_wb.Initialize());
    b.m_wb.OpenImage(b.Image(40, 30));
    b.m_wb.EncryptImage();
    b.m_wb.AnalyseImages();
    const WorkbenchSnapshot before(b.m_wb);
    for (const HostileCase& c : kCases)
    {
        SCOPED_TRACE(c.pszName);
        Bytes bytes = MakeBmp(BmpShape{});
        c.change(bytes);
        const std::string strPath = m_dir.File("hostile.bmp");
        WriteFileBytes(strPath, bytes);
        b.m_boxes.Clear();
        b.m_wb.OpenImage(strPath);
        EXPECT_EQ(b.m_boxes.FirstLines(), std::vector<std::string>{c.pszMessage});
        EXPECT_TRUE(WorkbenchSnapshot(b.m_wb) == before);
    }
    b.m_boxes.Clear();
    b.ExpectCommandsWork();
}
} // namespace
