/*
 * Keeps the input method's caret rectangle current while the focused window moves. One CaretPlace,
 * owned by the application, moves its two connections to each newly focused window, and every x or
 * y change asks the input method to query the cursor rectangle again.
 */
#include "InputMethodPlace.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QWindow>

namespace {

// Follows the moves of whichever window has the focus.
class CaretPlace : public QObject
{
public:
    explicit CaretPlace(QGuiApplication *application) : QObject(application)
    {
        connect(application, &QGuiApplication::focusWindowChanged, this, &CaretPlace::follow);
    }

private:
    void follow(QWindow *window)
    {
        // Dropping the old connections first means only the current focus window triggers updates.
        disconnect(m_x);
        disconnect(m_y);
        if (!window)
            return;
        m_x = connect(window, &QWindow::xChanged, this, &CaretPlace::tell);
        m_y = connect(window, &QWindow::yChanged, this, &CaretPlace::tell);
    }
    static void tell() { QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle); }

    QMetaObject::Connection m_x;
    QMetaObject::Connection m_y;
};

} // namespace

void keepInputMethodAtCaret(QGuiApplication *application) { new CaretPlace(application); }
