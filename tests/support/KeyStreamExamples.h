// SPDX-License-Identifier: MIT
// Example key streams, read from tests/data/keystream/examples.txt: the
// chaos bytes that x0 gives in an arithmetic, from a byte's index on.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cipher/ChaosStream.h"

struct KeyStreamExample
{
    ChaosArithmetic nArithmetic = Ieee;
    BYTE x0 = 0;
    std::size_t nIndex = 0;  // of the first byte given; the byte at 0 is x0
    std::vector<BYTE> bytes; // the chaos bytes from nIndex on
    std::string strLine;     // as written in the file, for messages
};

// Every example of the file in order; empty, with the reason in strWhy,
// when the file cannot be read or a line is malformed.
std::vector<KeyStreamExample> ReadKeyStreamExamples(std::string& strWhy);
