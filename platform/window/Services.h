// SPDX-License-Identifier: MIT
// The one way the window side's services are installed: message boxes,
// image drawing and file dialogs, for the life of a CServiceScope. A back
// end's AfxWinMain makes one over its own services; a test or a tool makes
// one over doubles. Each scope puts back the services it found, so scopes
// nest.
#pragma once

#include "platform/core/DrawDib.h"
#include "platform/core/MessageBox.h"
#include "platform/window/FileDialog.h"

class CServiceScope
{
public:
    // The services are not owned and must outlive the scope.
    CServiceScope(CMessageBoxService& boxes, CDrawDibService& drawing, CFileDialogService& files);
    ~CServiceScope();
    CServiceScope(const CServiceScope&) = delete;
    CServiceScope& operator=(const CServiceScope&) = delete;

private:
    CMessageBoxService* m_pPreviousBoxes;
    CDrawDibService* m_pPreviousDrawing;
    CFileDialogService* m_pPreviousFiles;
};
