// SPDX-License-Identifier: MIT
// One QApplication for the whole test process. Listing the tests (as CTest
// does when it builds its list) needs no application and no display.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/core/MessageBox.h"
#include "ui/Resources.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    RegisterProgramResources();
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    QApplication application(argc, argv);
    AfxSetAppTitle("VORN");
    return RUN_ALL_TESTS();
}
