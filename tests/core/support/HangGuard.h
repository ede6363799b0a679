// SPDX-License-Identifier: MIT
// A bound on a test that would hang on a file: past the given seconds the
// test program ends by SIGALRM, and the test fails instead of waiting forever.
#pragma once

#include <unistd.h>

class CHangGuard
{
public:
    explicit CHangGuard(unsigned nSeconds) { ::alarm(nSeconds); }
    ~CHangGuard() { ::alarm(0); }
    CHangGuard(const CHangGuard&) = delete;
    CHangGuard& operator=(const CHangGuard&) = delete;
};
