// SPDX-License-Identifier: MIT
// Numbers drawn from a seed of a student's own (splitmix64): the same seed
// gives the same numbers on every system, whatever else the run draws.
#pragma once

#include <cstdint>

class CSeededDraw
{
public:
    explicit CSeededDraw(std::uint64_t nSeed) : m_nState(nSeed) {}

    std::uint64_t Next()
    {
        std::uint64_t z = (m_nState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A whole number from 0 to n - 1 (n > 0).
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    // A number from dLow up to dHigh.
    double Between(double dLow, double dHigh)
    {
        return dLow + (dHigh - dLow) * static_cast<double>(Next() >> 11) * 0x1.0p-53;
    }

private:
    std::uint64_t m_nState;
};
