// SPDX-License-Identifier: MIT
// Saving an image onto targets where the save cannot go through: the old file
// (or the device) must be exactly as it was, with the write-error message
// where the file is there but cannot be replaced safely, and without a
// message where the path cannot be opened.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/support/FullDevice.h"
#include "core/support/NodeLimits.h"
#include "core/support/SmallFileSystem.h"
#include "core/support/TempDir.h"
#include "image/Dib.h"
#include "image/DibMessages.h"
#include "platform/core/File.h"
#include "tests/support/RecordingMessageBox.h"

namespace
{
namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

const Bytes kOld = {'o', 'l', 'd', ' ', 'i', 'm', 'a', 'g', 'e'};

std::vector<std::string> Listing(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What is at a path, to see that it was neither written, removed nor replaced.
struct Node
{
    bool bExists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    mode_t mode = 0;
    dev_t rdev = 0;
    Bytes bytes;

    explicit Node(const std::string& strPath)
    {
        struct stat st
        {
        };
        bExists = ::lstat(strPath.c_str(), &st) == 0;
        dev = st.st_dev;
        ino = st.st_ino;
        mode = st.st_mode;
        rdev = st.st_rdev;
        if (S_ISREG(st.st_mode))
            bytes = ReadFileBytes(strPath);
    }
    bool operator==(const Node&) const = default;
};

// Saves a small image to the path, as the superuser would or, with
// bAsNobody, as a user whom permissions bind. The image's failure code, or
// 100 when the messages shown were not the expected ones, or above 100 for
// what went wrong around it.
int Save(const std::string& strPath, const std::vector<std::string>& expectedMessages,
         bool bAsNobody)
{
    const auto save = [&]
    {
        CRecordingMessageBox boxes;
        CDib dib;
        if (!dib.Create(8, 8, 8, nullptr, 0))
            return 101;
        dib.m_nLastError = 0;
        dib.Save(strPath);
        return boxes.Texts() == expectedMessages ? static_cast<int>(dib.m_nLastError) : 100;
    };
    if (!bAsNobody || ::geteuid() != 0)
        return save();
    const pid_t pid = ::fork();
    if (pid < 0)
        return 103;
    if (pid == 0)
        ::_exit(::setgid(65534) == 0 && ::setuid(65534) == 0 ? save() : 104);
    int nStatus = 0;
    if (::waitpid(pid, &nStatus, 0) != pid || !WIFEXITED(nStatus))
        return 105;
    return WEXITSTATUS(nStatus);
}

// A folder nested until a path of a short name in it is near the system's
// limit: such a name fits, a temporary name beside it does not.
std::string FolderAtTheLengthLimit(const fs::path& base)
{
    std::string strFolder = base.string();
    while (strFolder.size() < PATH_MAX - 12)
    {
        strFolder += '/';
        strFolder.append(std::min<std::size_t>(200, PATH_MAX - 12 - strFolder.size()), 'd');
        fs::create_directory(strFolder);
    }
    return strFolder;
}

struct Target
{
    std::string strPath;  // where the save goes
    std::string strWatch; // what must stay as it was (strPath when empty)
    std::string strSkip;  // why the row cannot run here
};

struct SaveCase
{
    const char* pszName;
    std::function<Target(const CTempDir&)> make;
    LONG nCode;
    bool bWriteErrorShown;
    bool bAsNobody = false;
    std::function<void()> arm = [] {};
};

TEST(SaveTarget, TheOldFileStaysByteForByte)
{
    const bool bRoot = ::geteuid() == 0;
    const SaveCase cases[] = {
        {"a long name, the write fails",
         [](const CTempDir& dir)
         {
             const std::string strPath = dir.File(std::string(251, 'L') + ".bmp");
             WriteFileBytes(strPath, kOld);
             return Target{strPath, "", ""};
         },
         DIB_ERR_WRITE, true, false, [] { platform::FailFileWrite(1); }},
        {"a path at the length limit",
         [](const CTempDir& dir)
         {
             const std::string strPath = FolderAtTheLengthLimit(dir.Path()) + "/t.bmp";
             WriteFileBytes(strPath, kOld);
             return Target{strPath, "", ""};
         },
         DIB_ERR_WRITE, true},
        {"a folder the user may not write, holding a file the user may",
         [](const CTempDir& dir)
         {
             const std::string strPath = dir.File("target.bmp");
             WriteFileBytes(strPath, kOld);
             ::chmod(strPath.c_str(), 0666);
             ::chmod(dir.Path().c_str(), 0555);
             return Target{strPath, "", ""};
         },
         DIB_ERR_WRITE, true, true},
        {"a loop of three links",
         [](const CTempDir& dir)
         {
             fs::create_symlink("b", dir.File("a"));
             fs::create_symlink("c", dir.File("b"));
             fs::create_symlink("a", dir.File("c"));
             return Target{dir.File("a"), dir.File("c"), ""};
         },
         DIB_ERR_OPEN, false},
        {"a device node",
         [](const CTempDir& dir)
         {
             const std::string strPath = FullDevice(dir.Path().string());
             return Target{strPath, "", strPath.empty() ? "no device like /dev/full" : ""};
         },
         DIB_ERR_WRITE, true},
        {"a file system without free inodes",
         [bRoot](const CTempDir& dir)
         {
             const std::string strMount = dir.File("mnt");
             fs::create_directory(strMount);
             if (!bRoot)
                 return Target{"", "", "mounting a small file system needs the superuser"};
             // Two inodes: the root folder and the old file.
             if (!MountSmallFileSystem(strMount, "size=64k,nr_inodes=2"))
                 return Target{"", "", "tmpfs cannot be mounted here"};
             const std::string strPath = strMount + "/target.bmp";
             WriteFileBytes(strPath, kOld);
             return Target{strPath, "", ""};
         },
         DIB_ERR_WRITE, true},
    };
    for (const SaveCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CTempDir dir;
        const Target target = c.make(dir);
#if defined(__EMSCRIPTEN__)
        if (c.bAsNobody)
        {
            std::cout << "[ row skipped ] " << c.pszName << ": " << kNoProcessesUnderNode << '\n';
            continue;
        }
#endif
        if (!target.strSkip.empty())
        {
            std::cout << "[ row skipped ] " << c.pszName << ": " << target.strSkip << '\n';
            continue;
        }
        const std::string strWatch = target.strWatch.empty() ? target.strPath : target.strWatch;
        const fs::path folder = fs::path(strWatch).parent_path();
        const Node before(strWatch);
        const std::vector<std::string> files = Listing(folder);
        ASSERT_TRUE(before.bExists);

        c.arm();
        const int nCode = Save(target.strPath,
                               c.bWriteErrorShown ? std::vector<std::string>{kDibWriteError}
                                                  : std::vector<std::string>{},
                               c.bAsNobody);
        platform::ResetFileFaults();
        EXPECT_EQ(nCode, c.nCode);
        EXPECT_TRUE(Node(strWatch) == before);
        EXPECT_EQ(Listing(folder), files); // no temporary file left
        UnmountSmallFileSystem(dir.File("mnt"));
    }
}
} // namespace
