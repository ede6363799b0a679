// SPDX-License-Identifier: MIT
// VORN: the application object and the program's start.
#include <cstdio>
#include <string_view>

#include "platform/core/TempFiles.h"
#include "platform/window/WinApp.h"
#include "ui/CipherApp.h"

namespace
{
CCipherApp theApp;
} // namespace

int main(int argc, char** argv)
{
    // Answered before the window system is touched, so that it needs no display.
    if (argc == 2 && std::string_view(argv[1]) == "--version")
    {
        std::printf("VORN %s\n", HELT_VERSION);
        return 0;
    }
    // A save cut short by a signal or a file-size limit leaves no temporary
    // file; the limit becomes a write error with its message.
    platform::RemoveTempFilesOnSignals();
    platform::IgnoreFileSizeSignal();
    return AfxWinMain(argc, argv);
}
