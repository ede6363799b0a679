// SPDX-License-Identifier: MIT
// libFuzzer target: a file of any bytes opened in the workbench and worked on
// by the command sequence at the start of the input (see WorkbenchDriver.h).
// The files it writes go to a folder of its own under TMPDIR.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "fuzz/WorkbenchDriver.h"
#include "image/BmpCheck.h"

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

// A run-length file of a few bytes may rightly decode to an image of up to a
// gigabyte, and the workbench keeps several arrays with a byte or more a
// pixel: more than a fuzzing process may hold. Such files are left to the
// loading target and the tests of hostile sizes.
constexpr std::uint64_t kMaxWorkbenchPixels = std::uint64_t{1} << 22;

bool DecodesTooLarge(std::span<const std::uint8_t> file)
{
    BITMAPFILEHEADER fileHeader;
    BITMAPINFOHEADER infoHeader;
    if (file.size() < sizeof fileHeader + sizeof infoHeader)
        return false;
    std::memcpy(&fileHeader, file.data(), sizeof fileHeader);
    std::memcpy(&infoHeader, file.data() + sizeof fileHeader, sizeof infoHeader);
    CBmpLayout layout;
    std::string strReason;
    return CheckBmpHeaders(fileHeader, infoHeader, file.size(), layout, strReason) ==
               BmpVerdict::Accepted &&
           static_cast<std::uint64_t>(layout.geometry.nWidth) *
                   static_cast<std::uint64_t>(layout.geometry.nHeight) >
               kMaxWorkbenchPixels;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* lpData, std::size_t nSize)
{
    static const CRunFolder s_folder;
    if (DecodesTooLarge(fuzzdrive::WorkbenchFile({lpData, nSize})))
        return -1; // not kept in the corpus
    const std::string strFault = fuzzdrive::RunWorkbench({lpData, nSize}, s_folder.Path());
    if (!strFault.empty())
    {
        std::fprintf(stderr, "workbench: %s\n", strFault.c_str());
        std::abort();
    }
    return 0;
}
