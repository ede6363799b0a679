// SPDX-License-Identifier: MIT
// Icons over Qt: loaded from the program's compiled-in resources.
#include "platform/window/Resource.h"

#include <QCoreApplication>
#include <QIcon>
#include <QPainter>
#include <map>
#include <memory>

#include "platform/qt/QtWindow.h"

namespace
{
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

int GetSystemMetrics(int nIndex)
{
    return PortableSystemMetric(nIndex);
}

HICON AfxLoadIcon(UINT nID)
{
    auto& cache = IconCache();
    if (auto it = cache.find(nID); it != cache.end())
        return HiconOf(it->second.get());
    const QString strPath = QString::fromStdString(AfxResourceIconPath(nID));
    if (strPath.isEmpty())
        return nullptr;
    auto pIcon = std::make_unique<QIcon>(strPath);
    if (pIcon->isNull())
        return nullptr;
    if (cache.empty())
        qAddPostRoutine(ClearIconCache);
    return HiconOf(cache.emplace(nID, std::move(pIcon)).first->second.get());
}

BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon)
{
    auto* pPainter = static_cast<QPainter*>(hDC);
    if (pPainter == nullptr || hIcon == nullptr)
        return FALSE;
    const int nSize = GetSystemMetrics(SM_CXICON);
    pPainter->drawPixmap(x, y, IconOf(hIcon)->pixmap(nSize, nSize));
    return TRUE;
}
