#pragma once

#include <QObject>
#include <QPointer>

typedef struct _GtkWidget GtkWidget;
class QWidget;

// Keyboard focus between Qt and one embedded GTK page.
//
// X11 gives the keys to the window that has the X input focus, or to the
// window under the pointer when that one lies inside the focus window; so
// the page's GTK window takes key events only while Qt's focus is on its
// container, and then it also has the X input focus. A click in the page
// gives the container Qt's focus; entering the page from a Qt widget by Tab
// or Shift+Tab, the page gets that key itself; when Tab or Shift+Tab runs
// off the page's last or first element, the page tells (pageFocusRanOff)
// so that Qt's focus chain goes on, instead of GTK wrapping around inside
// the page.
class FocusBridge : public QObject
{
    Q_OBJECT
public:
    FocusBridge(QWidget *container, GtkWidget *gtkWindow, GtkWidget *webView);
    ~FocusBridge() override;

    // Whether the page has the keyboard now.
    bool pageHasKeys() const { return m_pageHasKeys; }

Q_SIGNALS:
    // Forward: the page's focus ran off its last element; else off its first.
    void pageFocusRanOff(bool forward);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void givePageTheKeys(Qt::FocusReason reason);
    void takeKeysFromPage(Qt::FocusReason reason);
    void setGtkKeyEvents(bool on);
    void pressTab(bool forward);

    // The X focus came back to a Qt window: a page that has Qt's focus
    // takes the keys again.
    static void afterQtFocusIn();
    static int onButtonPress(GtkWidget *, void *event, FocusBridge *self);
    static int onFocus(GtkWidget *, int direction, FocusBridge *self);

    QPointer<QWidget> m_container;
    GtkWidget *m_gtkWindow;
    GtkWidget *m_webView;
    unsigned long m_buttonHandler = 0;
    unsigned long m_focusHandler = 0;
    bool m_pageHasKeys = false;
    bool m_leaving = false; // the page handed the focus on; Qt's move is due
};
