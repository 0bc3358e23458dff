#pragma once

// The X11 calls of the keyboard-focus layer, kept apart so that Xlib's
// macros (None, FocusIn, KeyPress...) never meet Qt's names.
typedef struct _GtkWidget GtkWidget;

namespace X11Focus {

// The X window of a realised GTK top-level window.
unsigned long windowOf(GtkWidget *gtkWindow);

// Qt takes an X focus-out of one of its windows towards a child window as
// the window's deactivation; with a GTK page inside, that only means the
// page took the keyboard, so such events are swallowed from now on. When
// the X focus comes back to a Qt window (the window manager activating it),
// `focusIn` runs once Qt has handled the event.
void keepQtWindowsActive(void (*focusIn)());

// Gives the X input focus to a window, from GDK's connection (the GTK page)
// or from Qt's (a Qt window).
void focusGtkWindow(unsigned long window);
void focusQtWindow(unsigned long window);

// Qt's connection stops asking for the key events of a GTK window (GTK
// handles them; Qt would only drop them).
void ignoreKeysInQt(unsigned long window);

} // namespace X11Focus
