// SPDX-License-Identifier: MIT
#include "platform/core/TempFiles.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace
{
// A few slots of fixed size: the handler may read them at any moment, so
// nothing here is allocated or freed. A slot is claimed (Busy) while its path
// is written and shows the path to the handler only once it is Ready.
enum SlotState : int
{
    Free,
    Busy,
    Ready,
};

constexpr int kSlots = 16;
constexpr std::size_t kPathMax = 4096;

struct Slot
{
    std::atomic<int> state{Free};
    char szPath[kPathMax];
};

Slot g_slots[kSlots];

static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the slots");

const int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void RemoveAndEnd(int nSignal)
{
    const int nErrno = errno;
    for (Slot& slot : g_slots)
        if (slot.state.load() == Ready)
            ::unlink(slot.szPath);
    errno = nErrno;
    // The handler was reset to the default on entry: the signal, blocked
    // until the handler returns, then ends the program as it would have.
    ::raise(nSignal);
}
} // namespace

namespace platform
{
int RegisterTempFile(const std::string& strPath)
{
    if (strPath.size() >= kPathMax)
        return -1;
    for (int i = 0; i < kSlots; ++i)
    {
        int nFree = Free;
        if (!g_slots[i].state.compare_exchange_strong(nFree, Busy))
            continue;
        std::memcpy(g_slots[i].szPath, strPath.c_str(), strPath.size() + 1);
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
    struct sigaction action
    {
    };
    action.sa_handler = RemoveAndEnd;
    sigemptyset(&action.sa_mask);
    for (const int nSignal : kEndingSignals)
        sigaddset(&action.sa_mask, nSignal);
    action.sa_flags = SA_RESETHAND;
    for (const int nSignal : kEndingSignals)
    {
        // A signal ignored when the program started (nohup) stays ignored.
        struct sigaction old
        {
        };
        if (::sigaction(nSignal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN)
            continue;
        ::sigaction(nSignal, &action, nullptr);
    }
}

void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}
} // namespace platform
