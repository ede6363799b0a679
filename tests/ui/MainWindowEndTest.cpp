// SPDX-License-Identifier: MIT
// How the main window ends (Enter, Esc, "退出", the close box, the window
// menu's Close) and what each runs; the window menu by keys and by a right
// click; the help key.
#include <map>

#include <QKeySequence>
#include <QMenu>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "MainWindowSupport.h"
#include "ui/CipherApp.h"

namespace
{
bool CloseRan(const CCipherDlg& dlg)
{
    return dlg.m_workbench.m_stream.m_lpChaos == nullptr &&
           dlg.m_workbench.m_stream.m_lpKeyBits == nullptr && dlg.m_workbench.m_lpMask == nullptr;
}

// Chooses from the next popup menu by its keys, once it is open.
void ChooseFromMenu(std::vector<Qt::Key> keys, QStringList* pTexts = nullptr)
{
    QTimer::singleShot(0,
                       [keys, pTexts]
                       {
                           auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                           ASSERT_NE(pMenu, nullptr);
                           if (pTexts != nullptr)
                               for (const QAction* pAction : pMenu->actions())
                                   *pTexts << (pAction->isSeparator() ? QStringLiteral("-")
                                                                      : pAction->text());
                           for (const Qt::Key nKey : keys)
                               QTest::keyClick(pMenu, nKey);
                       });
}
} // namespace

TEST_F(MainWindowTest, EachWayOfEndingGivesItsResultAndOnlyTheCloseRequestRunsClose)
{
    struct Case
    {
        const char* lpszWay;
        std::function<void(CCipherDlg&)> act;
        int nResult;
        bool bCloseRan;
    };
    const Case cases[] = {
        {"Enter on a radio button",
         [](CCipherDlg& dlg)
         {
             Click(dlg, IDC_SHOW_MASK); // a click gives it the focus
             PressKey(dlg, Qt::Key_Return);
         },
         IDOK, false},
        {"Esc", [](CCipherDlg& dlg) { PressKey(dlg, Qt::Key_Escape); }, IDCANCEL, false},
        {"退出", [](CCipherDlg& dlg) { Click(dlg, IDCANCEL); }, IDCANCEL, false},
        {"the close box", [](CCipherDlg& dlg) { WidgetOf(dlg)->close(); }, IDCANCEL, true},
        {"Close in the window menu",
         [](CCipherDlg& dlg)
         {
             // C is 关闭's own letter: it chooses it at once.
             ChooseFromMenu({Qt::Key_C});
             PressKey(dlg, Qt::Key_Space, Qt::AltModifier);
         },
         IDCANCEL, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lpszWay);
        CCipherDlg dlg;
        WhenModal([&] { c.act(dlg); });
        EXPECT_EQ(dlg.DoModal(), c.nResult);
        EXPECT_EQ(CloseRan(dlg), c.bCloseRan);
        if (c.nResult == IDOK) // OK read the radio group back
        {
            EXPECT_EQ(dlg.m_workbench.GetShow(), ShowImage::Mask);
        }
    }
}

TEST_F(MainWindowTest, TheWindowMenuOpensByKeysAndByARightClickOnTheBackground)
{
    QStringList byAltSpace, byMenuKey, byShiftF10, byRightClick;
    bool bButtonOpenedNone = false;
    WhenModal(
        [&]
        {
            ChooseFromMenu({Qt::Key_Escape}, &byAltSpace);
            PressKey(m_dlg, Qt::Key_Space, Qt::AltModifier);
            ChooseFromMenu({Qt::Key_Escape}, &byMenuKey);
            PressKey(m_dlg, Qt::Key_Menu);
            ChooseFromMenu({Qt::Key_Escape}, &byShiftF10);
            PressKey(m_dlg, Qt::Key_F10, Qt::ShiftModifier);
            // A right click on the image area's frame, then one on a button.
            QWidget* pWindow = WidgetOf(m_dlg);
            const QPoint ptBackground(m_dlg.m_ptImage.x + 5, m_dlg.m_ptImage.y + 5);
            ChooseFromMenu({Qt::Key_Escape}, &byRightClick);
            QContextMenuEvent background(QContextMenuEvent::Mouse, ptBackground,
                                         pWindow->mapToGlobal(ptBackground));
            QApplication::sendEvent(pWindow, &background);
            QWidget* pButton = Control(m_dlg, IDC_ENCRYPT_IMAGE);
            QContextMenuEvent onButton(QContextMenuEvent::Mouse, QPoint(3, 3),
                                       pButton->mapToGlobal(QPoint(3, 3)));
            QApplication::sendEvent(pButton, &onButton);
            bButtonOpenedNone = QApplication::activePopupWidget() == nullptr;
            PressKey(m_dlg, Qt::Key_Escape);
        });
    EXPECT_EQ(m_dlg.DoModal(), IDCANCEL);
    const QStringList expected = {
        QStringLiteral("关闭(&C)\tAlt+F4"), QStringLiteral("分析报告(&R)..."),
        QStringLiteral("查看图象(&V)..."),  QStringLiteral("转为灰度(&G)"),
        QStringLiteral("打开密图(&O)..."),  QStringLiteral("-"),
        QStringLiteral("关于 VORN(&A)...")};
    EXPECT_EQ(byAltSpace, expected);
    EXPECT_EQ(byMenuKey, expected);
    EXPECT_EQ(byShiftF10, expected);
    EXPECT_EQ(byRightClick, expected);
    EXPECT_TRUE(bButtonOpenedNone);
    EXPECT_FALSE(CloseRan(m_dlg));
}

TEST_F(MainWindowTest, HelpWalksTheRoadOfTheAttackInFiveSteps)
{
    const CCipherApp app;
    WhenModal(
        [&]
        {
            PressKey(m_dlg, Qt::Key_F1);
            PressKey(m_dlg, Qt::Key_Escape);
        });
    m_dlg.DoModal();
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    const RecordedMessage& box = m_boxes.Boxes().front();
    EXPECT_EQ(box.strCaption, "VORN");
    EXPECT_EQ(box.nType, MB_OK | MB_ICONINFORMATION);
    for (const char* lpszStep :
         {"1. ", "2. ", "3. ", "4. ", "5. ", "打开图象", "加密图象", "密码分析", "破解图象"})
        EXPECT_NE(box.strText.find(lpszStep), std::string::npos) << lpszStep;
}

// Every entry of the window menu has a letter of its own, so one letter can
// choose only its entry; a letter no entry has does nothing, and the window
// goes on (typing a path into the open menu ends nothing).
TEST_F(MainWindowTest, EachWindowMenuEntryHasALetterOfItsOwnAndOtherLettersDoNothing)
{
    std::map<QChar, QStringList> byLetter;
    int nEntries = 0;
    bool bStillOpen = false;
    WhenModal(
        [&]
        {
            QTimer::singleShot(
                0,
                [&]
                {
                    auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    ASSERT_NE(pMenu, nullptr);
                    for (const QAction* pAction : pMenu->actions())
                        if (!pAction->isSeparator() && pAction->isEnabled())
                        {
                            ++nEntries;
                            const QKeySequence letter = QKeySequence::mnemonic(pAction->text());
                            byLetter[letter.isEmpty() ? QChar() : QChar(letter[0].key() & 0xffff)]
                                << pAction->text();
                        }
                    for (const Qt::Key nKey : {Qt::Key_Z, Qt::Key_Q, Qt::Key_Slash})
                        QTest::keyClick(pMenu, nKey);
                    bStillOpen = QApplication::activePopupWidget() == pMenu;
                    QTest::keyClick(pMenu, Qt::Key_Escape);
                });
            PressKey(m_dlg, Qt::Key_Space, Qt::AltModifier);
            PressKey(m_dlg, Qt::Key_Escape);
        });
    EXPECT_EQ(m_dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(nEntries, 6);
    EXPECT_EQ(byLetter.count(QChar()), 0U) << "an entry without a letter";
    for (const auto& [letter, texts] : byLetter)
        EXPECT_EQ(texts.size(), 1) << texts.join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(bStillOpen);
    EXPECT_FALSE(CloseRan(m_dlg));
    EXPECT_TRUE(m_boxes.Boxes().empty());
}
