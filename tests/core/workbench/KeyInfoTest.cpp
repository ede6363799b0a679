// SPDX-License-Identifier: MIT
#include "core/workbench/WorkbenchTestSupport.h"
#include "platform/core/Random.h"

namespace
{
constexpr unsigned kSeed = 20240601;

struct KeyStep
{
    const char* pszWhat;
    std::function<void(CCipherWorkbench&)> run;
    std::string strExpected; // empty: the line of the key drawn from kSeed
};

// The key that RandomKey draws after the random source is seeded with kSeed.
CCipherKey KeyFromSeed()
{
    platform::SeedRandom(kSeed);
    return CCipherKey::DrawRandom();
}
} // namespace

TEST_F(WorkbenchTest, KeyCommandsRewriteTheLineAndTheStream)
{
    const CCipherKey drawn = KeyFromSeed();
    const std::string strDrawn = "HELT密钥信息：Alpha=" + std::to_string(drawn.Alpha) +
                                 "，Beta=" + std::to_string(drawn.Beta) +
                                 "，x(0)=" + std::to_string(drawn.x0);
    const KeyStep steps[] = {
        {"set key", [](CCipherWorkbench& wb) { wb.SetKey(3, 5, 44); },
         "VORN密钥信息：Alpha=3，Beta=5，x0=44，IEEE浮点运算"},
        {"x(0) above 255 keeps its low 8 bits",
         [](CCipherWorkbench& wb) { wb.SetKey(7, 1, 65535); },
         "VORN密钥信息：Alpha=7，Beta=1，x0=255，IEEE浮点运算"},
        {"arithmetic 8-bit", [](CCipherWorkbench& wb) { wb.SetArithmetic(Fixed8); },
         "VORN密钥信息：Alpha=7，Beta=1，x0=255，8-bit定点运算"},
        {"x(0) of 256 is 0", [](CCipherWorkbench& wb) { wb.SetKey(1, 7, 256); },
         "VORN密钥信息：Alpha=1，Beta=7，x0=0，8-bit定点运算"},
        {"random key",
         [](CCipherWorkbench& wb)
         {
             platform::SeedRandom(kSeed);
             wb.RandomKey();
         },
         strDrawn + "，8-bit定点运算"},
        {"any arithmetic but 0 is the double one",
         [](CCipherWorkbench& wb) { wb.SetArithmetic(static_cast<ChaosArithmetic>(7)); },
         "VORN密钥信息：Alpha=" + std::to_string(drawn.Alpha) + "，Beta=" +
             std::to_string(drawn.Beta) + "，x0=" + std::to_string(drawn.x0) + "，IEEE浮点运算"},
        {"random key in the double arithmetic",
         [](CCipherWorkbench& wb)
         {
             platform::SeedRandom(kSeed);
             wb.RandomKey();
         },
         strDrawn + "，IEEE浮点运算"},
    };
    for (const KeyStep& step : steps)
    {
        m_host.m_calls.clear();
        step.run(m_wb);
        EXPECT_EQ(m_wb.GetKeyInfo(), step.strExpected) << step.pszWhat;
        EXPECT_EQ(m_host.m_calls, Calls{"refresh"}) << step.pszWhat;
        EXPECT_EQ(m_wb.GetShow(), ShowImage::None) << step.pszWhat;
        ExpectStreamMatchesKey();
    }
    EXPECT_EQ(m_wb.GetKey().Alpha, drawn.Alpha);
    EXPECT_EQ(m_wb.GetKey().x0, drawn.x0);
    EXPECT_EQ(m_wb.GetArithmetic(), 7);
}

TEST_F(WorkbenchTest, ChoosingTheArithmeticKeepsTheKey)
{
    const CCipherKey before = m_wb.GetKey();
    m_wb.SetArithmetic(Fixed8);
    EXPECT_EQ(m_wb.GetKey().Alpha, before.Alpha);
    EXPECT_EQ(m_wb.GetKey().Beta, before.Beta);
    EXPECT_EQ(m_wb.GetKey().x0, before.x0);
    EXPECT_EQ(m_wb.GetArithmetic(), Fixed8);
}
