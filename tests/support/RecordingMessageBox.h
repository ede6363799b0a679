// SPDX-License-Identifier: MIT
// A message-box back end for tests and fuzz drivers: records every box
// instead of showing it, and answers from a queue (IDOK when the queue is
// empty). Installs itself for its lifetime and restores the previous back
// end afterwards.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/MessageBox.h"

struct RecordedMessage
{
    std::string strText;
    std::string strCaption;
    UINT nType = 0;
    void* pOwner = nullptr;

    UINT Icon() const { return nType & MB_ICONMASK; }
};

class CRecordingMessageBox : public CMessageBoxService
{
public:
    std::vector<RecordedMessage> m_messages;
    std::deque<int> m_answers;      // the next answers, front first
    std::function<void()> m_onShow; // runs while the box is "open"

    CRecordingMessageBox();
    ~CRecordingMessageBox() override;
    CRecordingMessageBox(const CRecordingMessageBox&) = delete;
    CRecordingMessageBox& operator=(const CRecordingMessageBox&) = delete;

    int Show(const std::string& strText, const std::string& strCaption, UINT nType,
             void* pOwner) override;

    // The texts shown so far, in order.
    std::vector<std::string> Texts() const;
    std::size_t Count() const { return m_messages.size(); }
    void Clear() { m_messages.clear(); }

private:
    CMessageBoxService* m_pPrevious;
};
