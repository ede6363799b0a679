// SPDX-License-Identifier: MIT
// The scrolling view in the page: an element that scrolls a sizer as large
// as the drawing, with a canvas the size of what shows (Dom.js).
#include "platform/window/ScrollView.h"

#include "platform/web/Dom.h"
#include "platform/web/WebWindow.h"

using namespace platform::web;

void CScrollView::SetScrollSizes(LONG cx, LONG cy)
{
    if (GetSafeHwnd() != nullptr)
        dom::SetScrollSizes(ElementOf(*this), cx, cy);
}

CPoint CScrollView::GetScrollPosition() const
{
    if (GetSafeHwnd() == nullptr)
        return {};
    const std::vector<int> pos = dom::ScrollPosition(ElementOf(*this));
    return {pos[0], pos[1]};
}

void CScrollView::ScrollToPosition(CPoint pt)
{
    if (GetSafeHwnd() != nullptr)
        dom::ScrollTo(ElementOf(*this), pt.x, pt.y);
}

CPoint CScrollView::GetVisibleSize() const
{
    if (GetSafeHwnd() == nullptr)
        return {};
    const std::vector<int> size = dom::VisibleSize(ElementOf(*this));
    return {size[0], size[1]};
}
