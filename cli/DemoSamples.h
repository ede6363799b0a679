// SPDX-License-Identifier: MIT
// The demo images, built into the program so that the demo runs from any folder.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "platform/core/EmbeddedFile.h"
#include "platform/core/Types.h"

// Every file of samples/ that the build embeds (generated source).
std::span<const EmbeddedFile> DemoSampleFiles();
// The bytes of the embedded file with this name; empty when there is none.
std::span<const BYTE> DemoSample(std::string_view strName);
