// SPDX-License-Identifier: MIT
#include "cli/FileStatus.h"

#include <ostream>
#include <sstream>
#include <vector>

#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "image/Dib.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/core/SaveFile.h"

std::string SaveWholeFile(const std::string& strPath, std::span<const BYTE> bytes)
{
    CFileException error;
    if (platform::SaveBytes(strPath, bytes, error) == platform::SaveOutcome::Saved)
        return {};
    return platform::FileErrorText(error);
}

std::string SaveWholeFile(const std::string& strPath, std::string_view strText)
{
    return SaveWholeFile(strPath, {reinterpret_cast<const BYTE*>(strText.data()), strText.size()});
}

std::string ReadWholeFile(const std::string& strPath, std::string& strText)
{
    CFile file;
    CFileException error;
    if (!file.Open(strPath, CFile::modeRead, &error))
        return platform::FileErrorText(error);
    try
    {
        const ULONGLONG nLength = file.GetLength();
        // Texts of a handout are small; a longer file is no such text.
        if (nLength > (ULONGLONG{1} << 30))
            return "too large";
        strText.resize(static_cast<std::size_t>(nLength));
        strText.resize(file.Read(strText.data(), static_cast<UINT>(nLength)));
    }
    catch (const CFileException& e)
    {
        return platform::FileErrorText(e);
    }
    return {};
}

namespace
{
// Runs the load and gives its failure the command line's reason (empty when it
// has none of its own to give); the boxes it does not replace are passed on.
CliLoad RunLoad(const std::function<DibOutcome()>& load, std::string& strWhy)
{
    CMessageBoxCapture boxes;
    const DibOutcome outcome = load();
    if (outcome.nFailure == DibFailure::NotOpened)
    {
        strWhy = outcome.strReason;
        boxes.PassOn();
        return CliLoad::NotOpened;
    }
    // The load's own box, when it showed one, came first: its reason says it.
    const std::size_t nFrom = outcome.HasBox() ? 1 : 0;
    bool bOutOfMemory = outcome.Code() == DIB_ERR_MEMORY;
    for (std::size_t i = nFrom; i < boxes.Boxes().size(); ++i)
        bOutOfMemory = bOutOfMemory || IsOutOfMemoryBox(boxes.Boxes()[i].strText);
    // A file that loaded but left no memory for the workbench's copy of it
    // or its key stream has failed all the same.
    if (bOutOfMemory)
        strWhy = kOutOfMemory;
    else if (outcome.Failed())
        strWhy = outcome.strReason;
    boxes.PassOn(nFrom, [](const CapturedBox& box) { return !IsOutOfMemoryBox(box.strText); });
    return outcome.Failed() || bOutOfMemory ? CliLoad::Refused : CliLoad::Loaded;
}
} // namespace

CliLoad LoadForCli(CCliRun& run, CDib& dib, const std::string& strPath,
                   const std::function<DibOutcome()>& load)
{
    std::string strWhy;
    const CliLoad result = RunLoad(load, strWhy);
    if (!strWhy.empty())
        run.Refuse(strPath, strWhy);
    if (result == CliLoad::Loaded)
        NoteLoadedImage(run, dib, strPath);
    return result;
}

bool SaveForCli(const CCliRun& run, const std::string& strPath,
                const std::function<DibOutcome()>& save)
{
    CMessageBoxCapture boxes;
    const DibOutcome outcome = save();
    if (!outcome.Failed())
    {
        boxes.PassOn();
        return !run.host.Failed();
    }
    // The save's own box (a write error, a refused JPEG name) is said with
    // the system's reason; a file not opened showed none.
    run.Refuse(strPath, outcome.strReason);
    boxes.PassOn(outcome.HasBox() ? 1 : 0);
    return false;
}

void NotePartialImage(CCliRun& run, const CDib& dib, const std::string& strPath)
{
    if (dib.m_lpBuf == nullptr || dib.m_nBitCount <= 8 || !run.partialNoted.insert(strPath).second)
        return;
    run.err << "vorn-cli: note: " << strPath << " has " << dib.m_nBitCount
            << " bits per pixel: only its first width × height bytes are processed, about "
               "a third of the picture\n";
}

void NoteLoadedImage(const CCliRun& run, const CDib& dib, const std::string& strPath)
{
    if (dib.m_bAlphaDropped)
        run.err << "vorn-cli: note: " << strPath << ": its alpha channel was dropped\n";
}

bool LoadQuietly(CCliRun& run, const std::string& strPath, CDib& dib, std::string& strWhy)
{
    std::string strNotes;
    const bool bLoaded = LoadQuietly(run, strPath, dib, strWhy, strNotes);
    run.err << strNotes;
    return bLoaded;
}

bool LoadQuietly(CCliRun& run, const std::string& strPath, CDib& dib, std::string& strWhy,
                 std::string& strNotes)
{
    std::ostringstream held;
    CCliRun quiet{run.workbench, run.host, run.out, held, run.options};
    switch (RunLoad(
        [&]
        {
            dib.Load(strPath);
            return dib.LastOutcome();
        },
        strWhy))
    {
    case CliLoad::NotOpened:
        return false;
    case CliLoad::Refused:
        if (strWhy.empty())
            strWhy = "cannot be loaded";
        return false;
    case CliLoad::Loaded:
        break;
    }
    NoteLoadedImage(quiet, dib, strPath);
    strNotes = held.str();
    if (dib.m_lpBuf == nullptr || dib.m_lpBits == nullptr)
    {
        strWhy = "cannot be loaded";
        return false;
    }
    return true;
}
