#include "PagePrinter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPaintEngine>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QTemporaryFile>
#include <QThreadPool>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <cups/cups.h>
#include <malloc.h>
#include <utility>

namespace {

QString timedOutText()
{
    return QStringLiteral("打印没有完成：网页长时间没有送出要打印的内容。\n"
                          "请稍后再打印；如果网页没有响应，请先重新加载网页。");
}

QString notAnsweringText()
{
    return QStringLiteral("无法打印：网页没有响应。\n请等网页恢复后再打印；如果它一直没有响应，请重新加载网页。");
}

QString rendererGoneText()
{
    return QStringLiteral("打印没有完成：显示网页的进程在打印时结束了。\n请重新加载网页后再打印。");
}

// Hands a PDF to the printing system; the error text, or empty on success.
// Runs off the user-interface thread: the printing system may take a while.
QString submitPdf(const QByteArray &pdf, const QString &printerName, const QString &title)
{
    QTemporaryFile file;
    if (!file.open() || file.write(pdf) != pdf.size() || !file.flush())
        return QStringLiteral("打印没有完成：无法写入临时文件。");
    const int job = cupsPrintFile(printerName.toUtf8().constData(),
                                  file.fileName().toLocal8Bit().constData(),
                                  title.toUtf8().constData(), 0, nullptr);
    if (job == 0)
        return QStringLiteral("打印没有完成：打印机“%1”不接受打印任务（%2）。")
            .arg(printerName, QString::fromUtf8(cupsLastErrorString()));
    return {};
}

} // namespace

PagePrinter::PagePrinter(QWebEngineView *view) : QObject(view), m_view(view) {}

PagePrinter::~PagePrinter() = default;

namespace {

// The preview's pages are pictures of the page drawn at screen size: drawn
// at the printer's resolution (1200 dots an inch) each page is a picture of
// half a gigabyte, made for several seconds. Printing proper keeps the
// printer's resolution.
int previewDpi(const QWidget *view)
{
    const QScreen *screen = view->screen();
    const qreal dpi = screen ? screen->logicalDotsPerInch() * screen->devicePixelRatio() : 96;
    return qMax(96, qRound(dpi));
}

// Shows the busy pointer while the pages are prepared, from the request
// until the preview is on screen.
class BusyPointer
{
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~BusyPointer() { end(); }
    void end()
    {
        if (std::exchange(m_on, false))
            QApplication::restoreOverrideCursor();
    }

private:
    bool m_on = true;
};

class WhenShown : public QObject
{
public:
    WhenShown(QWidget *window, std::function<void()> then) : m_then(std::move(then))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            m_then();
        return false;
    }

private:
    std::function<void()> m_then;
};

} // namespace

void PagePrinter::printWithPreview()
{
    if (m_printing)
        return;
    m_printing = true;
    BusyPointer busy;
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setDocName(m_view->title());
    const int printDpi = m_printer->resolution();
    {
        QPrintPreviewDialog preview(m_printer.get(), m_view->window());
        preview.setWindowTitle(QStringLiteral("打印预览"));
        preview.resize(900, 700);
        const int screenDpi = previewDpi(m_view);
        connect(&preview, &QPrintPreviewDialog::paintRequested, this,
                [this, printDpi, screenDpi](QPrinter *target) {
                    // The preview paints on pictures; printing proper on the printer.
                    const bool previewing = target->paintEngine() &&
                                            target->paintEngine()->type() == QPaintEngine::Picture;
                    target->setResolution(previewing ? screenDpi : printDpi);
                    BusyPointer busyAgain; // a page set-up changed in the preview
                    if (!printTo(target))
                        report(m_lastError);
                });
        // Its pages are made before it is shown.
        WhenShown shown(&preview, [&busy] { busy.end(); });
        preview.exec();
    }
    m_printer->setResolution(printDpi);
    // The pages were made on the engine's printing thread, whose freed memory
    // the C library keeps unless asked to give it back.
    malloc_trim(0);
    m_printing = false;
}

void PagePrinter::whenPageAnswers(const std::function<void(bool)> &then)
{
    // Answered between the page's own tasks; a hung page never answers, and
    // it gets no print request: the engine cannot take one back.
    auto decided = std::make_shared<bool>(false);
    auto decide = [decided, then](bool answered) {
        if (!*decided) {
            *decided = true;
            then(answered);
        }
    };
    QTimer::singleShot(kAnswerMs, this, [decide] { decide(false); });
    m_view->page()->runJavaScript(QStringLiteral("0"), QWebEngineScript::ApplicationWorld,
                                  [self = QPointer<PagePrinter>(this), decide](const QVariant &) {
                                      if (self)
                                          decide(true);
                                  });
}

bool PagePrinter::printTo(QPrinter *printer)
{
    m_busy = true;
    const bool ok = printWhenAnswering(printer);
    m_busy = false;
    return ok;
}

bool PagePrinter::printWhenAnswering(QPrinter *printer)
{
    {
        QEventLoop waiting;
        bool answered = false;
        whenPageAnswers([&answered, loop = QPointer<QEventLoop>(&waiting)](bool yes) {
            answered = yes;
            if (loop)
                loop->quit();
        });
        waiting.exec();
        if (!answered) {
            m_lastError = notAnsweringText();
            return false;
        }
    }
    // Bounded: a renderer that never answers (a hung page) must not keep
    // the print path waiting; a renderer that ends ends the wait too.
    QEventLoop loop;
    bool ok = false;
    m_lastError = timedOutText();
    QTimer::singleShot(m_timeLimitMs, &loop, &QEventLoop::quit);
    // A renderer that ends ends the wait too, after a grace time: pages it
    // delivered may still be painted onto the printer on another thread,
    // and the printer must outlive that.
    connect(m_view->page(), &QWebEnginePage::renderProcessTerminated, &loop, [&] {
        m_lastError = rendererGoneText();
        QTimer::singleShot(kRendererGoneGraceMs, &loop, &QEventLoop::quit);
    });
    const bool pdfFile = printer->outputFormat() == QPrinter::PdfFormat &&
                         !printer->outputFileName().isEmpty() && printer->paintEngine() &&
                         printer->paintEngine()->type() == QPaintEngine::Pdf;
    auto done = [&](bool success) {
        ok = success;
        if (success)
            m_lastError.clear();
        else if (m_lastError == timedOutText())
            m_lastError = QStringLiteral("打印没有完成。");
        loop.quit();
    };
    if (pdfFile) {
        connect(m_view->page(), &QWebEnginePage::pdfPrintingFinished, &loop,
                [&](const QString &, bool success) { done(success); });
        m_view->page()->printToPdf(printer->outputFileName(), printer->pageLayout(),
                                   printer->pageRanges());
    } else {
        connect(m_view, &QWebEngineView::printFinished, &loop, done);
        m_view->print(printer);
    }
    loop.exec();
    return ok;
}

void PagePrinter::printDirect()
{
    if (m_directPending)
        return; // the page asked again while its print is on its way
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull()) {
        finishDirect(false, QStringLiteral("无法打印：这台电脑没有设置默认打印机。"));
        return;
    }
    m_directPending = true;
    const int job = ++m_directJob;
    whenPageAnswers([this, job, target](bool answered) {
        if (job != m_directJob || !m_directPending)
            return;
        if (answered)
            sendDirect(job, target);
        else
            finishDirect(false, notAnsweringText());
    });
}

void PagePrinter::sendDirect(int job, const QPrinterInfo &target)
{
    QTimer::singleShot(m_timeLimitMs, this, [this, job] {
        if (m_directPending && job == m_directJob)
            finishDirect(false, timedOutText());
    });
    // The printer's own default paper and margins.
    const QPrinter defaults(target, QPrinter::HighResolution);
    const QString name = target.printerName();
    const QString title = m_view->title();
    m_view->page()->printToPdf(
        [self = QPointer<PagePrinter>(this), job, name, title](const QByteArray &pdf) {
            if (!self || !self->m_directPending || job != self->m_directJob)
                return; // given up on already
            if (pdf.isEmpty()) {
                self->finishDirect(false, rendererGoneText());
                return;
            }
            QThreadPool::globalInstance()->start([self, job, pdf, name, title] {
                const QString error = submitPdf(pdf, name, title);
                QMetaObject::invokeMethod(self, [self, job, error] {
                    if (self && job == self->m_directJob)
                        self->finishDirect(error.isEmpty(), error);
                });
            });
        },
        defaults.pageLayout());
}

void PagePrinter::finishDirect(bool ok, const QString &error)
{
    m_directPending = false;
    m_lastError = error;
    if (!ok)
        report(error);
    emit directPrintFinished(ok);
}

void PagePrinter::report(const QString &error)
{
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("打印"), error,
                                QMessageBox::Ok, QApplication::activeModalWidget()
                                                     ? QApplication::activeModalWidget()
                                                     : m_view->window());
    box->setTextFormat(Qt::PlainText);
    box->button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->open();
}
