// SPDX-License-Identifier: MIT
// The platform's services over Qt: message boxes, file dialogs and image
// drawing. Constructing one installs them; destroying it takes them out.
#pragma once

#include "platform/qt/DrawDibQt.h"
#include "platform/qt/MessageBoxQt.h"

class CQtServices
{
public:
    CQtServices();
    ~CQtServices();
    CQtServices(const CQtServices&) = delete;
    CQtServices& operator=(const CQtServices&) = delete;

private:
    CQtMessageBoxService m_boxes;
    CQtDrawDibService m_drawing;
};
