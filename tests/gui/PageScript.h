#pragma once

#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

// A script's result in the page, or "<no answer>" after ten seconds.
inline QString runScript(QWebEnginePage *page, const QString &script)
{
    QString result;
    bool done = false;
    page->runJavaScript(script, [&](const QVariant &value) {
        result = value.toString();
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        return QStringLiteral("<no answer>");
    return result;
}

// The page's text as a person reads it, or "<no answer>" after ten seconds.
inline QString pageText(QWebEnginePage *page)
{
    QString result;
    bool done = false;
    page->toPlainText([&](const QString &text) {
        result = text;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        return QStringLiteral("<no answer>");
    return result;
}

// Loads markup into the view; true once it has loaded.
inline bool loadHtml(QWebEngineView *view, const QString &html, const QUrl &base = QUrl())
{
    QSignalSpy finished(view, &QWebEngineView::loadFinished);
    view->setHtml(html, base);
    return finished.wait(15000) && finished.first().first().toBool();
}
