/*
 * Builds the standalone HTML pages shown while a page is being recovered. Both public functions
 * put their texts into one template through page(). That template escapes the title, button and
 * display address, embeds the style, and holds the encoded address as a script string used by the
 * button. A Content-Security-Policy allowing only inline style and script keeps the page from
 * loading anything else.
 */
#include "RecoveryPage.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// The built-in skin's colours (resources/skin/skin.ini): face, text,
// highlight.
constexpr auto kStyle =
    "body{margin:0;background:#edf1f5;color:#1e2b38;font:15px sans-serif}"
    ".box{max-width:34em;margin:12vh auto;background:#fff;border:1px solid #b8c4d0}"
    "h1{margin:0;padding:.6em 1em;background:#3c78b4;color:#fff;font-size:1.2em}"
    ".body{padding:1em 1.4em}.addr{color:#5a6b7c;word-break:break-all;font-size:.9em}"
    "button{font:inherit;padding:.4em 2em;color:#1e2b38;background:#edf1f5;"
    "border:1px solid #7f97b0;border-radius:3px}button:focus{outline:2px solid #3c78b4}";

// The address as a script value: a JSON string that cannot end the script.
QString scriptString(const QUrl &address)
{
    // Wrapping the address in a one-element array lets QJsonDocument produce a quoted, escaped
    // JSON string, since it cannot serialise a bare string.
    QString json = QString::fromUtf8(
        QJsonDocument(QJsonArray{address.toString(QUrl::FullyEncoded)}).toJson(QJsonDocument::Compact));
    json = json.mid(1, json.size() - 2); // drop the array's brackets
    return json.replace(u'<', QLatin1String("\\u003c")).replace(u'>', QLatin1String("\\u003e"));
}

// One page: title, paragraphs (already escaped markup), the button, and a
// countdown from `seconds` into the element "count" when there is one.
QString page(const QString &title, const QString &paragraphs, const QString &button,
             const QUrl &address, int seconds)
{
    // The multi-argument arg fills every marker in one pass, so both %1 markers receive the title,
    // and a % inside the reason or address is not read as a marker. The script counts down only
    // while an element with id count exists and left is not negative: with seconds at 3 it shows
    // 3, 2, 1, 0 and then stops.
    return QStringLiteral(
               "<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
               "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
               "style-src 'unsafe-inline'; script-src 'unsafe-inline'\">"
               "<title>%1</title><style>%2</style></head><body><div class=\"box\"><h1>%1</h1>"
               "<div class=\"body\">%3<p class=\"addr\">%4</p>"
               "<p><button id=\"go\" autofocus>%5</button></p>"
               "<p>也可以按 F5。</p></div></div><script>"
               "var address=%6,left=%7;"
               "document.getElementById('go').onclick=function(){location.href=address;};"
               "(function tick(){var c=document.getElementById('count');"
               "if(!c||left<0)return;c.textContent=left;left--;setTimeout(tick,1000);})();"
               "</script></body></html>")
        .arg(title.toHtmlEscaped(), QLatin1String(kStyle), paragraphs,
             address.toDisplayString().toHtmlEscaped(), button.toHtmlEscaped(),
             scriptString(address), QString::number(seconds));
}

// Escapes its text, so callers pass plain text, not markup.
QString paragraph(const QString &text) { return QStringLiteral("<p>%1</p>").arg(text.toHtmlEscaped()); }

} // namespace

QString retryPageHtml(const QUrl &address, const QString &reason, const QString &nextTry,
                      int seconds)
{
    // The count element starts with the same number, and the script then rewrites it each second.
    const QString next = QStringLiteral("<p>将在 %1 自动重试（还有 <b id=\"count\">%2</b> 秒）。"
                                        "服务器恢复后，网页会自己回来。</p>")
                             .arg(nextTry.toHtmlEscaped(), QString::number(seconds));
    return page(QStringLiteral("暂时连不上服务器"), paragraph(reason) + next,
                QStringLiteral("立即重试"), address, seconds);
}

QString crashPageHtml(const QUrl &address, const QString &reason, int seconds)
{
    // A negative seconds leaves out the count element, so the script's countdown finds nothing and
    // stops at once.
    const QString next =
        seconds >= 0
            ? QStringLiteral("<p><b id=\"count\">%1</b> 秒后自动重新加载。</p>").arg(seconds)
            : paragraph(QStringLiteral("已经自动重新加载了好几次，现在请点击“重新加载”。"));
    return page(QStringLiteral("网页无法显示"), paragraph(reason) + next,
                QStringLiteral("重新加载"), address, seconds);
}
