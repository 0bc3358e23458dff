#include "TForm.h"

#include "DevicePixels.h"
#include "DialogKeys.h"
#include "Exception.h"
#include "LayoutComponent.h"
#include "LayoutFont.h"
#include "ModalPlacement.h"
#include "TApplication.h"
#include "VirtualKeys.h"
#include "WindowManagerHints.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

namespace {

bool isDefaultButton(const QAbstractButton *button)
{
    return button->property("Default").toBool();
}

// A window disabled behind a modal form looks as it did (its controls keep
// their colours), yet Qt repaints each of its widgets, and a window holding
// the web page is then composited whole: tens of milliseconds in software,
// which the modal form's first paint would wait behind. The repaints are
// left out; the re-enabling repaints as usual.
void disableUnrepainted(QWidget *window)
{
    QList<QWidget *> tree = window->findChildren<QWidget *>();
    tree.append(window);
    QList<QPointer<QWidget>> held; // disabling can delete a widget (a closing pop-up)
    for (QWidget *w : tree) {
        if (!w->testAttribute(Qt::WA_UpdatesDisabled)) {
            w->setAttribute(Qt::WA_UpdatesDisabled);
            held.append(w);
        }
    }
    window->setEnabled(false);
    for (const auto &w : held) {
        if (w)
            w->setAttribute(Qt::WA_UpdatesDisabled, false);
    }
}

} // namespace

TForm::TForm(QWidget *parent) : QMainWindow(parent)
{
    Application->insertForm(this);
}

TForm::~TForm()
{
    Application->removeForm(this);
}

QEvent::Type TForm::aboutToCreateWindowEvent()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

int TForm::fontHeight() const
{
    return font().pixelSize();
}

void TForm::setFontHeight(int pixels)
{
    setFontPixelHeight(this, pixels);
}

void TForm::Build()
{
    loadLayout();
    // Every component has its settings now; let each finish its set-up.
    for (QObject *child : findChildren<QObject *>()) {
        if (auto *component = dynamic_cast<LayoutComponent *>(child))
            component->Loaded();
    }
    if (OnCreate)
        Application->RunHandler([this] { OnCreate(this); });
    // Whatever takes the frame over (the skin) does so now, so that the
    // system window is made in its final frame; it exists from here on,
    // still hidden.
    QEvent creating(aboutToCreateWindowEvent());
    QCoreApplication::sendEvent(this, &creating);
    winId();
    if (m_titleOnlyFrame && !(windowFlags() & Qt::FramelessWindowHint))
        setTitleOnlyFrame(this);
    applyOuterBounds();
}

void TForm::applyOuterBounds()
{
    if (!m_outerMinimumSize.isValid() && !m_outerBounds.isValid())
        return;
    const QMargins frame = frameExtents(this);
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    if (outerMinimumSize().isValid())
        setMinimumSize(outerMinimumSize() - frameSize);
    // Given as the client rectangle: the window manager keeps the client
    // where it is asked to be and puts the frame around it.
    if (!outerBounds().isValid())
        return;
    setGeometry(outerBounds() - frame);
    // A hidden widget keeps its bounds to itself until it is shown, and
    // Qt's X11 window then takes them with a geometry change that drops the
    // maximised state the form was shown in, asking the window manager to
    // leave that state. One that acts on the request before the window is
    // mapped (Weston's, under Xwayland) then maps it at normal size. The
    // native window takes the bounds now, while its state is still normal.
    if (QWindow *handle = windowHandle(); handle && !isVisible())
        handle->setGeometry(geometry());
}

QRect TForm::outerBounds() const
{
    return fromDevicePixels(m_outerBounds, devicePixelRatioF());
}

QSize TForm::outerMinimumSize() const
{
    return fromDevicePixels(m_outerMinimumSize, devicePixelRatioF());
}

void TForm::raiseModalForm()
{
    if (TForm *modal = Application->modalForm()) {
        modal->raise();
        modal->activateWindow();
    }
}

bool TForm::CloseQuery()
{
    if (m_inCloseQuery) {
        // A second request (task bar, end of session) while the question
        // is open: show the question again and refuse.
        raiseModalForm();
        return false;
    }
    m_inCloseQuery = true;
    bool canClose = true;
    if (OnCloseQuery && !Application->RunHandler([&] { OnCloseQuery(this, canClose); }))
        canClose = false;
    m_inCloseQuery = false;
    return canClose;
}

void TForm::closeEvent(QCloseEvent *event)
{
    // The form is hidden by ShowModal's loop or destroyed in the tear-down,
    // never by the close request itself when it is the main form.
    event->ignore();
    if (m_modal) {
        m_modalResult = 2;
        return;
    }
    if (!CloseQuery())
        return;
    if (Application->MainForm() == this)
        Application->Terminate();
    else
        hide();
}

bool TForm::event(QEvent *event)
{
    // Whatever takes the frame over does so as the form is shown (before
    // this, through the application's event filters), and before the map
    // request: centred now, the form is mapped once, in its place.
    if (event->type() == QEvent::Show && m_modal && !event->spontaneous())
        placeModal();
    // A disabled form behind a modal one passes the activation on to it.
    if (event->type() == QEvent::WindowActivate && !isEnabled()) {
        if (TForm *modal = Application->modalForm(); modal && modal != this && modal->isVisible()) {
            modal->raise();
            modal->activateWindow();
        }
    }
    return QMainWindow::event(event);
}

QWidget *TForm::firstInTabOrder() const
{
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this) &&
            w->window() == this)
            return w;
    }
    return nullptr;
}

void TForm::placeModal()
{
    const QMargins frame = frameExtents(this);
    const QSize outer = size().grownBy(frame);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize desktop = screen ? screen->virtualGeometry().size() : QSize();
    // The window manager places the client; the frame goes around it.
    move(centredModalPosition(desktop, outer) + QPoint(frame.left(), frame.top()));
    m_modalPlacedAt = pos();
}

int TForm::ShowModal()
{
    if (isVisible() || m_modal)
        throw EInvalidOperation(QStringLiteral("Cannot make a visible window modal"));
    m_modal = true;

    QWidget *previous = QApplication::activeWindow();
    QList<QPointer<QWidget>> disabled;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w != this && w->isWindow() && w->isVisible() && w->isEnabled()) {
            disableUnrepainted(w);
            disabled.append(w);
        }
    }

    if (!(windowFlags() & Qt::WindowStaysOnTopHint))
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (TForm *main = Application->MainForm(); main && main != this && windowHandle())
        windowHandle()->setTransientParent(main->windowHandle());

    show(); // placed as it is shown, in its final frame (see event())
    raise();
    activateWindow();
    if (QWidget *first = firstInTabOrder())
        first->setFocus(Qt::TabFocusReason);

    m_modalResult = 0;
    while (m_modalResult == 0) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (Application->Terminated())
            m_modalResult = 2;
    }

    const bool wasActive = isActiveWindow();
    hide();
    for (const auto &w : disabled) {
        if (w)
            w->setEnabled(true);
    }
    if (wasActive && previous && previous != this) {
        previous->raise();
        previous->activateWindow();
    }
    m_modal = false;
    return m_modalResult;
}

void TForm::clickEnterButton()
{
    auto *button = qobject_cast<QAbstractButton *>(focusWidget());
    if (!button) {
        button = nullptr;
        for (auto *candidate : findChildren<QAbstractButton *>()) {
            if (isDefaultButton(candidate)) {
                button = candidate;
                break;
            }
        }
    }
    if (button && button->isEnabled())
        button->click();
}

bool TForm::preprocessKeyPress(QKeyEvent *event)
{
    // Dialog keys apply where a button (or nothing) has the focus; a control
    // such as the browser takes every key itself.
    QWidget *focus = focusWidget();
    const bool buttonFocus = !focus || focus == this || qobject_cast<QAbstractButton *>(focus);
    if (buttonFocus) {
        switch (dialogKeyAction(event->key(), event->modifiers())) {
        case DialogKeyAction::FocusNext:
            focusNextPrevChild(true);
            return true;
        case DialogKeyAction::FocusPrevious:
            focusNextPrevChild(false);
            return true;
        case DialogKeyAction::ClickEnterButton:
            clickEnterButton();
            return true;
        case DialogKeyAction::CloseRequest:
            close();
            return true;
        case DialogKeyAction::Swallow:
            return true;
        case DialogKeyAction::PassOn:
            break;
        }
    }
    if (KeyPreview && OnKeyDown) {
        quint16 key = virtualKeyCode(event->key());
        if (key == 0)
            return false;
        Application->RunHandler([&] { OnKeyDown(this, key, event->modifiers()); });
        return key == 0; // the handler consumed it
    }
    return false;
}
