#pragma once

#include <QString>
#include <QUrl>
#include <QWebEnginePage>

// The error page shown in place of a page whose renderer crashed or was
// killed: the reason, the exit code and a button that loads the crashed
// address again. The address is data in the page, never markup.
QString crashPageHtml(const QUrl &url, QWebEnginePage::RenderProcessTerminationStatus status,
                      int exitCode);
