// SPDX-License-Identifier: MIT
// The key dialog preset as the main window presets it, with a key that no
// test case types.
#pragma once

#include "ui/SetKeyDlg.h"

struct PresetKeyDlg : CSetKeyDlg
{
    PresetKeyDlg()
    {
        m_nAlpha = 2;
        m_nBeta = 3;
        m_nX0 = 200;
    }
};
