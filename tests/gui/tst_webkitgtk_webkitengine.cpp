// The WebKitGTK engine in the program's process, on a private X session:
// its data folder, the user-agent token, no host object for scripts, print
// to PDF with the page's text, X errors that do not end the program, and
// Tab and Shift+Tab from Qt widgets entering the page at its first and last
// element, and leaving it for the next or previous Qt widget past its last or
// first element.
#include "TestApplication.h"
#include "WebKitEngine.h"

#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gdk/gdkx.h>
#include <webkit2/webkit2.h>

namespace {

// Starts an asynchronous script evaluation and waits for it by running the event loop through
// QTest::qWaitFor for up to 10 seconds, since the result only arrives in the callback. It returns
// "<no answer>" if no callback came in time. It returns an empty string if the evaluation produced
// no value, because text is only filled when the finish call returns one.
QString runScript(WebKitWebView *view, const QString &script)
{
    // Filled in by the callback: text holds the result as a string, and done becomes true once the
    // callback has run.
    struct Answer {
        QString text;
        bool done = false;
    } answer;
    // The UTF-8 bytes are kept in a named array so that the pointer and the explicit length passed
    // below stay valid for the whole call.
    const QByteArray source = script.toUtf8();
    // The three null arguments are the script world, the source URI and the cancellable, so the
    // script runs in the page's default world and cannot be cancelled.
    webkit_web_view_evaluate_javascript(
        view, source.constData(), source.size(), nullptr, nullptr, nullptr,
        [](GObject *object, GAsyncResult *result, gpointer data) {
            auto *out = static_cast<Answer *>(data);
            // The error argument is null, so any failure is dropped and only shows as a null
            // value.
            JSCValue *value = webkit_web_view_evaluate_javascript_finish(
                WEBKIT_WEB_VIEW(object), result, nullptr);
            if (value) {
                // JavaScriptCore's string conversion is applied, so a typeof result comes back
                // unchanged, for example "undefined".
                char *text = jsc_value_to_string(value);
                out->text = QString::fromUtf8(text);
                g_free(text);
                g_object_unref(value);
            }
            // Set even when there was no value, so that the wait in the caller ends instead of
            // running into its timeout.
            out->done = true;
        },
        &answer);
    if (!QTest::qWaitFor([&] { return answer.done; }, 10000))
        return QStringLiteral("<no answer>");
    return answer.text;
}

// Connects a temporary load-changed handler, loads the HTML, and waits up to 15 seconds for the
// finished event. The handler is disconnected whether or not the wait succeeded, so it can never
// write into a finished flag after this frame has gone.
bool loadHtml(WebKitWebView *view, const QString &html)
{
    bool finished = false;
    const gulong handler = g_signal_connect(
        view, "load-changed",
        G_CALLBACK(+[](WebKitWebView *, WebKitLoadEvent event, bool *done) {
            if (event == WEBKIT_LOAD_FINISHED)
                *done = true;
        }),
        &finished);
    // The http base URI gives the page a web origin, which the cookie and localStorage checks
    // depend on. The temporary UTF-8 array lives until the end of this statement, which is long
    // enough for the call.
    webkit_web_view_load_html(view, html.toUtf8().constData(), "http://test.daixi.example/");
    const bool ok = QTest::qWaitFor([&] { return finished; }, 15000);
    g_signal_handler_disconnect(view, handler);
    return ok;
}

// A window holding the engine's page between two line edits.
struct PageWindow {
    // Declared before engine, so the window already exists when the engine is built with it as
    // parent. The engine is also destroyed before the window.
    QWidget window;
    // These are created without a parent. The layout in the constructor reparents them to window,
    // which then deletes them.
    QLineEdit *before = new QLineEdit;
    QLineEdit *after = new QLineEdit;
    WebKitEngine engine{&window};

    PageWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(engine.widget(), 1);
        layout->addWidget(after);
        // These two calls give the chain before, page, after, which the Tab tests walk in both
        // directions.
        QWidget::setTabOrder(before, engine.widget());
        QWidget::setTabOrder(engine.widget(), after);
        // The installed handler answers false for every key and modifier.
        engine.installKeyRouting([](int, Qt::KeyboardModifiers) { return false; });
        window.resize(800, 600);
    }
    WebKitWebView *view() const { return engine.page()->webView(); }
    // Returns the id of the page's focused element, or an empty string when the focused element
    // has no id.
    QString activeElement() const
    {
        return runScript(view(), QStringLiteral("document.activeElement.id"));
    }
};

// Keys typed on the X display, as a person types them (the page takes
// them from X, not from Qt).
bool typeKeys(const QStringList &keys)
{
    // QProcess::execute returns the exit code, or a negative value if xdotool could not be started
    // or crashed, so both cases give false.
    return QProcess::execute(QStringLiteral("xdotool"), QStringList{QStringLiteral("key")} + keys) == 0;
}

} // namespace

class TestWebKitEngine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();

    void dataKeptInTheProgramsDataFolder();
    void userAgentCarriesTheToken();
    void scriptsFindNoHostObject();
    void printsToPdfWithThePageText();
    void xErrorsDoNotEndTheProgram();
    void tabEntersThePageAtItsFirstOrLastElement();
    void tabLeavesThePagePastItsLastOrFirstElement_data();
    void tabLeavesThePagePastItsLastOrFirstElement();
};

// Runs after every test function. Any top-level widget still alive is deleted, and then no
// top-level may remain shown.
void TestWebKitEngine::cleanup()
{
    qDeleteAll(QApplication::topLevelWidgets());
    QVERIFY(noTopLevelShown());
}

void TestWebKitEngine::dataKeptInTheProgramsDataFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The folder must be AppDataLocation plus "/webkitgtk" and must already exist before any page
    // has been made.
    QCOMPARE(WebKitEngine::dataFolder(), data + QStringLiteral("/webkitgtk"));
    QVERIFY(QFileInfo(WebKitEngine::dataFolder()).isDir());
    PageWindow page;
    // max-age makes the cookie persistent, so the engine stores it in the data folder instead of
    // keeping it only in memory.
    QVERIFY(loadHtml(page.view(), QStringLiteral(
        "<script>document.cookie='kept=1; max-age=3600'; localStorage.setItem('k','v')</script>")));
    QCOMPARE(runScript(page.view(), QStringLiteral("document.cookie")), QStringLiteral("kept=1"));
    // The cookie database may appear only after a delay, so its existence is polled for up to 10
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(WebKitEngine::dataFolder() + "/cookies.sqlite"),
                             10000);
}

void TestWebKitEngine::userAgentCarriesTheToken()
{
    PageWindow page;
    page.engine.appendUserAgentToken(QStringLiteral("DaixiShop/7"));
    QVERIFY(loadHtml(page.view(), QStringLiteral("<p>agent</p>")));
    const QString agent = runScript(page.view(), QStringLiteral("navigator.userAgent"));
    // The token must end up appended after a single space.
    QVERIFY2(agent.endsWith(QStringLiteral(" DaixiShop/7")), qPrintable(agent));
    // An empty token must leave the agent unchanged, as read again on the same loaded page.
    page.engine.appendUserAgentToken(QString());
    QVERIFY2(runScript(page.view(), QStringLiteral("navigator.userAgent")) == agent,
             "an empty token changed the agent");
}

void TestWebKitEngine::scriptsFindNoHostObject()
{
    PageWindow page;
    QVERIFY(loadHtml(page.view(), QStringLiteral("<p>bridge</p>")));
    QCOMPARE(runScript(page.view(), QStringLiteral("typeof window.webkit")),
             QStringLiteral("undefined"));
    QCOMPARE(runScript(page.view(), QStringLiteral("typeof window.qt")), QStringLiteral("undefined"));
}

void TestWebKitEngine::printsToPdfWithThePageText()
{
    PageWindow page;
    QVERIFY(loadHtml(page.view(), QStringLiteral(
        "<meta charset=utf-8><h1>销售日报</h1><p>Daixi print check 2024</p>")));
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("page.pdf")));
    QVERIFY(page.engine.printTo(&printer));
    QProcess text;
    // The "-" argument makes pdftotext write the text to standard output instead of to a file.
    text.start(QStringLiteral("pdftotext"), {printer.outputFileName(), QStringLiteral("-")});
    QVERIFY(text.waitForFinished(20000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(out.contains(QStringLiteral("Daixi print check 2024")), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("销售日报")), qPrintable(out));
}

void TestWebKitEngine::xErrorsDoNotEndTheProgram()
{
    PageWindow page; // GTK runs
    Display *display = gdk_x11_display_get_xdisplay(gdk_display_get_default());
    // A request on a window that does not exist: BadWindow on GDK's connection.
    XSetInputFocus(display, 0x7ffffff0, RevertToParent, CurrentTime);
    // XSync waits for the server's reply, so the error is reported and handled now rather than
    // left in the output buffer. Loading a page afterwards shows that the process and the engine
    // still work.
    XSync(display, False);
    QCoreApplication::processEvents();
    QVERIFY(loadHtml(page.view(), QStringLiteral("<p>still here</p>")));
}

void TestWebKitEngine::tabEntersThePageAtItsFirstOrLastElement()
{
    PageWindow page;
    QVERIFY(loadHtml(page.view(), QStringLiteral("<input id=first><input id=last>")));
    page.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    page.before->setFocus();
    QTRY_VERIFY(page.before->hasFocus());
    // Qt moves focus along the tab chain to the engine's widget, and the page then has to focus
    // its first element.
    QTest::keyClick(page.before, Qt::Key_Tab);
    QTRY_VERIFY(page.engine.page()->pageHasKeys());
    QTRY_COMPARE(runScript(page.view(), QStringLiteral("document.activeElement.id")),
                 QStringLiteral("first"));

    page.after->setFocus();
    QTRY_VERIFY(!page.engine.page()->pageHasKeys());
    // Clearing the page's focused element makes the backward entry choose the last element,
    // instead of resuming at first, where focus was left.
    runScript(page.view(), QStringLiteral("document.activeElement.blur()"));
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier.
    QTest::keyClick(page.after, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(page.engine.page()->pageHasKeys());
    QTRY_COMPARE(runScript(page.view(), QStringLiteral("document.activeElement.id")),
                 QStringLiteral("last"));
}

void TestWebKitEngine::tabLeavesThePagePastItsLastOrFirstElement_data()
{
    QTest::addColumn<bool>("forward");
    QTest::newRow("Tab past the last element") << true;
    QTest::newRow("Shift+Tab past the first element") << false;
}

void TestWebKitEngine::tabLeavesThePagePastItsLastOrFirstElement()
{
    QFETCH(bool, forward);
    PageWindow page;
    QVERIFY(loadHtml(page.view(), QStringLiteral("<input id=first><input id=last>")));
    page.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    // Forward starts in the line edit before the page and must end in the one after it. Backward
    // runs the other way.
    QLineEdit *from = forward ? page.before : page.after;
    QLineEdit *to = forward ? page.after : page.before;
    // These are xdotool key names. The keys typed inside the page go through X.
    const QString tab = forward ? QStringLiteral("Tab") : QStringLiteral("shift+Tab");
    from->setFocus();
    QTRY_VERIFY(from->hasFocus());
    QTest::keyClick(from, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                    forward ? Qt::NoModifier : Qt::ShiftModifier);
    QTRY_VERIFY(page.engine.page()->pageHasKeys());
    QTRY_COMPARE(page.activeElement(), forward ? QStringLiteral("first") : QStringLiteral("last"));

    // The first Tab stays inside the page: first goes to last when moving forward, and last goes
    // to first when moving backward.
    QVERIFY(typeKeys({tab}));
    QTRY_COMPARE(page.activeElement(), forward ? QStringLiteral("last") : QStringLiteral("first"));
    // The second Tab goes past the end of the page, so focus must move to the Qt widget on the far
    // side.
    QVERIFY(typeKeys({tab}));
    QTRY_VERIFY(to->hasFocus());
    QVERIFY(!page.engine.page()->pageHasKeys());
    // The keyboard went with Qt's focus: typing reaches the line edit.
    QVERIFY(typeKeys({QStringLiteral("x")}));
    // Input from xdotool arrives asynchronously, so the text is polled.
    QTRY_COMPARE(to->text(), QStringLiteral("x"));
}

DAIXI_GUI_TEST_MAIN(TestWebKitEngine)
#include "tst_webkitgtk_webkitengine.moc"
