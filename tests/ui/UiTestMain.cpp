// SPDX-License-Identifier: MIT
// One QApplication for the whole test process. Listing the tests (as CTest
// does when it builds its list) needs no application and no display.
#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "platform/core/MessageBox.h"
#include "ui/Resources.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    RegisterProgramResources();
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    // Qt's file dialog keeps its state (folders, column widths) in the user's
    // settings: the tests use a settings folder of their own, so that they
    // neither read nor change the user's.
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    AfxSetAppTitle("VORN");
    return RUN_ALL_TESTS();
}
