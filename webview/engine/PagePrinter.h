#pragma once

#include <QObject>

class QPrinter;
class QWebEngineView;

// The print path of one view: a print preview, from which the system print
// dialog prints, and printing onto a given printer. A child of the view.
class PagePrinter : public QObject
{
    Q_OBJECT
public:
    explicit PagePrinter(QWebEngineView *view);

    // Shows the preview (modal); a second request while it is open does
    // nothing.
    void printWithPreview();
    // Renders the page onto the printer and returns when it is done. A
    // printer that writes a PDF file gets the engine's own PDF (real text);
    // any other printer gets the pages as the engine paints them.
    bool printTo(QPrinter *printer);

private:
    QWebEngineView *m_view;
    bool m_printing = false;
};
