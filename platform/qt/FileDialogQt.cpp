// SPDX-License-Identifier: MIT
#include "platform/qt/FileDialogQt.h"

#include <algorithm>

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>

#include "platform/qt/OwnerLock.h"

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
        QWidget* pOwner = static_cast<QWidget*>(request.pOwner);
        const COwnerLock lock(pOwner);
        // No parent: the owner is disabled while the dialog is open, and a
        // child would be disabled with it.
        QFileDialog dialog;
        SetTransientOwner(&dialog, pOwner);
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
        {
            dialog.setDefaultSuffix(QString::fromStdString(request.strDefExt));
            // A name typed without an extension takes the chosen type's own
            // ("*.png"), else the default one, as the system's dialog does.
            // (With the details hidden, the type is named by its
            // description alone, or by the whole filter in later Qt.)
            QObject::connect(
                &dialog, &QFileDialog::filterSelected, &dialog,
                [&dialog, &request]
                {
                    const QString strChosen = dialog.selectedNameFilter();
                    std::string strSuffix = request.strDefExt;
                    for (const FileFilter& filter : request.filters)
                        if ((QString::fromStdString(QtNameFilter(filter)) == strChosen ||
                             QString::fromStdString(filter.strDescription) == strChosen) &&
                            filter.strPattern.starts_with("*.") &&
                            filter.strPattern.find_first_of("*?;", 2) == std::string::npos)
                            strSuffix = filter.strPattern.substr(2);
                    dialog.setDefaultSuffix(QString::fromStdString(strSuffix));
                });
        }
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

} // namespace

CFileDialogService& SystemFileDialogService()
{
    static CQtFileDialogService service;
    return service;
}
