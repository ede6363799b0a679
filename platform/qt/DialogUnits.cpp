// SPDX-License-Identifier: MIT
#include "platform/qt/DialogUnits.h"

#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <cmath>

#include "platform/qt/WinDefs.h"

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const long long nProduct = static_cast<long long>(a) * b;
    const long long nHalf = (c > 0 ? c : -c) / 2;
    const bool bNegative = (nProduct < 0) != (c < 0);
    const long long nAbs = (nProduct < 0 ? -nProduct : nProduct);
    const long long nDiv = (c < 0 ? -static_cast<long long>(c) : c);
    const long long nResult = (nAbs + nHalf) / nDiv;
    return static_cast<int>(bNegative ? -nResult : nResult);
}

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

DialogBaseUnits BaseUnitsOf(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int nLetters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {MulDiv(nLetters, 1, 52), metrics.height()};
}

QRect MapDialogRect(const DialogBaseUnits& units, int x, int y, int cx, int cy)
{
    return QRect(MulDiv(x, units.cx, 4), MulDiv(y, units.cy, 8), MulDiv(cx, units.cx, 4),
                 MulDiv(cy, units.cy, 8));
}
