// SPDX-License-Identifier: MIT
// The key and its arithmetic in words: in English as the command line says
// them, in Chinese as the window does.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cipher/CipherKey.h"

enum class KeyLanguage
{
    English,
    Chinese,
};

// "8-bit fixed point" or "IEEE double"; "8-bit定点运算" or "IEEE浮点运算".
// Every value but Fixed8 is the double.
const char* ArithmeticName(ChaosArithmetic nArithmetic,
                           KeyLanguage nLanguage = KeyLanguage::English);
// "Alpha=3 Beta=6 x0=151, IEEE double arithmetic";
// "Alpha=3，Beta=6，x0=151，IEEE浮点运算".
std::string KeyText(const FullKey& key, KeyLanguage nLanguage);
// The window's key-information line: after a random key
// "HELT密钥信息：Alpha=3，Beta=6，x(0)=151，IEEE浮点运算", after a key or an
// arithmetic was chosen "VORN密钥信息：" and the key's Chinese text.
std::string KeyInfoLine(const FullKey& key, bool bRandomKey);
// The line before the first key: "VORN密钥信息：8-bit定点运算".
std::string KeyInfoLineBeforeKey();

// A key read back from a text: its three numbers, and its arithmetic when
// the text names one.
struct KeyReading
{
    CCipherKey key;
    std::optional<ChaosArithmetic> arithmetic;
};

// The first key a text holds, in any form the programs print it (KeyText in
// either language, the window's key-information line, the key searches'
// class, rank and verdict lines) or as the task sheet asks for it: three
// whole numbers, Alpha Beta x0, then the arithmetic ("3 6 151 ieee"). The
// arithmetic is the name that follows x0 on its line: a name the programs
// print, or fixed8, fixed, 定点, ieee, double, 浮点 (either case). Nothing
// when the text holds no key whose numbers are each 0 to 255, or labels
// Alpha and Beta without a whole key.
std::optional<KeyReading> ReadKeyText(std::string_view strText);
