// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "core/cli/CliResult.h"
#include "core/measure/KeySearchImages.h"
#include "core/support/TempDir.h"

namespace
{
bool Contains(const std::string& strText, const std::string& strPart)
{
    return strText.find(strPart) != std::string::npos;
}

// A natural picture and its encryption under Alpha=3 Beta=6 x0=151 in
// 8-bit fixed point, saved by vorn-cli itself.
class KeySearchCli : public testing::Test
{
protected:
    void SetUp() override
    {
        CDib plain;
        MakeNaturalDib(plain, 120, 90);
        ASSERT_TRUE(plain.Save(m_strPlain));
        const CliResult made = RunVornCli({"key", "3", "6", "151", "mode", "fixed8", "open",
                                           m_strPlain, "encrypt", "save", m_strCipher});
        ASSERT_EQ(made.nStatus, 0) << made.strErr;
    }

    CTempDir m_dir;
    std::string m_strPlain = m_dir.File("plain.bmp");
    std::string m_strCipher = m_dir.File("cipher.bmp");
};

TEST_F(KeySearchCli, KnownPlainPrintsTheKeyAndTheWorkbenchTakesIt)
{
    const CliResult r = RunVornCli({"keysearch", m_strPlain, m_strCipher, "info"});
    ASSERT_EQ(r.nStatus, 0) << r.strErr;
    EXPECT_TRUE(
        Contains(r.strOut, "1 key turns the plain image into the cipher image byte for byte"))
        << r.strOut;
    EXPECT_TRUE(Contains(r.strOut, "Decided"));
    EXPECT_TRUE(
        Contains(r.strOut, "class 1 (1 key): Alpha=3 Beta=6 x0=151, 8-bit fixed point arithmetic"));
    EXPECT_TRUE(Contains(r.strOut, "VORN密钥信息：Alpha=3，Beta=6，x0=151，8-bit定点运算\n"));
}

TEST_F(KeySearchCli, CipherAloneDecryptsInOneCommandLine)
{
    const std::string strBack = m_dir.File("back.bmp");
    const CliResult r =
        RunVornCli({"keysearch", m_strCipher, "open", m_strCipher, "decrypt", "save", strBack});
    ASSERT_EQ(r.nStatus, 0) << r.strErr << r.strOut;
    EXPECT_TRUE(Contains(r.strOut,
                         "Verdict: Alpha=3 Beta=6 x0=151, 8-bit fixed point arithmetic stands out"))
        << r.strOut;
    EXPECT_EQ(ReadFileBytes(strBack), ReadFileBytes(m_strPlain));
}

TEST_F(KeySearchCli, RefusalsStopTheRun)
{
    // Noise: no key is claimed, the workbench keeps its key, the run stops.
    std::mt19937 random(7);
    CDib noise;
    MakeGreyDib(noise, 100, 100, [&](int, int) { return static_cast<int>(random() >> 24); });
    const std::string strNoise = m_dir.File("noise.bmp");
    ASSERT_TRUE(noise.Save(strNoise));
    CliResult r = RunVornCli({"keysearch", strNoise, "info"});
    EXPECT_EQ(r.nStatus, 1);
    EXPECT_TRUE(Contains(r.strOut, "Verdict: no key stands out: the best score is")) << r.strOut;
    EXPECT_FALSE(Contains(r.strOut, "VORN密钥信息"));

    // Images that are no pair, and a pair that no key explains.
    r = RunVornCli({"keysearch", m_strPlain, strNoise});
    EXPECT_EQ(r.nStatus, 1);
    EXPECT_TRUE(Contains(r.strErr, "vorn-cli: " + strNoise + ": not an encryption of")) << r.strErr;
    CDib wrong;
    ASSERT_TRUE(wrong.Load(m_strCipher));
    wrong.m_lpBits[500] ^= 1;
    ASSERT_TRUE(wrong.Save(strNoise));
    r = RunVornCli({"keysearch", m_strPlain, strNoise});
    EXPECT_EQ(r.nStatus, 1);
    EXPECT_TRUE(Contains(r.strOut, "No key turns the plain image into the cipher image"))
        << r.strOut;

    r = RunVornCli({"keysearch", m_dir.File("missing.bmp")});
    EXPECT_EQ(r.nStatus, 1);
    EXPECT_EQ(r.strErr, "vorn-cli: " + m_dir.File("missing.bmp") + ": No such file or directory\n");
}

TEST(KeySearchDemo, TheKeyRestoresTheWholeSecondImage)
{
    CTempDir dir;
    const std::string strDemo = (dir.Path() / "out").string();
    const CliResult r = RunVornCli({"demo", strDemo});
    ASSERT_EQ(r.nStatus, 0) << r.strErr;
    EXPECT_TRUE(Contains(r.strOut, "Tried all 25088 keys on the first pair: 1 key fits, Alpha=3 "
                                   "Beta=6 x0=151, IEEE double arithmetic"))
        << r.strOut;
    EXPECT_TRUE(Contains(r.strOut,
                         "100.0% of its pixels are restored (65536 of 65536), against 96.9% "
                         "with the mask"))
        << r.strOut;
    EXPECT_EQ(ReadFileBytes(strDemo + "/second-decrypted.bmp"),
              ReadFileBytes(strDemo + "/second-plain.bmp"));
}
} // namespace
