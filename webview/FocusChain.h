#pragma once

class QWidget;

// Tab and Shift+Tab past a page's last or first element: the keyboard focus
// goes on to the widget after (next) or before the page's view in its
// window's focus chain. The place counted from is that of the outermost
// widget handing its focus to the view (the host), since the widget that
// shows the page may be made late and sit anywhere in the chain. False, with
// the focus left where it is, when the view is the window's only stop.
bool focusPastView(QWidget *view, bool next);
