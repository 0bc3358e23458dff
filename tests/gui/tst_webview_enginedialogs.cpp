// What the page and the server say, as the engine's windows show it, with
// the real engine: script dialogs, the authentication realm, the download
// window and the find window show a page's text as plain text (its markup
// literally); the find window works when opened again; the download window
// says when it is done; the page's console stays out of stderr unless its
// logging category is turned on.
#include "PageScript.h"
#include "BrowserView.h"
#include "CredentialsDialog.h"
#include "DownloadManager.h"
#include "DownloadProgressDialog.h"
#include "EmbeddedWB.h"
#include "FindDialog.h"
#include "TestApplication.h"
#include "WebEngineBackend.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

const QString kMarkup = QStringLiteral("<b>BOLD</b> <i>ITALIC</i>");

// The pages are loaded as if from a server, as the program's pages are.
const QUrl kBase(QStringLiteral("http://localhost/"));

void runScriptNoWait(QWebEnginePage *page, const QString &script)
{
    page->runJavaScript(script);
}

// The labels of a window that show `text` somewhere in theirs.
QList<QLabel *> labelsShowing(QWidget *window, const QString &text)
{
    QList<QLabel *> found;
    for (QLabel *label : window->findChildren<QLabel *>())
        if (label->text().contains(text))
            found.append(label);
    return found;
}

QString labelTexts(QWidget *window)
{
    QStringList texts;
    for (QLabel *label : window->findChildren<QLabel *>())
        texts.append(label->text());
    return texts.join(u'|');
}

// Runs `inspect` on the next modal window while its own loop runs (a page's
// script dialog blocks until it is answered).
void whenModal(const std::function<void(QWidget *)> &inspect)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, inspect] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            inspect(modal);
        }
    });
    poll->start(50);
}

// Console lines the program writes, with their category.
QStringList g_logged;
void recordMessage(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    g_logged.append(QStringLiteral("%1: %2").arg(QLatin1String(context.category), message));
}

} // namespace

class TestPageTexts : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void scriptDialogsShowPlainText_data();
    void scriptDialogsShowPlainText();
    void realmShowsPlainText();
    void findWindowOpenedAgain();
    void downloadWindowSaysDone();
    void consoleStaysOutOfStderr();

private:
    TEmbeddedWB *m_host = nullptr;
    WebEngineBackend *m_backend = nullptr;
};

void TestPageTexts::init()
{
    m_host = new TEmbeddedWB;
    m_host->resize(800, 600);
    m_host->Loaded();
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host));
    m_backend = dynamic_cast<WebEngineBackend *>(m_host->engine());
}

void TestPageTexts::cleanup()
{
    delete m_host;
    m_host = nullptr;
    closeAndDeleteTopLevels();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestPageTexts::scriptDialogsShowPlainText_data()
{
    QTest::addColumn<QString>("script");
    QTest::newRow("alert") << QStringLiteral("alert('%1')");
    QTest::newRow("confirm") << QStringLiteral("confirm('%1')");
    QTest::newRow("prompt") << QStringLiteral("prompt('%1', '<b>x</b>')");
}

void TestPageTexts::scriptDialogsShowPlainText()
{
    QFETCH(QString, script);
    QVERIFY(loadHtml(m_backend->view(), QStringLiteral("<p>dialogs</p>"), kBase));
    bool answered = false;
    QString texts;
    QList<Qt::TextFormat> formats;
    whenModal([&](QWidget *dialog) {
        texts = labelTexts(dialog);
        for (QLabel *label : labelsShowing(dialog, kMarkup))
            formats.append(label->textFormat());
        static_cast<QDialog *>(dialog)->reject();
        answered = true;
    });
    runScriptNoWait(m_backend->view()->page(), script.arg(kMarkup));
    QTRY_VERIFY_WITH_TIMEOUT(answered, 15000);
    QVERIFY2(!formats.isEmpty(), qPrintable(texts));
    for (Qt::TextFormat format : formats)
        QCOMPARE(format, Qt::PlainText);
}

void TestPageTexts::realmShowsPlainText()
{
    CredentialsDialog dialog(QStringLiteral("sales.daixi.example"), kMarkup, nullptr);
    const QList<QLabel *> labels = labelsShowing(&dialog, kMarkup);
    QVERIFY2(!labels.isEmpty(), qPrintable(labelTexts(&dialog)));
    for (QLabel *label : labels)
        QCOMPARE(label->textFormat(), Qt::PlainText);
}

void TestPageTexts::findWindowOpenedAgain()
{
    BrowserView *view = m_backend->view();
    QVERIFY(loadHtml(view, QStringLiteral("<p>sweater one</p><p>sweater two</p>"), kBase));
    QList<Qt::TextFormat> resultFormats; // the result repeats the searched text
    for (int opening = 1; opening <= 2; ++opening) {
        view->showFindDialog();
        FindDialog *find = nullptr;
        QTRY_VERIFY((find = m_host->findChild<FindDialog *>()) && find->isVisible());
        QCOMPARE(m_host->findChildren<FindDialog *>().size(), 1);
        auto *field = find->findChild<QLineEdit *>();
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QVERIFY2(labelsShowing(find, QStringLiteral("找不到")).isEmpty(), qPrintable(labelTexts(find)));
        QTest::keyClicks(field, QStringLiteral("sweater"));
        // Enter searches and leaves the window open.
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_VERIFY2(!labelsShowing(find, QStringLiteral("共 2 项")).isEmpty(),
                     qPrintable(labelTexts(find)));
        QVERIFY(find->isVisible());
        for (QLabel *label : labelsShowing(find, QStringLiteral("共 2 项")))
            resultFormats.append(label->textFormat());
        // Closed the way a person closes it: the 关闭 button.
        QPushButton *close = nullptr;
        for (QPushButton *button : find->findChildren<QPushButton *>())
            if (button->text() == QStringLiteral("关闭"))
                close = button;
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton);
        QTRY_VERIFY(!find->isVisible() || m_host->findChildren<FindDialog *>().isEmpty());
        QTest::qWait(200); // the page's answer to clearing the highlight
    }
    QCOMPARE(resultFormats, QList<Qt::TextFormat>(2, Qt::PlainText));
}

void TestPageTexts::downloadWindowSaysDone()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("orders.csv"));
    m_backend->downloads()->setSavePathQuestion([&](QWidget *, const QString &) { return target; });
    QVERIFY(loadHtml(m_backend->view(), QStringLiteral("<p>export</p>"), kBase));
    runScriptNoWait(m_backend->view()->page(),
                    QStringLiteral("var a = document.createElement('a');"
                                   "a.href = URL.createObjectURL(new Blob(['D0001,42.00\\r\\n']));"
                                   "a.download = 'orders.csv'; document.body.appendChild(a);"
                                   "a.click();"));
    DownloadProgressDialog *dialog = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(dialog = [] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<DownloadProgressDialog *>(widget))
                return d;
        return static_cast<DownloadProgressDialog *>(nullptr);
    }(), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!labelsShowing(dialog, QStringLiteral("下载完成")).isEmpty(), 15000);
    QVERIFY2(labelsShowing(dialog, QStringLiteral("正在保存")).isEmpty(), qPrintable(labelTexts(dialog)));
    QVERIFY2(!labelsShowing(dialog, QStringLiteral("已保存")).isEmpty(), qPrintable(labelTexts(dialog)));
    // The file name the server or page suggested is shown as plain text.
    for (QLabel *label : labelsShowing(dialog, QStringLiteral("orders.csv")))
        QCOMPARE(label->textFormat(), Qt::PlainText);
    dialog->close();
}

void TestPageTexts::consoleStaysOutOfStderr()
{
    QVERIFY(loadHtml(m_backend->view(), QStringLiteral("<p>console</p>"), kBase));
    g_logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
    runScript(m_backend->view()->page(),
              QStringLiteral("console.log('probe-off'); console.error('probe-off'); 1"));
    QTest::qWait(300);
    const QStringList silent = g_logged.filter(QStringLiteral("probe-off"));

    QLoggingCategory::setFilterRules(QStringLiteral("daixi.page.console=true"));
    runScript(m_backend->view()->page(), QStringLiteral("console.warn('probe-on'); 1"));
    QTest::qWait(300);
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);

    QVERIFY2(silent.isEmpty(), qPrintable(silent.join(u'\n')));
    const QStringList asked = g_logged.filter(QStringLiteral("probe-on"));
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.first().startsWith(QStringLiteral("daixi.page.console: ")), qPrintable(asked.first()));
}

DAIXI_GUI_TEST_MAIN(TestPageTexts)
#include "tst_webview_enginedialogs.moc"
