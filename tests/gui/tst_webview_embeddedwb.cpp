// The browser host TEmbeddedWB: its start navigation and failure raising,
// settings, main-window watch and dialog captions (with a stand-in engine),
// and, with the real engine, printing to a PDF file, keys, scripts, pop-ups,
// downloads and permissions.
#include "ApplicationTitle.h"
#include "BrowserView.h"
#include "BuildSettings.h"
#include "CaptionRule.h"
#include "DownloadManager.h"
#include "DownloadProgressDialog.h"
#include "EmbeddedWB.h"
#include "Exception.h"
#include "FindDialog.h"
#include "FloatingPoint.h"
#include "PageScript.h"
#include "PopupWindow.h"
#include "TForm.h"
#include "TestApplication.h"
#include "WebEngineBackend.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineProfile>
#include <QVBoxLayout>
#include <QWebEngineSettings>

#include <cfenv>

namespace {

// Computed once at static initialisation. It is used both as the expected application title and as
// the replacement caption.
const QString kTitle = applicationTitle();

// Records what the host asks of its engine.
class FakeEngine : public BrowserEngine
{
public:
    // The fake owns the widget it hands out, so the widget is destroyed together with the engine.
    QWidget *widget() override { return &m_widget; }
    // Records every address it is asked to open and answers with the status a test has chosen, so
    // a test can make the engine fail on demand.
    EngineStatus navigate(const QUrl &url) override
    {
        urls.append(url);
        return status;
    }
    // Keeps only the most recent options but counts every call, so a test can check that setting
    // options was passed on.
    void applyOptions(DownloadOptions d, UserInterfaceOptions u, bool menu) override
    {
        download = d;
        userInterface = u;
        contextMenu = menu;
        ++optionNotices;
    }
    void appendUserAgentToken(const QString &token) override { tokens.append(token); }
    // Keeps the handler, so a test can call it directly, as if the page had left a key unconsumed.
    void installKeyRouting(UnhandledKeyHandler handler) override
    {
        keyRouting = true;
        unhandledKey = std::move(handler);
    }
    // Records each command and always reports success.
    bool execute(BrowserCommand command) override
    {
        commands.append(command);
        return true;
    }
    bool printTo(QPrinter *) override { return false; }

    EngineStatus status = kStatusOk;
    QList<QUrl> urls;
    DownloadOptions download;
    UserInterfaceOptions userInterface;
    bool contextMenu = false;
    int optionNotices = 0;
    QStringList tokens;
    bool keyRouting = false;
    UnhandledKeyHandler unhandledKey;
    QList<BrowserCommand> commands;

private:
    QWidget m_widget;
};

// One of the program's own forms (as the confirmation dialog is one).
class OwnForm : public TForm
{
    Q_OBJECT
protected:
    // The override does nothing, so the form is built with no content.
    void loadLayout() override {}
};

} // namespace

class TestEmbeddedWB : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void startNavigationOpensTheAddressOnce();
    void startAddressIsPlainHttpOnTheVendorHost();
    void failureIsRaised_data();
    void failureIsRaised();
    void freshHostAndLayoutSettings();
    void loadedFinishesTheSetUp();
    void watchSetUpAtTheEndOfLoading();
    void dialogBoxTest_data();
    void dialogBoxTest();
    void captionReplacement();
    void floatingPointEnvironment();

    void realEngineProfile();
    void printsToPdfWithThePageText();
    void scriptsFindNoHostObject();
    void keysReachThePageOrTheShortcuts();
    void pageSeesShortcutKeysFirst_data();
    void pageSeesShortcutKeysFirst();
    void tabLeavesThePagePastItsLastOrFirstElement_data();
    void tabLeavesThePagePastItsLastOrFirstElement();
    void popupsGoWithTheHost();
    void blobDownloadLandsComplete();
    void permissionsAreDenied();
};

void TestEmbeddedWB::initTestCase()
{
    // Test mode sends QStandardPaths locations, including the real engine's profile storage, to
    // test folders instead of the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QCOMPARE(Application->Title(), kTitle);
}

void TestEmbeddedWB::cleanup()
{
    // Every window a test opened is gone after it.
    closeAndDeleteTopLevels();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// Loaded runs before Navigate2, and exactly one address must reach the engine, so neither call may
// navigate a second time.
void TestEmbeddedWB::startNavigationOpensTheAddressOnce()
{
    auto engine = std::make_unique<FakeEngine>();
    FakeEngine *fake = engine.get();
    TEmbeddedWB host(std::move(engine), nullptr);
    host.Loaded();
    host.Navigate2(QStringLiteral(DAIXI_START_URL));
    QCOMPARE(fake->urls, QList<QUrl>{QUrl(QStringLiteral(DAIXI_START_URL))});
}

void TestEmbeddedWB::startAddressIsPlainHttpOnTheVendorHost()
{
    const QUrl url(QStringLiteral(DAIXI_START_URL), QUrl::StrictMode);
    QVERIFY(url.isValid());
    QCOMPARE(url.scheme(), QStringLiteral("http"));
    QVERIFY(!url.host().isEmpty());
    QVERIFY(url.path().size() > 1);
    // A single slash together with a path longer than one character means exactly one non-empty
    // segment, for example "/x".
    QCOMPARE(url.path().count(u'/'), 1); // one segment
    QVERIFY(!url.path().endsWith(u'/'));
    QVERIFY(!url.hasQuery());
    QVERIFY(!url.hasFragment());
}

// The engine rows pass a status through the host. For example, EngineStatus(0x800C0005u) must
// appear in the message as lowercase "0x800c0005". The last three rows are rejected before the
// engine is reached, all with the same code.
void TestEmbeddedWB::failureIsRaised_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<EngineStatus>("engineStatus");
    QTest::addColumn<bool>("reachesEngine");
    QTest::addColumn<QString>("code");

    QTest::newRow("engine failure") << QStringLiteral(DAIXI_START_URL) << kStatusFail << true
                                    << "0x80004005";
    QTest::newRow("engine failure, other code")
        << QStringLiteral(DAIXI_START_URL) << EngineStatus(0x800C0005u) << true << "0x800c0005";
    QTest::newRow("relative address") << "clothing" << kStatusOk << false << "0x80070057";
    QTest::newRow("empty address") << "" << kStatusOk << false << "0x80070057";
    QTest::newRow("not an address") << "http://sales daixi/clothing" << kStatusOk << false
                                    << "0x80070057";
}

void TestEmbeddedWB::failureIsRaised()
{
    QFETCH(QString, url);
    QFETCH(EngineStatus, engineStatus);
    QFETCH(bool, reachesEngine);
    QFETCH(QString, code);

    auto engine = std::make_unique<FakeEngine>();
    FakeEngine *fake = engine.get();
    fake->status = engineStatus;
    TEmbeddedWB host(std::move(engine), nullptr);
    host.Loaded();
    QString message;
    try {
        // If Navigate2 does not throw, QFAIL ends the test as a failure. An EOleError is caught
        // and its message is kept for the checks below.
        host.Navigate2(url);
        QFAIL("no error raised");
    } catch (const EOleError &error) {
        message = error.message();
    }
    QVERIFY2(message.contains(code), qPrintable(message));
    QVERIFY2(message.contains(url), qPrintable(message));
    // The count of recorded addresses shows whether the address was rejected before or after it
    // reached the engine.
    QCOMPARE(fake->urls.size(), reachesEngine ? 1 : 0);
}

void TestEmbeddedWB::freshHostAndLayoutSettings()
{
    auto engine = std::make_unique<FakeEngine>();
    FakeEngine *fake = engine.get();
    TEmbeddedWB host(std::move(engine), nullptr);
    // Fresh: pictures, videos, background sounds; no user-interface flags.
    QCOMPARE(host.downloadControlValue(), 0x70u);
    QCOMPARE(host.userInterfaceValue(), 0u);
    QCOMPARE(fake->download, defaultDownloadOptions());
    QVERIFY(fake->contextMenu);
    QCOMPARE(host.frameShape(), QFrame::StyledPanel);
    QCOMPARE(host.frameShadow(), QFrame::Sunken);

    // The main window's layout, in its order.
    const int before = fake->optionNotices;
    host.setDownloadOptions(defaultDownloadOptions());
    host.setUserInterfaceOptions(UserInterfaceOption::FLAT_SCROLLBAR);
    host.setHideBorders(false);
    host.setHideScrollBars(false);
    host.setDisableRightClickMenu(false);
    host.setReplaceCaption(true);
    host.setEnableDDE(false);
    host.setFpExceptions(true);
    // The check is a lower bound, because other setters may also pass options to the engine.
    QVERIFY(fake->optionNotices >= before + 2); // each option set told to the engine
    // Loaded, called after the setters, must keep their values. With FLAT_SCROLLBAR as the only
    // flag set, the value reads 0x80.
    host.Loaded();
    QCOMPARE(host.downloadControlValue(), 0x70u);
    QCOMPARE(host.userInterfaceValue(), 0x80u);
    QCOMPARE(fake->userInterface, UserInterfaceOptions(UserInterfaceOption::FLAT_SCROLLBAR));
    QCOMPARE(host.frameShape(), QFrame::StyledPanel);
    QVERIFY(fake->contextMenu);

    // The other way round.
    host.setHideBorders(true);
    host.setHideScrollBars(true);
    host.setDisableRightClickMenu(true);
    // Hiding borders and scroll bars and disabling the right-click menu add flags to the earlier
    // 0x80. They also remove the frame and the engine's context menu.
    QCOMPARE(host.userInterfaceValue(), 0x20008Cu);
    QCOMPARE(host.frameShape(), QFrame::NoFrame);
    QVERIFY(!fake->contextMenu);
}

void TestEmbeddedWB::loadedFinishesTheSetUp()
{
    auto engine = std::make_unique<FakeEngine>();
    FakeEngine *fake = engine.get();
    TEmbeddedWB host(std::move(engine), nullptr);
    // Key routing is installed only by Loaded, not by the constructor.
    QVERIFY(!fake->keyRouting);
    host.Loaded();
    QVERIFY(fake->keyRouting);
    QCOMPARE(fake->tokens, QStringList{QString()}); // the empty token: nothing changes
    QVERIFY(host.ExecuteCommand(BrowserCommand::Reload));
    QCOMPARE(fake->commands, QList<BrowserCommand>{BrowserCommand::Reload});
    // Keys the page left unconsumed come back to the host, which decides.
    QVERIFY(fake->unhandledKey(Qt::Key_F, Qt::ControlModifier));
    QVERIFY(!fake->unhandledKey(Qt::Key_Backspace, Qt::NoModifier));
    QVERIFY(!fake->unhandledKey(Qt::Key_A, Qt::NoModifier));
    QCOMPARE(fake->commands, (QList<BrowserCommand>{BrowserCommand::Reload, BrowserCommand::Find}));
}

void TestEmbeddedWB::watchSetUpAtTheEndOfLoading()
{
    {
        // A host on its own has no window to watch.
        TEmbeddedWB host(std::make_unique<FakeEngine>(), nullptr);
        host.Loaded();
        QVERIFY(!host.captionWatchInstalled());
    }
    {
        // In a window, hidden and without a native window yet.
        QMainWindow window;
        // setCentralWidget gives ownership to the window, so the host is deleted when the window
        // goes out of scope at the end of the block.
        auto *host = new TEmbeddedWB(std::make_unique<FakeEngine>(), &window);
        window.setCentralWidget(host);
        QVERIFY(!host->captionWatchInstalled());
        host->Loaded();
        QVERIFY(host->captionWatchInstalled());
        // The watch is installed without forcing the window's native window into existence.
        QVERIFY(!window.testAttribute(Qt::WA_WState_Created));
    }
    {
        // The real engine does not create the window's native window either
        // (creating it early would only recreate it for the page's surface).
        QMainWindow window;
        // This constructor, with only a parent, builds the real engine instead of a fake.
        auto *host = new TEmbeddedWB(&window);
        window.setCentralWidget(host);
        host->Loaded();
        QVERIFY(host->captionWatchInstalled());
        QVERIFY(!window.testAttribute(Qt::WA_WState_Created));
    }
}

void TestEmbeddedWB::dialogBoxTest_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("expected");
    QTest::newRow("message box") << "QMessageBox" << true;
    QTest::newRow("file dialog") << "QFileDialog" << true;
    QTest::newRow("input dialog") << "QInputDialog" << true;
    QTest::newRow("progress dialog") << "QProgressDialog" << true;
    QTest::newRow("plain dialog") << "QDialog" << true;
    // OwnForm stands for the program's own forms, which must not count as standard dialog boxes
    // even though they are dialogs.
    QTest::newRow("program's own form") << "TForm" << false;
    QTest::newRow("main window") << "QMainWindow" << false;
    QTest::newRow("plain window") << "QWidget" << false;
    // An empty kind matches no branch, so window stays null, and a null pointer must not count as
    // a standard dialog box.
    QTest::newRow("no window") << "" << false;
}

void TestEmbeddedWB::dialogBoxTest()
{
    QFETCH(QString, kind);
    QFETCH(bool, expected);
    std::unique_ptr<QWidget> window;
    if (kind == "QMessageBox")
        window = std::make_unique<QMessageBox>();
    else if (kind == "QFileDialog")
        window = std::make_unique<QFileDialog>();
    else if (kind == "QInputDialog")
        window = std::make_unique<QInputDialog>();
    else if (kind == "QProgressDialog")
        window = std::make_unique<QProgressDialog>();
    else if (kind == "QDialog")
        window = std::make_unique<QDialog>();
    else if (kind == "TForm")
        window = std::make_unique<OwnForm>();
    else if (kind == "QMainWindow")
        window = std::make_unique<QMainWindow>();
    else if (kind == "QWidget")
        window = std::make_unique<QWidget>();
    QCOMPARE(isStandardDialogBox(window.get()), expected);
}

void TestEmbeddedWB::captionReplacement()
{
    const QIcon programIcon = QApplication::windowIcon();
    // A red 16x16 icon gives a distinct cache key, so the checks can tell whether a dialog took
    // the application icon. The original icon is restored at the end.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    QApplication::setWindowIcon(QIcon(pixmap));

    QMainWindow window;
    window.setWindowTitle(kTitle);
    auto *host = new TEmbeddedWB(std::make_unique<FakeEngine>(), &window);
    host->setReplaceCaption(true);
    window.setCentralWidget(host);
    host->Loaded();
    QVERIFY(host->captionWatchInstalled());
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Shows another window and waits until it is active, because the caption watch acts when a
    // window is activated.
    const auto takeActivation = [&](QWidget *other) {
        other->show();
        other->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(other));
    };
    // Closes the other window and makes the main window active again before the next case.
    const auto giveBack = [&](QWidget *other) {
        other->close();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    };

    QMessageBox alert(QMessageBox::Warning, QStringLiteral("Microsoft Internet Explorer"),
                      QStringLiteral("库存不足"), QMessageBox::Ok, &window);
    takeActivation(&alert);
    // A message box with this caption gets the application title and the application icon.
    QTRY_COMPARE(alert.windowTitle(), kTitle);
    QCOMPARE(alert.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    giveBack(&alert);

    QDialog windows(&window);
    windows.setWindowTitle(QStringLiteral("Windows Internet Explorer"));
    takeActivation(&windows);
    // Only the part after "Windows " is replaced, so the prefix stays.
    QTRY_COMPARE(windows.windowTitle(), QStringLiteral("Windows ") + kTitle);
    giveBack(&windows);

    QDialog plain(&window);
    plain.setWindowTitle(QStringLiteral("来自网页的消息"));
    takeActivation(&plain);
    // A dialog whose caption matches no rule keeps its caption but still receives the application
    // icon.
    QTRY_COMPARE(plain.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    QCOMPARE(plain.windowTitle(), QStringLiteral("来自网页的消息"));
    giveBack(&plain);

    // The program's own form (the confirmation dialog is one) is left alone.
    OwnForm form;
    form.setWindowTitle(QStringLiteral("Microsoft Internet Explorer"));
    takeActivation(&form);
    // A short fixed wait gives the watch time to act, since there is no change to poll for here.
    QTest::qWait(100);
    QCOMPARE(form.windowTitle(), QStringLiteral("Microsoft Internet Explorer"));
    giveBack(&form);

    // With the replacement off, nothing changes.
    host->setReplaceCaption(false);
    QMessageBox other(QMessageBox::Information, QStringLiteral("Microsoft Internet Explorer"),
                      QString(), QMessageBox::Ok, &window);
    takeActivation(&other);
    QTest::qWait(100);
    QCOMPARE(other.windowTitle(), QStringLiteral("Microsoft Internet Explorer"));
    giveBack(&other);
    QApplication::setWindowIcon(programIcon);
}

void TestEmbeddedWB::floatingPointEnvironment()
{
    QVERIFY(floatingPointEnvironmentRecorded());
    // The test expects the program to have started with round-to-nearest.
    const int recordedRounding = FE_TONEAREST; // as the program starts
    TEmbeddedWB host(std::make_unique<FakeEngine>(), nullptr);
    // The rounding mode is changed away from the recorded one, so that the next call has something
    // to restore.
    std::fesetround(FE_UPWARD);
    host.setFpExceptions(true); // the recorded environment again
    QCOMPARE(std::fegetround(), recordedRounding);
    host.setFpExceptions(false); // every exception masked
    // fegetexcept returns the floating-point exceptions that are enabled as traps, so 0 means all
    // of them are masked.
    QCOMPARE(fegetexcept(), 0);
    // Restoring must bring rounding back even after exceptions were masked.
    restoreFloatingPointEnvironment();
    QCOMPARE(std::fegetround(), recordedRounding);
}

void TestEmbeddedWB::realEngineProfile()
{
    // The default constructor builds the real engine, so the backend cast must succeed.
    TEmbeddedWB host;
    auto *backend = dynamic_cast<WebEngineBackend *>(host.engine());
    QVERIFY(backend);
    QWebEngineProfile *profile = backend->profile();
    QVERIFY(!profile->isOffTheRecord());
    QCOMPARE(profile->storageName(), WebEngineBackend::profileName());
    // The profile is persistent and named, and it stores its data under the program's data
    // location, which is a test folder here.
    QVERIFY(profile->persistentStoragePath().startsWith(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
    QCOMPARE(profile->persistentCookiesPolicy(), QWebEngineProfile::AllowPersistentCookies);
    const QString agent = profile->httpUserAgent();
    // Loaded appends the empty token, and the agent must stay as it was.
    host.Loaded(); // empty token
    QCOMPARE(profile->httpUserAgent(), agent);
    // The view is a child of the host, so it is destroyed with the host.
    QCOMPARE(backend->view()->parentWidget(), &host);
    QVERIFY(backend->view()->page()->settings()->testAttribute(QWebEngineSettings::AutoLoadImages));
    QVERIFY(backend->view()->page()->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled));
    QVERIFY(backend->view()->page()->settings()->testAttribute(QWebEngineSettings::ShowScrollBars));
}

void TestEmbeddedWB::printsToPdfWithThePageText()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    TEmbeddedWB host;
    // The host is sized, shown and loaded before the page is loaded and printed.
    host.resize(800, 600);
    host.show();
    host.Loaded();
    auto *backend = dynamic_cast<WebEngineBackend *>(host.engine());
    QVERIFY(loadHtml(backend->view(),
                     QStringLiteral("<html><body><h1>DAIXI SALES DAILY REPORT</h1>"
                                    "<p>goods A1007 total 2421.00</p></body></html>")));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    printer.setOutputFileName(file);
    QVERIFY(host.PrintTo(&printer));
    // A non-empty file is checked before pdftotext is run, so a print that wrote nothing fails
    // here.
    QVERIFY(QFileInfo(file).size() > 0);
    QProcess text;
    text.start(pdftotext, {file, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(20000));
    const QString extracted = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(extracted.contains(QStringLiteral("DAIXI SALES DAILY REPORT")), qPrintable(extracted));
    QVERIFY(extracted.contains(QStringLiteral("2421.00")));
}

void TestEmbeddedWB::scriptsFindNoHostObject()
{
    TEmbeddedWB host;
    host.Loaded();
    auto *backend = dynamic_cast<WebEngineBackend *>(host.engine());
    QVERIFY(loadHtml(backend->view(), QStringLiteral("<p>host</p>")));
    // All three typeof results are joined into one string, so one comparison checks that no
    // channel object or helper name is exposed to the page.
    QCOMPARE(runScript(backend->view()->page(),
                       QStringLiteral("typeof qt + '/' + typeof QWebChannel + '/' + "
                                      "typeof qt_webChannel")),
             QStringLiteral("undefined/undefined/undefined"));
}

void TestEmbeddedWB::keysReachThePageOrTheShortcuts()
{
    TEmbeddedWB host;
    host.resize(800, 600);
    host.Loaded();
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *backend = dynamic_cast<WebEngineBackend *>(host.engine());
    BrowserView *view = backend->view();
    QVERIFY(loadHtml(view, QStringLiteral("<input id='f' value='abc' autofocus>")));
    host.activateWindow();
    view->setFocus();
    // Keys for the view are delivered to its focus proxy, so that widget must have focus before
    // any key is sent.
    QTRY_VERIFY(view->focusProxy() && view->focusProxy()->hasFocus());
    QTRY_COMPARE(runScript(view->page(), QStringLiteral("document.activeElement.id")),
                 QStringLiteral("f"));
    // This puts the caret after "abc". The trailing '' makes the script return a string instead of
    // an undefined value.
    runScript(view->page(), QStringLiteral("var f = document.getElementById('f');"
                                           "f.setSelectionRange(3, 3); ''"));
    // Every key below goes to the focus proxy, where Qt delivers input for the page.
    QWidget *target = view->focusProxy();

    // Backspace is plain input: it deletes in the field.
    QTest::keyClick(target, Qt::Key_Backspace);
    QTRY_COMPARE(runScript(view->page(), QStringLiteral("f.value")), QStringLiteral("ab"));
    // Dedicated Left reaches the page: the caret moves, nothing else happens.
    QTest::keyClick(target, Qt::Key_Left);
    QTest::keyClick(target, Qt::Key_X);
    // Left moves the caret between a and b, and X inserts a lowercase x there, so "ab" becomes
    // "axb".
    QTRY_COMPARE(runScript(view->page(), QStringLiteral("f.value")), QStringLiteral("axb"));

    // Keys the page leaves alone run the shortcuts; the field is unchanged.
    QTest::keyClick(target, Qt::Key_Plus, Qt::ControlModifier);
    QTRY_VERIFY(view->zoomFactor() > 1.0);
    QTest::keyClick(target, Qt::Key_0, Qt::ControlModifier);
    // Ctrl+0 resets the zoom to exactly 1.0 after Ctrl+plus raised it. The field must still read
    // "axb".
    QTRY_COMPARE(view->zoomFactor(), 1.0);
    QCOMPARE(runScript(view->page(), QStringLiteral("f.value")), QStringLiteral("axb"));

    // Ctrl+F opens the find dialog, a top-level window of the program.
    QTest::keyClick(target, Qt::Key_F, Qt::ControlModifier);
    FindDialog *find = nullptr;
    // The dialog is a child object of the host, so findChild finds it, yet it is a separate
    // window.
    QTRY_VERIFY((find = host.findChild<FindDialog *>()) && find->isVisible());
    QVERIFY(find->isWindow());
    find->close();
}

void TestEmbeddedWB::pageSeesShortcutKeysFirst_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("consume");
    QTest::addColumn<QString>("pageKey");

    // Each row gives the key pressed with Ctrl, whether the page's handler calls preventDefault,
    // and the key name the page must record.
    QTest::newRow("Ctrl+F consumed by the page") << int(Qt::Key_F) << true << "f";
    QTest::newRow("Ctrl+F left alone") << int(Qt::Key_F) << false << "f";
    QTest::newRow("Ctrl+plus consumed by the page") << int(Qt::Key_Plus) << true << "+";
    QTest::newRow("Ctrl+plus left alone") << int(Qt::Key_Plus) << false << "+";
}

// The page gets each key first; our shortcut (find, zoom) runs only when
// the page did not call preventDefault.
void TestEmbeddedWB::pageSeesShortcutKeysFirst()
{
    QFETCH(int, key);
    QFETCH(bool, consume);
    QFETCH(QString, pageKey);
    TEmbeddedWB host;
    host.resize(800, 600);
    host.Loaded();
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    BrowserView *view = dynamic_cast<WebEngineBackend *>(host.engine())->view();
    // %1 becomes the constant true or false. The listener ignores keys without Ctrl and the
    // Control key itself, so seen holds only the shortcut key.
    QVERIFY(loadHtml(view, QStringLiteral("<p>keys</p><script>window.seen = [];"
                                          "addEventListener('keydown', e => {"
                                          "  if (!e.ctrlKey || e.key === 'Control') return; seen.push(e.key);"
                                          "  if (%1) e.preventDefault(); });</script>")
                               .arg(consume ? "true" : "false")));
    host.activateWindow();
    view->setFocus();
    QTRY_VERIFY(view->focusProxy() && view->focusProxy()->hasFocus());

    QTest::keyClick(view->focusProxy(), Qt::Key(key), Qt::ControlModifier);
    // With a single recorded key, seen.join() is that key, for example "f".
    QTRY_COMPARE(runScript(view->page(), QStringLiteral("seen.join()")), pageKey);
    QTest::qWait(300); // the engine's answer about the key comes back after the page's
    const FindDialog *find = host.findChild<FindDialog *>();
    // A shortcut counts as run if the find dialog is visible or the zoom left 1.0. It must have
    // run only when the page did not consume the key.
    const bool ran = (find && find->isVisible()) || view->zoomFactor() != 1.0;
    QCOMPARE(ran, !consume);
}

void TestEmbeddedWB::tabLeavesThePagePastItsLastOrFirstElement_data()
{
    QTest::addColumn<bool>("forward");
    QTest::newRow("Tab past the last element") << true;
    QTest::newRow("Shift+Tab past the first element") << false;
}

// Tab and Shift+Tab walk the page's elements, then go on to the program's
// widgets after or before the page.
void TestEmbeddedWB::tabLeavesThePagePastItsLastOrFirstElement()
{
    QFETCH(bool, forward);
    QWidget window;
    // The widgets join the window in the order before, host, after, and Tab is expected to move
    // between them in that order.
    auto *before = new QLineEdit;
    auto *host = new TEmbeddedWB;
    auto *after = new QLineEdit;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(before);
    layout->addWidget(host, 1);
    layout->addWidget(after);
    window.resize(800, 600);
    host->Loaded();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    BrowserView *view = dynamic_cast<WebEngineBackend *>(host->engine())->view();
    QVERIFY(loadHtml(view, QStringLiteral("<input id=first><input id=last>")));
    window.activateWindow();
    const QString start = forward ? QStringLiteral("first") : QStringLiteral("last");
    // The page's starting element is focused by script before Qt focus is given, so one Tab
    // reaches the other element and the next one leaves the page.
    runScript(view->page(), QStringLiteral("document.getElementById('%1').focus(); ''").arg(start));
    view->setFocus();
    QTRY_VERIFY(view->focusProxy() && view->focusProxy()->hasFocus());
    const auto tab = [&] {
        // Each key is sent to whichever widget has focus at that moment, because focus moves from
        // the view's proxy to a line edit.
        QTest::keyClick(QApplication::focusWidget(), forward ? Qt::Key_Tab : Qt::Key_Backtab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
    };

    tab();
    QTRY_COMPARE(runScript(view->page(), QStringLiteral("document.activeElement.id")),
                 forward ? QStringLiteral("last") : QStringLiteral("first"));
    tab();
    QLineEdit *to = forward ? after : before;
    QTRY_VERIFY(to->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
    // A key sent straight to a QLineEdit is handled at once, so no polling is needed here.
    QCOMPARE(to->text(), QStringLiteral("x"));
}

void TestEmbeddedWB::popupsGoWithTheHost()
{
    // The host is created on the heap so that the test can delete it partway through and watch the
    // pop-up go with it.
    auto *host = new TEmbeddedWB;
    host->Loaded();
    auto *backend = dynamic_cast<WebEngineBackend *>(host->engine());
    QVERIFY(loadHtml(backend->view(), QStringLiteral("<p>opener</p>")));
    runScript(backend->view()->page(),
              QStringLiteral("window.open('about:blank', 'detail', 'width=400,height=300'); ''"));
    QTRY_COMPARE(backend->popups().size(), 1);
    // QPointer becomes null when the pop-up is destroyed, which is what the last check tests.
    QPointer<PopupWindow> popup = backend->popups().first();
    QVERIFY(popup->isWindow());
    QTRY_VERIFY(popup->isVisible());
    delete host; // pop-ups first, then pages, then the profile
    QVERIFY(popup.isNull());
}

void TestEmbeddedWB::blobDownloadLandsComplete()
{
    QTemporaryDir dir;
    TEmbeddedWB host;
    host.Loaded();
    auto *backend = dynamic_cast<WebEngineBackend *>(host.engine());
    const QString target = dir.filePath(QStringLiteral("orders-today.csv"));
    QString suggested;
    // This callback stands in for the save dialog: it records the proposed name and returns the
    // target path.
    backend->downloads()->setSavePathQuestion([&](QWidget *, const QString &proposal) {
        suggested = proposal;
        return target;
    });
    QVERIFY(loadHtml(backend->view(), QStringLiteral("<p>export</p>"),
                     QUrl(QStringLiteral("http://localhost/"))));
    // The doubled backslashes give JavaScript the escapes \r\n, so the blob holds "D0001,42.00"
    // followed by CR and LF.
    runScript(backend->view()->page(),
              QStringLiteral("var a = document.createElement('a');"
                             "a.href = URL.createObjectURL(new Blob(['D0001,42.00\\r\\n'], "
                             "{type: 'text/csv'}));"
                             "a.download = 'orders-today.csv'; document.body.appendChild(a);"
                             "a.click(); ''"));
    // That content is 11 characters plus CR and LF, 13 bytes, so a size of 13 means the file was
    // written completely. The size is polled for up to 15 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(target).size() == 13, 15000);
    QVERIFY(suggested.endsWith(QStringLiteral("orders-today.csv")));
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("D0001,42.00\r\n"));
    bool sawProgress = false;
    // A progress dialog must have been shown as a top-level window during the download.
    for (QWidget *widget : QApplication::topLevelWidgets())
        sawProgress |= qobject_cast<DownloadProgressDialog *>(widget) != nullptr;
    QVERIFY(sawProgress);
}

void TestEmbeddedWB::permissionsAreDenied()
{
    TEmbeddedWB host;
    host.Loaded();
    auto *backend = dynamic_cast<WebEngineBackend *>(host.engine());
    QVERIFY(loadHtml(backend->view(), QStringLiteral("<p>permissions</p>"),
                     QUrl(QStringLiteral("http://localhost/"))));
    // The spy counts permission requests that reach the page's signal.
    QSignalSpy asked(backend->view()->page(), &QWebEnginePage::featurePermissionRequested);
    runScript(backend->view()->page(),
              QStringLiteral("window.answer = 'none';"
                             "Notification.requestPermission().then(p => window.answer = p); ''"));
    // The page's promise must resolve to "denied".
    QTRY_COMPARE(runScript(backend->view()->page(), QStringLiteral("window.answer")),
                 QStringLiteral("denied"));
    QCOMPARE(asked.size(), 1);
    // There must be exactly one request. Its second argument, the feature, must be Notifications.
    QCOMPARE(asked.first().at(1).value<QWebEnginePage::Feature>(), QWebEnginePage::Notifications);
}

DAIXI_GUI_TEST_MAIN(TestEmbeddedWB)
#include "tst_webview_embeddedwb.moc"
