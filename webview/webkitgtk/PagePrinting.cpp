/*
 * Prints a WebKit page through WebKitGTK's file printer into a temporary PDF, then hands that PDF
 * to the QPrinter. printToPdfFile copies the QPrinter's paper, orientation and margins into a GTK
 * page setup, then waits in a local event loop for the engine. printPage then either copies the
 * file to a PDF printer's output file, or has drawPdf render each PDF page with Poppler into an
 * image and paint it on the printer, one sheet per page.
 */
#include "PagePrinting.h"

#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <poppler.h>
#include <webkit2/webkit2.h>

#include <algorithm>

namespace {

// Caps the resolution of the page images that drawPdf paints. An image's pixel count grows with
// the square of the dpi, so at 1200 dpi a sheet would need 36 times the pixels it needs at 200.
constexpr int kMaxDrawingDpi = 200;

// Returns a new page setup that the caller must unref. Sizes and margins cross over in millimetres
// on both sides, so no unit conversion is needed.
GtkPageSetup *pageSetupOf(const QPrinter *printer)
{
    const QPageLayout layout = printer->pageLayout();
    const QSizeF paper = layout.pageSize().size(QPageSize::Millimeter);
    GtkPaperSize *size = gtk_paper_size_new_custom("daixi", "daixi", paper.width(),
                                                   paper.height(), GTK_UNIT_MM);
    GtkPageSetup *setup = gtk_page_setup_new();
    gtk_page_setup_set_paper_size(setup, size);
    gtk_paper_size_free(size);
    gtk_page_setup_set_orientation(setup, layout.orientation() == QPageLayout::Landscape
                                              ? GTK_PAGE_ORIENTATION_LANDSCAPE
                                              : GTK_PAGE_ORIENTATION_PORTRAIT);
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    gtk_page_setup_set_left_margin(setup, margins.left(), GTK_UNIT_MM);
    gtk_page_setup_set_right_margin(setup, margins.right(), GTK_UNIT_MM);
    gtk_page_setup_set_top_margin(setup, margins.top(), GTK_UNIT_MM);
    gtk_page_setup_set_bottom_margin(setup, margins.bottom(), GTK_UNIT_MM);
    return setup;
}

// The engine writes the page to a PDF file; true when it is there.
bool printToPdfFile(WebKitWebView *view, const QPrinter *printer, const QString &path)
{
    WebKitPrintOperation *operation = webkit_print_operation_new(view);
    GtkPrintSettings *settings = gtk_print_settings_new();
    // GTK names its file printer in the language of the process's messages.
    gtk_print_settings_set_printer(settings, g_dgettext("gtk30", "Print to File"));
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI,
                           QUrl::fromLocalFile(path).toEncoded().constData());
    webkit_print_operation_set_print_settings(operation, settings);
    GtkPageSetup *setup = pageSetupOf(printer);
    webkit_print_operation_set_page_setup(operation, setup);

    QEventLoop loop;
    bool failed = false;
    // The unary plus turns each captureless lambda into a plain function pointer, which G_CALLBACK
    // needs. The signal's user data arrives as the last argument.
    auto finished = +[](WebKitPrintOperation *, QEventLoop *waiting) { waiting->quit(); };
    auto failure = +[](WebKitPrintOperation *, GError *, bool *flag) { *flag = true; };
    g_signal_connect(operation, "failed", G_CALLBACK(failure), &failed);
    g_signal_connect(operation, "finished", G_CALLBACK(finished), &loop);
    // If the engine never reports finished, the wait ends after two minutes; the file check on
    // return then decides the result.
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    webkit_print_operation_print(operation);
    loop.exec();
    // Disconnected before the unref, so a late signal can never reach the loop and flag that live
    // on this stack.
    g_signal_handlers_disconnect_by_data(operation, &loop);
    g_signal_handlers_disconnect_by_data(operation, &failed);
    g_object_unref(operation);
    g_object_unref(setup);
    g_object_unref(settings);
    // Success needs both no failed signal and a non-empty file, so a timeout with nothing written
    // returns false.
    return !failed && QFile(path).size() > 0;
}

QImage renderPage(PopplerPage *page, double dpi)
{
    double width = 0, height = 0; // points
    poppler_page_get_size(page, &width, &height);
    // PDF sizes are in points, 72 per inch. An A4 page of 595 by 842 points at 200 dpi becomes a
    // 1652 by 2338 pixel image.
    const double scale = dpi / 72.0;
    QImage image(int(width * scale), int(height * scale), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // Cairo draws straight into the QImage's pixel buffer. Both formats are premultiplied 32-bit
    // ARGB, and the white fill gives transparent areas a paper background.
    cairo_surface_t *surface = cairo_image_surface_create_for_data(
        image.bits(), CAIRO_FORMAT_ARGB32, image.width(), image.height(), image.bytesPerLine());
    cairo_t *cairo = cairo_create(surface);
    cairo_scale(cairo, scale, scale);
    poppler_page_render_for_printing(page, cairo);
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    return image;
}

bool drawPdf(const QString &path, QPrinter *printer)
{
    GError *error = nullptr;
    PopplerDocument *document = poppler_document_new_from_file(
        QUrl::fromLocalFile(path).toEncoded().constData(), nullptr, &error);
    if (!document) {
        qWarning("cannot read the printed page: %s", error ? error->message : "?");
        g_clear_error(&error);
        return false;
    }
    // A printer below the cap keeps its own resolution.
    const double dpi = std::min(printer->resolution(), kMaxDrawingDpi);
    // The PDF holds whole sheets, margins included.
    const QRectF paper = printer->paperRect(QPrinter::DevicePixel)
                             .translated(-printer->pageRect(QPrinter::DevicePixel).topLeft());
    QPainter painter;
    bool ok = painter.begin(printer);
    // If begin fails, no page is drawn and the function reports failure.
    const int pages = ok ? poppler_document_get_n_pages(document) : 0;
    // The loop stops as soon as newPage fails.
    for (int i = 0; i < pages && ok; ++i) {
        if (i > 0)
            ok = printer->newPage();
        PopplerPage *page = poppler_document_get_page(document, i);
        // The target rect starts at minus the page rect's corner, because the painter's origin is
        // the printable area's top left. Each image therefore covers the whole sheet, and the
        // margins land where the PDF has them.
        painter.drawImage(paper, renderPage(page, dpi));
        g_object_unref(page);
    }
    if (painter.isActive())
        painter.end();
    g_object_unref(document);
    // A PDF with no pages also counts as a failure.
    return ok && pages > 0;
}

} // namespace

bool printPage(WebKitWebView *view, QPrinter *printer)
{
    // The temporary folder and the PDF in it are deleted when this function returns.
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("page.pdf"));
    if (!folder.isValid() || !printToPdfFile(view, printer, pdf))
        return false;
    // Only a QPrinter that really writes a PDF file gets the engine's file as it is, text
    // included; every other printer gets images.
    const bool pdfFile = printer->outputFormat() == QPrinter::PdfFormat &&
                         !printer->outputFileName().isEmpty() && printer->paintEngine() &&
                         printer->paintEngine()->type() == QPaintEngine::Pdf;
    if (!pdfFile)
        return drawPdf(pdf, printer);
    // QFile::copy does not overwrite an existing file, so any output file already there is removed
    // first.
    QFile::remove(printer->outputFileName());
    return QFile::copy(pdf, printer->outputFileName());
}
