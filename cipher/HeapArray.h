// SPDX-License-Identifier: MIT
// The working arrays of the workbench and of the key stream: byte arrays on
// a private heap, zero-filled when allocated or grown.
#pragma once

#include <cstddef>

#include "platform/core/Types.h"

// A zero-filled array of nBytes, or null.
LPBYTE AllocateArray(HANDLE hHeap, std::size_t nBytes);
// Resizes an array, keeping the entries that fit and zero-filling the added
// ones; an absent array is allocated anew. On failure the array is unchanged.
bool ResizeArray(HANDLE hHeap, LPBYTE& lpArray, std::size_t nBytes);
// Frees the array, if any, and forgets it.
void ReleaseArray(HANDLE hHeap, LPBYTE& lpArray);
