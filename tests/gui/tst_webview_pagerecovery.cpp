// Page recovery with the real engine, where the end-to-end tests cannot
// look: a page that waits on one of the program's modal windows (its own
// alert) is not taken for hung, however long the staff take to answer.
#include "BrowserView.h"
#include "PageRecovery.h"
#include "RecoveryRules.h"
#include "TestApplication.h"

#include <QMessageBox>
#include <QSignalSpy>
#include <QWebEngineProfile>

class TestPageRecovery : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void pageWaitingOnItsAlertIsNotHung();
};

void TestPageRecovery::cleanup()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            widget->close();
    QTest::qWait(50);
    QVERIFY(noTopLevelShown());
}

void TestPageRecovery::pageWaitingOnItsAlertIsNotHung()
{
    BrowserView view(QWebEngineProfile::defaultProfile(), nullptr);
    view.resize(500, 400);
    view.show();
    QSignalSpy finished(&view, &QWebEngineView::loadFinished);
    view.setHtml(QStringLiteral("<p>alert</p><script>setTimeout(function () { alert('请确认'); }, 100)"
                                "</script>"));
    QVERIFY(finished.wait(15000));

    // The alert stays open well past the hang threshold.
    const int openMs = int(HangRule::kHungAfterMs) + 3000;
    bool alertSeen = false;
    bool hangAsked = false;
    auto *watch = new QTimer(&view);
    QElapsedTimer open;
    connect(watch, &QTimer::timeout, [&] {
        if (view.recovery()->hangMessage())
            hangAsked = true;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (!box || !box->isVisible() || box == view.recovery()->hangMessage())
                continue;
            if (!alertSeen) {
                alertSeen = true;
                open.start();
            } else if (open.elapsed() > openMs) {
                box->accept();
            }
        }
    });
    watch->start(100);
    QVERIFY(QTest::qWaitFor([&] { return alertSeen && open.elapsed() > openMs + 1000; }, openMs + 20000));
    QVERIFY(!hangAsked);
    QVERIFY(!view.recovery()->hangMessage());
}

DAIXI_GUI_TEST_MAIN(TestPageRecovery)
#include "tst_webview_pagerecovery.moc"
