/*
 * Turns a skinned, frameless window's mouse input into resize cursors and system moves or resizes.
 * Mouse moves set or clear the resize cursor. A left press on a resizable edge starts a system
 * resize; a press in the visible title bar of a window that is not maximised starts a system move.
 * Presses it acts on are consumed, and all other events pass on.
 */
#include "SkinFrameGrip.h"

#include "SkinMetrics.h"
#include "SkinRules.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

SkinFrameGrip::SkinFrameGrip(QWidget *window, const QWidget *titleBar, Qt::WindowFlags flags)
    : QObject(window), m_window(window), m_titleBar(titleBar), m_flags(flags)
{
    // Tracking lets moves arrive with no button held, so the cursor follows the pointer over the
    // edges.
    window->setMouseTracking(true);
    window->installEventFilter(this);
}

bool SkinFrameGrip::sizeable() const
{
    // The flags tested are the window's own from before it went frameless.
    return !m_window->isMaximized() && !m_window->isFullScreen() &&
           m_window->minimumSize() != m_window->maximumSize() &&
           !(m_flags & Qt::MSWindowsFixedSizeDialogHint);
}

Qt::Edges SkinFrameGrip::edgesAt(const QPoint &pos) const
{
    if (!sizeable())
        return {};
    return SkinRules::frameEdgesAt(m_window->size(), pos, Metrics.resizeBand,
                                   Metrics.topCornerGrip);
}

bool SkinFrameGrip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    if (event->type() == QEvent::MouseMove) {
        const Qt::Edges edges = edgesAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (edges)
            m_window->setCursor(SkinRules::cursorFor(edges));
        else
            m_window->unsetCursor();
        return false;
    }
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    QWindow *handle = m_window->windowHandle();
    // With no native window yet, nothing can be started and the press passes on.
    if (mouse->button() != Qt::LeftButton || !handle)
        return false;
    const QPoint pos = mouse->position().toPoint();
    // Edges are checked first, so a press in the resize band over the title bar resizes rather
    // than moves.
    if (const Qt::Edges edges = edgesAt(pos)) {
        handle->startSystemResize(edges);
        return true;
    }
    if (m_titleBar->isVisible() && m_titleBar->geometry().contains(pos) &&
        !m_window->isMaximized()) {
        handle->startSystemMove();
        return true;
    }
    return false;
}
