// The print path with the real engine: the print dialog's choices stay for
// the next print of the run, a print that cannot finish ends with a message
// and the next one works, and direct printing sends the page's PDF to the
// default printer with no window. The printing system is a private CUPS
// scheduler of this test (its own socket and spool, and a PDF printer that
// writes each job to a file), so no real or shared printer is ever used.
#include "BrowserView.h"
#include "PagePrinter.h"
#include "TestApplication.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineProfile>

#include <csignal>
#include <memory>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

const QUrl kReceipt = QUrl::fromLocalFile(QStringLiteral(DAIXI_FIXTURES_DIR "/site/receipt.html"));

bool loadReceipt(BrowserView *view)
{
    QSignalSpy finished(view, &QWebEngineView::loadFinished);
    view->load(kReceipt);
    return finished.wait(15000) && finished.first().first().toBool();
}

// The receipt is shown again (after a crash page's own reload).
bool receiptIsBack(BrowserView *view)
{
    return QTest::qWaitFor(
        [view] {
            return !view->showsRecoveryPage() && view->url() == kReceipt &&
                   !view->page()->isLoading();
        },
        15000);
}

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>")
            .arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A printer that writes each job as PDF (cups-filters' generic PDF printer).
const QString kPdfPrinterDriver = QStringLiteral("lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd");

template <class Window> Window *shown()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Window *>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

// Runs `step` once a visible window of the type is there (at most 20 s).
template <class Window, class Step> void whenShown(Step step)
{
    auto *poll = new QTimer;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(poll, &QTimer::timeout, [poll, step, started] {
        if (Window *window = shown<Window>()) {
            poll->deleteLater();
            step(window);
        } else if (started->elapsed() > 20000) {
            poll->deleteLater();
        }
    });
    poll->start(50);
}

} // namespace

class TestPrint : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void choicesStayForTheNextPrint();
    void previewIsDrawnAtScreenResolutionUnderABusyPointer();
    void printThatCannotFinishEndsWithAMessage();
    void directPrintSendsThePageToTheDefaultPrinter();

private:
    bool startCups();

    QTemporaryDir m_cupsDir;
    QProcess m_cupsd;
    QString m_cupsProblem;
    BrowserView *m_view = nullptr;
};

bool TestPrint::startCups()
{
    // A scheduler of our own: the machine's printing system is left alone.
    const QString dir = m_cupsDir.path();
    const QString cupsd = QStringLiteral("/usr/sbin/cupsd");
    const QString lpadmin = QStandardPaths::findExecutable(QStringLiteral("lpadmin"));
    if (!QFile::exists(cupsd) || lpadmin.isEmpty()) {
        m_cupsProblem = QStringLiteral("cupsd or lpadmin is not installed (cups, cups-client)");
        return false;
    }
    for (const char *sub : {"spool", "cache", "state", "logs", "out"})
        QDir(dir).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(dir + QStringLiteral("/out"), QFileDevice::Permissions(0x7777));
    QFile conf(dir + QStringLiteral("/cupsd.conf"));
    QFile files(dir + QStringLiteral("/cups-files.conf"));
    if (!conf.open(QIODevice::WriteOnly) || !files.open(QIODevice::WriteOnly))
        return false;
    conf.write(QStringLiteral("Listen %1/cups.sock\nBrowsing No\nDefaultAuthType None\n"
                              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n")
                   .arg(dir)
                   .toUtf8());
    const bool root = geteuid() == 0;
    files.write(QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                               "StateDir %1/state\nTempDir %1/spool\nErrorLog %1/logs/error_log\n"
                               "AccessLog %1/logs/access_log\nPageLog %1/logs/page_log\n"
                               "FileDevice Yes\n%2")
                    .arg(dir, root ? QStringLiteral("User lp\nGroup lp\n") : QString())
                    .toUtf8());
    conf.close();
    files.close();
    // The scheduler ends with the test, also when the test crashes.
    m_cupsd.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_cupsd.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), conf.fileName(),
                          QStringLiteral("-s"), files.fileName()});
    const QString socket = dir + QStringLiteral("/cups.sock");
    if (!m_cupsd.waitForStarted() ||
        !QTest::qWaitFor([&] { return QFile::exists(socket); }, 10000)) {
        m_cupsProblem = QStringLiteral("the private cupsd did not start (as root it needs user lp)");
        return false;
    }
    qputenv("CUPS_SERVER", socket.toUtf8());
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    const QString added = run(lpadmin, {QStringLiteral("-p"), QStringLiteral("receipt"), QStringLiteral("-v"),
                                        QStringLiteral("file://%1/out/receipt.pdf").arg(dir),
                                        QStringLiteral("-m"), kPdfPrinterDriver, QStringLiteral("-E")});
    // The new queue is known a moment later; then it becomes the default.
    QString madeDefault;
    QTest::qWaitFor([&] {
        madeDefault = run(lpadmin, {QStringLiteral("-d"), QStringLiteral("receipt")});
        return !madeDefault.contains(u'<');
    }, 5000);
    if (added.contains(u'<') || madeDefault.contains(u'<')) {
        m_cupsProblem = added + madeDefault;
        return false;
    }
    return true;
}

void TestPrint::initTestCase()
{
    // Before anything asks the printing system: every print goes to ours.
    if (!startCups())
        qInfo("no private printing system: %s", qPrintable(m_cupsProblem));
}

void TestPrint::cleanupTestCase()
{
    if (m_cupsd.state() != QProcess::NotRunning) {
        m_cupsd.terminate();
        m_cupsd.waitForFinished(5000);
    }
}

void TestPrint::init()
{
    m_view = new BrowserView(QWebEngineProfile::defaultProfile(), nullptr);
    m_view->resize(500, 700);
    m_view->show();
    QVERIFY(loadReceipt(m_view));
}

void TestPrint::cleanup()
{
    delete m_view;
    m_view = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            widget->close();
    QTest::qWait(50);
    QVERIFY(noTopLevelShown());
}

void TestPrint::choicesStayForTheNextPrint()
{
    // What the staff choose in the preview's page set-up and print dialog.
    whenShown<QPrintPreviewDialog>([](QPrintPreviewDialog *preview) {
        preview->printer()->setPageSize(QPageSize(QPageSize::A5));
        preview->printer()->setPageOrientation(QPageLayout::Landscape);
        preview->printer()->setCopyCount(2);
        preview->reject();
    });
    m_view->printWithPreview();

    QPrinter *second = nullptr;
    QPageLayout layout;
    int copies = 0;
    whenShown<QPrintPreviewDialog>([&](QPrintPreviewDialog *preview) {
        second = preview->printer();
        layout = second->pageLayout();
        copies = second->copyCount();
        preview->reject();
    });
    m_view->printWithPreview();
    QVERIFY(second);
    QCOMPARE(layout.pageSize().id(), QPageSize::A5);
    QCOMPARE(layout.orientation(), QPageLayout::Landscape);
    QCOMPARE(copies, 2);

    // And the page comes out on that paper.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("second.pdf"));
    second->setOutputFormat(QPrinter::PdfFormat);
    second->setOutputFileName(file);
    QVERIFY2(m_view->printTo(second), qPrintable(m_view->printer()->lastError()));
    const QString info = run(QStringLiteral("pdfinfo"), {file});
    // A5 landscape: 595 x 420 points (A4 would be 595 x 842).
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size: *([0-9.]+) x ([0-9.]+) pts")).match(info);
    QVERIFY2(size.hasMatch(), qPrintable(info));
    QVERIFY2(qAbs(size.captured(1).toDouble() - 595) < 2 && qAbs(size.captured(2).toDouble() - 420) < 2,
             qPrintable(info));
}

// The preview's pages are drawn at the screen's resolution, not the
// printer's (1200 dots an inch: half a gigabyte a page, for seconds); the
// pointer is busy from the request until the preview is on screen, and the
// printer keeps its own resolution for printing proper.
void TestPrint::previewIsDrawnAtScreenResolutionUnderABusyPointer()
{
    PagePrinter *printer = m_view->printer();
    bool busyWhilePreparing = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        const QCursor *pointer = QApplication::overrideCursor();
        if (printer->busy() && pointer && pointer->shape() == Qt::BusyCursor)
            busyWhilePreparing = true;
    });
    poll.start(5);
    int previewDpi = 0;
    bool busyOnceShown = true;
    whenShown<QPrintPreviewDialog>([&](QPrintPreviewDialog *preview) {
        previewDpi = preview->printer()->resolution();
        busyOnceShown = QApplication::overrideCursor() != nullptr;
        preview->reject();
    });
    m_view->printWithPreview();
    QVERIFY(busyWhilePreparing);
    QVERIFY(!busyOnceShown);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY2(previewDpi >= 96 && previewDpi < 300, qPrintable(QString::number(previewDpi)));
    QCOMPARE(printer->printer()->resolution(), QPrinter(QPrinter::HighResolution).resolution());
}

void TestPrint::printThatCannotFinishEndsWithAMessage()
{
    // A hung page: its print could never finish (and a print request the
    // engine still holds when the renderer is ended takes the program down).
    PagePrinter *printer = m_view->printer();
    const qint64 pid = m_view->page()->renderProcessPid();
    QVERIFY(pid > 0);
    m_view->page()->runJavaScript(QStringLiteral("setTimeout(function () { for (;;) {} }, 50)"));
    QTest::qWait(300);

    // The print ends by itself: with the message when it failed.
    QString shownText;
    bool ended = false;
    whenShown<QPrintPreviewDialog>([&](QPrintPreviewDialog *preview) {
        ended = QTest::qWaitFor(
            [&] { return shown<QMessageBox>() || (!printer->busy() && printer->lastError().isEmpty()); },
            15000);
        if (auto *box = shown<QMessageBox>()) {
            shownText = box->text();
            box->close();
        }
        preview->reject();
    });
    QElapsedTimer took;
    took.start();
    m_view->printWithPreview();
    QVERIFY(ended);
    QVERIFY2(shownText.contains(QStringLiteral("网页没有响应")), qPrintable(shownText));
    QVERIFY2(took.elapsed() < 12000, qPrintable(QString::number(took.elapsed())));

    // Its renderer is ended (as the staff's reload does), the page comes
    // back by itself; the next print works and shows no message.
    QSignalSpy gone(m_view->page(), &QWebEnginePage::renderProcessTerminated);
    ::kill(pid_t(pid), SIGKILL);
    QVERIFY(gone.wait(10000));
    QTest::qWait(500);
    QVERIFY(receiptIsBack(m_view));
    bool printed = false;
    whenShown<QPrintPreviewDialog>([&](QPrintPreviewDialog *preview) {
        printed = QTest::qWaitFor([&] { return printer->lastError().isEmpty(); }, 15000);
        preview->reject();
    });
    m_view->printWithPreview();
    QVERIFY2(printed, qPrintable(printer->lastError()));
    QVERIFY(!shown<QMessageBox>());
}

void TestPrint::directPrintSendsThePageToTheDefaultPrinter()
{
    if (!m_cupsProblem.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no private printing system: ") + m_cupsProblem));
    PagePrinter *printer = m_view->printer();
    printer->setDirectPrint(true);
    QSignalSpy finished(printer, &PagePrinter::directPrintFinished);
    m_view->page()->runJavaScript(QStringLiteral("window.print()"));
    QVERIFY(finished.wait(30000));
    QVERIFY2(finished.first().first().toBool(), qPrintable(printer->lastError()));
    // No preview, no dialog, no message: the view is the only window.
    const QWidgetList windows = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(windows.cbegin(), windows.cend(), [](QWidget *w) { return w->isVisible(); }),
             1);

    const QString pdf = m_cupsDir.filePath(QStringLiteral("out/receipt.pdf"));
    QVERIFY(QTest::qWaitFor([&] { return QFileInfo(pdf).size() > 0; }, 20000));
    QTest::qWait(500); // the scheduler finishes writing
    const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("RECEIPT NO. 20261212-0042")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("销售小票")), qPrintable(text));

    // Ctrl+P still opens the preview.
    bool preview = false;
    whenShown<QPrintPreviewDialog>([&](QPrintPreviewDialog *dialog) {
        preview = true;
        dialog->reject();
    });
    QVERIFY(m_view->execute(BrowserCommand::Print));
    QVERIFY(QTest::qWaitFor([&] { return preview; }, 20000));
}

DAIXI_GUI_TEST_MAIN(TestPrint)
#include "tst_webview_pageprinter.moc"
