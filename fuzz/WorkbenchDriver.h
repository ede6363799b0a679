// SPDX-License-Identifier: MIT
// The workbench target's work: a file of any bytes, opened and worked on by
// a command sequence that the input gives, with allocation and file faults
// among the commands. After every command the workbench must be consistent,
// each fault must have been reported exactly once, and no save may have
// damaged the file it replaces. The tests replay the fuzzer's regression
// files through the same driver.
//
// Input: byte 0 holds the number of command bytes (mod 32), those bytes
// follow, and the rest is the file. A command byte holds the operation in its
// low four bits and an argument in its high four.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "cipher/CipherWorkbench.h"
#include "fuzz/ImageChecks.h"
#include "image/DibMessages.h"
#include "platform/core/File.h"
#include "platform/core/Heap.h"
#include "platform/core/Random.h"
#include "tests/support/RecordingDrawDib.h"
#include "tests/support/RecordingMessageBox.h"

namespace fuzzdrive
{
enum WorkbenchOp : BYTE
{
    OpOpen = 0,       // arg 0-11 the file, 12 a missing file, 13 a folder, 14 "", 15 the saved file
    OpSave,           // arg 0-9 the saved file, 10 /dev/full, 11 a missing folder, 12 a folder,
                      // 13 "", 14 a folder with a slash, 15 the file itself
    OpRandomKey,      //
    OpSetKey,         // Alpha arg % 8 (0 is invalid), Beta 1 + arg / 2, x0 arg x 37 + 200
    OpArithmetic,     // arg - 2: 0 and 1 and values that count as the double arithmetic
    OpEncrypt,        //
    OpDecrypt,        //
    OpAnalyse,        //
    OpBreak,          //
    OpSelect,         // arg % 6 - 2: the three images, none and a value that is none of them
    OpClose,          //
    OpOpenCut,        // the file cut to arg / 16 of its length
    OpRoundTrip,      // encrypt then decrypt: the plain image comes back unchanged
    OpFailAllocation, // the (1 + arg % 8)-th allocation from now fails
    OpFailFile,       // kind arg % 3 (read, short read, write), the (1 + arg / 3)-th call
    OpInitialize,     // start over
};

inline BYTE Command(WorkbenchOp nOp, BYTE nArg = 0)
{
    return static_cast<BYTE>(nOp | (nArg << 4));
}

// An input from its commands and its file (for seeds and regression files).
inline std::vector<BYTE> MakeWorkbenchInput(const std::vector<BYTE>& commands,
                                            std::span<const BYTE> file)
{
    std::vector<BYTE> input;
    input.push_back(static_cast<BYTE>(commands.size() % 32));
    input.insert(input.end(), commands.begin(), commands.begin() + input[0]);
    input.insert(input.end(), file.begin(), file.end());
    return input;
}

// The window's side as the window does it: refreshing reads the state, and
// redrawing draws the image that the workbench names.
class CFuzzHost : public CWorkbenchHost
{
public:
    CCipherWorkbench* m_pWorkbench = nullptr;
    int m_nOutOfMemory = 0;
    std::string m_strKeyInfo;
    ShowImage m_nShow = ShowImage::None;

    void RefreshControls() override
    {
        if (m_pWorkbench == nullptr)
            return;
        m_strKeyInfo = m_pWorkbench->GetKeyInfo();
        m_nShow = m_pWorkbench->GetShow();
    }
    void RedrawImage() override
    {
        if (m_pWorkbench == nullptr)
            return;
        if (CDib* pDib = m_pWorkbench->ImageToDraw(); pDib != nullptr)
            pDib->Draw(HDC{nullptr}, 0, 0, 256, 256);
    }
    void ReportOutOfMemory() override { ++m_nOutOfMemory; }
};

inline std::size_t ArrayBytes(const BYTE* lpArray)
{
    return HeapSize(nullptr, 0, lpArray);
}

// Empty when the workbench is consistent, else what is wrong.
inline std::string CheckWorkbench(const CCipherWorkbench& wb)
{
    for (const CDib* pDib : {&wb.m_dibPlain, &wb.m_dibCipher, &wb.m_dibMask})
        if (std::string strFault = CheckImage(*pDib); !strFault.empty())
            return strFault;
    if (wb.m_nPixels < 0 || wb.m_nMaskLen < 0)
        return "a negative count";
    const CChaosStream& stream = wb.m_stream;
    if (stream.m_lpChaos != nullptr &&
        (stream.m_nChaosBytes != wb.m_nPixels / 8 + 1 ||
         ArrayBytes(stream.m_lpChaos) < static_cast<std::size_t>(stream.m_nChaosBytes)))
        return "a chaos array that does not fit the pixel count";
    if (stream.m_lpKeyBits != nullptr &&
        ArrayBytes(stream.m_lpKeyBits) < static_cast<std::size_t>(wb.m_nPixels) + 1)
        return "a key-bit array shorter than the pixel count";
    if (wb.m_lpMask != nullptr && ArrayBytes(wb.m_lpMask) < static_cast<std::size_t>(wb.m_nMaskLen))
        return "a rotation mask shorter than its length";
    return {};
}

inline bool IsKnownMessage(const std::string& strText)
{
    static const std::set<std::string> texts = {
        kDibHeaderReadFailed, kDibReadError,   kDibInvalidBitmap,  kDibBadFormat,
        kDibWriteError,       kDibNoBufMemory, kDibNoStreamMemory, kDibJpegNotSaved};
    // A refusal may name its reason on a second line.
    const std::size_t nBreak = strText.find('\n');
    if (nBreak != std::string::npos)
    {
        const std::string strFirst = strText.substr(0, nBreak);
        return (strFirst == kDibInvalidBitmap || strFirst == kDibBadFormat) &&
               strText.find('\n', nBreak + 1) == std::string::npos;
    }
    return texts.contains(strText) || strText.starts_with("读取文件");
}

inline std::optional<std::vector<BYTE>> FileBytes(const std::string& strPath)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(strPath, ec))
        return std::nullopt;
    std::ifstream in(strPath, std::ios::binary | std::ios::ate);
    std::vector<BYTE> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

inline void PutFile(const std::string& strPath, std::span<const BYTE> bytes)
{
    std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

class CWorkbenchRun
{
public:
    CWorkbenchRun(std::span<const BYTE> file, const std::string& strFolder)
        : m_file(file), m_strFolder(strFolder), m_strInput(strFolder + "/input.bmp"),
          m_strSaved(strFolder + "/saved.bmp"), m_strCut(strFolder + "/cut.bmp")
    {
        std::error_code ec;
        std::filesystem::remove(m_strSaved, ec);
        std::filesystem::remove(m_strCut, ec);
        PutFile(m_strInput, m_file);
        m_host.m_pWorkbench = &m_wb;
    }
    ~CWorkbenchRun()
    {
        platform::FailAllocation(0);
        platform::ResetFileFaults();
    }
    CWorkbenchRun(const CWorkbenchRun&) = delete;
    CWorkbenchRun& operator=(const CWorkbenchRun&) = delete;

    // Runs one command and checks what must hold after it.
    std::string Run(BYTE nCommand)
    {
        const auto nOp = static_cast<WorkbenchOp>(nCommand & 0x0F);
        const BYTE nArg = static_cast<BYTE>(nCommand >> 4);
        if (!m_bInitialized && nOp != OpFailAllocation && nOp != OpFailFile)
        {
            // Faults given before the first command hit the start-up.
            if (std::string strFault = Checked(OpInitialize, 0); !strFault.empty())
                return strFault;
        }
        return Checked(nOp, nArg);
    }

    // The window's first command comes after the start-up.
    std::string Finish()
    {
        if (!m_bInitialized)
            return Checked(OpInitialize, 0);
        return {};
    }

    CCipherWorkbench& Workbench() { return m_wb; }

private:
    std::string Checked(WorkbenchOp nOp, BYTE nArg)
    {
        const std::size_t nShownBefore = Shown();
        const std::size_t nBoxesBefore = m_boxes.Count();
        const long nAllocations = platform::AllocationCount();
        const bool bAllocationArmed = m_nFailAt != 0 && nAllocations < m_nFailAt;

        std::string strFault = Do(nOp, nArg);
        if (!strFault.empty())
            return strFault;

        const bool bAllocationFailed = bAllocationArmed && platform::AllocationCount() >= m_nFailAt;
        const std::size_t nShown = Shown() - nShownBefore;
        if (bAllocationFailed && nShown != 1)
            return "a failed allocation was reported " + std::to_string(nShown) + " times";
        const bool bMayShow = nOp == OpOpen || nOp == OpOpenCut || nOp == OpSave;
        if (nShown > 1 || (nShown == 1 && !bAllocationFailed && !m_bFileFaultArmed && !bMayShow))
            return "a command showed " + std::to_string(nShown) + " messages";
        for (std::size_t i = nBoxesBefore; i < m_boxes.Count(); ++i)
            if (!IsKnownMessage(m_boxes.Boxes()[i].strText))
                return "an unknown message: " + m_boxes.Boxes()[i].strText;
        if (!m_drawer.m_strFault.empty())
            return "drawing: " + m_drawer.m_strFault;
        if (std::string strState = CheckWorkbench(m_wb); !strState.empty())
            return strState;
        // Its own, and one for each of its images: plain, cipher, mask and
        // the one a cipher file is loaded into.
        if (platform::LiveHeaps() - m_nHeaps != 5)
            return "the workbench's heaps changed";
        if (platform::LiveHeapBlocks() - m_nBlocks > 9)
            return "more blocks alive than three arrays and three images hold";
        return {};
    }

    std::size_t Shown() const
    {
        return m_boxes.Count() + static_cast<std::size_t>(m_host.m_nOutOfMemory);
    }

    std::string Do(WorkbenchOp nOp, BYTE nArg)
    {
        switch (nOp)
        {
        case OpOpen:
            m_wb.OpenImage(OpenPath(nArg));
            return {};
        case OpSave:
            return Save(nArg);
        case OpRandomKey:
            m_wb.RandomKey();
            return {};
        case OpSetKey:
            m_wb.SetKey(static_cast<BYTE>(nArg % 8), static_cast<BYTE>(1 + nArg / 2),
                        UINT{nArg} * 37 + 200);
            return {};
        case OpArithmetic:
            m_wb.SetArithmetic(static_cast<ChaosArithmetic>(int{nArg} - 2));
            return {};
        case OpEncrypt:
            m_wb.EncryptImage();
            return {};
        case OpDecrypt:
            m_wb.DecryptImage();
            return {};
        case OpAnalyse:
            m_wb.AnalyseImages();
            return {};
        case OpBreak:
            m_wb.BreakImage();
            return {};
        case OpSelect:
            m_wb.SelectImage(static_cast<ShowImage>(nArg % 6 - 2));
            m_host.RedrawImage();
            return {};
        case OpClose:
            m_wb.Close();
            return {};
        case OpOpenCut:
            PutFile(m_strCut, m_file.first(m_file.size() * nArg / 16));
            m_wb.OpenImage(m_strCut);
            return {};
        case OpRoundTrip:
            return RoundTrip();
        case OpFailAllocation:
            platform::FailAllocation(1 + nArg % 8);
            m_nFailAt = platform::AllocationCount() + 1 + nArg % 8;
            return {};
        case OpFailFile:
            if (nArg % 3 == 0)
                platform::FailFileRead(1 + nArg / 3);
            else if (nArg % 3 == 1)
                platform::ShortenFileRead(1 + nArg / 3);
            else
                platform::FailFileWrite(1 + nArg / 3);
            m_bFileFaultArmed = true;
            return {};
        case OpInitialize:
            return Initialize();
        }
        return {};
    }

    std::string Initialize()
    {
        m_bInitialized = true;
        if (!m_wb.Initialize())
        {
            if (m_wb.m_stream.m_lpChaos != nullptr || m_wb.m_stream.m_lpKeyBits != nullptr ||
                m_wb.m_lpMask != nullptr)
                return "a failed start left an array";
            return {};
        }
        // The start draws a key from the clock; the run is to be repeatable.
        platform::SeedRandom(1);
        m_wb.RandomKey();
        return {};
    }

    std::string OpenPath(BYTE nArg) const
    {
        switch (nArg)
        {
        case 12:
            return m_strFolder + "/missing.bmp";
        case 13:
            return m_strFolder;
        case 14:
            return {};
        case 15:
            return m_strSaved;
        default:
            return m_strInput;
        }
    }

    std::string SavePath(BYTE nArg) const
    {
        switch (nArg)
        {
        case 10:
            return "/dev/full";
        case 11:
            return m_strFolder + "/missing/saved.bmp";
        case 12:
            return m_strFolder;
        case 13:
            return {};
        case 14:
            return m_strFolder + "/";
        case 15:
            return m_strInput;
        default:
            return m_strSaved;
        }
    }

    // A save writes the whole image or leaves the old file as it was, and
    // never leaves a temporary file behind.
    std::string Save(BYTE nArg)
    {
        const std::string strPath = SavePath(nArg);
        const bool bOurs = strPath == m_strSaved || strPath == m_strInput;
        const std::optional<std::vector<BYTE>> before =
            bOurs ? FileBytes(strPath) : std::optional<std::vector<BYTE>>();
        CDib& image = m_wb.ImageToSave();
        const bool bSaved = !m_wb.SaveImage(strPath).Failed();

        if (bOurs)
        {
            const std::optional<std::vector<BYTE>> after = FileBytes(strPath);
            if (bSaved && after != ImageBytes(image))
                return "a save did not write the whole image";
            if (!bSaved && after != before)
                return "a failed save changed the file it was to replace";
        }
        // A full device takes an empty image, nothing else; the other places
        // take nothing.
        const bool bFull = nArg == 10 && image.m_dwFileSize != 0;
        if (bSaved && (bFull || (nArg >= 11 && nArg <= 14)))
            return "a save to '" + strPath + "' reported success";
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(m_strFolder, ec))
        {
            const std::string strName = entry.path().filename().string();
            if (strName != "input.bmp" && strName != "saved.bmp" && strName != "cut.bmp")
                return "a save left " + strName + " behind";
        }
        return {};
    }

    std::string RoundTrip()
    {
        if (m_wb.m_dibPlain.m_lpBuf == nullptr || m_bFileFaultArmed ||
            (m_nFailAt != 0 && platform::AllocationCount() < m_nFailAt))
            return {};
        const std::vector<BYTE> plain = ImageBytes(m_wb.m_dibPlain);
        const std::size_t nShown = Shown();
        m_wb.EncryptImage();
        m_wb.DecryptImage();
        if (Shown() != nShown)
            return "encrypting and decrypting showed a message";
        if (ImageBytes(m_wb.m_dibPlain) != plain &&
            // The copy is compact: only the pixels of a loaded file's layout compare.
            !SamePixels(plain))
            return "decrypting the encrypted image did not give it back";
        return {};
    }

    bool SamePixels(const std::vector<BYTE>& plain) const
    {
        const CDib& dib = m_wb.m_dibPlain;
        const BITMAPFILEHEADER* lpFile = reinterpret_cast<const BITMAPFILEHEADER*>(plain.data());
        const std::size_t nOffBits = lpFile->bfOffBits;
        return nOffBits + dib.m_nImageBytes <= plain.size() &&
               std::equal(dib.m_lpBits, dib.m_lpBits + dib.m_nImageBytes,
                          plain.begin() + static_cast<std::ptrdiff_t>(nOffBits));
    }

    std::span<const BYTE> m_file;
    std::string m_strFolder, m_strInput, m_strSaved, m_strCut;
    CRecordingMessageBox m_boxes;
    CRecordingDrawDib m_drawer;
    const long m_nHeaps = platform::LiveHeaps();
    const long m_nBlocks = platform::LiveHeapBlocks();
    CFuzzHost m_host;
    CCipherWorkbench m_wb{m_host};
    bool m_bInitialized = false;
    long m_nFailAt = 0;
    bool m_bFileFaultArmed = false;
};

// The commands at the start of an input (their count is the first byte's
// low five bits) and the file after them.
inline std::span<const BYTE> WorkbenchCommands(std::span<const BYTE> data)
{
    if (data.empty())
        return {};
    return data.subspan(1, std::min<std::size_t>(data[0] % 32, data.size() - 1));
}

inline std::span<const BYTE> WorkbenchFile(std::span<const BYTE> data)
{
    return data.empty() ? data : data.subspan(1 + WorkbenchCommands(data).size());
}

// Empty when every promise held, else the first one broken.
inline std::string RunWorkbench(std::span<const BYTE> data, const std::string& strFolder)
{
    if (data.empty())
        return {};
    const std::span<const BYTE> commands = WorkbenchCommands(data);
    const std::span<const BYTE> file = WorkbenchFile(data);

    const long nHeaps = platform::LiveHeaps();
    const long nBlocks = platform::LiveHeapBlocks();
    {
        CWorkbenchRun run(file, strFolder);
        for (const BYTE nCommand : commands)
            if (std::string strFault = run.Run(nCommand); !strFault.empty())
                return strFault;
        if (std::string strFault = run.Finish(); !strFault.empty())
            return strFault;
    }
    if (platform::LiveHeaps() != nHeaps || platform::LiveHeapBlocks() != nBlocks)
        return "heaps or blocks outlived the workbench";
    return {};
}
} // namespace fuzzdrive
