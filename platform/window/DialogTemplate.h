// SPDX-License-Identifier: MIT
// Dialog templates as data: what a dialog resource holds. Coordinates and
// sizes are in dialog units; the items are in template order, which is also
// the tab order.
#pragma once

#include <span>

#include "platform/window/WinDefs.h"

// The window classes of the controls; the style says which kind of each.
enum class ControlClass
{
    Button, // push button, default push button, auto radio button or group box
    Static, // text (SS_LEFT ...), icon (SS_ICON, the text names the icon resource)
            // or an empty frame (SS_BLACKFRAME, SS_ETCHEDFRAME) for a picture drawn in it
    Edit,
    View, // a scrolling view of a drawing that the dialog paints (CScrollView)
};

constexpr int IDC_STATIC = -1;

struct DialogItem
{
    int nID;
    ControlClass nClass;
    DWORD dwStyle; // WS_CHILD | WS_VISIBLE are implied
    const char* lpszText;
    short x;
    short y;
    short cx;
    short cy;
};

struct DialogTemplate
{
    UINT nID;
    const char* lpszCaption;
    const char* lpszFaceName;
    int nPointSize;
    short cx;
    short cy;
    DWORD dwStyle;
    DWORD dwExStyle;
    std::span<const DialogItem> items;
};

// What a control is, from its class and style.
enum class ControlKind
{
    PushButton,
    DefPushButton,
    RadioButton,
    GroupBox,
    Text,
    Icon,
    Frame,
    Edit,
    View,
};

ControlKind KindOf(const DialogItem& item);
