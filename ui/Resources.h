// SPDX-License-Identifier: MIT
// The program's resources: the string table, icon 128 and the help text.
#pragma once

// Registers them with the platform; the application does at its start.
void RegisterProgramResources();
