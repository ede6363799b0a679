// SPDX-License-Identifier: MIT
// The program's resources. The program registers where they are, as a
// resource script would; the platform looks them up through it.
#pragma once

#include <string>

#include "platform/core/DrawDib.h"
#include "platform/window/WinDefs.h"

struct ResourceTable
{
    std::string (*pfnString)(UINT nID) = nullptr;   // a string of the string table, or empty
    std::string (*pfnIconPath)(UINT nID) = nullptr; // where an icon lies (see AfxResourceIconPath)
    std::string (*pfnHelpText)() = nullptr;         // the text that the help command shows
};
// Makes table the program's resources; before any call there are none.
void AfxRegisterResources(const ResourceTable& table);

// A string of the string table, or empty.
std::string AfxResourceString(UINT nID);
// Where the icon resource lies for a back end that loads icons from files
// (Qt: a path into the program's compiled-in resources), or empty. A back
// end with resources of its own (Win32) loads the icon by its id instead.
std::string AfxResourceIconPath(UINT nID);
// The text that the help command shows, or empty.
std::string AfxResourceHelpText();

// Loads a string of the string table; false (and empty) when there is none.
BOOL AfxLoadString(UINT nID, std::string& strText);
// Loads an icon resource; null when there is none. Icons live until the
// application ends. (The back end supplies this, DrawIcon and GetSystemMetrics.)
HICON AfxLoadIcon(UINT nID);
// Draws an icon at its large size.
BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon);

// The metrics of a back end that has no system to ask (Qt, the page): icons
// are 32 pixels square; anything else is 0.
int PortableSystemMetric(int nIndex);
