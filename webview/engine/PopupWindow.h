#pragma once

#include <QWidget>

class BrowserView;
class PopupHost;
class QWebEngineProfile;

// A pop-up browser window opened by the page: the page only, its title as
// the caption, closed without a question; it deletes itself when closed.
class PopupWindow : public QWidget
{
    Q_OBJECT
public:
    PopupWindow(QWebEngineProfile *profile, PopupHost *popups);
    BrowserView *view() const { return m_view; }

private:
    BrowserView *m_view;
};
