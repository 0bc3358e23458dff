#include "SkinFrame.h"

#include "ModalPlacement.h"
#include "SkinFrameGrip.h"
#include "SkinMetrics.h"
#include "SkinTitleBar.h"
#include "TForm.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

SkinFrame::SkinFrame(QWidget *window, std::shared_ptr<const SkinTheme> theme)
    : QObject(window), m_window(window), m_theme(std::move(theme)), m_flags(window->windowFlags()),
      m_abilities(SkinRules::windowAbilities(m_flags))
{
}

int SkinFrame::border() const
{
    return m_window->isMaximized() || m_window->isFullScreen() ? 0 : Metrics.borderWidth;
}

namespace {

// The top-left corner that centres a window of `outer` size on the whole
// virtual desktop, never above or left of its origin; with no screen at all
// (a display going away) the desktop counts as empty.
QPoint centredOnDesktop(const QSize &outer)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->virtualGeometry() : QRect();
    return desktop.topLeft() + centredModalPosition(desktop.size(), outer);
}

QSize grown(const QSize &size, const QSize &by)
{
    const auto grow = [](int v, int d) { return v >= QWIDGETSIZE_MAX ? v : qMin(v + d, QWIDGETSIZE_MAX); };
    return {grow(size.width(), by.width()), grow(size.height(), by.height())};
}

bool isNormal(Qt::WindowStates state)
{
    return !(state & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

} // namespace

// The frame is changed on the live native window, so the window keeps its
// state, its place in the stacking order and, for a dialog, its modal loop;
// a window not yet mapped is mapped frameless from the start.
// A sizeable window keeps its outer bounds and outer minimum size: the old
// frame's extents now belong to the window. A fixed-size window keeps its
// client area and grows by our frame; if it was centred on the desktop it
// is centred again at its new size.
void SkinFrame::attach()
{
    QWidget *w = m_window;
    const QRect client = w->geometry();
    // A window not yet mapped never had the window manager's frame (and
    // asking for it would cost a round trip to the X server).
    const QRect outer = w->testAttribute(Qt::WA_Mapped) ? w->frameGeometry() : client;
    const QSize wmFrame = outer.size() - client.size();
    const QPoint wmOffset = client.topLeft() - outer.topLeft();
    const QRect normal = w->normalGeometry().isValid() ? w->normalGeometry() : client;
    const bool wasCentred = outer.topLeft() == centredOnDesktop(outer.size());
    const bool fixedSize = w->minimumSize() == w->maximumSize() ||
                           (w->layout() && w->layout()->totalMinimumSize() ==
                                               w->layout()->totalMaximumSize());

    m_inMainWindow = qobject_cast<QMainWindow *>(w) != nullptr;
    createTitleBar();
    if (auto *mainWindow = qobject_cast<QMainWindow *>(w))
        mainWindow->setMenuWidget(m_titleBar);
    w->installEventFilter(this);
    w->setMouseTracking(true);
    updateMargins();
    m_titleBar->show();
    if (QWindow *handle = w->windowHandle())
        handle->setFlags(m_flags | Qt::FramelessWindowHint); // on the live window (a round trip)
    else
        w->setWindowFlags(m_flags | Qt::FramelessWindowHint); // to be made so

    const QSize ours(2 * Metrics.borderWidth, Metrics.titleHeight + 2 * Metrics.borderWidth);
    if (fixedSize) {
        QSize size = grown(client.size(), ours);
        size.setWidth(qMax(size.width(), captionWidth()));
        if (w->minimumSize() == w->maximumSize())
            w->setFixedSize(size);
        w->setGeometry(QRect(wasCentred ? centredOnDesktop(size) : outer.topLeft(), size));
        return;
    }
    // A form of the program states its outer bounds itself.
    const auto *form = qobject_cast<TForm *>(w);
    w->setMinimumSize(form && form->outerMinimumSize().isValid()
                          ? form->outerMinimumSize()
                          : grown(w->minimumSize(), wmFrame));
    w->setMaximumSize(grown(w->maximumSize(), wmFrame));
    const QRect normalOuter = form && form->outerBounds().isValid()
                                  ? form->outerBounds()
                                  : QRect(normal.topLeft() - wmOffset, grown(normal.size(), wmFrame));
    if (w->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        m_pendingNormal = normalOuter; // taken when the window is restored
    else
        w->setGeometry(normalOuter);
}

void SkinFrame::createTitleBar()
{
    QWidget *w = m_window;
    m_titleBar = new SkinTitleBar(w, m_theme, m_abilities);
    // Our close button sends the close request every other path sends.
    connect(m_titleBar, &SkinTitleBar::closeRequested, w, &QWidget::close);
    connect(m_titleBar, &SkinTitleBar::minimizeRequested, w, &QWidget::showMinimized);
    connect(m_titleBar, &SkinTitleBar::maximizeRequested, this, &SkinFrame::toggleMaximized);
    connect(m_titleBar, &SkinTitleBar::windowMenuRequested, this, &SkinFrame::showWindowMenu);
    new SkinFrameGrip(w, m_titleBar, m_flags);
    if (m_abilities.systemMenu) {
        auto *menuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), w);
        connect(menuKey, &QShortcut::activated, this, [this] {
            showWindowMenu(m_titleBar->mapToGlobal(QPoint(0, m_titleBar->height())));
        });
    }
}

int SkinFrame::captionWidth() const
{
    return m_titleBar->fullWidth() + 2 * border();
}

void SkinFrame::updateMargins()
{
    const int b = border();
    if (m_inMainWindow)
        m_window->setContentsMargins(b, b, b, b);
    else
        m_window->setContentsMargins(b, b + Metrics.titleHeight, b, b);
    placeTitleBar();
}

void SkinFrame::placeTitleBar()
{
    if (!m_titleBar || m_inMainWindow)
        return;
    const int b = border();
    m_titleBar->setGeometry(b, b, m_window->width() - 2 * b, Metrics.titleHeight);
    m_titleBar->raise();
}

void SkinFrame::paintBorders()
{
    const int b = border();
    if (b == 0)
        return;
    QPainter p(m_window);
    const SlicedImage &frame = m_theme->image(m_window->isActiveWindow() ? SkinPart::FrameActive
                                                                        : SkinPart::FrameInactive);
    const QRect r = m_window->rect();
    // The frame image's edges give the left, right and bottom borders; the
    // strip above the title bar is the frame's body with its outer rim.
    frame.draw(p, QRect(r.left(), r.top() + b + Metrics.titleHeight, r.width(),
                        r.height() - b - Metrics.titleHeight));
    p.fillRect(QRect(r.left(), r.top(), r.width(), b + Metrics.titleHeight),
               frame.image.pixelColor(1, 0));
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), frame.image.pixelColor(0, 0));
}

void SkinFrame::toggleMaximized()
{
    if (!m_abilities.maximizeBox)
        return;
    if (m_window->isMaximized())
        m_window->showNormal();
    else
        m_window->showMaximized();
}

// The window menu keeps the standard look.
void SkinFrame::showWindowMenu(const QPoint &globalPos)
{
    if (!m_abilities.systemMenu || !m_window->isVisible())
        return;
    if (!m_windowMenu) {
        m_windowMenu = new QMenu(m_window);
        m_windowMenu->setProperty("daixiStandardLook", true);
    }
    QMenu &menu = *m_windowMenu;
    menu.clear();
    const bool maximized = m_window->isMaximized();
    menu.addAction(QStringLiteral("还原(&R)"), this, &SkinFrame::toggleMaximized)
        ->setEnabled(maximized && m_abilities.maximizeBox);
    menu.addAction(QStringLiteral("最小化(&N)"), m_window, &QWidget::showMinimized)
        ->setEnabled(m_abilities.minimizeBox);
    menu.addAction(QStringLiteral("最大化(&X)"), this, &SkinFrame::toggleMaximized)
        ->setEnabled(!maximized && m_abilities.maximizeBox);
    menu.addSeparator();
    QAction *close = menu.addAction(QStringLiteral("关闭(&C)"), m_window, &QWidget::close);
    close->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    menu.setDefaultAction(close);
    menu.popup(globalPos);
}

// The window asked to be restored; the window system has not answered yet.
// An X11 window manager takes the restored bounds at once (later, Qt would
// place the window by the frame offsets it still remembers). A Wayland
// compositor ends the program when the window's size changes before it has
// agreed to leave the maximised state, so there, and on any platform but
// X11, the bounds are taken when the platform reports the state (a
// spontaneous change on the native window).
void SkinFrame::awaitRestored()
{
    QWindow *handle = m_window->windowHandle();
    if (QGuiApplication::platformName() == QLatin1String("xcb") || !handle) {
        m_window->setGeometry(m_pendingNormal);
        m_pendingNormal = QRect();
        return;
    }
    if (handle != m_nativeWindow) {
        if (m_nativeWindow)
            m_nativeWindow->removeEventFilter(this);
        m_nativeWindow = handle;
        handle->installEventFilter(this);
    }
}

bool SkinFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_nativeWindow && watched != m_window) {
        if (event->type() == QEvent::WindowStateChange && event->spontaneous() &&
            m_pendingNormal.isValid() && isNormal(m_nativeWindow->windowStates())) {
            // Once the compositor has configured the restored state, after
            // this event has been handled.
            QMetaObject::invokeMethod(this, [this] {
                if (m_pendingNormal.isValid() && isNormal(m_window->windowState())) {
                    m_window->setGeometry(m_pendingNormal);
                    m_pendingNormal = QRect();
                }
            }, Qt::QueuedConnection);
        }
        return false;
    }
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        paintBorders();
        break;
    case QEvent::Resize:
        // A window that sizes itself (a message box) still shows its caption.
        if (m_window->minimumSize() == m_window->maximumSize() &&
            m_window->width() < captionWidth())
            m_window->setFixedWidth(captionWidth());
        placeTitleBar();
        break;
    case QEvent::WindowStateChange:
        if (m_pendingNormal.isValid() && isNormal(m_window->windowState()))
            awaitRestored();
        updateMargins();
        m_titleBar->updateButtons();
        break;
    case QEvent::ActivationChange:
        m_window->update();
        m_titleBar->update();
        break;
    case QEvent::WindowTitleChange:
    case QEvent::WindowIconChange:
        m_titleBar->update();
        break;
    default:
        break;
    }
    return false;
}
