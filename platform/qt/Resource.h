// SPDX-License-Identifier: MIT
// The program's resources. The platform looks them up through these three
// functions, which the program defines, as a resource script would.
#pragma once

#include <QString>
#include <string>

#include "platform/core/DrawDib.h"
#include "platform/qt/WinDefs.h"

// A string of the string table, or empty.
std::string AfxResourceString(UINT nID);
// Where the icon resource lies (a Qt resource path), or empty.
QString AfxResourceIconPath(UINT nID);
// The text that the help command shows.
std::string AfxResourceHelpText();

// Loads a string of the string table; false (and empty) when there is none.
BOOL AfxLoadString(UINT nID, std::string& strText);
// Loads an icon resource; null when there is none. Icons live until the
// application ends.
HICON AfxLoadIcon(UINT nID);
// Draws an icon at its large size.
BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon);
