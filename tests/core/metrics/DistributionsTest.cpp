// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>

#include "measure/Distributions.h"

TEST(Distributions, NormalQuantileKnownValues)
{
    const std::pair<double, double> table[] = {
        {0.5, 0.0},
        {0.975, 1.959963984540054},
        {0.95, 1.6448536269514722},
        {0.05, -1.6448536269514722},
        {0.001, -3.090232306167813},
        {0.9999, 3.719016485455709},
        {1e-10, -6.361340902404056},
        {0.3, -0.5244005127080407},
    };
    for (auto [p, z] : table)
        EXPECT_NEAR(NormalQuantile(p), z, 1e-12 * std::max(1.0, std::fabs(z))) << "p = " << p;
    for (const double p : {0.0, 1.0, -0.5, 2.0, std::nan("")})
        EXPECT_TRUE(std::isnan(NormalQuantile(p))) << "p = " << p;
}

TEST(Distributions, ChiSquareCriticalValues)
{
    struct Case
    {
        int nDegrees;
        double alpha;
        double dCritical;
        double dTolerance; // the tables give 255 degrees to three decimals
    };
    const Case table[] = {
        {1, 0.05, 3.841458820694124, 1e-9},
        {10, 0.01, 23.209251158954356, 1e-9},
        {255, 0.05, 293.248, 1e-3},
        {255, 0.01, 310.457, 1e-3},
    };
    for (const Case& c : table)
        EXPECT_NEAR(ChiSquareUpperQuantile(c.nDegrees, c.alpha), c.dCritical, c.dTolerance)
            << c.nDegrees << " degrees at " << c.alpha;
    EXPECT_TRUE(std::isnan(ChiSquareUpperQuantile(0, 0.05)));
    EXPECT_TRUE(std::isnan(ChiSquareUpperQuantile(255, 1.0)));
}
