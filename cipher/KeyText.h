// SPDX-License-Identifier: MIT
// The key and its arithmetic in words: in English as the command line says
// them, in Chinese as the window does.
#pragma once

#include <string>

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
