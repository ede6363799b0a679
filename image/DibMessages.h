// SPDX-License-Identifier: MIT
// The texts the image class shows in its message boxes.
#pragma once

inline constexpr const char kDibHeaderReadFailed[] = "读取文件失败！";
inline constexpr const char kDibReadError[] = "Read error";
inline constexpr const char kDibInvalidBitmap[] = "Invalid bitmap file";
inline constexpr const char kDibBadFormat[] = "非法的BMP图像格式！";
inline constexpr const char kDibWriteError[] = "write error";
inline constexpr const char kDibNoBufMemory[] = "分配图像显示所需内存m_lpBuf失败！";
inline constexpr const char kDibNoStreamMemory[] = "分配图像解压所需内存code_stream失败！";
