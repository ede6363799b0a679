// SPDX-License-Identifier: MIT
#include "ui/Resources.h"

#include "platform/window/Resource.h"
#include "ui/ResourceIds.h"

namespace
{
std::string ProgramString(UINT nID)
{
    switch (nID)
    {
    case IDS_ABOUTBOX:
        return "关于 VORN(&A)...";
    case IDS_REPORTBOX:
        return "分析报告(&R)...";
    case IDS_VIEWERBOX:
        return "查看图象(&V)...";
    case IDS_GREYBOX:
        return "转为灰度(&G)";
    case IDS_OPENCIPHERBOX:
        return "打开密图(&O)...";
    default:
        return {};
    }
}

std::string ProgramIconPath(UINT nID)
{
    switch (nID)
    {
    case IDR_MAINFRAME:
        return ":/res/VORN.ico"; // compiled into the program on Qt
    default:
        return {};
    }
}

std::string ProgramHelpText()
{
    return "用已知明文攻击破解图象密码，共五步：\n"
           "\n"
           "1. 按“打开图象...”打开一幅 BMP 图象，它同时成为原图和密图。\n"
           "2. 按“加密图象”，用当前密钥加密原图，显示密图。\n"
           "3. 按“密码分析”，比较原图和密图，求出每个位置的旋转量，显示掩模图像。\n"
           "4. 不改密钥和运算模式，再打开第二幅图象，按“加密图象”加密它。\n"
           "5. 按“破解图象”，不用密钥，只用掩模把密图还原，显示破解出的原图。\n"
           "\n"
           "“初始化密钥”随机产生新密钥，“设置密钥...”直接输入密钥，“运算模式”选择 8-bit "
           "定点运算或 IEEE 浮点运算；三个单选按钮切换显示的图象，“保存图象...”保存所显示的图象。\n"
           "\n"
           "窗口菜单（右击窗口空白处或按 Shift+F10）中的“分析报告...”并排显示四幅图象，"
           "给出攻击和密码的统计数字与直方图，还能搜索密钥、保存报告。\n"
           "\n"
           "用老师发的文件做实验：“打开图象...”打开已知的原图（known-plain.bmp）；"
           "窗口菜单中的“打开密图...”打开它的密图（known-cipher.bmp）；按“密码分析”；"
           "再用“打开图象...”打开秘密图象的密图（secret-cipher.bmp）；按“破解图象”；"
           "最后用“保存图象...”把破解出的图象存为 broken.bmp 上交。";
}
} // namespace

void RegisterProgramResources()
{
    AfxRegisterResources({ProgramString, ProgramIconPath, ProgramHelpText});
}
