// SPDX-License-Identifier: MIT
// A colour photo turned grey is an opened image of its own: 8 bits of luma
// with the grey palette, the cipher image its copy, the key stream as long as
// its pixels, and encryption reaches every pixel.
#include "core/image/DibSnapshot.h"
#include "core/workbench/WorkbenchTestSupport.h"
#include "image/DibPixels.h"
#include "tests/support/JpegFile.h"
#include "tests/support/NaturalPicture.h"

TEST_F(WorkbenchTest, AColourPhotoTurnsGreyAndEncryptsWhole)
{
    // A width that is a multiple of 4: its rows have no fill bytes, so that
    // width x height bytes are every pixel.
    const JpegShape shape{.nWidth = 60, .nHeight = 40, .nQuality = 90};
    const std::string strPhoto = m_dir.File("photo.jpg");
    WriteFileBytes(strPhoto, MakeJpeg(shape, [](int x, int y, int c)
                                      { return NaturalLevel(x, y, 60, 40, c); }));
    m_wb.OpenImage(strPhoto);
    ASSERT_EQ(m_wb.m_dibPlain.m_nBitCount, 24);
    EXPECT_EQ(m_wb.m_nPixels, 2400); // a third of its pixel array
    CDib expected;
    ASSERT_TRUE(MakeGreyImage(m_wb.m_dibPlain, expected));
    m_wb.SetKey(5, 3, 99);
    m_host.m_calls.clear();

    ASSERT_TRUE(m_wb.ConvertToGrey());
    EXPECT_EQ(m_host.m_calls, (Calls{"refresh", "redraw"}));
    EXPECT_EQ(m_wb.GetShow(), ShowImage::Plain);
    const CDib& plain = m_wb.m_dibPlain;
    EXPECT_TRUE(IsConsistent(plain));
    EXPECT_EQ(plain.m_nBitCount, 8);
    EXPECT_EQ(BufferBytes(plain), BufferBytes(expected));
    EXPECT_EQ(BufferBytes(m_wb.m_dibCipher), BufferBytes(plain));
    EXPECT_EQ(m_wb.m_nPixels, 2400);
    ExpectStreamMatchesKey();

    m_wb.EncryptImage();
    const std::vector<BYTE> grey = PixelBytes(plain);
    const std::vector<BYTE> cipher = PixelBytes(m_wb.m_dibCipher);
    ASSERT_EQ(cipher.size(), 2400u);
    const BYTE* lpKeyBits = m_wb.m_stream.m_lpKeyBits;
    for (std::size_t i = 0; i < cipher.size(); ++i)
        ASSERT_EQ(cipher[i],
                  RotateByte(grey[i], lpKeyBits[i], RotationAmount(lpKeyBits[i + 1], m_wb.m_key)))
            << "byte " << i;
    m_wb.DecryptImage();
    EXPECT_EQ(PixelBytes(m_wb.m_dibPlain), grey);
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(WorkbenchTest, TurningGreyWithoutAPlainImageChangesNothing)
{
    const WorkbenchSnapshot before(m_wb);
    EXPECT_FALSE(m_wb.ConvertToGrey());
    EXPECT_TRUE(WorkbenchSnapshot(m_wb) == before);
    EXPECT_TRUE(m_host.m_calls.empty());
    EXPECT_TRUE(m_boxes.Boxes().empty());
}
