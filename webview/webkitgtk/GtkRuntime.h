#pragma once

#include <QString>

typedef struct _GtkWidget GtkWidget;
class QWidget;

// GTK inside the program's process. Started once, after the QApplication
// exists, on the X display Qt uses: GTK's events then run in Qt's GLib
// event loop (no second loop, no thread). From then on an X error on
// either toolkit's connection is reported and never ends the program, and
// input aimed at GTK's windows is dropped while one of our modal windows
// is open or the Qt window holding the GTK window is disabled (the page's
// timers and work go on).
namespace GtkRuntime {

// True once GTK runs; otherwise false with the reason in `error`.
bool start(QString *error);

// The Qt widget that holds a realised GTK window, or nullptr once it no
// longer does.
void setHolder(GtkWidget *gtkWindow, QWidget *holder);

} // namespace GtkRuntime
