// SPDX-License-Identifier: MIT
// Keys read back from text: every line the programs print a key in, and keys
// as students write them.
#include <gtest/gtest.h>

#include "cipher/KeyText.h"

namespace
{
struct Case
{
    std::string strText;
    int nAlpha, nBeta, nX0; // -1: no key
    int nArithmetic;        // -1: none named
};

void ExpectReads(const Case& c)
{
    const std::optional<KeyReading> read = ReadKeyText(c.strText);
    ASSERT_EQ(read.has_value(), c.nAlpha >= 0) << c.strText;
    if (!read)
        return;
    EXPECT_EQ(read->key.Alpha, c.nAlpha) << c.strText;
    EXPECT_EQ(read->key.Beta, c.nBeta) << c.strText;
    EXPECT_EQ(read->key.x0, c.nX0) << c.strText;
    EXPECT_EQ(read->arithmetic ? int{*read->arithmetic} : -1, c.nArithmetic) << c.strText;
}
} // namespace

// Whatever the programs print a key as reads back as that key.
TEST(KeyText, ReadsBackWhatItWrites)
{
    for (const FullKey key :
         {FullKey{{3, 6, 151}, Ieee}, FullKey{{255, 1, 0}, Fixed8}, FullKey{{1, 255, 255}, Ieee}})
    {
        const int nArithmetic = key.nArithmetic;
        for (const std::string& strText :
             {KeyText(key, KeyLanguage::English), KeyText(key, KeyLanguage::Chinese),
              KeyInfoLine(key, true), KeyInfoLine(key, false)})
            ExpectReads({strText, key.key.Alpha, key.key.Beta, key.key.x0, nArithmetic});
    }
}

// The key searches' class, rank and verdict lines, whole outputs pasted into a
// file, and keys as the task sheet asks for them or as students type them.
TEST(KeyText, ReadsKeysAsTheyAreHandedIn)
{
    const Case cases[] = {
        {"  class 1 (1 key): Alpha=2 Beta=2 x0=226, 8-bit fixed point arithmetic: the only key "
         "that fits",
         2, 2, 226, Fixed8},
        {"     1  2.79   Alpha=3 Beta=3 x0=228, IEEE double arithmetic", 3, 3, 228, Ieee},
        {"Verdict: Alpha=3 Beta=6 x0=151, IEEE double arithmetic stands out: the best score is "
         "0.21 of the median",
         3, 6, 151, Ieee},
        {"keysearch: p.bmp (plain) against c.bmp (cipher)\n65536 pixels; the cipher turns 65536 "
         "bytes.\n1 key turns the plain image into the cipher image byte for byte.\n  class 1 (1 "
         "key): Alpha=5 Beta=1 x0=227, 8-bit fixed point arithmetic: the only key that fits\n",
         5, 1, 227, Fixed8},
        {"3 6 151 ieee\n", 3, 6, 151, Ieee},
        {"3 6 151 fixed8", 3, 6, 151, Fixed8},
        {"3, 6, 151, 8-bit fixed point", 3, 6, 151, Fixed8},
        {"key: 3 6 151 IEEE", 3, 6, 151, Ieee},
        {"alpha = 3, beta = 6, x0 = 151 定点", 3, 6, 151, Fixed8},
        {"Alpha=3，Beta=6，x(0)=151，IEEE浮点运算", 3, 6, 151, Ieee},
        // Without a word for the arithmetic: a key, incomplete.
        {"3,6,151", 3, 6, 151, -1},
        {"Alpha=3 Beta=6 x0=151", 3, 6, 151, -1},
        {"3 6 151\nieee", 3, 6, 151, -1},
        {"3 6 151 fixedly", 3, 6, 151, -1},
        // No key.
        {"3 6", -1, 0, 0, -1},
        {"3 6 300 ieee", -1, 0, 0, -1},
        {"2.79 3 6", -1, 0, 0, -1},
        {"Alpha 1-3 Beta=5 x0=7, both arithmetics", -1, 0, 0, -1},
        {"Alpha=3 x0=151", -1, 0, 0, -1},
        {"", -1, 0, 0, -1},
        {std::string(4096, '\0'), -1, 0, 0, -1},
    };
    for (const Case& c : cases)
        ExpectReads(c);
}
