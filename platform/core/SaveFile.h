// SPDX-License-Identifier: MIT
// A file opened to save into a path without ever leaving a half-written file
// there.
//
// Writes go to a temporary file in the target's folder; Commit renames it over
// the target once everything is written, and closing without Commit removes
// it, so a failed save leaves the old file as it was. A symbolic link is
// followed (the file it names is replaced, the link stays), an existing file
// keeps its permissions, and a target that is not a regular file (a device
// such as /dev/full, a pipe) is written in place. A file we may not write (a
// read-only file) is not opened, as opening it in place would not be. When no
// temporary file can be made beside the target (a folder we may not write
// into), the target is written in place as well.
#pragma once

#include <string>

#include "platform/core/File.h"

class CSaveFile : public CFile
{
public:
    CSaveFile() = default;
    ~CSaveFile() override;

    // Opens for saving; the flags are taken as modeCreate | modeWrite.
    BOOL Open(const std::string& strFileName, UINT nOpenFlags = modeCreate | modeWrite,
              CFileException* pError = nullptr) override;
    // Makes the bytes written so far the target's content and closes the
    // file; throws CFileException (the target is then left as it was).
    void Commit();
    // Without Commit: removes the temporary file; the target stays as it was.
    void Close() override;

    // True when the target is written directly (no temporary file).
    bool WritesInPlace() const { return IsOpen() && m_strTemp.empty(); }
    // The file that is replaced: the path with its symbolic links followed.
    const std::string& GetTargetPath() const { return m_strTarget; }

private:
    std::string m_strTarget;
    std::string m_strTemp; // empty when writing in place
};
