// SPDX-License-Identifier: MIT
// The four measuring commands run through vorn-cli's command line, on the
// demo's own images.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "cipher/OwningChaosStream.h"
#include "core/cli/CliResult.h"
#include "core/support/TempDir.h"
#include "core/workbench/WorkbenchTestSupport.h"
#include "figure/MetricsPlot.h"
#include "measure/MaskReport.h"

namespace
{
const std::string kShapes = HELT_SOURCE_DIR "/samples/shapes.bmp";
const std::string kWaves = HELT_SOURCE_DIR "/samples/waves.bmp";

// The CSV file as rows of fields (the figures have no quoted fields).
std::vector<std::vector<std::string>> ReadCsv(const std::string& strPath)
{
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(strPath);
    for (std::string strLine; std::getline(in, strLine);)
    {
        if (!strLine.empty() && strLine.back() == '\r')
            strLine.pop_back();
        std::vector<std::string> fields;
        std::istringstream line(strLine);
        for (std::string strField; std::getline(line, strField, ',');)
            fields.push_back(strField);
        if (!strLine.empty() && strLine.back() == ',')
            fields.emplace_back();
        rows.push_back(fields);
    }
    return rows;
}

// The value of the row whose first field is strName (report's CSV).
std::string Value(const std::vector<std::vector<std::string>>& rows, const std::string& strName,
                  std::size_t nColumn = 1)
{
    for (const auto& row : rows)
        if (!row.empty() && row[0] == strName && row.size() > nColumn)
            return row[nColumn];
    return "(missing)";
}

std::vector<BYTE> SamplePixels(const std::string& strPath)
{
    const std::vector<unsigned char> file = ReadFileBytes(strPath);
    return {file.begin() + 1078, file.end()}; // 256 x 256, grey palette
}

std::vector<BYTE> KeyBits(BYTE x0, ChaosArithmetic nArithmetic, LONG nPixels)
{
    const OwningChaosStream stream(x0, nArithmetic, nPixels);
    return {stream.KeyBits().begin(), stream.KeyBits().end()};
}
} // namespace

// The road of the attack with a key whose sum is 8, so that the key rotates
// some bytes by 0: every count of the report, worked out here from the
// sample bytes and the key bits alone.
TEST(ReportCommand, CountsOfTheRoadOfTheAttack)
{
    CTempDir dir;
    const std::string strCsv = dir.File("report.csv");
    const CliResult result =
        RunVornCli({"key", "3", "5", "151", "open", kShapes, "encrypt", "analyse", "open", kWaves,
                    "encrypt", "break", "report", "--reference", kWaves, "--csv", strCsv});
    ASSERT_EQ(result.nStatus, 0) << result.strErr;

    const std::vector<BYTE> shapes = SamplePixels(kShapes), waves = SamplePixels(kWaves);
    const std::vector<BYTE> bits = KeyBits(151, Ieee, 65536);
    std::uint64_t nByFits[9] = {}, nRotatedByZero = 0, nDetermined = 0;
    for (std::size_t i = 0; i < shapes.size(); ++i)
    {
        const int nFits = AmountsThatFit(shapes[i]);
        // Amount (Alpha + Beta) mod 8 = 0 wherever the next key bit is 1.
        if (bits[i + 1] == 1 && nFits == 1)
            ++nRotatedByZero;
        else
            ++nByFits[nFits];
        nDetermined += bits[i + 1] == 0 && nFits == 1 ? 1 : 0;
    }
    const auto rows = ReadCsv(strCsv);
    EXPECT_EQ(Value(rows, "pixel_count"), "65536");
    EXPECT_EQ(Value(rows, "determined"), std::to_string(nDetermined));
    EXPECT_EQ(Value(rows, "ambiguous_2"), std::to_string(nByFits[2]));
    EXPECT_EQ(Value(rows, "ambiguous_4"), std::to_string(nByFits[4]));
    EXPECT_EQ(Value(rows, "ambiguous_8"), std::to_string(nByFits[8]));
    EXPECT_EQ(Value(rows, "rotated_by_0"), std::to_string(nRotatedByZero));
    EXPECT_EQ(Value(rows, "not_a_rotation"), "0");
    EXPECT_EQ(Value(rows, "with_entry"), std::to_string(65536 - nRotatedByZero));
    EXPECT_GT(nRotatedByZero, 0u);
    EXPECT_GT(nByFits[2] + nByFits[4], 0u);

    // Where the rotation was determined, the break restores the second image.
    EXPECT_EQ(Value(rows, "equal_determined_pixels"), std::to_string(nDetermined));
    EXPECT_EQ(Value(rows, "equal_determined_pixels", 2), "1");
    const std::uint64_t nEqual = std::stoull(Value(rows, "equal_pixels"));
    EXPECT_GE(nEqual, nDetermined);
    EXPECT_LT(nEqual, 65536u);

    EXPECT_NE(result.strOut.find("no entry: the byte came out unchanged"), std::string::npos);
    EXPECT_NE(result.strOut.find("Alpha=3 Beta=5 x0=151, IEEE double arithmetic"),
              std::string::npos);
}

// A cipher image equal to its plain image was never encrypted; the key
// (Alpha + Beta = 8 or not) has nothing to do with it.
TEST(ReportCommand, APairNeverEncryptedIsCalledSo)
{
    const CliResult same = RunVornCli({"key", "2", "7", "9", "open", kShapes, "analyse", "report"});
    ASSERT_EQ(same.nStatus, 0) << same.strErr;
    EXPECT_NE(same.strOut.find("nothing was encrypted"), std::string::npos) << same.strOut;
    EXPECT_EQ(same.strOut.find("Alpha + Beta = 8"), std::string::npos) << same.strOut;

    const CliResult encrypted =
        RunVornCli({"key", "3", "5", "9", "open", kShapes, "encrypt", "analyse", "report"});
    ASSERT_EQ(encrypted.nStatus, 0) << encrypted.strErr;
    EXPECT_EQ(encrypted.strOut.find("nothing was encrypted"), std::string::npos);
    EXPECT_NE(encrypted.strOut.find("Alpha + Beta = 8"), std::string::npos);

    // Another picture as the cipher image: no pair, and its chance matches are
    // not the key's rotations.
    const CliResult other = RunVornCli(
        {"key", "3", "5", "9", "open", kShapes, "open-cipher", kWaves, "analyse", "report"});
    ASSERT_EQ(other.nStatus, 0) << other.strErr;
    EXPECT_NE(other.strOut.find("most of them are not a rotation: the two images are not an "
                                "encrypted pair\n"),
              std::string::npos)
        << other.strOut;
    EXPECT_EQ(other.strOut.find("the key's own rotation"), std::string::npos) << other.strOut;
    EXPECT_EQ(other.strOut.find("Alpha + Beta = 8"), std::string::npos) << other.strOut;
    EXPECT_EQ(other.strOut.rfind("key held (not the pair's): Alpha=3 Beta=5 x0=9", 0), 0u);
}

TEST(ReportCommand, AfterTheDemoAndWithoutAnyAnalysis)
{
    CTempDir dir;
    const CliResult demo = RunVornCli({"demo", dir.File("demo"), "report"});
    ASSERT_EQ(demo.nStatus, 0) << demo.strErr;
    EXPECT_NE(demo.strOut.find("the last analysis compared 65536 positions"), std::string::npos);

    const CliResult fresh = RunVornCli({"report"});
    ASSERT_EQ(fresh.nStatus, 0) << fresh.strErr;
    EXPECT_NE(fresh.strOut.find("no analysis in this run"), std::string::npos);
    EXPECT_NE(fresh.strOut.find("positions with an entry                       0"),
              std::string::npos)
        << fresh.strOut;
}

TEST(ReportCommand, RefusesAReferenceItCannotCompare)
{
    CTempDir dir;
    WriteFileBytes(dir.File("small.bmp"), MakeBmp(16, 16, 8, NoiseBytes(3)));
    const CliResult smaller =
        RunVornCli({"open", kShapes, "report", "--reference", dir.File("small.bmp"), "info"});
    EXPECT_EQ(smaller.nStatus, 1);
    EXPECT_NE(smaller.strErr.find("vorn-cli: " + dir.File("small.bmp") + ": cannot be compared"),
              std::string::npos)
        << smaller.strErr;
    const CliResult missing =
        RunVornCli({"open", kShapes, "report", "--reference", dir.File("no.bmp")});
    EXPECT_EQ(missing.nStatus, 1);
    EXPECT_EQ(missing.strErr, "vorn-cli: " + dir.File("no.bmp") + ": No such file or directory\n");
}

namespace
{
// The demo's shapes encrypted with Alpha=3 Beta=6 x0=151, saved into dir as strName.
std::string SaveShapesCipher(const CTempDir& dir, const std::string& strName)
{
    const std::string strCipher = dir.File(strName);
    EXPECT_EQ(RunVornCli({"key", "3", "6", "151", "open", kShapes, "encrypt", "show", "cipher",
                          "save", strCipher})
                  .nStatus,
              0);
    return strCipher;
}
} // namespace

TEST(MetricsCommand, FiguresOfTheDemoPairAndTheirFiles)
{
    CTempDir dir;
    const std::string strCipher = SaveShapesCipher(dir, "cipher.bmp");
    const std::string strCsv = dir.File("m.csv"), strPng = dir.File("m.png");
    const CliResult result = RunVornCli({"key", "3", "6", "151", "metrics", kShapes, strCipher,
                                         "--csv", strCsv, "--png", strPng, "--histogram"});
    ASSERT_EQ(result.nStatus, 0) << result.strErr;
    for (const char* pszLine :
         {"entropy (bits per pixel)", "local entropy", "chi-square", "correlation, horizontal",
          "correlation, vertical", "correlation, diagonal", "NPCR", "UACI", "critical 99.5693 %",
          "0.0015 % (1 of 65536 pixels)", "33.2824 .. 33.6447 %", "Alpha=3 Beta=6 x0=151",
          "histograms"})
        EXPECT_NE(result.strOut.find(pszLine), std::string::npos) << pszLine;

    const auto rows = ReadCsv(strCsv);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"measure", "image", "level", "value", "file", "key"}));
    EXPECT_EQ(Value(rows, "npcr", 4), kShapes);
    EXPECT_EQ(Value(rows, "npcr", 5), "3 6 151 ieee");
    // A rotation changes only the byte it rotates: the one changed pixel.
    EXPECT_EQ(Value(rows, "npcr", 3), "0.001526");
    EXPECT_EQ(Value(rows, "npcr_pass", 3), "0");
    EXPECT_EQ(Value(rows, "uaci_pass", 3), "0");
    std::uint64_t nPlain = 0, nCipher = 0;
    for (const auto& row : rows)
        if (row[0] == "histogram")
            (row[1] == "plain" ? nPlain : nCipher) += std::stoull(row[3]);
    EXPECT_EQ(nPlain, 65536u);
    EXPECT_EQ(nCipher, 65536u);

    // The plot reads back through libpng as an RGB picture.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, strPng.c_str()), 0) << image.message;
    EXPECT_GT(image.width, 1000u);
    EXPECT_GT(image.height, 600u);
    png_image_free(&image);
}

// The figure for slides and papers: SVG that an XML parser reads, with real
// text naming the files and the key, the histogram's ticks and the NPCR/UACI
// and local-entropy panels; PNG at two pixels a plot unit.
TEST(MetricsCommand, TheFigureAsSvgAndPngNamesTheFilesAndTheKey)
{
    CTempDir dir;
    const std::string strCipher = SaveShapesCipher(dir, "cipher & co.bmp");
    const std::string strSvg = dir.File("m.svg"), strPng = dir.File("m.png");
    const CliResult result = RunVornCli(
        {"key", "3", "6", "151", "metrics", kShapes, strCipher, "--svg", strSvg, "--png", strPng});
    ASSERT_EQ(result.nStatus, 0) << result.strErr;

#ifndef _WIN32 // (xmllint and a POSIX shell: not in the Windows build's tests)
    const std::string strCommand = "xmllint --noout '" + strSvg + "'";
    EXPECT_EQ(std::system(strCommand.c_str()), 0) << "the SVG is not well-formed XML";
#endif
    std::ifstream in(strSvg);
    const std::string strText((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    for (const std::string& strPart :
         {"plain image: " + kShapes, std::string("cipher &amp; co.bmp"),
          std::string("Alpha=3 Beta=6 x0=151, IEEE double arithmetic (given)"),
          std::string(">800</text>"), std::string(">NPCR</text>"), std::string(">UACI</text>"),
          std::string("local entropy"), std::string("random 7.9025")})
        EXPECT_NE(strText.find(strPart), std::string::npos) << strPart;

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, strPng.c_str()), 0) << image.message;
    EXPECT_EQ(image.width, 2u * static_cast<unsigned>(MetricsPlotWidth()));
    EXPECT_EQ(image.height, 2u * static_cast<unsigned>(MetricsPlotHeight()));
    png_image_free(&image);
}

// A figure of eleven digits and more still stands apart from its neighbour.
TEST(MetricsCommand, ColumnsAreAsWideAsTheirWidestFigure)
{
    CTempDir dir;
    // 640,000 black pixels: chi-square 255 x 640,000.
    WriteFileBytes(dir.File("black.bmp"),
                   MakeBmp(800, 800, 8, [](std::size_t) { return BYTE{0}; }));
    const CliResult result = RunVornCli(
        {"key", "3", "6", "151", "metrics", dir.File("black.bmp"), dir.File("black.bmp")});
    ASSERT_EQ(result.nStatus, 0) << result.strErr;
    EXPECT_NE(result.strOut.find("  163200000.0  163200000.0\n"), std::string::npos)
        << result.strOut;
}

// A photo on white paper: 63.8 % of its bytes 0xFF, which every rotation
// keeps. Both histograms' 255 bars are broken, and the run and the SVG say so.
TEST(MetricsCommand, AHistogramWithOneLevelOverHalfSaysItsBarIsBroken)
{
    CTempDir dir;
    const BmpByteAt noise = NoiseBytes(7);
    // 40 x 25: rows without fill bytes, 1000 pixels.
    WriteFileBytes(dir.File("paper.bmp"),
                   MakeBmp(40, 25, 8,
                           [&](std::size_t i)
                           { return i < 638 ? BYTE{0xFF} : static_cast<BYTE>(noise(i) % 200); }));
    const std::string strSvg = dir.File("m.svg");
    const CliResult result = RunVornCli(
        {"key", "3", "6", "151", "open", dir.File("paper.bmp"), "encrypt", "save",
         dir.File("c.bmp"), "metrics", dir.File("paper.bmp"), dir.File("c.bmp"), "--svg", strSvg});
    ASSERT_EQ(result.nStatus, 0) << result.strErr;
    for (const char* pszImage : {"plain", "cipher"})
        EXPECT_NE(result.strOut.find(std::string("figure: ") + pszImage +
                                     " histogram: level 255 holds 63.8 % of the pixels; its bar "
                                     "is broken"),
                  std::string::npos)
            << result.strOut;
    std::ifstream in(strSvg);
    const std::string strText((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    EXPECT_NE(strText.find(">63.8 %</text>"), std::string::npos);
    EXPECT_NE(strText.find("bar of 255 broken"), std::string::npos);
}

TEST(MetricsCommand, RefusesWhatItCannotMeasure)
{
    CTempDir dir;
    WriteFileBytes(dir.File("colour.bmp"), MakeBmp(8, 8, 24, NoiseBytes(1)));
    const CliResult colour = RunVornCli({"metrics", kShapes, dir.File("colour.bmp")});
    EXPECT_EQ(colour.nStatus, 1);
    EXPECT_NE(colour.strErr.find("has 24 bits per pixel, not 8"), std::string::npos)
        << colour.strErr;
    const CliResult missing = RunVornCli({"metrics", dir.File("none.bmp"), kShapes});
    EXPECT_EQ(missing.nStatus, 1);
    EXPECT_EQ(missing.strErr,
              "vorn-cli: " + dir.File("none.bmp") + ": No such file or directory\n");
    const CliResult noPng =
        RunVornCli({"metrics", kShapes, kShapes, "--png", dir.File("no/such/folder/m.png")});
    EXPECT_EQ(noPng.nStatus, 1);
    EXPECT_NE(noPng.strErr.find("vorn-cli: " + dir.File("no/such/folder/m.png") + ": "),
              std::string::npos)
        << noPng.strErr;
    EXPECT_EQ(RunVornCli({"metrics", kShapes}).nStatus, 2) << "needs two images";
}

TEST(LeakCommand, PlainAndCipherGiveTheSameFile)
{
    CTempDir dir;
    // Width 13: rows carry fill bytes, which the picture leaves out.
    WriteFileBytes(dir.File("plain.bmp"), MakeBmp(13, 9, 8, NoiseBytes(5)));
    const CliResult result =
        RunVornCli({"key", "2", "5", "77", "open", dir.File("plain.bmp"), "encrypt", "show",
                    "cipher", "save", dir.File("cipher.bmp"), "leak", dir.File("plain.bmp"),
                    dir.File("lp.bmp"), "leak", dir.File("cipher.bmp"), dir.File("lc.bmp")});
    ASSERT_EQ(result.nStatus, 0) << result.strErr;
    EXPECT_NE(ReadFileBytes(dir.File("plain.bmp")), ReadFileBytes(dir.File("cipher.bmp")));
    EXPECT_EQ(ReadFileBytes(dir.File("lp.bmp")), ReadFileBytes(dir.File("lc.bmp")));

    CDib plain, leak;
    ASSERT_TRUE(plain.Load(dir.File("plain.bmp")));
    ASSERT_TRUE(leak.Load(dir.File("lp.bmp")));
    ASSERT_EQ(leak.m_nBitCount, 8);
    ASSERT_EQ(leak.m_nWidth, 13);
    ASSERT_EQ(leak.m_nHeight, 9);
    for (LONG y = 0; y < 9; ++y)
        for (LONG x = 0; x < 13; ++x)
        {
            const int nOnes = std::popcount(plain.m_lpBits[y * plain.m_nRowBytes + x]);
            ASSERT_EQ(leak.m_lpBits[y * leak.m_nRowBytes + x], (nOnes * 255 + 4) / 8)
                << x << ' ' << y;
        }

    WriteFileBytes(dir.File("four.bmp"), MakeBmp(8, 8, 4, NoiseBytes(2)));
    const CliResult fourBits = RunVornCli({"leak", dir.File("four.bmp"), dir.File("out.bmp")});
    EXPECT_EQ(fourBits.nStatus, 1);
    EXPECT_NE(fourBits.strErr.find("has 4 bits per pixel"), std::string::npos);
}

TEST(PeriodCommand, ReportsCycleAndShare)
{
    const CliResult fixed = RunVornCli({"key", "3", "6", "151", "mode", "fixed8", "period"});
    ASSERT_EQ(fixed.nStatus, 0) << fixed.strErr;
    for (const char* pszLine :
         {"chaos bytes: from byte 4 on, every 4 bytes", "key bits: from bit 32 on, every 32 bits",
          "rotation mask: from pixel 32 on, every 32 pixels",
          "at 65504 of the 65536 positions (99.95 %)",
          "known plaintext of the first 64 pixels (0.10 % of the image)"})
        EXPECT_NE(fixed.strOut.find(pszLine), std::string::npos) << pszLine << '\n' << fixed.strOut;

    const CliResult zero = RunVornCli({"key", "3", "6", "0", "period"});
    EXPECT_NE(zero.strOut.find("from byte 0 on, every 1 byte\n"), std::string::npos) << zero.strOut;

    const CliResult ieee = RunVornCli({"key", "3", "6", "250", "period"});
    ASSERT_EQ(ieee.nStatus, 0) << ieee.strErr;
    EXPECT_NE(ieee.strOut.find("from byte 995260 on, every 580343 bytes"), std::string::npos);
    EXPECT_NE(ieee.strOut.find("the rotations do not repeat within the image"), std::string::npos);
    // Not on a terminal: no progress, which would only clutter a file or pipe.
    EXPECT_EQ(ieee.strErr, "");

    // On a terminal: a line that counts the steps, overwritten in place and
    // blanked at the end, and the same figures.
    std::ostringstream out, err;
    ASSERT_EQ(RunCli(std::vector<std::string>{"key", "3", "6", "250", "period"}, out, err, true),
              0);
    EXPECT_EQ(out.str(), ieee.strOut);
    const std::string strLine = "\rvorn-cli: period: 1 million steps of the map so far";
    EXPECT_TRUE(err.str().starts_with(strLine)) << err.str();
    std::string strBlank(strLine.size() + 1, ' ');
    strBlank.front() = strBlank.back() = '\r';
    EXPECT_TRUE(err.str().ends_with(strBlank));
}
