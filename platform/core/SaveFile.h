// SPDX-License-Identifier: MIT
// A file opened to save into a path without ever leaving a half-written file
// there, and the one way the programs write a user's file.
//
// The rules, which every platform's half keeps:
// - Writes go to a temporary file in the target's folder; Commit renames it
//   over the target once everything is written (and is on the disk), and
//   closing without Commit removes it, so a failed save leaves the old file
//   as it was, byte for byte.
// - The temporary file's name is short and bounded, whatever the target's
//   name: ".vorn-" PID "-" COUNTER ".tmp". A long target name therefore still
//   saves this way. A save holds an advisory lock on its temporary file
//   while it exists (flock; LockFileEx on Windows). Before it makes one, a
//   save removes the folder's temporary files of that naming whose lock it
//   can take (left by a program that was killed), never one by its process
//   ID alone: an ID means nothing in another PID namespace or on another
//   machine sharing the folder. Where no lock can be taken (emscripten's
//   file systems) nothing is removed.
// - A symbolic link is followed (the file it names is replaced, the link
//   stays); a loop of links is a path that cannot be opened.
// - An existing file keeps its permissions (and its owner where we may give
//   it); a file we may not write (a read-only file) is not opened, as opening
//   it in place would not be.
// - When no temporary file can be made beside an existing file (a folder we
//   may not write into, a full file system, no free inodes, a path at the
//   length limit), the save is refused and the file is left as it was:
//   Open fails and NoTemporaryFile() tells this apart from a path that cannot
//   be opened, so that callers report it as a failed write.
// - Written in place, never removed or replaced, is only what is not a
//   regular file (a device such as /dev/full, a pipe) and a file that does
//   not exist yet when no temporary file can be made (it is created, and
//   removed again if the save is not committed).
// - Opening never waits: a pipe is written only if a program already reads
//   from it, otherwise it is a path that cannot be opened.
// - While a temporary file exists it is registered (TempFiles.h), so that a
//   program ended by a signal can remove it.
#pragma once

#include <functional>
#include <span>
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
    // After a failed Open: true when the target exists and could be written
    // but no temporary file could be made beside it, a failed write rather
    // than a path that cannot be opened.
    bool NoTemporaryFile() const { return m_bNoTemporaryFile; }
    // The file that is replaced: the path with its symbolic links followed.
    const std::string& GetTargetPath() const { return m_strTarget; }

private:
    BOOL Fail(int nErrno, const std::string& strFileName, CFileException* pError);
    BOOL OpenInPlace(const std::string& strFileName, bool bCreate, CFileException* pError);
    // Lets go of the temporary file's lock (after it was renamed or removed).
    void ReleaseTempLock();

    std::string m_strTarget;
    std::string m_strTemp;   // empty when writing in place
    int m_nTempSlot = -1;    // the temporary file's place in the registry
    int m_nLockFd = -1;      // POSIX: a second descriptor that holds the lock
    bool m_bCreated = false; // a new file written in place: removed unless committed
    bool m_bNoTemporaryFile = false;
};

namespace platform
{
enum class SaveOutcome
{
    Saved,
    NotOpened,  // the path cannot be opened (error says why)
    NotWritten, // opened, but the write or the commit failed, or no temporary file
};

// Saves through CSaveFile: writer writes the whole content to the open file
// (throwing CFileException on failure, as CFile::Write does); the target
// changes only when all of it was written.
SaveOutcome SaveWith(const std::string& strPath, const std::function<void(CFile&)>& writer,
                     CFileException& error);
// The same for a content already in memory.
SaveOutcome SaveBytes(const std::string& strPath, std::span<const BYTE> bytes,
                      CFileException& error);
} // namespace platform
