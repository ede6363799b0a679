// SPDX-License-Identifier: MIT
// The command-line host of the workbench: nothing to refresh or draw, and
// every message the window would show in a box becomes one line on standard
// error and marks the run as failed ("vorn-cli: out of memory" for the boxes
// that say memory could not be had).
#pragma once

#include <ostream>
#include <string>

#include "cipher/WorkbenchHost.h"
#include "platform/core/MessageBox.h"

// Whether a box says that memory could not be had: the image's boxes for its
// buffers and the workbench's. The command line says "out of memory" for them.
bool IsOutOfMemoryBox(const std::string& strText);

class CCliHost : public CWorkbenchHost, public CMessageBoxService
{
public:
    // Installs itself as the message-box service until it is destroyed.
    explicit CCliHost(std::ostream& err);
    ~CCliHost() override;
    CCliHost(const CCliHost&) = delete;
    CCliHost& operator=(const CCliHost&) = delete;

    void RefreshControls() override {}
    void RedrawImage() override {}
    void ReportOutOfMemory() override;

    int Show(const std::string& strText, const std::string& strCaption, UINT nType,
             void* pOwner) override;

    // True once a message or an out-of-memory report has been shown.
    bool Failed() const { return m_bFailed; }

private:
    std::ostream& m_err;
    CMessageBoxService* m_pPrevious;
    bool m_bFailed = false;
};
