// SPDX-License-Identifier: MIT
// A scrolling view: a control that shows part of a drawing larger than
// itself, with scroll bars where the drawing is larger. The back end keeps
// the scroll position and the scroll bars, scrolls by the bars, the wheel
// and the arrow and page keys, and tells the dialog what to paint and what
// the mouse and the keys do (WM_VIEWNOTIFY); the dialog does the drawing.
#pragma once

#include "platform/window/MessageMap.h"
#include "platform/window/Wnd.h"

// Sent to the view's dialog: wParam is the view's id, lParam a const ViewNotify*.
constexpr UINT WM_VIEWNOTIFY = 0x0400 + 0x300;

enum class ViewEvent
{
    Draw,       // paint the visible part: pDC, rectVisible
    MouseMove,  // the cursor moved over the view: pt
    MouseLeave, // the cursor left the view
    ZoomWheel,  // the wheel turned with Ctrl held: pt, nDelta
    KeyDown,    // a key was pressed in the view: nKey, nFlags
};

struct ViewNotify
{
    ViewEvent nEvent = ViewEvent::Draw;
    // Draw: the view's device context, its origin the view's top-left
    // corner, the background already painted; and the part of the drawing
    // that shows there, in drawing coordinates.
    CDC* pDC = nullptr;
    CRect rectVisible;
    // The cursor, in drawing coordinates (the view's point plus the scroll position).
    CPoint pt;
    // The wheel's turn: 120 a notch, above 0 away from the user.
    int nDelta = 0;
    // The virtual key (digits and letters as their ASCII codes) and MK_CONTROL, MK_SHIFT.
    UINT nKey = 0;
    UINT nFlags = 0;
};

class CScrollView : public CWnd
{
public:
    // The drawing's size in pixels; the scroll position stays within it.
    void SetScrollSizes(LONG cx, LONG cy);
    CPoint GetScrollPosition() const;
    // Scrolls as near to the position as the drawing allows, and repaints.
    void ScrollToPosition(CPoint pt);
    // The size of the part that shows: the view without its scroll bars.
    CPoint GetVisibleSize() const;
};

namespace msgmap
{
template <class T> MessageMapEntry ViewNotify(int nID, void (T::*pfn)(const ::ViewNotify&))
{
    return {WM_VIEWNOTIFY, 0,
            [pfn, nID](CCmdTarget& target, WPARAM wParam, LPARAM lParam) -> LRESULT
            {
                if (static_cast<int>(wParam) == nID && lParam != 0)
                    (static_cast<T&>(target).*pfn)(*reinterpret_cast<const ::ViewNotify*>(lParam));
                return 0;
            }};
}
} // namespace msgmap
