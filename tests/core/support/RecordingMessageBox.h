// SPDX-License-Identifier: MIT
// A message-box back end for tests: records every box instead of showing it,
// and answers from a queue (IDOK when the queue is empty). Installs itself
// for its lifetime and restores the previous back end afterwards.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/core/MessageBox.h"

struct RecordedMessage
{
    std::string strText;
    std::string strCaption;
    UINT nType = 0;

    UINT Icon() const { return nType & MB_ICONMASK; }
};

class CRecordingMessageBox : public CMessageBoxService
{
public:
    std::vector<RecordedMessage> m_messages;
    std::deque<int> m_answers; // the next answers, front first

    CRecordingMessageBox() : m_pPrevious(GetMessageBoxService()) { SetMessageBoxService(this); }
    ~CRecordingMessageBox() override { SetMessageBoxService(m_pPrevious); }
    CRecordingMessageBox(const CRecordingMessageBox&) = delete;
    CRecordingMessageBox& operator=(const CRecordingMessageBox&) = delete;

    int Show(const std::string& strText, const std::string& strCaption, UINT nType, void*) override
    {
        m_messages.push_back({strText, strCaption, nType});
        if (m_answers.empty())
            return IDOK;
        const int nAnswer = m_answers.front();
        m_answers.pop_front();
        return nAnswer;
    }

    // The texts shown so far, in order.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& message : m_messages)
            texts.push_back(message.strText);
        return texts;
    }
    void Clear() { m_messages.clear(); }

private:
    CMessageBoxService* m_pPrevious;
};
