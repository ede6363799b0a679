// SPDX-License-Identifier: MIT
// Message maps: each window class lists the messages and commands it handles,
// and the handler of each. What a map does not list gets the default
// processing of the window class.
#pragma once

#include <functional>
#include <vector>

#include "platform/window/WinDefs.h"

class CCmdTarget;

struct MessageMapEntry
{
    UINT nMessage; // WM_COMMAND entries are for the command (or button) nID
    int nID;
    std::function<LRESULT(CCmdTarget&, WPARAM, LPARAM)> pfn;
};

using MessageMap = std::vector<MessageMapEntry>;

class CCmdTarget
{
public:
    virtual ~CCmdTarget() = default;
    virtual const MessageMap& GetMessageMap() const;
    // Runs the handler that the map gives for the message; false when it gives none.
    bool DispatchMapped(UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
};

// Map entries, one per handler of a class T.
namespace msgmap
{
// A command, or a button's click (both arrive as WM_COMMAND with the id).
template <class T> MessageMapEntry Command(int nID, void (T::*pfn)())
{
    return {WM_COMMAND, nID,
            [pfn](CCmdTarget& target, WPARAM, LPARAM) -> LRESULT
            {
                (static_cast<T&>(target).*pfn)();
                return 0;
            }};
}

template <class T> MessageMapEntry Clicked(int nID, void (T::*pfn)())
{
    return Command(nID, pfn);
}

template <class T> MessageMapEntry SysCommand(void (T::*pfn)(UINT, LPARAM))
{
    return {WM_SYSCOMMAND, 0,
            [pfn](CCmdTarget& target, WPARAM wParam, LPARAM lParam) -> LRESULT
            {
                (static_cast<T&>(target).*pfn)(static_cast<UINT>(wParam), lParam);
                return 0;
            }};
}

template <class T> MessageMapEntry Paint(void (T::*pfn)())
{
    return {WM_PAINT, 0,
            [pfn](CCmdTarget& target, WPARAM, LPARAM) -> LRESULT
            {
                (static_cast<T&>(target).*pfn)();
                return 0;
            }};
}

// The window's client area took a new size.
template <class T> MessageMapEntry Size(void (T::*pfn)(UINT, int, int))
{
    return {WM_SIZE, 0,
            [pfn](CCmdTarget& target, WPARAM wParam, LPARAM lParam) -> LRESULT
            {
                (static_cast<T&>(target).*pfn)(static_cast<UINT>(wParam),
                                               LOWORD(static_cast<WPARAM>(lParam)),
                                               HIWORD(static_cast<WPARAM>(lParam)));
                return 0;
            }};
}

// A double click of the left button on the window itself (not on a control
// that takes clicks); the point in client coordinates.
template <class T> MessageMapEntry LButtonDblClk(void (T::*pfn)(UINT, CPoint))
{
    return {WM_LBUTTONDBLCLK, 0,
            [pfn](CCmdTarget& target, WPARAM wParam, LPARAM lParam) -> LRESULT
            {
                (static_cast<T&>(target).*pfn)(static_cast<UINT>(wParam), PointOf(lParam));
                return 0;
            }};
}

template <class T> MessageMapEntry Close(void (T::*pfn)())
{
    return {WM_CLOSE, 0,
            [pfn](CCmdTarget& target, WPARAM, LPARAM) -> LRESULT
            {
                (static_cast<T&>(target).*pfn)();
                return 0;
            }};
}

// Files dropped on the window (after DragAcceptFiles).
template <class T> MessageMapEntry DropFiles(void (T::*pfn)(HDROP))
{
    return {WM_DROPFILES, 0,
            [pfn](CCmdTarget& target, WPARAM wParam, LPARAM) -> LRESULT
            {
                (static_cast<T&>(target).*pfn)(reinterpret_cast<HDROP>(wParam));
                return 0;
            }};
}

// A message of the program's own (WM_APP and up).
template <class T> MessageMapEntry Message(UINT nMessage, LRESULT (T::*pfn)(WPARAM, LPARAM))
{
    return {nMessage, 0, [pfn](CCmdTarget& target, WPARAM wParam, LPARAM lParam) -> LRESULT {
                return (static_cast<T&>(target).*pfn)(wParam, lParam);
            }};
}

template <class T> MessageMapEntry QueryDragIcon(HICON (T::*pfn)())
{
    return {WM_QUERYDRAGICON, 0, [pfn](CCmdTarget& target, WPARAM, LPARAM) -> LRESULT {
                return reinterpret_cast<LRESULT>((static_cast<T&>(target).*pfn)());
            }};
}
} // namespace msgmap
