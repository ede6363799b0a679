// SPDX-License-Identifier: MIT
#include "platform/window/DialogTemplate.h"

ControlKind KindOf(const DialogItem& item)
{
    switch (item.nClass)
    {
    case ControlClass::Button:
        switch (item.dwStyle & BS_TYPEMASK)
        {
        case BS_DEFPUSHBUTTON:
            return ControlKind::DefPushButton;
        case BS_AUTORADIOBUTTON:
            return ControlKind::RadioButton;
        case BS_GROUPBOX:
            return ControlKind::GroupBox;
        default:
            return ControlKind::PushButton;
        }
    case ControlClass::Static:
        switch (item.dwStyle & SS_TYPEMASK)
        {
        case SS_ICON:
            return ControlKind::Icon;
        case SS_BLACKFRAME:
        case SS_ETCHEDFRAME:
            return ControlKind::Frame;
        default:
            return ControlKind::Text;
        }
    case ControlClass::Edit:
        return ControlKind::Edit;
    case ControlClass::View:
        return ControlKind::View;
    }
    return ControlKind::Text;
}
