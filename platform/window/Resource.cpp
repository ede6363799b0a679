// SPDX-License-Identifier: MIT
#include "platform/window/Resource.h"

namespace
{
ResourceTable& Resources()
{
    static ResourceTable table;
    return table;
}
} // namespace

void AfxRegisterResources(const ResourceTable& table)
{
    Resources() = table;
}

std::string AfxResourceString(UINT nID)
{
    return Resources().pfnString != nullptr ? Resources().pfnString(nID) : std::string();
}

std::string AfxResourceIconPath(UINT nID)
{
    return Resources().pfnIconPath != nullptr ? Resources().pfnIconPath(nID) : std::string();
}

std::string AfxResourceHelpText()
{
    return Resources().pfnHelpText != nullptr ? Resources().pfnHelpText() : std::string();
}

BOOL AfxLoadString(UINT nID, std::string& strText)
{
    strText = AfxResourceString(nID);
    return strText.empty() ? FALSE : TRUE;
}

int PortableSystemMetric(int nIndex)
{
    switch (nIndex)
    {
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    default:
        return 0;
    }
}
