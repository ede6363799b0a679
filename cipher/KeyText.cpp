// SPDX-License-Identifier: MIT
#include "cipher/KeyText.h"

#include <algorithm>
#include <vector>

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

namespace
{
// What may stand between the parts of a key: blanks, commas and
// semicolons, full-width ones too.
constexpr std::string_view kSeparators[] = {" ", "\t", ",", ";", "，", "；", "、"};

std::string_view SkipSeparators(std::string_view s)
{
    for (bool bSkipped = true; bSkipped;)
    {
        bSkipped = false;
        for (const std::string_view strSeparator : kSeparators)
            if (s.starts_with(strSeparator))
            {
                s.remove_prefix(strSeparator.size());
                bSkipped = true;
            }
    }
    return s;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithWord(std::string_view s, std::string_view strWord)
{
    if (s.size() < strWord.size())
        return false;
    for (std::size_t i = 0; i < strWord.size(); ++i)
        if (Lower(s[i]) != Lower(strWord[i]))
            return false;
    // A word of letters ends where the letters do: "fixed" is not "fixedly".
    const char cNext = s.size() > strWord.size() ? Lower(s[strWord.size()]) : ' ';
    const char cLast = Lower(strWord.back());
    return !(cLast >= 'a' && cLast <= 'z' && ((cNext >= 'a' && cNext <= 'z') || IsDigit(cNext)));
}

// A whole number from 0 to 255 at the start of s, which it then leaves;
// nothing for a fraction ("2.79") or a larger number.
std::optional<BYTE> TakeByte(std::string_view& s)
{
    std::size_t n = 0;
    unsigned nValue = 0;
    for (; n < s.size() && IsDigit(s[n]); ++n)
        nValue = std::min(nValue * 10 + static_cast<unsigned>(s[n] - '0'), 1000u);
    if (n == 0 || nValue > 255 || (n + 1 < s.size() && s[n] == '.' && IsDigit(s[n + 1])))
        return std::nullopt;
    s.remove_prefix(n);
    return static_cast<BYTE>(nValue);
}

// "Alpha=", "alpha = " or "Alpha：" at the start of s, which it then leaves.
bool TakeLabel(std::string_view& s, std::string_view strName)
{
    if (!StartsWithWord(s, strName))
        return false;
    std::string_view rest = s.substr(strName.size());
    while (rest.starts_with(' '))
        rest.remove_prefix(1);
    for (const std::string_view strEquals : {"=", ":", "："})
        if (rest.starts_with(strEquals))
        {
            rest.remove_prefix(strEquals.size());
            while (rest.starts_with(' '))
                rest.remove_prefix(1);
            s = rest;
            return true;
        }
    return false;
}

// The arithmetic named at the start of the rest of a line.
std::optional<ChaosArithmetic> ArithmeticAtStart(std::string_view s)
{
    s = SkipSeparators(s.substr(0, s.find_first_of("\r\n")));
    for (const ChaosArithmetic nArithmetic : {Fixed8, Ieee})
    {
        const bool bFixed = nArithmetic == Fixed8;
        const std::string_view names[] = {
            ArithmeticName(nArithmetic, KeyLanguage::English),
            ArithmeticName(nArithmetic, KeyLanguage::Chinese),
            bFixed ? "fixed8" : "ieee",
            bFixed ? "fixed" : "double",
            bFixed ? "定点" : "浮点",
        };
        for (const std::string_view strName : names)
            if (StartsWithWord(s, strName))
                return nArithmetic;
    }
    return std::nullopt;
}

bool NamesAKeyPart(std::string_view s)
{
    for (std::size_t i = 0; i < s.size(); ++i)
        if (StartsWithWord(s.substr(i), "alpha") || StartsWithWord(s.substr(i), "beta"))
            return true;
    return false;
}

// Alpha=3 Beta=6 x0=151 (or x(0)=151), from the first Alpha on.
std::optional<KeyReading> ReadLabelledKey(std::string_view strText)
{
    for (std::size_t i = 0; i < strText.size(); ++i)
    {
        std::string_view s = strText.substr(i);
        if (!TakeLabel(s, "alpha"))
            continue;
        const std::optional<BYTE> nAlpha = TakeByte(s);
        s = SkipSeparators(s);
        if (!nAlpha || !TakeLabel(s, "beta"))
            return std::nullopt;
        const std::optional<BYTE> nBeta = TakeByte(s);
        s = SkipSeparators(s);
        if (!nBeta || !(TakeLabel(s, "x0") || TakeLabel(s, "x(0)")))
            return std::nullopt;
        const std::optional<BYTE> nX0 = TakeByte(s);
        if (!nX0)
            return std::nullopt;
        return KeyReading{{*nAlpha, *nBeta, *nX0}, ArithmeticAtStart(s)};
    }
    return std::nullopt;
}

// Three whole numbers in a row on one line: "3 6 151 ieee", "3,6,151".
std::optional<KeyReading> ReadBareKey(std::string_view strText)
{
    while (!strText.empty())
    {
        const std::size_t nEnd = std::min(strText.find_first_of("\r\n"), strText.size());
        const std::string_view strLine = strText.substr(0, nEnd);
        strText.remove_prefix(std::min(nEnd + 1, strText.size()));
        std::string_view line = strLine;
        std::vector<std::string_view> tokens;
        while (!(line = SkipSeparators(line)).empty())
        {
            std::size_t n = 0;
            while (n < line.size() && SkipSeparators(line.substr(n)).size() == line.size() - n)
                ++n;
            tokens.push_back(line.substr(0, n));
            line.remove_prefix(n);
        }
        auto whole = [](std::string_view s)
        { return !s.empty() && std::all_of(s.begin(), s.end(), IsDigit); };
        for (std::size_t t = 0; t + 2 < tokens.size(); ++t)
        {
            if (!whole(tokens[t]) || !whole(tokens[t + 1]) || !whole(tokens[t + 2]))
                continue;
            std::optional<BYTE> numbers[3];
            for (int k = 0; k < 3; ++k)
            {
                std::string_view s = tokens[t + static_cast<std::size_t>(k)];
                numbers[k] = TakeByte(s);
                if (!numbers[k])
                    return std::nullopt;
            }
            const char* pAfter = tokens[t + 2].data() + tokens[t + 2].size();
            const std::string_view rest(
                pAfter, static_cast<std::size_t>(strLine.data() + strLine.size() - pAfter));
            return KeyReading{{*numbers[0], *numbers[1], *numbers[2]}, ArithmeticAtStart(rest)};
        }
    }
    return std::nullopt;
}
} // namespace

std::optional<KeyReading> ReadKeyText(std::string_view strText)
{
    if (NamesAKeyPart(strText))
        return ReadLabelledKey(strText);
    return ReadBareKey(strText);
}
