// SPDX-License-Identifier: MIT
// Commands that lack what they work on (an image, an array, a key) change
// nothing and touch nothing that is absent.
#include <algorithm>

#include "core/workbench/WorkbenchTestSupport.h"

namespace
{
struct Command
{
    const char* pszName;
    std::function<void(CCipherWorkbench&)> run;
};

const Command kCommands[] = {
    {"RandomKey", [](CCipherWorkbench& wb) { wb.RandomKey(); }},
    {"SetKey", [](CCipherWorkbench& wb) { wb.SetKey(3, 4, 5); }},
    {"SetArithmetic", [](CCipherWorkbench& wb) { wb.SetArithmetic(Fixed8); }},
    {"EncryptImage", [](CCipherWorkbench& wb) { wb.EncryptImage(); }},
    {"DecryptImage", [](CCipherWorkbench& wb) { wb.DecryptImage(); }},
    {"AnalyseImages", [](CCipherWorkbench& wb) { wb.AnalyseImages(); }},
    {"BreakImage", [](CCipherWorkbench& wb) { wb.BreakImage(); }},
};

struct MissingState
{
    const char* pszName;
    // Brings a freshly constructed workbench into the state.
    std::function<void(CCipherWorkbench&, const std::string& strImage)> prepare;
    std::vector<std::string> inert; // the commands that must change nothing
};

// The last two allocations of OpenImage are the chaos and key-bit resizes.
void OpenWithKeyBitResizeFailing(CCipherWorkbench& wb, const std::string& strImage)
{
    long nAllocations = 0;
    {
        CRecordingHost host;
        CCipherWorkbench twin(host);
        twin.Initialize();
        const long nBefore = platform::AllocationCount();
        twin.OpenImage(strImage);
        nAllocations = platform::AllocationCount() - nBefore;
    }
    wb.Initialize();
    platform::FailAllocation(nAllocations);
    wb.OpenImage(strImage);
    platform::FailAllocation(0);
}

const MissingState kStates[] = {
    {"no image opened yet",
     [](CCipherWorkbench& wb, const std::string&) { wb.Initialize(); },
     {"EncryptImage", "DecryptImage", "AnalyseImages", "BreakImage"}},
    {"after a failed Initialize",
     [](CCipherWorkbench& wb, const std::string&)
     {
         platform::FailAllocation(1);
         wb.Initialize();
         platform::FailAllocation(0);
     },
     {"RandomKey", "SetKey", "SetArithmetic", "EncryptImage", "DecryptImage", "AnalyseImages",
      "BreakImage"}},
    {"after a failed Initialize and an opened image",
     [](CCipherWorkbench& wb, const std::string& strImage)
     {
         platform::FailAllocation(1);
         wb.Initialize();
         platform::FailAllocation(0);
         wb.OpenImage(strImage); // another pixel count: the stream arrays come back, no key
     },
     {"EncryptImage", "DecryptImage", "AnalyseImages", "BreakImage"}},
    {"after Close",
     [](CCipherWorkbench& wb, const std::string& strImage)
     {
         wb.Initialize();
         wb.OpenImage(strImage);
         wb.EncryptImage();
         wb.Close();
     },
     {"RandomKey", "SetKey", "SetArithmetic", "EncryptImage", "DecryptImage", "AnalyseImages",
      "BreakImage"}},
    {"after a failed resize of the key-bit array",
     OpenWithKeyBitResizeFailing,
     {"RandomKey", "SetKey", "SetArithmetic", "EncryptImage", "DecryptImage"}},
};
} // namespace

TEST(WorkbenchMissingState, CommandsWithoutWhatTheyNeedChangeNothing)
{
    CTempDir dir;
    const std::string strImage = dir.File("a.bmp");
    WriteFileBytes(strImage, MakeBmp(12, 10, 8, NoiseBytes(1)));

    for (const MissingState& state : kStates)
        for (const Command& command : kCommands)
        {
            if (std::find(state.inert.begin(), state.inert.end(), command.pszName) ==
                state.inert.end())
                continue;
            CRecordingMessageBox boxes;
            CRecordingHost host;
            CCipherWorkbench wb(host);
            state.prepare(wb, strImage);
            host.m_calls.clear();
            boxes.Clear();

            const WorkbenchSnapshot before(wb);
            command.run(wb);
            EXPECT_EQ(WorkbenchSnapshot(wb), before) << command.pszName << ", " << state.pszName;
            EXPECT_TRUE(host.m_calls.empty()) << command.pszName << ", " << state.pszName;
            EXPECT_TRUE(boxes.Boxes().empty()) << command.pszName << ", " << state.pszName;
        }
}

// With the key-bit array gone, the mask still serves the analysis and the break.
TEST(WorkbenchMissingState, TheMaskCommandsWorkWithoutTheKeyStream)
{
    CTempDir dir;
    const std::string strImage = dir.File("a.bmp");
    WriteFileBytes(strImage, MakeBmp(12, 10, 8, NoiseBytes(2)));
    CRecordingMessageBox boxes;
    CRecordingHost host;
    CCipherWorkbench wb(host);
    OpenWithKeyBitResizeFailing(wb, strImage);
    ASSERT_EQ(wb.m_stream.m_lpKeyBits, nullptr);
    host.m_calls.clear();

    wb.AnalyseImages();
    EXPECT_EQ(wb.m_nMaskLen, 120);
    wb.BreakImage();
    EXPECT_EQ(host.m_calls, (Calls{"refresh", "redraw", "refresh", "redraw"}));
    EXPECT_EQ(PixelBytes(wb.m_dibPlain), PixelBytes(wb.m_dibCipher));
}
