// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/core/Utf8Path.h"

namespace
{
// Either separator cuts, on every system: a path as Windows writes it shows
// the same name in the window and in vorn-cli's messages on Linux.
TEST(Utf8Path, FileNameIsWhatFollowsTheLastSeparator)
{
    const struct
    {
        const char* pszPath;
        const char* pszName;
    } cases[] = {
        {"p1.bmp", "p1.bmp"},
        {"lab/p1.bmp", "p1.bmp"},
        {"lab\\p1.bmp", "p1.bmp"},
        {"C:\\lab/week 1\\p1.bmp", "p1.bmp"},
        {"/p1.bmp", "p1.bmp"},
        {"lab/", ""},
        {"lab\\", ""},
        {"", ""},
        {"实验/图象.bmp", "图象.bmp"},
        {"lab/.bmp", ".bmp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::FileNameOf(c.pszPath), c.pszName) << c.pszPath;
}

TEST(Utf8Path, JoinPutsOneSeparatorBetweenFolderAndName)
{
#ifdef _WIN32
    EXPECT_EQ(platform::JoinPath("lab", "p1.bmp"), "lab\\p1.bmp");
#else
    EXPECT_EQ(platform::JoinPath("lab", "p1.bmp"), "lab/p1.bmp");
#endif
    EXPECT_EQ(platform::JoinPath("lab/", "p1.bmp"), "lab/p1.bmp");
    EXPECT_EQ(platform::JoinPath("", "p1.bmp"), "p1.bmp");
    // UTF-8 stays UTF-8 (not the Windows code page's bytes) on the way.
    EXPECT_EQ(platform::FileNameOf(platform::JoinPath("实验", "图象.bmp")), "图象.bmp");
    EXPECT_EQ(platform::JoinPath("实验/", "图象.bmp"), "实验/图象.bmp");
}
} // namespace
