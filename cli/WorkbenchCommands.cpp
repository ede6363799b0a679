// SPDX-License-Identifier: MIT
// The commands that map one to one onto the workbench's operations, and the
// three that print its state.
#include <cstdint>
#include <cstdio>
#include <optional>

#include "cipher/CipherWorkbench.h"
#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "cli/FileStatus.h"
#include "cli/MeasureCommands.h"
#include "image/ImageFileNames.h"
#include "platform/core/NumberText.h"

namespace
{
bool Open(CCliRun& run, std::span<const std::string> args)
{
    CCipherWorkbench& wb = run.workbench;
    switch (LoadForCli(run, wb.ImageToLoad(), args[0], [&] { return wb.OpenImage(args[0]); }))
    {
    case CliLoad::NotOpened:
    case CliLoad::Refused:
        return false;
    default:
        return true;
    }
}

// Why the workbench kept its cipher image rather than the file's.
std::string CipherRefusalText(const CipherFileCheck& check, const CDib& plain)
{
    switch (check.nVerdict)
    {
    case CipherFileVerdict::NoPlainImage:
        return "there is no plain image to pair it with; open one first";
    case CipherFileVerdict::OtherSize:
        return "it is " + std::to_string(check.nWidth) + " x " + std::to_string(check.nHeight) +
               " pixels, the plain image " + std::to_string(plain.m_nWidth) + " x " +
               std::to_string(plain.m_nHeight) + "; a cipher image has its plain image's size";
    case CipherFileVerdict::OtherBitCount:
        return "it has " + std::to_string(check.nBitCount) + " bits a pixel, the plain image " +
               std::to_string(plain.m_nBitCount) +
               "; a cipher image has its plain image's bit count";
    default:
        return "cannot be loaded";
    }
}

bool OpenCipher(CCliRun& run, std::span<const std::string> args)
{
    CCipherWorkbench& wb = run.workbench;
    CipherFileCheck check;
    switch (LoadForCli(run, wb.CipherImageToLoad(), args[0],
                       [&]
                       {
                           check = wb.OpenCipherImage(args[0]);
                           return check.load;
                       }))
    {
    case CliLoad::NotOpened:
    case CliLoad::Refused:
        return false;
    default:
        break;
    }
    if (check.nVerdict != CipherFileVerdict::Opened)
        return run.Refuse(args[0], CipherRefusalText(check, wb.GetPlainImage()));
    NoteLoadedImage(run, wb.GetCipherImage(), args[0]);
    return true;
}

bool Save(CCliRun& run, std::span<const std::string> args)
{
    CCipherWorkbench& wb = run.workbench;
    if (IsJpegFileName(args[0]))
        return run.Refuse(args[0], "not saved as JPEG: its lossy compression changes the pixel "
                                   "bytes, and a cipher image would no longer decrypt; save as "
                                   ".bmp or .png");
    return SaveForCli(run, args[0], [&] { return wb.SaveImage(args[0]); });
}

bool Grey(CCliRun& run, std::span<const std::string>)
{
    if (!HoldsImage(run.workbench.GetPlainImage()))
        return run.Refuse("grey", "there is no plain image; open one first");
    if (!run.workbench.ConvertToGrey() && !run.host.Failed())
        return run.Refuse("grey", "the image is too large at 8 bits a pixel");
    return true;
}

bool Random(CCliRun& run, std::span<const std::string>)
{
    run.workbench.RandomKey();
    return true;
}

// A key amount as typed; 0, which no valid key has, when it is unreadable or
// does not fit a byte.
BYTE AmountOf(const std::string& strText)
{
    const std::optional<std::uint32_t> nValue = ReadUnsignedText(strText);
    return nValue && *nValue <= 0xFF ? static_cast<BYTE>(*nValue) : 0;
}

bool Key(CCliRun& run, std::span<const std::string> args)
{
    const CCipherKey key{AmountOf(args[0]), AmountOf(args[1]), 0};
    const std::optional<std::uint32_t> nX0 = ReadUnsignedText(args[2]);
    if (!key.IsValid())
    {
        const bool bAlpha = !CCipherKey{key.Alpha, 1, 0}.IsValid();
        return run.Refuse("key", std::string(bAlpha ? "ALPHA" : "BETA") +
                                     " must be a whole number from 1 to 7, not '" +
                                     args[bAlpha ? 0 : 1] + "'");
    }
    if (!nX0 || *nX0 > kMaxX0Number)
        return run.Refuse("key", "X0 must be a whole number from 0 to " +
                                     std::to_string(kMaxX0Number) + ", not '" + args[2] + "'");
    run.workbench.SetKey(key.Alpha, key.Beta, *nX0);
    return true;
}

bool Mode(CCliRun& run, std::span<const std::string> args)
{
    if (args[0] == "fixed8")
        run.workbench.SetArithmetic(Fixed8);
    else if (args[0] == "ieee")
        run.workbench.SetArithmetic(Ieee);
    else
        return run.Refuse("mode", "the arithmetic is fixed8 or ieee, not '" + args[0] + "'");
    return true;
}

// The notes on a colour plain or cipher image that a command is about to
// process. A cipher image the workbench made is its plain image's file's.
void NotePartialPlain(CCliRun& run)
{
    NotePartialImage(run, run.workbench.GetPlainImage(), run.workbench.GetImagePath());
}

void NotePartialCipher(CCliRun& run)
{
    const CCipherWorkbench& wb = run.workbench;
    const std::string& strPath = wb.GetCipherImagePath();
    NotePartialImage(run, wb.GetCipherImage(), strPath.empty() ? wb.GetImagePath() : strPath);
}

bool Encrypt(CCliRun& run, std::span<const std::string>)
{
    if (!HoldsImage(run.workbench.GetPlainImage()))
        return run.Refuse("encrypt", "there is no plain image; open one first");
    NotePartialPlain(run);
    run.workbench.EncryptImage();
    return true;
}

bool Decrypt(CCliRun& run, std::span<const std::string>)
{
    if (!HoldsImage(run.workbench.GetCipherImage()))
        return run.Refuse("decrypt", "there is no cipher image; open one first");
    NotePartialCipher(run);
    run.workbench.DecryptImage();
    return true;
}

bool Analyse(CCliRun& run, std::span<const std::string>)
{
    if (!HoldsImage(run.workbench.GetPlainImage()) || !HoldsImage(run.workbench.GetCipherImage()))
        return run.Refuse("analyse", "there is no plain and cipher pair; open an image first");
    NotePartialPlain(run);
    NotePartialCipher(run);
    run.workbench.AnalyseImages();
    RecordAnalysisForReport(run);
    return true;
}

bool Break(CCliRun& run, std::span<const std::string>)
{
    if (!HoldsImage(run.workbench.GetCipherImage()))
        return run.Refuse("break", "there is no cipher image; open one first");
    CCipherWorkbench& wb = run.workbench;
    NotePartialCipher(run);
    wb.BreakImage();
    // A mask from a smaller image restores only the bytes it covers.
    const auto nMask = static_cast<LONG>(wb.GetRotationMask().size());
    const LONG nPixels = wb.GetPixelCount();
    if (nMask < nPixels)
        run.err << "vorn-cli: note: break: the mask covers the first " << nMask << " of the "
                << nPixels << " bytes; the other " << nPixels - nMask
                << " stay as the cipher image has them\n";
    return true;
}

bool Show(CCliRun& run, std::span<const std::string> args)
{
    static const std::pair<const char*, ShowImage> kChoices[] = {
        {"plain", ShowImage::Plain},
        {"cipher", ShowImage::Cipher},
        {"mask", ShowImage::Mask},
        {"none", ShowImage::None},
    };
    for (const auto& [pszName, nShow] : kChoices)
        if (args[0] == pszName)
        {
            run.workbench.SelectImage(nShow);
            return true;
        }
    return run.Refuse("show", "the image is plain, cipher, mask or none, not '" + args[0] + "'");
}

bool Info(CCliRun& run, std::span<const std::string>)
{
    run.out << run.workbench.GetKeyInfo() << '\n';
    return true;
}

// Prints the values in the given format, nPerLine a line.
void PrintLines(std::ostream& os, std::span<const BYTE> values, std::size_t nPerLine,
                const char* pszFormat)
{
    char szValue[4];
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        std::snprintf(szValue, sizeof szValue, pszFormat, unsigned(values[i]));
        os << szValue;
        if ((i + 1) % nPerLine == 0 || i + 1 == values.size())
            os << '\n';
    }
}

bool Keystream(CCliRun& run, std::span<const std::string>)
{
    const std::span<const BYTE> chaos = run.workbench.GetChaosBytes();
    if (chaos.empty())
        return run.Refuse("keystream", "there is no key stream");
    PrintLines(run.out, chaos, 32, "%02x");
    return true;
}

bool Keybits(CCliRun& run, std::span<const std::string>)
{
    const std::span<const BYTE> keyBits = run.workbench.GetKeyBits();
    if (keyBits.empty())
        return run.Refuse("keybits", "there are no key bits");
    PrintLines(run.out, keyBits, 64, "%u");
    return true;
}
} // namespace

void AddWorkbenchCommands(CCliCommandTable& table)
{
    table.Add({"open",
               "open PATH",
               "load an image as the plain image and its cipher copy",
               1,
               1,
               Open,
               {},
               "PATH is a BMP file (1, 2, 4, 8 or 24 bits a pixel; uncompressed, RLE8 or\n"
               "RLE4), a PNG file or a JPEG file: its first bytes tell which, not its name.\n"
               "Colour PNG and JPEG pictures open as 24 bits a pixel, grey JPEGs as 8. Of\n"
               "an image of more than 8 bits a pixel the commands process only the first\n"
               "width x height bytes (about a third of a 24-bit picture): see grey."});
    table.Add({"open-cipher",
               "open-cipher PATH",
               "load an image as the cipher image of the plain one",
               1,
               1,
               OpenCipher,
               {},
               "For a pair made elsewhere: open the plain image, then its cipher image\n"
               "with open-cipher; analyse, report, break and metrics then work on the pair\n"
               "as on one that encrypt made. PATH must have the plain image's width, height\n"
               "and bit count (its palette may differ); otherwise the run stops and the\n"
               "images stay as they were. The cipher image is then the one shown."});
    table.Add({"save",
               "save PATH",
               "write the shown image (mask when none) as BMP or PNG",
               1,
               1,
               Save,
               {},
               "A PATH ending in .png is written as PNG, any other as an uncompressed BMP\n"
               "file. .jpg and .jpeg are refused: JPEG's lossy compression would change\n"
               "the pixel bytes, and a cipher image saved so would no longer decrypt."});
    table.Add({"grey",
               "grey",
               "turn the plain image into an 8-bit grey image",
               0,
               0,
               Grey,
               {},
               "Every pixel, of any bit count (palette images through their palette),\n"
               "becomes its luma 0.299 R + 0.587 G + 0.114 B, rounded half up (computed\n"
               "exactly: (299 R + 587 G + 114 B + 500) / 1000). The grey image, with the\n"
               "grey palette, is the plain image and its cipher copy, as open makes them."});
    table.Add({"random", "random", "draw a random key", 0, 0, Random});
    table.Add(
        {"key", "key ALPHA BETA X0",
         "set the key: ALPHA, BETA 1..7, X0 0.." + std::to_string(kMaxX0Number) + " (low byte)", 3,
         3, Key});
    table.Add({"mode", "mode fixed8|ieee", "choose the arithmetic of the key stream", 1, 1, Mode});
    table.Add(
        {"encrypt", "encrypt", "encrypt the plain image into the cipher image", 0, 0, Encrypt});
    table.Add(
        {"decrypt", "decrypt", "decrypt the cipher image into the plain image", 0, 0, Decrypt});
    table.Add({"analyse", "analyse", "derive the rotation mask from plain and cipher image", 0, 0,
               Analyse});
    table.Add({"break", "break", "decrypt the cipher image with the rotation mask", 0, 0, Break});
    table.Add({"show", "show plain|cipher|mask|none", "choose the image to save", 1, 1, Show});
    table.Add({"info", "info", "print the key-information line", 0, 0, Info});
    table.Add(
        {"keystream", "keystream", "print the chaos bytes in hex, 32 a line", 0, 0, Keystream});
    table.Add({"keybits", "keybits", "print the key bits, 64 a line", 0, 0, Keybits});
}
