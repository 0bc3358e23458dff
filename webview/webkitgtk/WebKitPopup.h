#pragma once

#include <QWidget>

class WebKitPage;

// A pop-up browser window opened by the page: the page only, its title as
// the caption, closed without a question; shown when the engine says it is
// ready (window.open's size applied).
class WebKitPopup : public QWidget
{
    Q_OBJECT
public:
    explicit WebKitPopup(WebKitPage *page);
    WebKitPage *page() const { return m_page; }

private:
    WebKitPage *m_page;
};
