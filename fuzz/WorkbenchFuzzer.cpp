// SPDX-License-Identifier: MIT
// libFuzzer target: a file of any bytes opened in the workbench and worked on
// by the command sequence at the start of the input (see WorkbenchDriver.h).
// The files it writes go to a folder of its own under TMPDIR.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "fuzz/WorkbenchDriver.h"

namespace
{
class CRunFolder
{
public:
    CRunFolder()
    {
        std::string strTemplate =
            (std::filesystem::temp_directory_path() / "helt-fuzz-XXXXXX").string();
        if (::mkdtemp(strTemplate.data()) == nullptr)
        {
            std::perror("mkdtemp");
            std::abort();
        }
        m_strPath = strTemplate;
    }
    ~CRunFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_strPath, ec);
    }
    CRunFolder(const CRunFolder&) = delete;
    CRunFolder& operator=(const CRunFolder&) = delete;

    const std::string& Path() const { return m_strPath; }

private:
    std::string m_strPath;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* lpData, std::size_t nSize)
{
    static const CRunFolder s_folder;
    const std::string strFault = fuzzdrive::RunWorkbench({lpData, nSize}, s_folder.Path());
    if (!strFault.empty())
    {
        std::fprintf(stderr, "workbench: %s\n", strFault.c_str());
        std::abort();
    }
    return 0;
}
