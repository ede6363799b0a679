// SPDX-License-Identifier: MIT
#include "platform/qt/DialogUnits.h"

#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <algorithm>

#include "platform/window/WinDefs.h"

QFont DialogFont(const char* lpszFaceName, int nPointSize)
{
    QFont font;
    const QString strFace = QString::fromUtf8(lpszFaceName);
    if (strFace == QStringLiteral("宋体"))
        font.setFamilies({QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC"),
                          QStringLiteral("Noto Serif CJK"), QStringLiteral("Noto Sans CJK")});
    else
        font.setFamilies({strFace});
    font.setPixelSize(MulDiv(nPointSize, 96, 72));
    return font;
}

QFont ScaledDialogFont(const DialogTemplate& dlgTemplate, int nPercent)
{
    QFont font = DialogFont(dlgTemplate.lpszFaceName, dlgTemplate.nPointSize);
    font.setPixelSize(std::max(1, MulDiv(font.pixelSize(), nPercent, 100)));
    return font;
}

DialogBaseUnits BaseUnitsOf(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int nLetters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {MulDiv(nLetters, 1, 52), metrics.height()};
}

QRect MapDialogRect(const DialogBaseUnits& units, int x, int y, int cx, int cy)
{
    const CRect rect = MapDialogUnits(units, x, y, cx, cy);
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}
