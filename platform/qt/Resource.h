// SPDX-License-Identifier: MIT
// The program's resources. The program registers where they are, as a
// resource script would; the platform looks them up through it.
#pragma once

#include <QString>
#include <string>

#include "platform/core/DrawDib.h"
#include "platform/qt/WinDefs.h"

struct ResourceTable
{
    std::string (*pfnString)(UINT nID) = nullptr; // a string of the string table, or empty
    QString (*pfnIconPath)(UINT nID) = nullptr;   // an icon's Qt resource path, or empty
    std::string (*pfnHelpText)() = nullptr;       // the text that the help command shows
};
// Makes table the program's resources; before any call there are none.
void AfxRegisterResources(const ResourceTable& table);

// A string of the string table, or empty.
std::string AfxResourceString(UINT nID);
// Where the icon resource lies (a Qt resource path), or empty.
QString AfxResourceIconPath(UINT nID);
// The text that the help command shows, or empty.
std::string AfxResourceHelpText();

// Loads a string of the string table; false (and empty) when there is none.
BOOL AfxLoadString(UINT nID, std::string& strText);
// Loads an icon resource; null when there is none. Icons live until the
// application ends.
HICON AfxLoadIcon(UINT nID);
// Draws an icon at its large size.
BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon);
