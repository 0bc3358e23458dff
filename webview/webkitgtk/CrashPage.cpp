/*
 * Builds the HTML that replaces a page whose web process ended. The page shows a fixed reason, the
 * escaped detail, and a reload button that goes back to the original address.
 */
#include "CrashPage.h"

#include <QJsonDocument>
#include <QVariantList>

QString crashPageHtml(const QUrl &url, bool killed, const QString &detail)
{
    const QString reason = killed ? QStringLiteral("显示网页的进程被终止了")
                                  : QStringLiteral("显示网页的进程意外退出了");
    // The address reaches the button as a JSON string inside an attribute.
    const QString target = QString::fromUtf8(
        QJsonDocument::fromVariant(QVariantList{url.toString()}).toJson(QJsonDocument::Compact));
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>网页无法显示</title>"
               "<style>body{font-family:sans-serif;margin:15% auto;max-width:36em;color:#333}"
               "h1{font-size:1.4em}button{font-size:1em;padding:.4em 1.6em}</style></head>"
               "<body><h1>网页无法显示</h1><p>%1（%2）。</p>"
               "<p><button id=\"reload\" autofocus "
               "onclick=\"location.href=%3[0]\">重新加载</button></p>"
               "<p>也可以按 F5 重新加载。</p></body></html>")
        .arg(reason, detail.toHtmlEscaped(), target.toHtmlEscaped());
}
