// SPDX-License-Identifier: MIT
// The window's side of the workbench: the only way the workbench reaches back.
#pragma once

// The window's box for memory the workbench could not have.
inline constexpr const char kOutOfMemoryBox[] = "内存不足！！！";

class CWorkbenchHost
{
public:
    virtual ~CWorkbenchHost() = default;
    // Show the key-information line and select the radio button of the displayed image.
    virtual void RefreshControls() = 0;
    // Draw the image that ImageToDraw names into the 256 x 256 area.
    virtual void RedrawImage() = 0;
    // Show kOutOfMemoryBox and return once the user has closed the box.
    virtual void ReportOutOfMemory() = 0;
};
