// SPDX-License-Identifier: MIT
#include "cli/FileStatus.h"

#include <ostream>
#include <vector>

#include "cli/CliCommand.h"
#include "image/Dib.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/core/SaveFile.h"

namespace
{
// Holds the boxes raised meanwhile, to be shown or dropped afterwards.
class CHeldBoxes : public CMessageBoxService
{
public:
    struct Box
    {
        std::string strText, strCaption;
        UINT nType;
    };

    CHeldBoxes() : m_pPrevious(GetMessageBoxService()) { SetMessageBoxService(this); }
    ~CHeldBoxes() override { SetMessageBoxService(m_pPrevious); }
    CHeldBoxes(const CHeldBoxes&) = delete;
    CHeldBoxes& operator=(const CHeldBoxes&) = delete;

    int Show(const std::string& strText, const std::string& strCaption, UINT nType, void*) override
    {
        m_boxes.push_back({strText, strCaption, nType});
        return IDOK;
    }

    // Shows the held boxes from the n-th on through the service before this one.
    void ShowFrom(std::size_t n)
    {
        SetMessageBoxService(m_pPrevious);
        for (; n < m_boxes.size(); ++n)
            PlatformMessageBox(nullptr, m_boxes[n].strText, m_boxes[n].strCaption,
                               m_boxes[n].nType);
        SetMessageBoxService(this);
    }

private:
    CMessageBoxService* m_pPrevious;
    std::vector<Box> m_boxes;
};
} // namespace

bool FileCouldNotBeOpened(CDib& dib, const std::function<void()>& operation)
{
    const LONG nLastError = dib.m_nLastError;
    dib.m_nLastError = 0;
    operation();
    const bool bNotOpened = dib.m_nLastError == DIB_ERR_OPEN;
    if (dib.m_nLastError == 0)
        dib.m_nLastError = nLastError;
    return bNotOpened;
}

std::string SaveWholeFile(const std::string& strPath, std::span<const BYTE> bytes)
{
    CFileException error;
    if (platform::SaveBytes(strPath, bytes, error) == platform::SaveOutcome::Saved)
        return {};
    return platform::FileErrorText(error);
}

std::string SaveWholeFile(const std::string& strPath, std::string_view strText)
{
    return SaveWholeFile(strPath, {reinterpret_cast<const BYTE*>(strText.data()), strText.size()});
}

bool RefuseUnopened(const CCliRun& run, const std::string& strPath)
{
    return run.Refuse(strPath, platform::FileErrorText(platform::LastOpenFailure()));
}

CliLoad LoadForCli(CCliRun& run, CDib& dib, const std::string& strPath,
                   const std::function<void()>& load)
{
    CHeldBoxes boxes;
    const LONG nLastError = dib.m_nLastError;
    dib.m_nLastError = 0;
    load();
    const LONG nError = dib.m_nLastError;
    if (nError == 0)
        dib.m_nLastError = nLastError;
    if (nError == DIB_ERR_OPEN)
    {
        boxes.ShowFrom(0);
        return CliLoad::NotOpened;
    }
    if (nError != 0 && !dib.m_strLoadProblem.empty())
    {
        // The load's own box (the first) is said in words of its own.
        run.Refuse(strPath, dib.m_strLoadProblem);
        boxes.ShowFrom(1);
        return CliLoad::Refused;
    }
    boxes.ShowFrom(0);
    if (nError != 0)
        return CliLoad::Refused;
    if (dib.m_lpBuf != nullptr && dib.m_nBitCount > 8)
        run.err << "vorn-cli: note: " << strPath << " has " << dib.m_nBitCount
                << " bits per pixel: only its first width × height bytes are processed, about "
                   "a third of the picture\n";
    if (dib.m_bAlphaDropped)
        run.err << "vorn-cli: note: " << strPath << ": its alpha channel was dropped\n";
    return CliLoad::Loaded;
}
