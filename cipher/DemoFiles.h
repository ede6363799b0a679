// SPDX-License-Identifier: MIT
// The demo's files: the two sample images built into the programs (from
// samples/), and the images the demo writes into its folder, which the
// window's snapshot tool, the scripts and the tests read back.
#pragma once

#include <array>

inline constexpr const char* kDemoFirstSample = "shapes.bmp";
inline constexpr const char* kDemoSecondSample = "waves.bmp";

// The first sample, encrypted, and the mask its analysis gives...
inline constexpr const char* kDemoFirstPlainFile = "first-plain.bmp";
inline constexpr const char* kDemoFirstCipherFile = "first-cipher.bmp";
inline constexpr const char* kDemoMaskFile = "mask.bmp";
// ...the second, encrypted with the same key, broken with that mask and
// decrypted with the key that the first pair gives away.
inline constexpr const char* kDemoSecondPlainFile = "second-plain.bmp";
inline constexpr const char* kDemoSecondCipherFile = "second-cipher.bmp";
inline constexpr const char* kDemoSecondBrokenFile = "second-broken.bmp";
inline constexpr const char* kDemoSecondDecryptedFile = "second-decrypted.bmp";

// Every image the demo writes, in the order it writes them.
inline constexpr std::array kDemoFiles = {
    kDemoFirstPlainFile,   kDemoFirstCipherFile,  kDemoMaskFile,           kDemoSecondPlainFile,
    kDemoSecondCipherFile, kDemoSecondBrokenFile, kDemoSecondDecryptedFile};
