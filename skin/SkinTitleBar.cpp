/*
 * Draws a window's skinned title bar and turns clicks on its caption buttons into requests for the
 * owning frame to act on. The set of caption buttons comes from `buttons()`, which depends on the
 * abilities, the theme and whether the window is maximised. That set decides how many child
 * buttons are made once in the constructor, and `updateButtons` relabels and places them
 * afterwards. The paint pass draws the title image, then the icon, then the elided caption in the
 * room left of the buttons, which paint themselves on top. A right press away from the buttons
 * asks for the window menu, and every other press is ignored so that the window's frame receives
 * it.
 */
#include "SkinTitleBar.h"

#include "SkinCaptionButton.h"
#include "SkinMetrics.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

SkinTitleBar::SkinTitleBar(QWidget *window, std::shared_ptr<const SkinTheme> theme,
                           const SkinRules::WindowAbilities &abilities)
    : QWidget(window), m_window(window), m_theme(std::move(theme)), m_abilities(abilities)
{
    setObjectName(QStringLiteral("daixiSkinTitleBar"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The height is fixed, so a layout can only widen or narrow the bar.
    setFixedHeight(Metrics.titleHeight);
    // Which buttons there are never changes; only maximise turns restore.
    for (CaptionButton kind : buttons()) {
        auto *button = new SkinCaptionButton(kind, m_theme, this);
        // The kind is read when the click happens, so a button that `updateButtons` has since
        // turned from Maximize to Restore still emits the right signal.
        connect(button, &QAbstractButton::clicked, this,
                [this, button] { emitFor(button->kind()); });
        m_buttons.append(button);
    }
    updateButtons();
}

QSize SkinTitleBar::sizeHint() const
{
    return {Metrics.titleHeight * 4, Metrics.titleHeight};
}

int SkinTitleBar::textLeft() const
{
    // The icon takes room only when there is a system menu and the window has an icon; otherwise
    // the text starts at the plain indent.
    const bool icon = m_abilities.systemMenu && !m_window->windowIcon().isNull();
    return Metrics.captionTextIndent + (icon ? Metrics.iconSize + Metrics.iconGap : 0);
}

QFont SkinTitleBar::captionFont() const
{
    QFont font = m_window->font();
    font.setBold(true);
    font.setPixelSize(Metrics.captionFontPixels);
    return font;
}

int SkinTitleBar::fullWidth() const
{
    const int buttonsWidth =
        int(buttons().size()) * (Metrics.captionButtonWidth + Metrics.captionButtonGap);
    // The sum is the left offset, plus the whole unelided title in the bold caption font, plus a
    // closing indent, plus one width and one gap for each button and the right indent.
    return textLeft() + QFontMetrics(captionFont()).horizontalAdvance(m_window->windowTitle()) +
           Metrics.captionTextIndent + buttonsWidth + Metrics.captionRightIndent;
}

QList<CaptionButton> SkinTitleBar::buttons() const
{
    return SkinRules::captionButtons(m_abilities, m_window->isMaximized(), m_theme->captionButtons);
}

QRect SkinTitleBar::buttonRect(int index) const
{
    const int w = Metrics.captionButtonWidth, h = Metrics.captionButtonHeight;
    // Index 0 is the rightmost button, and each next index moves one button width plus one gap to
    // the left. For example, with a width of 400, a right indent of 4, a button width of 20 and a
    // gap of 2, index 1 ends at 374 and starts at 354.
    const int right = width() - Metrics.captionRightIndent - index * (w + Metrics.captionButtonGap);
    // The button is centred vertically, then moved one pixel down.
    return {right - w, (height() - h) / 2 + 1, w, h};
}

SkinCaptionButton *SkinTitleBar::captionButton(int index) const
{
    // `value` gives nullptr for an index outside the list.
    return m_buttons.value(index);
}

int SkinTitleBar::hotButton() const
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i]->isHot())
            return i;
    }
    return -1;
}

void SkinTitleBar::updateButtons()
{
    const QList<CaptionButton> shown = buttons();
    for (int i = 0; i < m_buttons.size(); ++i) {
        // When fewer buttons are shown now than were made, the leftover buttons keep their old
        // kind but are still placed.
        m_buttons[i]->setKind(shown.value(i, m_buttons[i]->kind()));
        m_buttons[i]->setGeometry(buttonRect(i));
    }
    update();
}

void SkinTitleBar::resizeEvent(QResizeEvent *)
{
    updateButtons();
}

void SkinTitleBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const bool active = m_window->isActiveWindow();
    m_theme->image(active ? SkinPart::TitleActive : SkinPart::TitleInactive).draw(p, rect());

    // A text start beyond the plain indent means `textLeft` made room for the icon.
    if (textLeft() > Metrics.captionTextIndent) {
        const int size = Metrics.iconSize;
        m_window->windowIcon().paint(
            &p, QRect(Metrics.captionTextIndent - 2, (height() - size) / 2 + 1, size, size));
    }

    // The buttons are child widgets and draw themselves over this.
    const int textRight =
        m_buttons.isEmpty() ? width() - Metrics.captionTextIndent
                            : buttonRect(int(m_buttons.size()) - 1).left() - Metrics.captionTextGap;
    p.setFont(captionFont());
    // The width is clamped to zero so that a bar narrower than its buttons elides the caption to
    // nothing.
    const QRect textRect(textLeft(), 1, qMax(0, textRight - textLeft()), height() - 1);
    const QString text =
        p.fontMetrics().elidedText(m_window->windowTitle(), Qt::ElideRight, textRect.width());
    // A soft shadow under the caption keeps it legible on the gradient.
    p.setPen(QColor(0, 0, 0, active ? 70 : 30));
    // The shadow is drawn one pixel lower first, so the coloured text drawn next lies over it.
    p.drawText(textRect.translated(0, 1), Qt::AlignLeft | Qt::AlignVCenter, text);
    p.setPen(active ? m_theme->colors.titleText : m_theme->colors.titleTextInactive);
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
}

void SkinTitleBar::emitFor(CaptionButton button)
{
    switch (button) {
    case CaptionButton::Minimize:
        emit minimizeRequested();
        break;
    case CaptionButton::Maximize:
    case CaptionButton::Restore:
        emit maximizeRequested();
        break;
    case CaptionButton::Close:
        emit closeRequested();
        break;
    }
}

// Only the right button is the title bar's own (the window menu); a left
// press goes on to the window's frame grip.
void SkinTitleBar::mousePressEvent(QMouseEvent *event)
{
    // `childAt` keeps a right press on a caption button from opening the window menu.
    if (event->button() == Qt::RightButton && m_abilities.systemMenu &&
        !childAt(event->position().toPoint())) {
        emit windowMenuRequested(event->globalPosition().toPoint());
        return;
    }
    // An ignored event goes on to the parent, which is the window and its frame grip.
    event->ignore();
}

void SkinTitleBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    // This asks for maximise whatever the state; the maximized window reads the same signal as a
    // request to restore.
    if (event->button() == Qt::LeftButton && m_abilities.maximizeBox)
        emit maximizeRequested();
}
