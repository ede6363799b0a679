// SPDX-License-Identifier: MIT
#include "platform/core/DeferredSignals.h"

#include <csignal>
#include <iterator>

namespace
{
const int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction g_previous[std::size(kSignals)];
bool g_bInstalled[std::size(kSignals)] = {};
volatile std::sig_atomic_t g_nSignal = 0;

extern "C" void NoteSignal(int nSignal)
{
    g_nSignal = nSignal;
}
} // namespace

namespace platform
{
CDeferredSignals::CDeferredSignals()
{
    g_nSignal = 0;
    struct sigaction action
    {
    };
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
    {
        // Kept with its flags, so that a handler that resets itself still does.
        g_bInstalled[i] = ::sigaction(kSignals[i], nullptr, &g_previous[i]) == 0 &&
                          g_previous[i].sa_handler != SIG_IGN &&
                          ::sigaction(kSignals[i], &action, nullptr) == 0;
    }
}

CDeferredSignals::~CDeferredSignals()
{
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        if (g_bInstalled[i])
            ::sigaction(kSignals[i], &g_previous[i], nullptr);
}

bool CDeferredSignals::Interrupted()
{
    return g_nSignal != 0;
}

void CDeferredSignals::EndByTheSignal()
{
    const int nSignal = g_nSignal;
    if (nSignal == 0)
        return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        if (g_bInstalled[i])
            ::sigaction(kSignals[i], &g_previous[i], nullptr);
    ::raise(nSignal);
    // A handler that returned without ending the program: end as the signal would.
    std::signal(nSignal, SIG_DFL);
    ::raise(nSignal);
}
} // namespace platform
