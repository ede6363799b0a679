// SPDX-License-Identifier: MIT
// The key dialog through its real widgets: dialog 130 as it opens
// (dialogs/SetKeyDlgInputTest.cpp reads typed keys, here and on the null
// back end).
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "SmallDialogSupport.h"
#include "dialogs/PresetKeyDlg.h"
#include "ui/SetKeyDlg.h"

namespace
{
class SetKeyDlgTest : public testing::Test
{
protected:
    CRecordingMessageBox m_boxes;
};
} // namespace

TEST_F(SetKeyDlgTest, Dialog130ShowsThePresetKeyWithTheFocusOnAlphaSelected)
{
    PresetKeyDlg dlg;
    ASSERT_TRUE(dlg.Create());
    QApplication::processEvents();
    QWidget* pWindow = WidgetOf(dlg);
    EXPECT_EQ(pWindow->windowTitle(), QStringLiteral("直接设置密钥参数"));
    EXPECT_EQ(pWindow->font(), DialogFont("宋体", 10));
    EXPECT_EQ(pWindow->size(), MapDialogRect(dlg.BaseUnits(), 0, 0, 119, 67).size());

    struct Expected
    {
        int nID;
        const char* lpszClass;
        const char* lpszText;
    };
    const Expected controls[] = {
        {IDC_STATIC, "QLabel", "Alpha:"}, {IDC_ALPHA, "QLineEdit", "2"},
        {IDC_STATIC, "QLabel", "Beta:"},  {IDC_BETA, "QLineEdit", "3"},
        {IDC_STATIC, "QLabel", "x(0):"},  {IDC_X0, "QLineEdit", "200"},
        {IDOK, "QPushButton", "确定"},    {IDCANCEL, "QPushButton", "取消"},
    };
    for (std::size_t i = 0; i < std::size(controls); ++i)
    {
        SCOPED_TRACE(i);
        QWidget* pControl = ControlAt(dlg, i);
        ASSERT_NE(pControl, nullptr);
        EXPECT_EQ(ControlIdOf(pControl), controls[i].nID);
        EXPECT_STREQ(pControl->metaObject()->className(), controls[i].lpszClass);
        const QVariant text = pControl->property("text");
        EXPECT_EQ(text.toString(), QString::fromUtf8(controls[i].lpszText));
    }
    EXPECT_EQ(DefaultPushButton(dlg), Control(dlg, IDOK));

    // The focus opens on Alpha with its text selected; Tab runs through the
    // fields, then OK and Cancel.
    auto* pAlpha = Control<QLineEdit>(dlg, IDC_ALPHA);
    EXPECT_EQ(pWindow->focusWidget(), pAlpha);
    EXPECT_EQ(pAlpha->selectedText(), QStringLiteral("2"));
    std::vector<int> order;
    for (int i = 0; i < 6; ++i)
    {
        order.push_back(FocusId(pWindow));
        PressKey(dlg, Qt::Key_Tab);
    }
    EXPECT_EQ(order, (std::vector<int>{IDC_ALPHA, IDC_BETA, IDC_X0, IDOK, IDCANCEL, IDC_ALPHA}));
    dlg.DestroyWindow();
}
