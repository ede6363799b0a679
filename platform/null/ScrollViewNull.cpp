// SPDX-License-Identifier: MIT
// The scrolling view with no window system: its drawing's size and the
// scroll position, kept within it; what shows is the whole control (there
// are no scroll bars to take room).
#include "platform/window/ScrollView.h"

#include <algorithm>

#include "platform/null/NullWindow.h"

using namespace platform::null;

namespace
{
LONG Clamp(LONG nAt, LONG nDrawing, LONG nShown)
{
    return std::max<LONG>(0, std::min<LONG>(nAt, nDrawing - nShown));
}
} // namespace

void CScrollView::SetScrollSizes(LONG cx, LONG cy)
{
    Window* pView = Find(*this);
    if (pView == nullptr)
        return;
    pView->scrollSize = {cx, cy};
    ScrollToPosition(pView->scrollPosition);
}

CPoint CScrollView::GetScrollPosition() const
{
    const Window* pView = Find(*this);
    return pView != nullptr ? pView->scrollPosition : CPoint{};
}

void CScrollView::ScrollToPosition(CPoint pt)
{
    Window* pView = Find(*this);
    if (pView == nullptr)
        return;
    pView->scrollPosition = {Clamp(pt.x, pView->scrollSize.x, pView->rect.Width()),
                             Clamp(pt.y, pView->scrollSize.y, pView->rect.Height())};
    ++pView->nInvalidated;
}

CPoint CScrollView::GetVisibleSize() const
{
    const Window* pView = Find(*this);
    return pView != nullptr ? CPoint{pView->rect.Width(), pView->rect.Height()} : CPoint{};
}
