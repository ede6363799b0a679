// SPDX-License-Identifier: MIT
// Dialogs shown for real and answered from a timer the way a user would
// answer them, for the tests of the Win32 back end.
#pragma once

#include <functional>

#include "platform/window/WinDefs.h"

// What the timer does with the dialog that takes input (the newest visible,
// enabled dialog of this thread) once it is up: true when it has answered
// it. Answered by nothing within 10 s, the dialog is cancelled, so that a
// failing test does not wait for ever.
void AnswerNextDialog(std::function<bool(HWND)> answer);

// Runs the call that shows a dialog and waits, answering it with answer.
template <class F> auto WhileAnswering(std::function<bool(HWND)> answer, F call)
{
    AnswerNextDialog(std::move(answer));
    return call();
}
