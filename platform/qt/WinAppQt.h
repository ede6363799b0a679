// SPDX-License-Identifier: MIT
// The application over Qt: the command line as Qt hands it over.
#pragma once

#include <QStringList>
#include <string>

#include "platform/window/WinApp.h"

// StartFileOf the arguments as Qt gives them.
std::string StartFileOf(const QStringList& arguments);
