// SPDX-License-Identifier: MIT
// Whole contents saved through CSaveFile: the same on every platform.
#include <algorithm>

#include "platform/core/SaveFile.h"

namespace platform
{
SaveOutcome SaveWith(const std::string& strPath, const std::function<void(CFile&)>& writer,
                     CFileException& error)
{
    CSaveFile file;
    if (!file.Open(strPath, CFile::modeCreate | CFile::modeWrite, &error))
        return file.NoTemporaryFile() ? SaveOutcome::NotWritten : SaveOutcome::NotOpened;
    try
    {
        writer(file);
        file.Commit();
    }
    catch (const CFileException& e)
    {
        error = e;
        return SaveOutcome::NotWritten;
    }
    return SaveOutcome::Saved;
}

SaveOutcome SaveBytes(const std::string& strPath, std::span<const BYTE> bytes,
                      CFileException& error)
{
    return SaveWith(
        strPath,
        [&](CFile& file)
        {
            constexpr std::size_t kChunk = std::size_t{1} << 30;
            for (std::size_t nDone = 0; nDone < bytes.size(); nDone += kChunk)
            {
                const std::size_t nCount = std::min(kChunk, bytes.size() - nDone);
                file.Write(bytes.data() + nDone, static_cast<UINT>(nCount));
            }
        },
        error);
}
} // namespace platform
