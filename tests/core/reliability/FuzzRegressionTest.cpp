// SPDX-License-Identifier: MIT
// The inputs kept from fuzzing (tests/data/fuzz/<target>/) replayed through
// the fuzz targets' own drivers: every one of them must keep every promise.
// A finding of the fuzzer goes there once it is fixed.
#include "core/reliability/ReliabilitySupport.h"
#include "fuzz/LoadDriver.h"

namespace
{
namespace fs = std::filesystem;

std::vector<fs::path> Inputs(const char* pszTarget)
{
    std::vector<fs::path> files;
    const fs::path dir = fs::path(HELT_SOURCE_DIR) / "tests/data/fuzz" / pszTarget;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST_F(ReliabilityTest, TheLoadTargetsKeptInputs)
{
    for (const char* pszTarget : {"load", "png", "jpeg"})
    {
        const std::vector<fs::path> files = Inputs(pszTarget);
        ASSERT_FALSE(files.empty()) << pszTarget;
        for (const fs::path& file : files)
            EXPECT_EQ(fuzzdrive::RunLoad(ReadFileBytes(file.string())), "") << file.filename();
    }
}

TEST_F(ReliabilityTest, TheWorkbenchTargetsKeptInputs)
{
    const std::vector<fs::path> files = Inputs("workbench");
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files)
    {
        const CTempDir folder;
        EXPECT_EQ(fuzzdrive::RunWorkbench(ReadFileBytes(file.string()), folder.Path().string()), "")
            << file.filename();
    }
}
} // namespace
