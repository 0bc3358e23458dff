/*
 * Wraps one BrowserView, sharing the profile and pop-up host so a pop-up can open further pop-ups;
 * page signals set the caption, close the window and resize it.
 */
#include "PopupWindow.h"

#include "BrowserView.h"

#include <QVBoxLayout>

PopupWindow::PopupWindow(QWebEngineProfile *profile, PopupHost *popups)
    : QWidget(nullptr, Qt::Window), m_view(new BrowserView(profile, popups, this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    resize(800, 600);
    // Unhandled keys run as commands on this pop-up's own view.
    m_view->installKeyRouting([view = m_view](int key, Qt::KeyboardModifiers modifiers) {
        return view->execute(unhandledKeyCommand(key, modifiers));
    });
    connect(m_view, &QWebEngineView::titleChanged, this, &QWidget::setWindowTitle);
    connect(m_view->page(), &QWebEnginePage::windowCloseRequested, this, &QWidget::close);
    connect(m_view->page(), &QWebEnginePage::geometryChangeRequested, this,
            [this](const QRect &geometry) {
                // Invalid geometry is ignored; only the size is applied, never the position.
                if (geometry.isValid())
                    resize(geometry.size());
            });
}
