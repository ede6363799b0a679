// SPDX-License-Identifier: MIT
#include "cli/Handout.h"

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
           "在 VORN 窗口中：1.“打开图象...”打开 " +
           kKnownPlainFile + "；2. 窗口菜单（右击窗口空白处或按 Shift+F10）中的“打开密图...”打开 " +
           kKnownCipherFile + "（或 vorn-cli open " + kKnownPlainFile + " open-cipher " +
           kKnownCipherFile + " …）；3.“密码分析”；4.“打开图象...”打开 " + kSecretCipherFile +
           "；5.“破解图象”；6.“保存图象...”存为 " + strBroken +
           "。\r\n"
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
           " with one line: Alpha Beta x0 arithmetic, for example 3 6 151 ieee (or fixed8).\r\n"
           "In the VORN window: 1. 打开图象... (open image) " +
           kKnownPlainFile +
           "; 2. 打开密图... (open cipher image) in the window menu (right click "
           "on the window's background, or Shift+F10) " +
           kKnownCipherFile + " (or vorn-cli open " + kKnownPlainFile + " open-cipher " +
           kKnownCipherFile + " ...); 3. 密码分析 (analyse); 4. 打开图象... " + kSecretCipherFile +
           "; 5. 破解图象 (break); 6. 保存图象... (save) as " + strBroken + ".\r\n";
}

std::string PrintableText(std::string_view strText)
{
    std::string str;
    for (const char c : strText)
    {
        const auto n = static_cast<unsigned char>(c);
        if (n >= 0x20 && n != 0x7F)
        {
            str += c;
            continue;
        }
        constexpr char kHex[] = "0123456789ABCDEF";
        str += "\\x";
        str += kHex[n >> 4];
        str += kHex[n & 0xF];
    }
    return str;
}

std::string FoldedName(std::string_view strName)
{
    std::string str(strName);
    for (char& c : str)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return str;
}

namespace
{
// Names no student's folder may have: the lecturer's files beside the
// folders, and the devices of Windows, which no file may be named after
// even with an extension ("nul.txt").
bool IsReservedName(std::string_view strName)
{
    const std::string strFolded = FoldedName(strName);
    if (strFolded == kAnswersFile || strFolded == kGradesFile)
        return true;
    const std::string strStem = strFolded.substr(0, strFolded.find('.'));
    for (const char* pszDevice : {"con", "prn", "aux", "nul", "conin$", "conout$"})
        if (strStem == pszDevice)
            return true;
    return strStem.size() == 4 && (strStem.starts_with("com") || strStem.starts_with("lpt")) &&
           strStem[3] >= '0' && strStem[3] <= '9';
}
} // namespace

std::string StudentNameProblem(std::string_view strName)
{
    std::string strQuoted(1, '\'');
    strQuoted += PrintableText(strName);
    strQuoted += '\'';
    if (strName.empty())
        return "an empty name";
    if (strName == "." || strName == "..")
        return strQuoted + " names a folder already";
    for (const unsigned char c : strName)
        if (c < 0x20 || c == 0x7F ||
            std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos)
            return strQuoted + " holds a character that no folder name may hold";
    if (strName.size() > kMostNameBytes)
        return strQuoted + " is longer than " + std::to_string(kMostNameBytes) + " bytes";
    if (strName.front() == ' ' || strName.back() == ' ' || strName.back() == '.')
        return strQuoted + " starts or ends with a blank, or ends with a dot";
    if (IsReservedName(strName))
        return strQuoted + " is a name that Windows or the handout keeps for itself";
    return {};
}
