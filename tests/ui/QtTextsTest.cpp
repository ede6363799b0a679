// SPDX-License-Identifier: MIT
// The toolkit's own texts in the window's language: Qt's translation chosen
// by locale, and Qt's file dialog with it, its buttons in Chinese and none of
// its columns cut.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QSettings>
#include <QTreeView>
#include <fstream>
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "core/support/TempDir.h"
#include "platform/qt/QtTranslation.h"
#include "platform/window/FileDialog.h"

TEST(QtTranslation, IsChineseForAChineseLocaleOrNoneElseTheUsersLanguage)
{
    struct Case
    {
        QLocale locale;
        QString strFile; // empty: Qt has no translation for the language
    };
    const Case cases[] = {
        {QLocale::c(), "qtbase_zh_CN.qm"},
        {QLocale(QLocale::Chinese, QLocale::China), "qtbase_zh_CN.qm"},
        {QLocale(QLocale::Chinese, QLocale::Taiwan), "qtbase_zh_CN.qm"},
        {QLocale(QLocale::German, QLocale::Austria), "qtbase_de.qm"},
        {QLocale(QLocale::Portuguese, QLocale::Brazil), "qtbase_pt_BR.qm"},
        {QLocale(QLocale::Zulu, QLocale::SouthAfrica), ""},
    };
    const QString strOpen = QFileDialog::tr("&Open");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.locale.name().toStdString());
        {
            const CQtTranslation translation(c.locale);
            EXPECT_EQ(QFileInfo(translation.FilePath()).fileName(), c.strFile);
            if (c.strFile.startsWith("qtbase_zh"))
            {
                EXPECT_EQ(QFileDialog::tr("&Open"), QStringLiteral("打开(&O)"));
            }
        }
        // Gone with the object: Qt's texts are as before.
        EXPECT_EQ(QFileDialog::tr("&Open"), strOpen);
    }
}

namespace
{
struct ShownDialog
{
    QStringList buttons;
    QString strAccept;
    int nColumnsCut = -1;
};

// Opens Qt's own file dialog through CFileDialog in the folder, looks at it
// once its file list has loaded, and cancels it.
ShownDialog ShowQtFileDialog(BOOL bOpen, const std::string& strFolder)
{
    ShownDialog shown;
    WhenModal(
        [&shown]
        {
            QFileDialog* pDialog = nullptr;
            WaitFor(
                [&pDialog]
                {
                    pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                    return pDialog != nullptr;
                });
            if (pDialog == nullptr)
                return;
            const auto* pBox = pDialog->findChild<QDialogButtonBox*>();
            for (const QAbstractButton* pButton : pBox->buttons())
                shown.buttons << pButton->text();
            const auto* pView = pDialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            if (pView != nullptr &&
                WaitFor([pView] { return pView->model()->rowCount(pView->rootIndex()) > 0; }))
            {
                QApplication::processEvents();
                // Size, type and date: as wide as the widest cell and the title.
                const QHeaderView* pHeader = pView->header();
                const auto* pItems = static_cast<const QAbstractItemView*>(pView);
                shown.nColumnsCut = 0;
                for (int nColumn = 1; nColumn < pHeader->count(); ++nColumn)
                    if (pHeader->sectionSize(nColumn) < std::max(pItems->sizeHintForColumn(nColumn),
                                                                 pHeader->sectionSizeHint(nColumn)))
                        ++shown.nColumnsCut;
                // and all of them in sight, none beyond the list's right edge.
                if (pHeader->length() > pView->viewport()->width())
                    ++shown.nColumnsCut;
            }
            pDialog->reject();
        });
    CFileDialog dlg(bOpen, "bmp", nullptr, bOpen ? 0 : OFN_OVERWRITEPROMPT,
                    "Bmp Files(*.bmp)|*.bmp|All Files(*.*)|*.*||");
    dlg.m_ofn.lpstrInitialDir = strFolder.c_str();
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    return shown;
}
} // namespace

TEST(QtFileDialog, SpeaksChineseUnderAChineseLocaleAndCutsNoColumn)
{
    const CQtTranslation translation(QLocale(QLocale::Chinese, QLocale::China));
    SetFileDialogService(nullptr);
    // No column widths kept from an earlier run.
    QSettings(QSettings::UserScope, QStringLiteral("QtProject"))
        .remove(QStringLiteral("FileDialog"));
    // A long name and a size that once showed as "65....KiB".
    CTempDir dir;
    std::ofstream(dir.File("a-rather-long-name-for-a-plain-image-of-the-lecture.bmp"))
        << std::string(66'614, 'x');

    const ShownDialog open = ShowQtFileDialog(TRUE, dir.Path().string());
    EXPECT_TRUE(open.buttons.contains(QStringLiteral("打开(&O)")))
        << open.buttons.join('|').toStdString();
    EXPECT_TRUE(open.buttons.contains(QStringLiteral("取消")))
        << open.buttons.join('|').toStdString();
    EXPECT_EQ(open.nColumnsCut, 0);

    const ShownDialog save = ShowQtFileDialog(FALSE, dir.Path().string());
    EXPECT_TRUE(save.buttons.contains(QStringLiteral("保存(&S)")))
        << save.buttons.join('|').toStdString();
    EXPECT_EQ(save.nColumnsCut, 0);
}

// Qt's own save dialog gives a name typed without an extension the chosen
// type's own (PNG), else the default one, as the system's dialogs do.
TEST(QtFileDialog, ABareNameTakesTheChosenTypesExtension)
{
    SetFileDialogService(nullptr);
    CTempDir dir;
    for (const int nType : {-1, 2})
    {
        SCOPED_TRACE(nType);
        WhenModal(
            [nType]
            {
                QFileDialog* pDialog = nullptr;
                WaitFor(
                    [&pDialog]
                    {
                        pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                        return pDialog != nullptr;
                    });
                ASSERT_NE(pDialog, nullptr);
                auto* pTypes = pDialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                auto* pName = pDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(pTypes, nullptr);
                ASSERT_NE(pName, nullptr);
                if (nType >= 0)
                {
                    pTypes->setCurrentIndex(nType);
                    // as a choice in the list
                    emit pTypes->activated(nType);
                    emit pTypes->textActivated(pTypes->itemText(nType));
                }
                pName->setText(QStringLiteral("图象"));
                static_cast<QDialog*>(pDialog)->accept(); // as the Save button does
            });
        CFileDialog dlg(FALSE, "bmp", nullptr, OFN_OVERWRITEPROMPT,
                        "Bmp Files(*.bmp)|*.bmp|All Files(*.*)|*.*|PNG 图象(*.png)|*.png||");
        const std::string strFolder = CTempDir::Utf8FromPath(dir.Path());
        dlg.m_ofn.lpstrInitialDir = strFolder.c_str();
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(CTempDir::PathFromUtf8(dlg.GetPathName()).filename(),
                  CTempDir::PathFromUtf8(nType < 0 ? "图象.bmp" : "图象.png"));
    }
    SetFileDialogService(nullptr);
}
