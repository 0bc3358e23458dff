#include "PagePrinter.h"

#include <QEventLoop>
#include <QPaintEngine>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWebEnginePage>
#include <QWebEngineView>

PagePrinter::PagePrinter(QWebEngineView *view) : QObject(view), m_view(view) {}

void PagePrinter::printWithPreview()
{
    if (m_printing)
        return;
    m_printing = true;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_view->title());
    QPrintPreviewDialog preview(&printer, m_view->window());
    preview.setWindowTitle(QStringLiteral("打印预览"));
    preview.resize(900, 700);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter *target) { printTo(target); });
    preview.exec();
    m_printing = false;
}

bool PagePrinter::printTo(QPrinter *printer)
{
    QEventLoop loop;
    bool ok = false;
    const bool pdfFile = printer->outputFormat() == QPrinter::PdfFormat &&
                         !printer->outputFileName().isEmpty() && printer->paintEngine() &&
                         printer->paintEngine()->type() == QPaintEngine::Pdf;
    if (pdfFile) {
        connect(m_view->page(), &QWebEnginePage::pdfPrintingFinished, &loop,
                [&](const QString &, bool success) {
                    ok = success;
                    loop.quit();
                });
        m_view->page()->printToPdf(printer->outputFileName(), printer->pageLayout(),
                                   printer->pageRanges());
    } else {
        connect(m_view, &QWebEngineView::printFinished, &loop, [&](bool success) {
            ok = success;
            loop.quit();
        });
        m_view->print(printer);
    }
    loop.exec();
    return ok;
}
