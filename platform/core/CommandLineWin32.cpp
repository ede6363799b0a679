// SPDX-License-Identifier: MIT
#include "platform/core/CommandLine.h"

#include "platform/core/WindowsApi.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>

#include "platform/core/PathWin32.h"

namespace
{
UINT g_nOldOutputCp = 0;

void RestoreConsole()
{
    if (g_nOldOutputCp != 0)
        ::SetConsoleOutputCP(g_nOldOutputCp);
}
} // namespace

namespace platform
{
std::vector<std::string> ProgramArguments(int, char**)
{
    int nArgs = 0;
    LPWSTR* ppArgs = ::CommandLineToArgvW(::GetCommandLineW(), &nArgs);
    std::vector<std::string> args;
    if (ppArgs == nullptr)
        return args;
    for (int i = 1; i < nArgs; ++i)
        args.push_back(win32::Utf8FromWide(ppArgs[i]));
    ::LocalFree(ppArgs);
    return args;
}

void UseUtf8Console()
{
    std::fflush(stdout);
    std::fflush(stderr);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    const UINT nOld = ::GetConsoleOutputCP();
    if (nOld != 0 && nOld != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8))
    {
        g_nOldOutputCp = nOld;
        std::atexit(RestoreConsole);
    }
}

bool StandardErrorIsTerminal()
{
    // A console, not the NUL device, which _isatty also calls a character device.
    WIN32_DWORD nMode = 0;
    const HANDLE hError = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stderr)));
    return ::GetConsoleMode(hError, &nMode) != 0;
}
} // namespace platform
