// SPDX-License-Identifier: MIT
// The wait cursor over the program's windows while an object of this class
// lives, for work that keeps the window from answering for a while (the page
// shows its busy state instead). Objects nest; the last one restores the
// cursor.
#pragma once

class CWaitCursor
{
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
