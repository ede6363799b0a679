// SPDX-License-Identifier: MIT
// What must hold of an image after any operation, success or failure: its
// views and sizes agree with each other and with its header, and lie inside
// its buffer. Tests, fuzzers and the measuring code check images with it.
#pragma once

#include <string>

class CDib;

// Empty when the image is consistent (an image without a buffer is, when it
// has no views either), else what is wrong.
std::string CheckDibInvariant(const CDib& dib);
