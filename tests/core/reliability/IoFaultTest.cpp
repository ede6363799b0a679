// SPDX-License-Identifier: MIT
// Reads that fail or come up short, writes that fail, a full device, a folder
// that does not exist, a read-only file and a path that is a folder, each met
// by the open and save commands: the loader's message and code, nothing
// changed in the workbench, no file damaged and no temporary file left.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/reliability/ReliabilitySupport.h"
#include "core/support/HangGuard.h"
#include "core/support/NodeLimits.h"
#include "image/DibMessages.h"

namespace
{
namespace fs = std::filesystem;

std::vector<std::string> Listing(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class IoFaultTest : public ReliabilityTest
{
protected:
    // A started workbench with an image opened, encrypted and analysed.
    void Work(CBench& b)
    {
        ASSERT_TRUE(b.m_wb.Initialize());
        b.m_wb.OpenImage(b.Image(64, 64));
        b.m_wb.EncryptImage();
        b.m_wb.AnalyseImages();
        b.m_boxes.Clear();
    }
};

TEST_F(IoFaultTest, AFailedOrShortReadWhileOpeningChangesNothing)
{
    const struct
    {
        const char* pszName;
        std::function<void()> arm;
        std::string strText; // empty: the whole-file read's message with the path
        LONG nCode;
    } cases[] = {
        {"the file header fails", [] { platform::FailFileRead(1); }, kDibHeaderReadFailed,
         DIB_ERR_READ},
        {"the information header fails", [] { platform::FailFileRead(2); }, kDibHeaderReadFailed,
         DIB_ERR_READ},
        {"the whole file fails", [] { platform::FailFileRead(3); }, "", DIB_ERR_READ},
        {"the file header is short", [] { platform::ShortenFileRead(1); }, kDibInvalidBitmap,
         DIB_ERR_FORMAT},
        {"the whole file is short", [] { platform::ShortenFileRead(3); }, kDibReadError,
         DIB_ERR_READ},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CBench b(m_dir);
        Work(b);
        const std::string strOther = b.Image(100, 30, 8, 5);
        const WorkbenchSnapshot before(b.m_wb);
        const std::size_t nShown = b.Shown();
        c.arm();
        b.m_wb.OpenImage(strOther);
        platform::ResetFileFaults();

        ASSERT_EQ(b.Shown() - nShown, 1u) << ::testing::PrintToString(b.m_boxes.Texts());
        const std::string strExpected =
            c.strText.empty() ? "读取文件“" + strOther + "”时发生错误！" : c.strText;
        EXPECT_EQ(b.m_boxes.Boxes().back().strText, strExpected);
        EXPECT_EQ(b.m_wb.m_dibPlain.m_nLastError, c.nCode);
        EXPECT_TRUE(WorkbenchSnapshot(b.m_wb) == before);
        b.ExpectConsistent();

        b.m_wb.OpenImage(strOther); // the same file opens once the fault is gone
        EXPECT_EQ(b.m_wb.m_nPixels, 3000);
        EXPECT_EQ(b.Shown() - nShown, 1u);
        b.ExpectCommandsWork();
    }
}

TEST_F(IoFaultTest, PathsThatCannotBeOpenedArePassedOverSilently)
{
    CBench b(m_dir);
    Work(b);
    const WorkbenchSnapshot before(b.m_wb);
    // A pipe without a writer would hold the open, and one with a writer the
    // reads; a character device would never end.
    const std::string strPipe = m_dir.File("pipe.bmp");
    MAKE_FIFO_OR_SKIP(strPipe);
    const CHangGuard guard(20);
    for (const std::string& strPath :
         {m_dir.File("missing.bmp"), m_dir.File("no/such/folder.bmp"), m_dir.Path().string(),
          std::string(), strPipe, std::string("/dev/zero")})
    {
        SCOPED_TRACE(strPath);
        b.m_wb.OpenImage(strPath);
        EXPECT_EQ(b.Shown(), 0u);
        EXPECT_EQ(b.m_wb.m_dibPlain.m_nLastError, DIB_ERR_OPEN);
        EXPECT_TRUE(WorkbenchSnapshot(b.m_wb) == before);
    }
}

class SaveFaultTest : public IoFaultTest
{
protected:
    void SetUp() override
    {
        IoFaultTest::SetUp();
        m_strTarget = m_dir.File("target.bmp");
        WriteFileBytes(m_strTarget, m_old);
    }

    // Saves the displayed cipher image; true when the save reported success.
    bool SaveCipher(CBench& b, const std::string& strPath)
    {
        b.m_wb.SelectImage(ShowImage::Cipher);
        b.m_wb.m_dibCipher.m_nLastError = 0;
        b.m_wb.SaveImage(strPath);
        return b.m_wb.m_dibCipher.m_nLastError == 0;
    }

    const std::vector<unsigned char> m_old = {'o', 'l', 'd', ' ', 'i', 'm', 'a', 'g', 'e'};
    std::string m_strTarget;
};

TEST_F(SaveFaultTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    CBench b(m_dir);
    Work(b);
    b.m_wb.SelectImage(ShowImage::Cipher);
    const std::vector<std::string> files = Listing(m_dir.Path());
    const WorkbenchSnapshot before(b.m_wb);
    for (long nth : {1L, 2L})
    {
        // A save makes one write: the second fault is never reached.
        platform::FailFileWrite(nth);
        const bool bSaved = SaveCipher(b, m_strTarget);
        platform::ResetFileFaults();
        if (nth == 2)
        {
            EXPECT_TRUE(bSaved);
            break;
        }
        EXPECT_FALSE(bSaved);
        ASSERT_EQ(b.m_boxes.Texts(), std::vector<std::string>{kDibWriteError});
        EXPECT_EQ(b.m_wb.m_dibCipher.m_nLastError, DIB_ERR_WRITE);
        EXPECT_EQ(ReadFileBytes(m_strTarget), m_old);
        EXPECT_EQ(Listing(m_dir.Path()), files);
        EXPECT_TRUE(WorkbenchSnapshot(b.m_wb) == before);
    }
    EXPECT_EQ(ReadFileBytes(m_strTarget), fuzzdrive::ImageBytes(b.m_wb.m_dibCipher));
}

TEST_F(SaveFaultTest, AFullDeviceIsAWriteError)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    CBench b(m_dir);
    Work(b);
    EXPECT_FALSE(SaveCipher(b, "/dev/full"));
    EXPECT_EQ(b.m_boxes.Texts(), std::vector<std::string>{kDibWriteError});
    EXPECT_EQ(b.m_wb.m_dibCipher.m_nLastError, DIB_ERR_WRITE);
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST_F(SaveFaultTest, PlacesThatCannotBeWrittenAreRefusedWithoutAMessage)
{
    CBench b(m_dir);
    Work(b);
    const std::string strPipe = m_dir.File("pipe.bmp"); // nothing reads from it
    MAKE_FIFO_OR_SKIP(strPipe);
    const std::vector<std::string> files = Listing(m_dir.Path());
    const CHangGuard guard(20);
    for (const std::string& strPath :
         {m_dir.File("no/such/folder.bmp"), m_dir.Path().string(),
          m_dir.File("") /* the folder, with a slash */, std::string(), strPipe})
    {
        SCOPED_TRACE(strPath);
        EXPECT_FALSE(SaveCipher(b, strPath));
        EXPECT_EQ(b.Shown(), 0u);
        EXPECT_EQ(b.m_wb.m_dibCipher.m_nLastError, DIB_ERR_OPEN);
        EXPECT_EQ(Listing(m_dir.Path()), files);
        EXPECT_TRUE(fs::is_directory(m_dir.Path()));
    }
}

// Saving over a read-only file, as a user whom the file's mode binds (the
// superuser runs this part as "nobody"): the file stays as it was, as when
// opening it for writing fails. Returns the save's failure code, or a code
// above 100 for what went wrong around it.
int SaveOverAsUnprivileged(const std::string& strTarget, const std::string& strImage)
{
    const auto save = [&]
    {
        CRecordingMessageBox boxes;
        CDib dib;
        if (!dib.Load(strImage))
            return 101;
        dib.Save(strTarget);
        return boxes.Boxes().empty() ? static_cast<int>(dib.m_nLastError) : 102;
    };
    if (::geteuid() != 0)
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

TEST_F(SaveFaultTest, AReadOnlyFileIsNotReplaced)
{
    SKIP_UNDER_WEBASSEMBLY(kNoProcessesUnderNode);
    CBench b(m_dir);
    const std::string strImage = b.Image(20, 10);
    ::chmod(m_dir.Path().c_str(), 0777);
    ::chmod(strImage.c_str(), 0644);
    ::chmod(m_strTarget.c_str(), 0444);
    EXPECT_EQ(SaveOverAsUnprivileged(m_strTarget, strImage), DIB_ERR_OPEN);
    EXPECT_EQ(ReadFileBytes(m_strTarget), m_old);
    const std::vector<std::string> expected = {fs::path(strImage).filename().string(),
                                               "target.bmp"};
    EXPECT_EQ(Listing(m_dir.Path()), expected);
}
} // namespace
