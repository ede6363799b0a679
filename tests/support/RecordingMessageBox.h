// SPDX-License-Identifier: MIT
// A message-box back end for tests and fuzz drivers: the platform's capture,
// which records every box instead of showing it, answering from a queue
// (IDOK when the queue is empty). Installs itself for its lifetime and
// restores the previous back end afterwards.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/MessageBox.h"

using RecordedMessage = CapturedBox;

class CRecordingMessageBox : public CMessageBoxCapture
{
public:
    std::deque<int> m_answers;      // the next answers, front first
    std::function<void()> m_onShow; // runs while the box is "open"

    // The texts shown so far, in order.
    std::vector<std::string> Texts() const;
    // Their first lines: a refusal's box may name its reason on a second.
    std::vector<std::string> FirstLines() const;
    std::size_t Count() const { return Boxes().size(); }

protected:
    int Answer(const CapturedBox& box) override;
};
