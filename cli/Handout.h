// SPDX-License-Identifier: MIT
// What a handout and its grading share: the files of a student's folder, the
// columns of the answers, the task sheet, and keys as students write them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "measure/KeySpace.h"

inline constexpr const char* kKnownPlainFile = "known-plain.bmp";
inline constexpr const char* kKnownCipherFile = "known-cipher.bmp";
inline constexpr const char* kSecretCipherFile = "secret-cipher.bmp";
inline constexpr const char* kTaskFile = "task.txt";
// What a student hands in: the secret picture restored (either file), and
// the key when they found it.
inline constexpr const char* kBrokenFiles[] = {"broken.bmp", "broken.png"};
inline constexpr const char* kKeyFile = "key.txt";

// The task sheet of a student's folder, in Chinese and English.
std::string TaskSheet(const std::string& strStudent);

// A key as a student may write it: its first three whole numbers are Alpha,
// Beta and x0 ("3 6 151", "Alpha=3 Beta=6 x0=151"), and a word names the
// arithmetic when one does: fixed8, fixed or 定点 for 8-bit fixed point,
// ieee or 浮点 for IEEE double (either case). Nothing without three numbers.
struct WrittenKey
{
    CCipherKey key;
    std::optional<ChaosArithmetic> arithmetic;
};
std::optional<WrittenKey> ReadWrittenKey(std::string_view strText);
