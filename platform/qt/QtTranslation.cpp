// SPDX-License-Identifier: MIT
#include "platform/qt/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace
{
// A Chinese locale of any script, or none at all.
bool SpeaksTheWindowsLanguage(const QLocale& locale)
{
    const QStringList languages = locale.uiLanguages();
    return locale.language() == QLocale::C || locale.language() == QLocale::Chinese ||
           languages.isEmpty() || languages.front() == QLatin1String("C") ||
           languages.front().startsWith(QLatin1String("zh"));
}
} // namespace

CQtTranslation::CQtTranslation(const QLocale& locale)
{
    const QString strFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const bool bLoaded =
        SpeaksTheWindowsLanguage(locale)
            ? m_translator.load(QStringLiteral("qtbase_zh_CN"), strFolder)
            : m_translator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), strFolder);
    if (bLoaded)
        m_bInstalled = QCoreApplication::installTranslator(&m_translator);
}

CQtTranslation::~CQtTranslation()
{
    if (m_bInstalled)
        QCoreApplication::removeTranslator(&m_translator);
}
