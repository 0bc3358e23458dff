#pragma once

#include <QWebEnginePage>

class BrowserView;

// Where a view's new-window requests go: the host makes a pop-up browser
// window and hands back its view, or nullptr to refuse.
class PopupHost
{
public:
    virtual ~PopupHost() = default;
    virtual BrowserView *openPopup(QWebEnginePage::WebWindowType type) = 0;
};
