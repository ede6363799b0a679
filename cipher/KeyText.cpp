// SPDX-License-Identifier: MIT
#include "cipher/KeyText.h"

namespace
{
struct KeyWords
{
    const char* pszBetween;          // between the three numbers
    const char* pszBeforeArithmetic; // between x0 and the arithmetic
    const char* pszFixed8;
    const char* pszIeee;
    const char* pszAfterArithmetic;
};

// The separators of the Chinese texts are the full-width comma and colon.
constexpr KeyWords kEnglish = {" ", ", ", "8-bit fixed point", "IEEE double", " arithmetic"};
constexpr KeyWords kChinese = {"，", "，", "8-bit定点运算", "IEEE浮点运算", ""};

const KeyWords& WordsOf(KeyLanguage nLanguage)
{
    return nLanguage == KeyLanguage::Chinese ? kChinese : kEnglish;
}

// The three numbers, x0 under the given name.
std::string Numbers(const CCipherKey& key, const char* pszX0, const KeyWords& words)
{
    return "Alpha=" + std::to_string(key.Alpha) + words.pszBetween +
           "Beta=" + std::to_string(key.Beta) + words.pszBetween + pszX0 + "=" +
           std::to_string(key.x0);
}

std::string WithArithmetic(const std::string& strNumbers, ChaosArithmetic nArithmetic,
                           KeyLanguage nLanguage)
{
    const KeyWords& words = WordsOf(nLanguage);
    return strNumbers + words.pszBeforeArithmetic + ArithmeticName(nArithmetic, nLanguage) +
           words.pszAfterArithmetic;
}
} // namespace

const char* ArithmeticName(ChaosArithmetic nArithmetic, KeyLanguage nLanguage)
{
    const KeyWords& words = WordsOf(nLanguage);
    return nArithmetic == Fixed8 ? words.pszFixed8 : words.pszIeee;
}

std::string KeyText(const FullKey& key, KeyLanguage nLanguage)
{
    return WithArithmetic(Numbers(key.key, "x0", WordsOf(nLanguage)), key.nArithmetic, nLanguage);
}

std::string KeyInfoLine(const FullKey& key, bool bRandomKey)
{
    if (bRandomKey)
        return "HELT密钥信息：" + WithArithmetic(Numbers(key.key, "x(0)", kChinese),
                                                 key.nArithmetic, KeyLanguage::Chinese);
    return "VORN密钥信息：" + KeyText(key, KeyLanguage::Chinese);
}

std::string KeyInfoLineBeforeKey()
{
    return std::string("VORN密钥信息：") + ArithmeticName(Fixed8, KeyLanguage::Chinese);
}
