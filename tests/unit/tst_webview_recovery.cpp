// The rules of unattended recovery (retries, crash reloads, hangs) and the
// pages shown meanwhile.
#include "RecoveryPage.h"
#include "RecoveryRules.h"

#include <QRegularExpression>
#include <QTest>

class TestRecovery : public QObject
{
    Q_OBJECT
private slots:
    void serverFailure_data();
    void serverFailure();
    void retryDelay_data();
    void retryDelay();
    void crashBudget_data();
    void crashBudget();
    void hang_data();
    void hang();
    void pagesKeepTextsAsData_data();
    void pagesKeepTextsAsData();
    void countdown_data();
    void countdown();
};

// Expected retry decisions in this table: Network failures are retried except codes -3 and -20,
// the Other row is not retried, and among HTTP statuses only 502, 503 and 504 are.
void TestRecovery::serverFailure_data()
{
    QTest::addColumn<LoadFailure>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("retried");

    QTest::newRow("connection refused") << LoadFailure::Network << -102 << true;
    QTest::newRow("connection reset") << LoadFailure::Network << -101 << true;
    QTest::newRow("name not resolved") << LoadFailure::Network << -105 << true;
    QTest::newRow("timed out") << LoadFailure::Network << -118 << true;
    QTest::newRow("proxy down") << LoadFailure::Network << -130 << true;
    QTest::newRow("empty response") << LoadFailure::Network << -324 << true;
    // A positive code is retried like its negative counterpart, so the sign alone does not decide.
    QTest::newRow("positive number as well") << LoadFailure::Network << 102 << true;
    QTest::newRow("aborted by the user") << LoadFailure::Network << -3 << false;
    QTest::newRow("blocked by the client") << LoadFailure::Network << -20 << false;
    QTest::newRow("bad certificate") << LoadFailure::Other << -202 << false;
    QTest::newRow("502 bad gateway") << LoadFailure::Http << 502 << true;
    QTest::newRow("503 unavailable") << LoadFailure::Http << 503 << true;
    QTest::newRow("504 gateway timeout") << LoadFailure::Http << 504 << true;
    QTest::newRow("500 is the application's") << LoadFailure::Http << 500 << false;
    QTest::newRow("404 is the application's") << LoadFailure::Http << 404 << false;
}

// Every retried failure must also come with a non-empty explanation text; failures that are not
// retried get no text check.
void TestRecovery::serverFailure()
{
    QFETCH(LoadFailure, kind);
    QFETCH(int, code);
    QFETCH(bool, retried);
    QCOMPARE(isServerFailure(kind, code), retried);
    if (retried)
        QVERIFY(!serverFailureText(kind, code).isEmpty());
}

// Delays for attempts numbered from zero: 5, 10 and 20 seconds, then 30. Any later attempt stays
// at 30, and a negative attempt gets 5.
void TestRecovery::retryDelay_data()
{
    QTest::addColumn<int>("attempt");
    QTest::addColumn<int>("seconds");

    QTest::newRow("first") << 0 << 5;
    QTest::newRow("second") << 1 << 10;
    QTest::newRow("third") << 2 << 20;
    QTest::newRow("fourth") << 3 << 30;
    QTest::newRow("then every 30 s") << 50 << 30;
    QTest::newRow("never below the first") << -1 << 5;
}

void TestRecovery::retryDelay()
{
    QFETCH(int, attempt);
    QFETCH(int, seconds);
    QCOMPARE(retryDelaySeconds(attempt), seconds);
}

// Each row feeds crash times in seconds to one budget, and take answers whether that crash may
// trigger a reload. The rows allow three reloads within a ten-minute window.
void TestRecovery::crashBudget_data()
{
    QTest::addColumn<QList<qint64>>("crashesAtSeconds");
    QTest::addColumn<QList<bool>>("reloaded");

    QTest::newRow("three in a row reload, the fourth waits")
        << QList<qint64>{0, 5, 10, 15} << QList<bool>{true, true, true, false};
    // The crashes at 3 s and 4 s are both refused because the three accepted ones at 0, 1 and 2 s
    // are still in the window. The refused crash at 3 s does not count against the next one.
    QTest::newRow("a refused crash takes nothing")
        << QList<qint64>{0, 1, 2, 3, 4} << QList<bool>{true, true, true, false, false};
    // Crashes at 0, 5 and 10 s are accepted. At 599 s the crash at 0 s is still inside the window,
    // so that crash is refused. At 600 s the crash at 0 s has aged out, which frees a slot.
    QTest::newRow("the oldest leaves the window after ten minutes")
        << QList<qint64>{0, 5, 10, 599, 600} << QList<bool>{true, true, true, false, true};
    // With crashes 300 s apart, at most two earlier ones fall within any 600 s, so every take
    // succeeds.
    QTest::newRow("spread out, every one reloads")
        << QList<qint64>{0, 300, 600, 900, 1200} << QList<bool>{true, true, true, true, true};
}

// Seconds are scaled to milliseconds for take. A fresh budget per row keeps the rows independent.
void TestRecovery::crashBudget()
{
    QFETCH(QList<qint64>, crashesAtSeconds);
    QFETCH(QList<bool>, reloaded);
    CrashReloadBudget budget;
    for (qsizetype i = 0; i < crashesAtSeconds.size(); ++i)
        QCOMPARE(budget.take(crashesAtSeconds[i] * 1000), reloaded[i]);
}

// A ping step ending in ! must be refused by ping, and the step a0 answers the first accepted ping
// of the row rather than the last.
void TestRecovery::hang_data()
{
    // Steps: "p<ms>" pings at that time, "a" answers the last ping, "r"
    // resets, "h<ms>"/"ok<ms>" expect hung/not hung at that time.
    QTest::addColumn<QStringList>("steps");

    QTest::newRow("answered pings never hang")
        << QStringList{"p0", "a", "p1000", "a", "ok20000"};
    // The threshold is eight seconds after the unanswered ping: not hung at 7999 ms, hung at
    // exactly 8000 ms.
    QTest::newRow("unanswered for eight seconds hangs") << QStringList{"p0", "ok7999", "h8000"};
    // Answering at 7000 ms clears the outstanding ping. A new ping at 30000 ms then starts a fresh
    // eight-second span, so 37999 ms is not hung.
    QTest::newRow("a slow answer clears it")
        << QStringList{"p0", "ok7000", "a", "ok30000", "p30000", "ok37999"};
    // The ping at 5000 ms is refused, so the hang is still measured from 0 and appears at 8000 ms.
    QTest::newRow("no second ping while one is outstanding")
        << QStringList{"p0", "p5000!", "h8000"};
    // After reset, the ping at 0 no longer counts, so 20000 ms is not hung; the new ping at 20000
    // ms hangs at 28000 ms.
    QTest::newRow("reset forgets the outstanding ping")
        << QStringList{"p0", "r", "ok20000", "p20000", "h28000"};
    // a0 answers the ping from before the reset. It must not clear the ping at 1000 ms, which
    // therefore hangs at 9000 ms.
    QTest::newRow("an answer to a forgotten ping changes nothing")
        << QStringList{"p0", "r", "p1000", "a0", "h9000"};
}

// Replays the steps against one HangRule and keeps the numbers that ping returns, so that answers
// can name a ping. Ping returns 0 exactly when the step expects refusal.
void TestRecovery::hang()
{
    QFETCH(QStringList, steps);
    HangRule rule;
    int last = 0;
    int first = 0;
    for (const QString &step : steps) {
        if (step.startsWith(u'p')) {
            const bool refused = step.endsWith(u'!');
            // mid(1) drops the leading p and remove drops the refusal marker, leaving the time in
            // milliseconds.
            const int number = rule.ping(step.mid(1).remove(u'!').toLongLong());
            QCOMPARE(number == 0, refused);
            if (number != 0) {
                // first is set only by the first accepted ping and serves the a0 step; last
                // follows every accepted ping and serves the a step.
                first = first ? first : number;
                last = number;
            }
        } else if (step == u"a") {
            rule.answer(last);
        } else if (step == u"a0") {
            rule.answer(first);
        } else if (step == u"r") {
            rule.reset();
        } else if (step.startsWith(u'h')) {
            QVERIFY2(rule.hung(step.mid(1).toLongLong()), qPrintable(step));
        } else {
            // The remaining steps are ok<ms>; mid(2) skips both letters.
            QVERIFY2(!rule.hung(step.mid(2).toLongLong()), qPrintable(step));
        }
    }
}

// Builds each page from an address and a reason that carry quotes, tags and a script, plus a time
// text with markup. The expected address is the URL's fully encoded form.
void TestRecovery::pagesKeepTextsAsData_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("address");

    const QUrl hostile(QStringLiteral("http://shop.example/a?q=\"><script>alert(1)</script>&x='"));
    const QString reason = QStringLiteral("<b>BOLD</b></script><img src=x>");
    QTest::newRow("retry page") << retryPageHtml(hostile, reason, QStringLiteral("<i>12:00</i>"), 5)
                                << hostile.toString(QUrl::FullyEncoded);
    QTest::newRow("crash page, countdown") << crashPageHtml(hostile, reason, 3)
                                           << hostile.toString(QUrl::FullyEncoded);
    QTest::newRow("crash page, waiting") << crashPageHtml(hostile, reason, -1)
                                         << hostile.toString(QUrl::FullyEncoded);
}

void TestRecovery::pagesKeepTextsAsData()
{
    QFETCH(QString, page);
    QFETCH(QString, address);
    // Texts appear escaped, never as markup.
    QVERIFY(page.contains(QStringLiteral("&lt;b&gt;BOLD&lt;/b&gt;")));
    QVERIFY(!page.contains(QStringLiteral("<b>BOLD")));
    QVERIFY(!page.contains(QStringLiteral("<img")));
    QVERIFY(!page.contains(QStringLiteral("<i>12")));
    // One script, ours; the only navigation is to the address, held as a string.
    QCOMPARE(page.count(QStringLiteral("<script")), 1);
    QCOMPARE(page.count(QStringLiteral("</script")), 1);
    QCOMPARE(page.count(QStringLiteral("location")), 1);
    // The pattern looks for a lowercase tag with an href or src attribute; none may appear.
    QVERIFY(!page.contains(QRegularExpression(QStringLiteral("<[a-z]+[^>]*\\s(href|src)="))));
    // The capture excludes quotes and backslashes. It matches only if the address sits in the
    // script as a plain double-quoted string, and that string must equal the fully encoded URL.
    const QRegularExpression value(QStringLiteral("var address=\"([^\"\\\\]*)\""));
    const QRegularExpressionMatch match = value.match(page);
    QVERIFY(match.hasMatch());
    QCOMPARE(match.captured(1), address);
    // Nothing outside the page is loaded.
    QVERIFY(page.contains(QStringLiteral("default-src 'none'")));
}

// Each row lists texts the page must contain: the next-try time on the retry page, the button
// label, and the count element and left= script value matching the seconds passed.
void TestRecovery::countdown_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("words");

    const QUrl address(QStringLiteral("http://sales.daixi.example/clothing"));
    QTest::newRow("retry: next try, countdown, button")
        << retryPageHtml(address, QStringLiteral("连不上服务器。"), QStringLiteral("15:47:30"), 10)
        << QStringList{"15:47:30", "id=\"count\">10<", "立即重试", "left=10;"};
    QTest::newRow("crash: countdown and button")
        << crashPageHtml(address, QStringLiteral("进程退出了。"), 3)
        << QStringList{"id=\"count\">3<", "重新加载", "left=3;"};
    // Passing -1 seconds produces a page that waits for a click, with left=-1 and no count
    // element.
    QTest::newRow("crash: waits for a person")
        << crashPageHtml(address, QStringLiteral("进程退出了。"), -1)
        << QStringList{"请点击", "重新加载", "left=-1;"};
}

void TestRecovery::countdown()
{
    QFETCH(QString, page);
    QFETCH(QStringList, words);
    for (const QString &word : words)
        QVERIFY2(page.contains(word), qPrintable(word));
    if (page.contains(QStringLiteral("left=-1")))
        QVERIFY(!page.contains(QStringLiteral("id=\"count\"")));
}

QTEST_GUILESS_MAIN(TestRecovery)
#include "tst_webview_recovery.moc"
