// SPDX-License-Identifier: MIT
// The failure an operation on an image records, read without losing the
// image's record of an earlier one.
#pragma once

#include <functional>

#include "platform/core/Types.h"

class CDib;

// Runs the operation (one that may record a failure in dib.m_nLastError) and
// returns the code it recorded, 0 for none. When it recorded none, the
// image's earlier code is kept.
LONG FailureRecordedBy(CDib& dib, const std::function<void()>& operation);
