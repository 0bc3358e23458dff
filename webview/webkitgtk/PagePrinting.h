#pragma once

typedef struct _WebKitWebView WebKitWebView;
class QPrinter;

// The host's print path on WebKit: the engine prints the page to a PDF file
// (real text, the printer's paper and margins); a printer that writes a PDF
// file gets that file, any other printer (the print preview, a real
// printer) gets its pages drawn at up to 200 dpi. Returns when done.
bool printPage(WebKitWebView *view, QPrinter *printer);
