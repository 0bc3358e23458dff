#pragma once

#include <QEvent>
#include <QMargins>

class QWidget;

// The frame the window manager puts around a top-level widget, before the
// window is first shown. Never waits: on X11 it is asked for with
// _NET_REQUEST_FRAME_EXTENTS, and until the answer comes the frame of the
// last window of the same kind stands in (none at first, and none where no
// window manager answers). The answer is posted to the widget as an event
// of frameExtentsArrivedEvent(), so it can correct what it laid out.
QMargins frameExtents(QWidget *window);
QEvent::Type frameExtentsArrivedEvent();

// A fixed dialog frame: title bar and border, no buttons, no menu. The
// window manager still honours a close request (Alt+F4), which the form
// answers itself.
void setTitleOnlyFrame(QWidget *window);

// Brings a minimised window back as the window manager last had it
// (maximised stays maximised). On X11 this is the map request ICCCM names
// for leaving the iconic state; Qt's own way unsets and sets the maximised
// state, and the window manager can end up running the two out of order,
// leaving the window restored to normal size. Returns false where there is
// no X11 connection: the caller then changes the state through Qt.
bool mapFromMinimized(QWidget *window);
