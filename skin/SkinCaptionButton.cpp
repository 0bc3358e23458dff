#include "SkinCaptionButton.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// What a screen reader announces for the button: the window menu's words.
QString accessibleCaption(CaptionButton kind)
{
    switch (kind) {
    case CaptionButton::Minimize:
        return QStringLiteral("最小化");
    case CaptionButton::Maximize:
        return QStringLiteral("最大化");
    case CaptionButton::Restore:
        return QStringLiteral("还原");
    case CaptionButton::Close:
        return QStringLiteral("关闭");
    }
    return {};
}

} // namespace

SkinCaptionButton::SkinCaptionButton(CaptionButton kind, std::shared_ptr<const SkinTheme> theme,
                                     QWidget *parent)
    : QAbstractButton(parent), m_kind(kind), m_theme(std::move(theme))
{
    setObjectName(QStringLiteral("daixiSkinCaptionButton"));
    setAccessibleName(accessibleCaption(kind));
    setFocusPolicy(Qt::NoFocus);
    // Its own shape, so a resize arrow the frame set never shows over it.
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_Hover);
    // A click hands the window to what it asked for (a question, a new size):
    // the highlight goes, and comes back when the pointer moves over it again.
    connect(this, &QAbstractButton::clicked, this, [this] { setHot(false); });
}

void SkinCaptionButton::setKind(CaptionButton kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    setAccessibleName(accessibleCaption(kind));
    update();
}

CaptionState SkinCaptionButton::captionState() const
{
    if (isDown())
        return CaptionState::Pressed;
    return m_hot && !m_held ? CaptionState::Hot : CaptionState::Normal;
}

void SkinCaptionButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    m_theme->caption(m_kind, captionState()).draw(p, rect());
}

void SkinCaptionButton::setHot(bool hot)
{
    if (hot == m_hot)
        return;
    m_hot = hot;
    update();
}

void SkinCaptionButton::enterEvent(QEnterEvent *event)
{
    setHot(true);
    QAbstractButton::enterEvent(event);
}

void SkinCaptionButton::leaveEvent(QEvent *event)
{
    setHot(false);
    QAbstractButton::leaveEvent(event);
}

bool SkinCaptionButton::event(QEvent *event)
{
    if (event->type() == QEvent::HoverMove)
        setHot(true);
    return QAbstractButton::event(event);
}

// A button that moves (the window was maximised or restored) has left a
// pointer that stood still; the next enter makes it hot again.
void SkinCaptionButton::moveEvent(QMoveEvent *event)
{
    setHot(false);
    QAbstractButton::moveEvent(event);
}

void SkinCaptionButton::mousePressEvent(QMouseEvent *event)
{
    m_held = event->button() == Qt::LeftButton;
    QAbstractButton::mousePressEvent(event);
}

void SkinCaptionButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_held = false;
    QAbstractButton::mouseReleaseEvent(event);
}
