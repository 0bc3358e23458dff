#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

// The program speaks Simplified Chinese whatever the system locale: its own
// texts are Chinese, so Qt's dialogs and the browser engine are made to
// match them.

// What the browser engine sends as Accept-Language.
QString programAcceptLanguage();

// Qt's own translation catalogues the program loads (Debian's
// qt6-translations-l10n).
QStringList qtCatalogues();

// Makes zh_CN the default locale (the browser engine takes its language from
// it when it starts, so this runs before any engine profile exists) and
// installs Qt's translations on the application. Returns the catalogues
// that are not installed (and says so on stderr); Qt's texts they hold
// stay in English.
QStringList useProgramLanguage(QCoreApplication *application);
