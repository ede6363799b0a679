// SPDX-License-Identifier: MIT
#include "platform/window/Services.h"

CServiceScope::CServiceScope(CMessageBoxService& boxes, CDrawDibService& drawing,
                             CFileDialogService& files)
    : m_pPreviousBoxes(SetMessageBoxService(&boxes)),
      m_pPreviousDrawing(SetDrawDibService(&drawing)),
      m_pPreviousFiles(SetFileDialogService(&files))
{
}

CServiceScope::~CServiceScope()
{
    SetFileDialogService(m_pPreviousFiles);
    SetDrawDibService(m_pPreviousDrawing);
    SetMessageBoxService(m_pPreviousBoxes);
}
