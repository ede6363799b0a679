// SPDX-License-Identifier: MIT
#include "cli/FileStatus.h"

#include <ostream>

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
    if (dib.m_lpBuf != nullptr && dib.m_nBitCount > 8)
        run.err << "vorn-cli: note: " << strPath << " has " << dib.m_nBitCount
                << " bits per pixel: only its first width × height bytes are processed, about "
                   "a third of the picture\n";
    if (dib.m_bAlphaDropped)
        run.err << "vorn-cli: note: " << strPath << ": its alpha channel was dropped\n";
    return CliLoad::Loaded;
}
