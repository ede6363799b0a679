// SPDX-License-Identifier: MIT
// The texts the image class shows in its message boxes.
#pragma once

#include <string_view>

inline constexpr const char kDibHeaderReadFailed[] = "读取文件失败！";
// A read the system broke off; the box names the file when it is known.
inline constexpr const char kDibFileReadFailed[] = "读取文件时发生错误！";
inline constexpr const char kDibReadError[] = "Read error";
inline constexpr const char kDibInvalidBitmap[] = "Invalid bitmap file";
inline constexpr const char kDibBadFormat[] = "非法的BMP图像格式！";
inline constexpr const char kDibWriteError[] = "write error";
inline constexpr const char kDibNoBufMemory[] = "分配图像显示所需内存m_lpBuf失败！";
inline constexpr const char kDibNoStreamMemory[] = "分配图像解压所需内存code_stream失败！";
inline constexpr const char kDibJpegNotSaved[] = "不能保存为JPEG文件！JPEG是有损压缩，会改变象素字"
                                                 "节，保存的密图将无法解密。请保存为BMP或PNG文件。";

// The second line of a refusal's box ("Invalid bitmap file", "非法的BMP图像格式！"):
// the reason a load failed (as CDib::m_strLoadProblem and vorn-cli give it) in
// the window's words, or null for a reason that has none. One table for every
// back end, in DibFailure.cpp.
const char* DibReasonLine(std::string_view strReason);
