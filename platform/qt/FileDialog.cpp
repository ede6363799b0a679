// SPDX-License-Identifier: MIT
#include "platform/qt/FileDialog.h"

#include <algorithm>

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>

#include "platform/qt/OwnerLock.h"
#include "platform/qt/WinApp.h"
#include "platform/qt/Wnd.h"

namespace
{
// Qt's own dialog (where the desktop offers none) opens wide enough for the
// size, type and date columns, each as wide as its contents, beside a fair
// share for the name, which takes what is left: no column is cut
// ("65....KiB") and none lies beyond the list's edge.
void WidenColumns(QFileDialog& dialog)
{
    auto* pView = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (pView == nullptr)
        return;
    QHeaderView* pHeader = pView->header();
    pHeader->setStretchLastSection(false);
    pHeader->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int nColumn = 1; nColumn < pHeader->count(); ++nColumn)
        pHeader->setSectionResizeMode(nColumn, QHeaderView::ResizeToContents);
    int nWidth = 130 * dialog.fontMetrics().averageCharWidth();
    if (const QScreen* pScreen = dialog.screen(); pScreen != nullptr)
        nWidth = std::min(nWidth, pScreen->availableGeometry().width() * 9 / 10);
    dialog.resize(std::max(dialog.width(), nWidth), dialog.height());
}

// The file dialog the desktop offers (a platform theme's or the portal's),
// else Qt's own, with the request's settings.
class CQtFileDialogService : public CFileDialogService
{
public:
    std::optional<std::string> Run(const FileDialogRequest& request) override
    {
        const COwnerLock lock(request.pOwner);
        // No parent: the owner is disabled while the dialog is open, and a
        // child would be disabled with it.
        QFileDialog dialog;
        SetTransientOwner(&dialog, request.pOwner);
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setAcceptMode(request.bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(request.bOpen && (request.dwFlags & OFN_FILEMUSTEXIST) != 0
                               ? QFileDialog::ExistingFile
                               : QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite,
                         (request.dwFlags & OFN_OVERWRITEPROMPT) == 0);
        QStringList filters;
        for (const FileFilter& filter : request.filters)
            filters << QString::fromStdString(QtNameFilter(filter));
        dialog.setNameFilters(filters);
        if (!request.strDefExt.empty())
            dialog.setDefaultSuffix(QString::fromStdString(request.strDefExt));
        if (!request.strInitialDir.empty())
            dialog.setDirectory(QDir(QString::fromStdString(request.strInitialDir)).absolutePath());
        if (!request.strFileName.empty())
            dialog.selectFile(QString::fromStdString(request.strFileName));
        WidenColumns(dialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return QDir::toNativeSeparators(dialog.selectedFiles().front()).toStdString();
    }
};

CQtFileDialogService g_qtService;
CFileDialogService* g_pService = nullptr;
} // namespace

void SetFileDialogService(CFileDialogService* pService)
{
    g_pService = pService;
}

std::vector<FileFilter> SplitFilter(std::string_view filter)
{
    std::vector<std::string> parts;
    while (!filter.empty())
    {
        const auto nBar = filter.find('|');
        parts.emplace_back(filter.substr(0, nBar));
        if (nBar == std::string_view::npos)
            break;
        filter.remove_prefix(nBar + 1);
    }
    std::vector<FileFilter> filters;
    // The list ends at the first empty description (the closing "||").
    for (std::size_t i = 0; i + 1 < parts.size() && !parts[i].empty(); i += 2)
        filters.push_back({parts[i], parts[i + 1]});
    return filters;
}

std::string QtNameFilter(const FileFilter& filter)
{
    std::string strPatterns;
    std::string_view patterns = filter.strPattern;
    while (!patterns.empty())
    {
        const auto nSemicolon = patterns.find(';');
        std::string strOne(patterns.substr(0, nSemicolon));
        if (strOne == "*.*")
            strOne = "*";
        if (!strOne.empty())
            strPatterns += (strPatterns.empty() ? "" : " ") + strOne;
        if (nSemicolon == std::string_view::npos)
            break;
        patterns.remove_prefix(nSemicolon + 1);
    }
    return filter.strDescription + " (" + strPatterns + ")";
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName,
                         DWORD dwFlags, const char* lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog), m_strFileName(lpszFileName ? lpszFileName : ""),
      m_strFilter(lpszFilter ? lpszFilter : ""), m_pParentWnd(pParentWnd)
{
    m_ofn.Flags = dwFlags;
    m_ofn.lpstrDefExt = lpszDefExt;
}

int CFileDialog::DoModal()
{
    FileDialogRequest request;
    request.bOpen = m_bOpenFileDialog != FALSE;
    request.strDefExt = m_ofn.lpstrDefExt != nullptr ? m_ofn.lpstrDefExt : "";
    request.strFileName = m_strFileName;
    request.dwFlags = m_ofn.Flags;
    request.filters = SplitFilter(m_strFilter);
    request.strInitialDir = m_ofn.lpstrInitialDir != nullptr ? m_ofn.lpstrInitialDir : "";
    CWnd* pOwner = m_pParentWnd;
    if (pOwner == nullptr && AfxGetApp() != nullptr)
        pOwner = AfxGetApp()->m_pMainWnd;
    request.pOwner = pOwner != nullptr ? pOwner->GetSafeWidget() : nullptr;

    CFileDialogService* pService = g_pService != nullptr ? g_pService : &g_qtService;
    const std::optional<std::string> strPath = pService->Run(request);
    if (!strPath)
        return IDCANCEL;
    m_strPathName = *strPath;
    return IDOK;
}

std::optional<std::string> CNextFileNameService::Run(const FileDialogRequest& request)
{
    m_requests.push_back(request);
    if (m_answers.empty())
        return std::nullopt;
    std::optional<std::string> strAnswer = std::move(m_answers.front());
    m_answers.erase(m_answers.begin());
    return strAnswer;
}
