#pragma once

#include <QString>
#include <QUrl>

// The pages the browser shows in place of a page it is bringing back: one
// for a server that cannot be reached or is failing, one for a crashed
// page. Any engine shows them; they are self-contained HTML in the skin's
// colours with Chinese texts. Every text put in is escaped, the address is
// data (a JSON string in the script), and the only navigation they can make
// is to that address.

// The server failed: `reason` (plain text), the time of the next try
// ("HH:mm:ss") and a countdown from `seconds`, and a "立即重试" button.
QString retryPageHtml(const QUrl &address, const QString &reason, const QString &nextTry,
                      int seconds);

// The page's renderer crashed: `reason` (plain text), then either a
// countdown from `seconds` to the automatic reload, or (`seconds` < 0) a
// note that the page waits for a person; a "重新加载" button either way.
QString crashPageHtml(const QUrl &address, const QString &reason, int seconds);
