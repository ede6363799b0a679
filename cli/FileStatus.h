// SPDX-License-Identifier: MIT
// Loads and saves told the command line's way, from the image's outcome: a
// file that could not be opened shows no box, so the command line says it,
// and a refusal or failed write is said in a line of its own instead of the
// image's box.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "image/DibFailure.h"
#include "platform/core/Types.h"

class CDib;
struct CCliRun;

// Writes the whole file through the atomic save. Empty when written, else the
// system's reason (an old file at the path is then left as it was).
std::string SaveWholeFile(const std::string& strPath, std::span<const BYTE> bytes);
std::string SaveWholeFile(const std::string& strPath, std::string_view strText);
// Reads the whole file into strText. Empty when read, else the system's reason.
std::string ReadWholeFile(const std::string& strPath, std::string& strText);

// Runs `save` (a save to strPath, directly or through the workbench, that
// returns its outcome) and tells a failure the command line's way:
// "vorn-cli: PATH: REASON" with the system's reason ("No space left on
// device") instead of the image's message box. True when saved and no box
// was shown.
bool SaveForCli(const CCliRun& run, const std::string& strPath,
                const std::function<DibOutcome()>& save);

// The reason a load gives when memory ran out while the file was read.
inline constexpr const char kOutOfMemory[] = "out of memory";

enum class CliLoad
{
    Loaded,
    NotOpened, // the file could not be opened; told on the run's err
    Refused,   // already told on the run's err
};

// Runs `load` (a load of dib from strPath, directly or through the workbench,
// that returns the load's outcome) and tells it the command line's way: a
// file that could not be opened or was refused is one line
// "vorn-cli: PATH: REASON" on err ("not a regular file"), instead of the
// image's message box (other boxes are shown as usual). A loaded image whose
// alpha channel was dropped gets a one-line note on err.
CliLoad LoadForCli(CCliRun& run, CDib& dib, const std::string& strPath,
                   const std::function<DibOutcome()>& load);
// The note LoadForCli gives on an image loaded from strPath whose alpha
// channel was dropped.
void NoteLoadedImage(const CCliRun& run, const CDib& dib, const std::string& strPath);
// The note that only the first width x height bytes of an image of more than
// 8 bits a pixel are processed: given by the commands that process it (not
// at open, since grey may follow), once a run for each file.
void NotePartialImage(CCliRun& run, const CDib& dib, const std::string& strPath);
// Loads strPath into dib as LoadForCli does, but a file that does not open or
// is refused only gives its reason in strWhy, for the caller to word; the
// notes on a loaded image still go to err.
bool LoadQuietly(CCliRun& run, const std::string& strPath, CDib& dib, std::string& strWhy);
// The same, but the notes on a loaded image go to strNotes, for the caller
// to give or leave.
bool LoadQuietly(CCliRun& run, const std::string& strPath, CDib& dib, std::string& strWhy,
                 std::string& strNotes);
