// SPDX-License-Identifier: MIT
// The dialogs' tests on the back end with no window system. A fault the
// back end saw during a test (a modal dialog nobody ended, a box or file
// dialog the test did not script) fails the run.
#include <cstdio>
#include <gtest/gtest.h>

#include "platform/core/MessageBox.h"
#include "platform/null/NullWindow.h"
#include "ui/Resources.h"

namespace
{
class CFaultListener : public testing::EmptyTestEventListener
{
public:
    bool m_bFaults = false;

    void OnTestEnd(const testing::TestInfo& test) override
    {
        for (const std::string& strFault : platform::null::TakeFaults())
        {
            std::fprintf(stderr, "%s.%s: %s\n", test.test_suite_name(), test.name(),
                         strFault.c_str());
            m_bFaults = true;
        }
    }
};
} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    RegisterProgramResources();
    AfxSetAppTitle("VORN");
    auto* pListener = new CFaultListener; // the listeners' list owns it
    testing::UnitTest::GetInstance()->listeners().Append(pListener);
    const int nResult = RUN_ALL_TESTS();
    return nResult != 0 || pListener->m_bFaults ? 1 : 0;
}
