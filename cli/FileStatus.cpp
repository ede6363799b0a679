// SPDX-License-Identifier: MIT
#include "cli/FileStatus.h"

#include <ostream>
#include <sstream>
#include <vector>

#include "cli/CliCommand.h"
#include "image/Dib.h"
#include "image/DibFailure.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/core/SaveFile.h"

bool FileCouldNotBeOpened(CDib& dib, const std::function<void()>& operation)
{
    return FailureRecordedBy(dib, operation) == DIB_ERR_OPEN;
}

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

bool RefuseUnopened(const CCliRun& run, const std::string& strPath)
{
    return run.Refuse(strPath, platform::FileErrorText(platform::LastOpenFailure()));
}

CliLoad LoadForCli(CCliRun& run, CDib& dib, const std::string& strPath,
                   const std::function<void()>& load)
{
    CMessageBoxCapture boxes;
    const LONG nError = FailureRecordedBy(dib, load);
    if (nError == DIB_ERR_OPEN)
    {
        boxes.PassOn();
        return CliLoad::NotOpened;
    }
    if (nError != 0 && !dib.m_strLoadProblem.empty())
    {
        // The load's own box (the first) is said in words of its own.
        run.Refuse(strPath, dib.m_strLoadProblem);
        boxes.PassOn(1);
        return CliLoad::Refused;
    }
    boxes.PassOn();
    if (nError != 0)
        return CliLoad::Refused;
    NoteLoadedImage(run, dib, strPath);
    return CliLoad::Loaded;
}

void NoteLoadedImage(const CCliRun& run, const CDib& dib, const std::string& strPath)
{
    if (dib.m_lpBuf != nullptr && dib.m_nBitCount > 8)
        run.err << "vorn-cli: note: " << strPath << " has " << dib.m_nBitCount
                << " bits per pixel: only its first width × height bytes are processed, about "
                   "a third of the picture\n";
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
    switch (LoadForCli(quiet, dib, strPath, [&] { dib.Load(strPath); }))
    {
    case CliLoad::NotOpened:
        strWhy = platform::FileErrorText(platform::LastOpenFailure());
        return false;
    case CliLoad::Refused:
        strWhy = dib.m_strLoadProblem.empty() ? "cannot be loaded" : dib.m_strLoadProblem;
        return false;
    case CliLoad::Loaded:
        break;
    }
    strNotes = held.str();
    if (dib.m_lpBuf == nullptr || dib.m_lpBits == nullptr)
    {
        strWhy = "cannot be loaded";
        return false;
    }
    return true;
}
