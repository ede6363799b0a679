// SPDX-License-Identifier: MIT
#include "tests/support/RecordingMessageBox.h"

CRecordingMessageBox::CRecordingMessageBox() : m_pPrevious(GetMessageBoxService())
{
    SetMessageBoxService(this);
}

CRecordingMessageBox::~CRecordingMessageBox()
{
    SetMessageBoxService(m_pPrevious);
}

int CRecordingMessageBox::Show(const std::string& strText, const std::string& strCaption,
                               UINT nType, void* pOwner)
{
    m_messages.push_back({strText, strCaption, nType, pOwner});
    if (m_onShow)
        m_onShow();
    if (m_answers.empty())
        return IDOK;
    const int nAnswer = m_answers.front();
    m_answers.pop_front();
    return nAnswer;
}

std::vector<std::string> CRecordingMessageBox::Texts() const
{
    std::vector<std::string> texts;
    for (const auto& message : m_messages)
        texts.push_back(message.strText);
    return texts;
}
