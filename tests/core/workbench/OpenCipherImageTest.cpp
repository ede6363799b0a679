// SPDX-License-Identifier: MIT
// A cipher image from a file beside the plain image held: taken whole when
// its shape is the plain image's, whatever its palette; refused otherwise
// with the workbench exactly as it was.
#include <functional>

#include "core/workbench/WorkbenchTestSupport.h"
#include "image/DibMessages.h"

TEST_F(WorkbenchTest, ACipherFileOfThePlainImagesShapeBecomesTheCipherImage)
{
    OpenNoise(30, 20, 8, 1);
    m_wb.SetKey(3, 6, 151);
    m_wb.AnalyseImages();
    const std::vector<BYTE> plain = BufferBytes(m_wb.m_dibPlain);
    const std::vector<BYTE> mask(m_wb.GetRotationMask().begin(), m_wb.GetRotationMask().end());
    m_host.m_calls.clear();
    // A palette other than the plain image's: the cipher turns pixel bytes only.
    const std::string strFile = m_dir.File("cipher.bmp");
    const Bytes file = MakeBmp({.nWidth = 30, .nHeight = 20}, BmpPalette::Marked,
                               [](std::size_t i) { return static_cast<BYTE>(i * 13 + 5); });
    WriteFileBytes(strFile, file);

    const CipherFileCheck check = m_wb.OpenCipherImage(strFile);
    EXPECT_EQ(check.nVerdict, CipherFileVerdict::Opened);
    EXPECT_EQ(BufferBytes(m_wb.m_dibCipher), file);
    EXPECT_EQ(BufferBytes(m_wb.m_dibPlain), plain);
    EXPECT_EQ(m_wb.GetShow(), ShowImage::Cipher);
    EXPECT_EQ(m_host.m_calls, (Calls{"refresh", "redraw"}));
    EXPECT_EQ(m_wb.m_nPixels, 600);
    ExpectStreamMatchesKey();
    EXPECT_EQ(std::vector<BYTE>(m_wb.GetRotationMask().begin(), m_wb.GetRotationMask().end()),
              mask);
    EXPECT_EQ(m_wb.CipherImageToLoad().m_lpBuf, nullptr) << "no second copy is kept";
    EXPECT_EQ(m_wb.GetImagePath(), m_dir.File("image1.bmp"));
    EXPECT_EQ(m_wb.GetCipherImagePath(), strFile);
    // A cipher image the workbench makes comes from no file.
    m_wb.EncryptImage();
    EXPECT_EQ(m_wb.GetCipherImagePath(), "");
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(WorkbenchTest, ARefusedCipherFileLeavesEverythingAsItWas)
{
    const std::string strOther = WriteBmp("other.bmp", 31, 20, 8, 2);
    const std::string strTaller = WriteBmp("taller.bmp", 30, 21, 8, 2);
    const std::string strColour = WriteBmp("colour.bmp", 30, 20, 24, 2);
    const std::string strText = m_dir.File("text.bmp");
    WriteFileBytes(strText, {'h', 'e', 'l', 'l', 'o'});
    struct Case
    {
        std::string strPath;
        CipherFileVerdict nVerdict;
        LONG nWidth, nHeight;
        WORD nBitCount;
        std::vector<std::string> boxes; // the loader's own
    };
    const Case cases[] = {
        {strOther, CipherFileVerdict::OtherSize, 31, 20, 8, {}},
        {strTaller, CipherFileVerdict::OtherSize, 30, 21, 8, {}},
        {strColour, CipherFileVerdict::OtherBitCount, 30, 20, 24, {}},
        {m_dir.File("missing.bmp"), CipherFileVerdict::NotLoaded, 0, 0, 0, {}},
        {strText, CipherFileVerdict::NotLoaded, 0, 0, 0, {kDibInvalidBitmap}},
    };
    OpenNoise(30, 20, 8, 1);
    m_wb.SetKey(3, 6, 151);
    m_wb.EncryptImage();
    m_wb.AnalyseImages();
    m_host.m_calls.clear();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.strPath);
        m_boxes.Clear();
        const WorkbenchSnapshot before(m_wb);
        const CipherFileCheck check = m_wb.OpenCipherImage(c.strPath);
        EXPECT_EQ(check.nVerdict, c.nVerdict);
        EXPECT_EQ(check.nWidth, c.nWidth);
        EXPECT_EQ(check.nHeight, c.nHeight);
        EXPECT_EQ(check.nBitCount, c.nBitCount);
        EXPECT_TRUE(WorkbenchSnapshot(m_wb) == before);
        EXPECT_TRUE(m_host.m_calls.empty());
        EXPECT_EQ(m_boxes.Texts(), c.boxes);
        EXPECT_EQ(m_wb.CipherImageToLoad().m_lpBuf, nullptr);
    }
}

TEST_F(WorkbenchTest, ACipherFileWithoutAPlainImageIsNotEvenRead)
{
    const WorkbenchSnapshot before(m_wb);
    const CipherFileCheck check = m_wb.OpenCipherImage(WriteBmp("cipher.bmp", 30, 20, 8, 1));
    EXPECT_EQ(check.nVerdict, CipherFileVerdict::NoPlainImage);
    EXPECT_TRUE(WorkbenchSnapshot(m_wb) == before);
    EXPECT_EQ(m_wb.m_dibCipher.m_lpBuf, nullptr);
    EXPECT_TRUE(m_host.m_calls.empty());
}

// The key held is the pair's only while the cipher image held is the
// workbench's encryption with it: not for a file's cipher image or the copy
// of a new plain image, nor once another key decrypted it; the break keeps it.
TEST_F(WorkbenchTest, TheCipherImageIsMadeWithTheKeyHeldOnlyWhileTheWorkbenchMadeItWithIt)
{
    const std::string strFile = WriteBmp("cipher.bmp", 30, 20, 8, 7);
    struct Step
    {
        const char* lpszWhat;
        std::function<void()> step;
        bool bMade;
    };
    const Step steps[] = {
        {"no image", [] {}, false},
        {"a plain image opened", [&] { OpenNoise(30, 20, 8, 1); }, false},
        {"encrypted", [&] { m_wb.EncryptImage(); }, true},
        {"another key", [&] { m_wb.SetKey(2, 5, 9); }, false},
        {"the key back", [&] { m_wb.SetKey(3, 6, 151); }, true},
        {"another arithmetic", [&] { m_wb.SetArithmetic(Fixed8); }, false},
        {"the arithmetic back", [&] { m_wb.SetArithmetic(Ieee); }, true},
        {"analysed and broken", [&] { m_wb.AnalyseImages(), m_wb.BreakImage(); }, true},
        {"decrypted with the key", [&] { m_wb.DecryptImage(); }, true},
        {"decrypted with another key, the key back",
         [&] { m_wb.SetKey(2, 5, 9), m_wb.DecryptImage(), m_wb.SetKey(3, 6, 151); }, false},
        {"encrypted again", [&] { m_wb.EncryptImage(); }, true},
        {"a cipher file opened", [&] { m_wb.OpenCipherImage(strFile); }, false},
        {"encrypted, then a plain image opened",
         [&] { m_wb.EncryptImage(), OpenNoise(30, 20, 8, 2); }, false},
    };
    m_wb.SetKey(3, 6, 151);
    for (const Step& s : steps)
    {
        s.step();
        EXPECT_EQ(m_wb.CipherMadeWithKeyHeld(), s.bMade) << s.lpszWhat;
    }
}
