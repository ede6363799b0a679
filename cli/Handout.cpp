// SPDX-License-Identifier: MIT
#include "cli/Handout.h"

#include <algorithm>
#include <cctype>
#include <vector>

std::string TaskSheet(const std::string& strStudent)
{
    const std::string strBroken = kBrokenFiles[0], strPng = kBrokenFiles[1];
    return "旋转图象密码实验 / A lab on a rotation image cipher\r\n"
           "学生 / Student: " +
           strStudent +
           "\r\n\r\n"
           "本文件夹的三幅图象都用你自己的同一个密钥加密：\r\n"
           "  " +
           std::string(kKnownPlainFile) +
           "   已知的原图\r\n"
           "  " +
           kKnownCipherFile +
           "  它的密图\r\n"
           "  " +
           kSecretCipherFile +
           " 另一幅图象的密图，它的原图是秘密\r\n"
           "任务：用已知的原图和密图求出旋转掩模，用它破解秘密图象的密图；能做到的话，求出密钥本身"
           "，"
           "用它把秘密图象完整还原。\r\n"
           "上交：还原的秘密图象存为本文件夹中的 " +
           strBroken + "（或 " + strPng + "）；如果求出了密钥，把它写进 " + kKeyFile +
           "，一行：Alpha Beta x0 运算方式，例如 3 6 151 ieee（或 fixed8）。\r\n"
           "\r\n"
           "The three images of this folder are all encrypted with your own key:\r\n"
           "  " +
           kKnownPlainFile +
           "   a plain image you know\r\n"
           "  " +
           kKnownCipherFile +
           "  its cipher image\r\n"
           "  " +
           kSecretCipherFile +
           " the cipher image of another picture, whose plain image "
           "is secret\r\n"
           "Task: derive the rotation mask from the known plain and cipher image and break the "
           "secret cipher image with it; if you can, find the key itself and restore the secret "
           "picture completely with it.\r\n"
           "Hand in: the restored secret picture as " +
           strBroken + " (or " + strPng + ") in this folder; if you found the key, " + kKeyFile +
           " with one line: Alpha Beta x0 arithmetic, for example 3 6 151 ieee (or fixed8).\r\n";
}

std::optional<WrittenKey> ReadWrittenKey(std::string_view strText)
{
    std::vector<unsigned> numbers;
    std::size_t i = 0;
    // A number counts unless it is part of a name: the 0 of x0 and of x(0).
    auto partOfName = [&](std::size_t n)
    {
        const unsigned char c = n > 0 ? static_cast<unsigned char>(strText[n - 1]) : ' ';
        return std::isalpha(c) || c == '(';
    };
    while (i < strText.size() && numbers.size() < 3)
    {
        if (!std::isdigit(static_cast<unsigned char>(strText[i])))
        {
            ++i;
            continue;
        }
        const bool bName = partOfName(i);
        unsigned nValue = 0;
        for (; i < strText.size() && std::isdigit(static_cast<unsigned char>(strText[i])); ++i)
            nValue = std::min(nValue * 10 + static_cast<unsigned>(strText[i] - '0'), 65536u);
        if (!bName)
            numbers.push_back(nValue);
    }
    if (numbers.size() < 3 || numbers[0] > 255 || numbers[1] > 255 || numbers[2] > 255)
        return std::nullopt;
    WrittenKey written;
    written.key = {static_cast<BYTE>(numbers[0]), static_cast<BYTE>(numbers[1]),
                   static_cast<BYTE>(numbers[2])};
    std::string strRest(strText.substr(i));
    std::transform(strRest.begin(), strRest.end(), strRest.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool bFixed =
        strRest.find("fixed") != std::string::npos || strRest.find("定点") != std::string::npos;
    const bool bIeee =
        strRest.find("ieee") != std::string::npos || strRest.find("浮点") != std::string::npos;
    if (bFixed != bIeee)
        written.arithmetic = bFixed ? Fixed8 : Ieee;
    return written;
}
