// SPDX-License-Identifier: MIT
// Work that must be undone before the program ends by an interruption
// (SIGINT, SIGTERM, SIGHUP; Ctrl+C and Ctrl+Break on Windows): while a
// CDeferredSignals lives, such a signal only marks the run as interrupted.
// The work looks at Interrupted() between its steps, undoes what it did, and
// then calls EndByTheSignal(), which ends the program as the signal would
// have (through the handler that was there before, so that the save's
// temporary files still go). A signal the program ignores stays ignored.
#pragma once

namespace platform
{
class CDeferredSignals
{
public:
    CDeferredSignals();
    // The handlers that were there before come back.
    ~CDeferredSignals();
    CDeferredSignals(const CDeferredSignals&) = delete;
    CDeferredSignals& operator=(const CDeferredSignals&) = delete;

    static bool Interrupted();
    // Ends the program by the signal that came; returns only when none came.
    void EndByTheSignal();
};
} // namespace platform
