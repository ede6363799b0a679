// SPDX-License-Identifier: MIT
#include "platform/qt/Resource.h"

#include <QCoreApplication>
#include <QIcon>
#include <QPainter>
#include <map>
#include <memory>

#include "platform/core/Dc.h"

namespace
{
ResourceTable& Resources()
{
    static ResourceTable table;
    return table;
}

std::map<UINT, std::unique_ptr<QIcon>>& IconCache()
{
    static std::map<UINT, std::unique_ptr<QIcon>> cache;
    return cache;
}

// Icons hold pixmaps, which must go before the application does.
void ClearIconCache()
{
    IconCache().clear();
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

QString AfxResourceIconPath(UINT nID)
{
    return Resources().pfnIconPath != nullptr ? Resources().pfnIconPath(nID) : QString();
}

std::string AfxResourceHelpText()
{
    return Resources().pfnHelpText != nullptr ? Resources().pfnHelpText() : std::string();
}

int GetSystemMetrics(int nIndex)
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

BOOL AfxLoadString(UINT nID, std::string& strText)
{
    strText = AfxResourceString(nID);
    return strText.empty() ? FALSE : TRUE;
}

HICON AfxLoadIcon(UINT nID)
{
    auto& cache = IconCache();
    if (auto it = cache.find(nID); it != cache.end())
        return it->second.get();
    const QString strPath = AfxResourceIconPath(nID);
    if (strPath.isEmpty())
        return nullptr;
    auto pIcon = std::make_unique<QIcon>(strPath);
    if (pIcon->isNull())
        return nullptr;
    if (cache.empty())
        qAddPostRoutine(ClearIconCache);
    return cache.emplace(nID, std::move(pIcon)).first->second.get();
}

BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon)
{
    auto* pPainter = static_cast<QPainter*>(hDC);
    if (pPainter == nullptr || hIcon == nullptr)
        return FALSE;
    const int nSize = GetSystemMetrics(SM_CXICON);
    pPainter->drawPixmap(x, y, hIcon->pixmap(nSize, nSize));
    return TRUE;
}
