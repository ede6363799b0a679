// SPDX-License-Identifier: MIT
// The toolkit's own texts (the file dialogs, their questions, the edit
// fields' context menus) in the user's language: Qt's translation
// qtbase_<locale> from Qt's translations folder. The window's texts are
// Simplified Chinese, so with a Chinese locale, or none (the C locale), the
// toolkit's texts are Simplified Chinese too.
#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

class CQtTranslation
{
public:
    // Loads the translation for the locale and installs it in the running
    // application; without one for that language Qt's texts stay English.
    explicit CQtTranslation(const QLocale& locale = QLocale::system());
    ~CQtTranslation();
    CQtTranslation(const CQtTranslation&) = delete;
    CQtTranslation& operator=(const CQtTranslation&) = delete;

    // The file loaded, or empty when none was.
    QString FilePath() const { return m_translator.filePath(); }

private:
    QTranslator m_translator;
    bool m_bInstalled = false;
};
