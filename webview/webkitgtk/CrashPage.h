#pragma once

#include <QString>
#include <QUrl>

// The page shown in place of one whose web process ended: what happened,
// and a button (or F5) that loads the address again.
QString crashPageHtml(const QUrl &url, bool killed, const QString &detail);
