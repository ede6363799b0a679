// SPDX-License-Identifier: MIT
#include "platform/qt/QtServices.h"

CQtServices::CQtServices()
{
    SetMessageBoxService(&m_boxes);
    SetDrawDibService(&m_drawing);
}

CQtServices::~CQtServices()
{
    SetDrawDibService(nullptr);
    SetMessageBoxService(nullptr);
}
