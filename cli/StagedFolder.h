// SPDX-License-Identifier: MIT
// A folder written whole or not at all: its files go into a temporary folder
// beside it, which becomes the folder only once everything is written. A
// failure leaves neither the folder nor the temporary one (nor does an
// interruption, with platform::CDeferredSignals around the work).
#pragma once

#include <string>

class CStagedFolder
{
public:
    CStagedFolder() = default;
    // Removes the temporary folder unless it was committed.
    ~CStagedFolder();
    CStagedFolder(const CStagedFolder&) = delete;
    CStagedFolder& operator=(const CStagedFolder&) = delete;

    // Why strTarget cannot be written this way: a folder that exists and
    // holds anything, or a path that is not a folder. Empty when it can.
    static std::string TargetProblem(const std::string& strTarget);

    // Makes the temporary folder beside strTarget ("." followed by its name
    // and ".vorn-staged-N"). False, with the system's reason in strWhy, when
    // it cannot be made.
    bool Begin(const std::string& strTarget, std::string& strWhy);
    // The temporary folder, for the files to go into.
    const std::string& Path() const { return m_strStaged; }
    // Makes the temporary folder the target (an empty folder there is
    // replaced). False, with the reason in strWhy, when it cannot; the
    // temporary folder is then removed.
    bool Commit(std::string& strWhy);
    // Removes the temporary folder with what it holds.
    void Discard();

private:
    std::string m_strTarget;
    std::string m_strStaged;
};
