// SPDX-License-Identifier: MIT
// The Win32 half of the temporary-file registry: Ctrl+C, Ctrl+Break and the
// closing of the console remove the registered files (a save opens them so
// that they may be removed while open) before the program ends as it would.
#include "platform/core/TempFiles.h"

#include "platform/core/WindowsApi.h"

#include <atomic>
#include <cstring>

#include "platform/core/PathWin32.h"

namespace
{
// A few slots of fixed size: the handler may read them at any moment, from a
// thread of its own. A slot is claimed (Busy) while its path is written and
// shows the path to the handler only once it is Ready.
enum SlotState : int
{
    Free,
    Busy,
    Ready,
};

constexpr int kSlots = 16;
constexpr std::size_t kPathMax = 4096; // UTF-16 units

struct Slot
{
    std::atomic<int> state{Free};
    wchar_t szPath[kPathMax];
};

Slot g_slots[kSlots];

BOOL WINAPI RemoveAndEnd(WIN32_DWORD)
{
    for (Slot& slot : g_slots)
        if (slot.state.load() == Ready)
            ::DeleteFileW(slot.szPath);
    return FALSE; // the next handler, the system's, ends the program
}
} // namespace

namespace platform
{
int RegisterTempFile(const std::string& strPath)
{
    std::wstring wstrPath;
    if (!win32::SystemPath(strPath, wstrPath, true) || wstrPath.size() >= kPathMax)
        return -1;
    for (int i = 0; i < kSlots; ++i)
    {
        int nFree = Free;
        if (!g_slots[i].state.compare_exchange_strong(nFree, Busy))
            continue;
        std::memcpy(g_slots[i].szPath, wstrPath.c_str(), (wstrPath.size() + 1) * sizeof(wchar_t));
        g_slots[i].state.store(Ready);
        return i;
    }
    return -1;
}

void ForgetTempFile(int nSlot)
{
    if (nSlot >= 0 && nSlot < kSlots)
        g_slots[nSlot].state.store(Free);
}

void RemoveTempFilesOnSignals()
{
    ::SetConsoleCtrlHandler(RemoveAndEnd, TRUE);
}

void IgnoreFileSizeSignal()
{
    // Windows has no limit on a file's size of this kind.
}
} // namespace platform
