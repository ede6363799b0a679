// SPDX-License-Identifier: MIT
// SHA-256 (FIPS 180-4), for the answers of a handout: the digest of each
// student's secret image, which grading checks its own decryption against.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/core/Types.h"

using Sha256Digest = std::array<BYTE, 32>;

Sha256Digest Sha256(std::span<const BYTE> bytes);
// The digest as 64 lowercase hexadecimal digits, as sha256sum prints it.
std::string Sha256Hex(std::span<const BYTE> bytes);
