#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QPrinterInfo;
class QWebEngineView;

// The print path of one view: a print preview, from which the system print
// dialog prints, printing onto a given printer, and direct printing to the
// system's default printer. The printer, paper, orientation, margins and
// copies chosen in the dialog stay for the next print of the run. A print
// that cannot finish ends after a time limit with a message. A child of the
// view.
class PagePrinter : public QObject
{
    Q_OBJECT
public:
    explicit PagePrinter(QWebEngineView *view);
    ~PagePrinter() override;

    // Shows the preview (modal); a second request while it is open does
    // nothing.
    void printWithPreview();
    // Renders the page onto the printer and returns when it is done, or
    // false once the time limit passed or the renderer ended (lastError()
    // says which). A printer that writes a PDF file gets the engine's own
    // PDF (real text); any other printer gets the pages as the engine paints
    // them.
    bool printTo(QPrinter *printer);

    // Whether window.print() prints directly (the build's setting).
    bool directPrint() const { return m_directPrint; }
    void setDirectPrint(bool direct) { m_directPrint = direct; }
    // Sends the engine's PDF of the page to the system's default printer
    // with its default paper: no preview, no dialog. Returns at once; a
    // failure is reported in a message box.
    void printDirect();

    // The printer the preview uses, kept for the run.
    QPrinter *printer() const { return m_printer.get(); }
    // Milliseconds a print may take (tests shorten it).
    void setTimeLimit(int ms) { m_timeLimitMs = ms; }
    // Whether printTo() is waiting for the engine.
    bool busy() const { return m_busy; }
    // Why the last print failed; empty after a print that worked.
    QString lastError() const { return m_lastError; }

signals:
    // A direct print ended: true once the print job was handed to the
    // printing system.
    void directPrintFinished(bool ok);

private:
    // Milliseconds the page has to answer before a print is sent to it.
    static constexpr int kAnswerMs = 5000;
    static constexpr int kRendererGoneGraceMs = 3000;

    // Calls `then` with whether the page answered in time (never both).
    void whenPageAnswers(const std::function<void(bool)> &then);
    bool printWhenAnswering(QPrinter *printer);
    void sendDirect(int job, const QPrinterInfo &target);
    void report(const QString &error);
    void finishDirect(bool ok, const QString &error);

    QWebEngineView *m_view;
    std::unique_ptr<QPrinter> m_printer;
    QString m_lastError;
    int m_timeLimitMs = 60 * 1000;
    int m_directJob = 0;
    bool m_printing = false;
    bool m_busy = false;
    bool m_directPrint = false;
    bool m_directPending = false;
};
