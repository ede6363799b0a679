// SPDX-License-Identifier: MIT
#include "platform/core/DeferredSignals.h"

#include "platform/core/WindowsApi.h"

#include <atomic>

namespace
{
std::atomic<bool> g_bInterrupted{false};

// Runs on a thread of its own; handled, so that the handlers registered
// before (the save's, the system's) wait for EndByTheSignal.
BOOL WINAPI NoteControl(WIN32_DWORD nEvent)
{
    if (nEvent != CTRL_C_EVENT && nEvent != CTRL_BREAK_EVENT)
        return FALSE;
    g_bInterrupted = true;
    return TRUE;
}
} // namespace

namespace platform
{
CDeferredSignals::CDeferredSignals()
{
    g_bInterrupted = false;
    ::SetConsoleCtrlHandler(NoteControl, TRUE);
}

CDeferredSignals::~CDeferredSignals()
{
    ::SetConsoleCtrlHandler(NoteControl, FALSE);
}

bool CDeferredSignals::Interrupted()
{
    return g_bInterrupted;
}

void CDeferredSignals::EndByTheSignal()
{
    if (!g_bInterrupted)
        return;
    ::SetConsoleCtrlHandler(NoteControl, FALSE);
    // The status a console program ended by Ctrl+C has.
    ::ExitProcess(0xC000013A);
}
} // namespace platform
