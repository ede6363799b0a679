// SPDX-License-Identifier: MIT
#include "tests/support/RecordingMessageBox.h"

int CRecordingMessageBox::Answer(const CapturedBox&)
{
    if (m_onShow)
        m_onShow();
    if (m_answers.empty())
        return IDOK;
    const int nAnswer = m_answers.front();
    m_answers.pop_front();
    return nAnswer;
}

std::vector<std::string> CRecordingMessageBox::FirstLines() const
{
    std::vector<std::string> lines;
    for (const CapturedBox& box : Boxes())
        lines.push_back(box.strText.substr(0, box.strText.find('\n')));
    return lines;
}

std::vector<std::string> CRecordingMessageBox::Texts() const
{
    std::vector<std::string> texts;
    for (const CapturedBox& box : Boxes())
        texts.push_back(box.strText);
    return texts;
}
