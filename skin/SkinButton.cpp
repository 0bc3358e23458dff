/*
 * Skins one push button by filtering its events. It paints the button through the skin style and
 * handles the left mouse button itself. It keeps pressed and hot flags, which state() combines
 * with the button's enabled, down, focus and default settings. A left press arms the button,
 * dragging off disarms it, and only a release inside while armed clicks it.
 */
#include "SkinButton.h"

#include "SkinStyle.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

SkinButton::SkinButton(QAbstractButton *button, const SkinStyle &style)
    : QObject(button), m_button(button), m_style(style)
{
    button->installEventFilter(this);
    button->setAttribute(Qt::WA_Hover);
    // The skin gives the focus on a left press itself; other buttons of the
    // mouse give nothing.
    m_clickFocus = button->focusPolicy() & Qt::ClickFocus;
    button->setFocusPolicy(Qt::FocusPolicy(button->focusPolicy() & ~Qt::ClickFocus));
    // Starts hot when the pointer already lies over the button.
    m_hot = button->underMouse();
    button->update();
}

QString SkinButton::displayText(const QString &caption)
{
    QString text = caption;
    // Replaced left to right, so "A||B" gives two lines and "|||" gives a break followed by "|".
    return text.replace(QLatin1String("||"), QLatin1String("\n"));
}

FaceState SkinButton::state() const
{
    if (!m_button->isEnabled())
        return FaceState::Disabled;
    if (m_pressed || m_button->isDown())
        return FaceState::Pressed;
    if (m_hot || m_button->hasFocus())
        return FaceState::Hot;
    const auto *push = qobject_cast<const QPushButton *>(m_button);
    if ((push && push->isDefault()) || m_button->property("Default").toBool())
        return FaceState::Default;
    return FaceState::Normal;
}

void SkinButton::setPressedAndHot(bool pressed, bool hot)
{
    if (pressed == m_pressed && hot == m_hot)
        return;
    m_pressed = pressed;
    m_hot = hot;
    m_button->update();
}

// The button's own painting draws no skin, so the style draws it whole,
// told the state this filter keeps.
void SkinButton::paint()
{
    QStyleOptionButton option;
    option.initFrom(m_button);
    option.text = displayText(m_button->text());
    // Qt's own hover and focus flags are dropped so that only state() decides the look; focus
    // shows as MouseOver through Hot.
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    const FaceState face = state();
    if (face == FaceState::Pressed)
        option.state |= QStyle::State_Sunken;
    else if (face == FaceState::Hot)
        option.state |= QStyle::State_MouseOver;
    else if (face == FaceState::Default)
        option.features |= QStyleOptionButton::DefaultButton;
    QPainter p(m_button);
    m_style.drawControl(QStyle::CE_PushButton, &option, &p, m_button);
}

bool SkinButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_button)
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        paint();
        // Handled here, so the button's own painting never draws over the skin.
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        if (m_clickFocus)
            m_button->setFocus(Qt::MouseFocusReason);
        setPressedAndHot(true, true);
        // Swallowed, so the button's own press handling does not also run.
        return true;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Dragging off disarms the button for good: moving back inside with the button still held
        // does not re-arm it. The move is swallowed while the left button is held.
        if (!m_button->rect().contains(mouse->position().toPoint()))
            setPressedAndHot(false, false);
        else if (!(mouse->buttons() & Qt::LeftButton))
            setPressedAndHot(false, true);
        return mouse->buttons() & Qt::LeftButton;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        const bool click = m_pressed && m_button->rect().contains(mouse->position().toPoint());
        // Hot stays on only after a click. A release inside while disarmed leaves it cold until
        // the pointer moves with no button held.
        setPressedAndHot(false, m_button->rect().contains(mouse->position().toPoint()) && click);
        if (click)
            m_button->click();
        return true;
    }
    case QEvent::Enter:
    case QEvent::HoverEnter:
        // Entering with the left button down does not light the button up. These events still
        // reach the button.
        if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
            setPressedAndHot(m_pressed, true);
        return false;
    case QEvent::Leave:
    case QEvent::HoverLeave:
        setPressedAndHot(false, false);
        return false;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::EnabledChange:
        // Focus and the enabled setting feed into state(), so the face is redrawn.
        m_button->update();
        return false;
    default:
        return false;
    }
}
