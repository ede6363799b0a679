// SPDX-License-Identifier: MIT
#include "tests/support/KeyStreamExamples.h"

#include <fstream>
#include <sstream>

namespace
{
// "ARITHMETIC X0 INDEX: BYTE BYTE ..."; false when the line is not of that form.
bool ParseExample(const std::string& strLine, KeyStreamExample& example)
{
    std::istringstream in(strLine);
    std::string strArithmetic;
    unsigned nX0 = 0;
    char cColon = 0;
    if (!(in >> strArithmetic >> nX0 >> example.nIndex >> cColon) || cColon != ':' || nX0 > 255)
        return false;
    if (strArithmetic == "fixed8")
        example.nArithmetic = Fixed8;
    else if (strArithmetic == "ieee")
        example.nArithmetic = Ieee;
    else
        return false;
    example.x0 = static_cast<BYTE>(nX0);
    for (unsigned nByte = 0; in >> nByte;)
    {
        if (nByte > 255)
            return false;
        example.bytes.push_back(static_cast<BYTE>(nByte));
    }
    example.strLine = strLine;
    return in.eof() && !example.bytes.empty();
}
} // namespace

std::vector<KeyStreamExample> ReadKeyStreamExamples(std::string& strWhy)
{
    const std::string strPath = HELT_TEST_DATA_DIR "/keystream/examples.txt";
    std::ifstream file(strPath);
    if (!file)
    {
        strWhy = "cannot read " + strPath;
        return {};
    }
    std::vector<KeyStreamExample> examples;
    for (std::string strLine; std::getline(file, strLine);)
    {
        if (strLine.empty() || strLine[0] == '#')
            continue;
        KeyStreamExample example;
        if (!ParseExample(strLine, example))
        {
            strWhy = strPath + ": not an example: " + strLine;
            return {};
        }
        examples.push_back(example);
    }
    return examples;
}
