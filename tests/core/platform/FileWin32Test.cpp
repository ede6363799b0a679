// SPDX-License-Identifier: MIT
// The Win32 half of the file layer, where Windows differs from POSIX: the
// read-only attribute, sharing, devices such as NUL, UTF-8 paths with
// backslashes and the \\?\ form, and ReplaceFileW keeping the target's
// attributes.
#include <gtest/gtest.h>

#include "platform/core/WindowsApi.h"

#include <algorithm>

#include "core/support/TempDir.h"
#include "platform/core/SaveFile.h"

namespace
{
using Bytes = std::vector<unsigned char>;
namespace fs = std::filesystem;

const Bytes kOld = {'o', 'l', 'd', '!'};
const Bytes kNew = {'n', 'e', 'w', ' ', 'b', 'y', 't', 'e', 's'};

std::wstring Wide(const std::string& strPath)
{
    return CTempDir::PathFromUtf8(strPath).wstring();
}

std::vector<std::string> Listing(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(CTempDir::Utf8FromPath(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

// Saves kNew into strPath through CSaveFile.
void SaveNew(const std::string& strPath)
{
    CSaveFile file;
    ASSERT_TRUE(file.Open(strPath));
    EXPECT_FALSE(file.WritesInPlace());
    file.Write(kNew.data(), static_cast<UINT>(kNew.size()));
    file.Commit();
}

Bytes ReadThroughCFile(const std::string& strPath)
{
    CFile file;
    if (!file.Open(strPath, CFile::modeRead))
        return {};
    Bytes bytes(static_cast<std::size_t>(file.GetLength()));
    bytes.resize(file.Read(bytes.data(), static_cast<UINT>(bytes.size())));
    return bytes;
}

class FileWin32Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_dir.Path().empty());
        m_strTarget = m_dir.File("image.bmp");
        WriteFileBytes(m_strTarget, kOld);
    }
    void TearDown() override { platform::ResetFileFaults(); }

    CTempDir m_dir;
    std::string m_strTarget;
};

TEST_F(FileWin32Test, ASaveReplacesTheTargetOnlyOnCommitAndKeepsItsAttributes)
{
    ASSERT_TRUE(::SetFileAttributesW(Wide(m_strTarget).c_str(), FILE_ATTRIBUTE_HIDDEN));
    {
        CSaveFile file;
        ASSERT_TRUE(file.Open(m_strTarget));
        platform::FailFileWrite(1);
        EXPECT_THROW(file.Write(kNew.data(), static_cast<UINT>(kNew.size())), CFileException);
    } // closed without Commit
    EXPECT_EQ(ReadFileBytes(m_strTarget), kOld);
    EXPECT_EQ(Listing(m_dir.Path()), std::vector<std::string>{"image.bmp"});

    SaveNew(m_strTarget);
    EXPECT_EQ(ReadFileBytes(m_strTarget), kNew);
    EXPECT_EQ(Listing(m_dir.Path()), std::vector<std::string>{"image.bmp"});
    EXPECT_TRUE(::GetFileAttributesW(Wide(m_strTarget).c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

TEST_F(FileWin32Test, AReadOnlyFileIsRefusedAndStays)
{
    ASSERT_TRUE(::SetFileAttributesW(Wide(m_strTarget).c_str(), FILE_ATTRIBUTE_READONLY));
    CSaveFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(m_strTarget, CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);
    EXPECT_FALSE(file.NoTemporaryFile());
    ::SetFileAttributesW(Wide(m_strTarget).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadFileBytes(m_strTarget), kOld);
    EXPECT_EQ(Listing(m_dir.Path()), std::vector<std::string>{"image.bmp"});
}

TEST_F(FileWin32Test, AFileAnotherProgramHoldsIsASharingViolation)
{
    // Held for writing by another program: neither read nor saved over.
    HANDLE hOther = ::CreateFileW(Wide(m_strTarget).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(hOther, INVALID_HANDLE_VALUE);
    CFile reader;
    CFileException error;
    EXPECT_FALSE(reader.Open(m_strTarget, CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
    CSaveFile file;
    EXPECT_FALSE(file.Open(m_strTarget, CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
    ::CloseHandle(hOther);
    EXPECT_EQ(ReadFileBytes(m_strTarget), kOld);

    // While we read, another program may read too.
    ASSERT_TRUE(reader.Open(m_strTarget, CFile::modeRead));
    HANDLE hSecond =
        ::CreateFileW(Wide(m_strTarget).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(hSecond, INVALID_HANDLE_VALUE);
    ::CloseHandle(hSecond);
}

TEST_F(FileWin32Test, NulIsWrittenInPlaceAndNeverReadFrom)
{
    for (const char* pszDevice : {"NUL", "\\\\.\\NUL"})
    {
        SCOPED_TRACE(pszDevice);
        CSaveFile file;
        ASSERT_TRUE(file.Open(pszDevice));
        EXPECT_TRUE(file.WritesInPlace());
        file.Write(kNew.data(), static_cast<UINT>(kNew.size()));
        file.Commit();

        CFile reader;
        CFileException error;
        EXPECT_FALSE(reader.Open(pszDevice, CFile::modeRead, &error));
        EXPECT_EQ(error.m_lOsError, kNotARegularFile);
        EXPECT_EQ(platform::FileErrorText(error), "not a regular file");
    }
    EXPECT_EQ(Listing(m_dir.Path()), std::vector<std::string>{"image.bmp"});
}

TEST_F(FileWin32Test, Utf8BackslashAndLongPathsOpenAndSave)
{
    fs::create_directory(m_dir.Path() / "sub");
    // A long path: nested folders past MAX_PATH characters.
    fs::path deep = m_dir.Path();
    for (int i = 0; i < 6; ++i)
        deep /= std::string(50, static_cast<char>('a' + i));
    fs::create_directories(deep);
    const std::string strDeep = CTempDir::Utf8FromPath(deep / "deep.bmp");
    ASSERT_GT(strDeep.size(), 300u);

    const std::string strBackslashed = CTempDir::Utf8FromPath(m_dir.Path()) + "\\sub\\图象.bmp";
    for (const std::string& strPath : {m_dir.File("图象 ü.bmp"), strBackslashed, strDeep,
                                       m_dir.File(std::string(240, 'L') + ".bmp")})
    {
        SCOPED_TRACE(strPath);
        SaveNew(strPath); // new
        SaveNew(strPath); // over the old one
        EXPECT_EQ(ReadThroughCFile(strPath), kNew);
    }
    EXPECT_EQ(ReadFileBytes(m_dir.File("sub/图象.bmp")), kNew);
    EXPECT_EQ(Listing(m_dir.Path() / "sub"), std::vector<std::string>{"图象.bmp"});

    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(std::string("bad \xff name.bmp"), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::badPath);
}

// A temporary file no save holds is removed; one that a save of another
// process (or machine) holds open and locked stays, as do our own.
TEST_F(FileWin32Test, StaleTemporaryFilesAreRemovedAndHeldOnesStay)
{
    const std::string strStale = m_dir.File(".vorn-4294967-1.tmp");
    const std::string strHeld = m_dir.File(".vorn-4294967-2.tmp");
    const std::string strLockedOnly = m_dir.File(".vorn-4294967-3.tmp");
    const std::string strOwn =
        m_dir.File(".vorn-" + std::to_string(::GetCurrentProcessId()) + "-999.tmp");
    for (const std::string& strPath : {strStale, strHeld, strLockedOnly, strOwn})
        WriteFileBytes(strPath, kOld);
    // As a save holds its temporary file: shared for removal alone, and locked.
    HANDLE hHeld = ::CreateFileW(Wide(strHeld).c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(hHeld, INVALID_HANDLE_VALUE);
    // Shared for everything, but locked: the lock alone keeps it.
    HANDLE hLocked = ::CreateFileW(Wide(strLockedOnly).c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(hLocked, INVALID_HANDLE_VALUE);
    OVERLAPPED at{};
    ASSERT_TRUE(::LockFileEx(hLocked, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                             MAXDWORD, MAXDWORD, &at));
    SaveNew(m_strTarget);
    ::CloseHandle(hHeld);
    ::CloseHandle(hLocked);
    EXPECT_FALSE(fs::exists(CTempDir::PathFromUtf8(strStale)));
    EXPECT_TRUE(fs::exists(CTempDir::PathFromUtf8(strHeld)));
    EXPECT_TRUE(fs::exists(CTempDir::PathFromUtf8(strLockedOnly)));
    EXPECT_TRUE(fs::exists(CTempDir::PathFromUtf8(strOwn)));
}
} // namespace
