// SPDX-License-Identifier: MIT
// What a handout and its grading share: the files of a student's folder, the
// task sheet, and the names of students and of the lecturer's files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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

// Why a student's name cannot name their folder, or empty when it can: an
// empty name, "." or "..", a slash, backslash, control character or a
// character Windows keeps out of names, more than kMostNameBytes bytes of
// UTF-8, a blank or dot at its end, a blank at its start, or a reserved name
// (the answers' and grades' files, CON, NUL, COM1 and the other device names
// of Windows, with or without an extension). The reason quotes the name with
// PrintableText.
inline constexpr std::size_t kMostNameBytes = 100;
std::string StudentNameProblem(std::string_view strName);
// A name folded for comparing as case-insensitive file systems do (ASCII
// letters): two names that fold alike cannot both be folders.
std::string FoldedName(std::string_view strName);
// The text with its control characters written as \xNN, fit for a terminal.
std::string PrintableText(std::string_view strText);

inline constexpr const char* kAnswersFile = "answers.csv";
inline constexpr const char* kGradesFile = "grades.csv";
