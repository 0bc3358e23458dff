/*
 * A QProxyStyle over Fusion that draws push buttons, check and radio indicators, line edits, menus
 * and combo boxes from the SkinTheme's images and colours, and hands every other element to
 * Fusion. drawPrimitive and drawControl scan small tables that map elements to free helper
 * functions. Each helper gets the style, so it can reach theme(), faceState, drawFace and
 * faceText. faceState turns an option's state into one FaceState, and both the face image and the
 * text colour are taken from that same value. subControlRect and sizeFromContents use the same
 * Metrics values as the drawing, so layout and painting agree. polish gives each widget the skin
 * palette and turns on hover tracking where faces react to it.
 */
#include "SkinStyle.h"

#include "SkinMetrics.h"
#include "TRzBitBtn.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

using PrimitiveHelper = void (*)(const SkinStyle &, const QStyleOption *, QPainter *);
using ControlHelper = void (*)(const SkinStyle &, const QStyleOption *, QPainter *,
                               const QWidget *);

// The mark is drawn at its own size, not scaled to the box. Integer halving rounds the offset
// down. Example: a 13x13 mark in a 20x20 box lands 3 pixels in. A mark larger than the box gets a
// negative offset and spills out evenly. save and restore keep the disabled opacity from reaching
// later drawing.
void drawImageCentred(QPainter *p, const SlicedImage &mark, const QRect &box, bool enabled)
{
    const QPoint at(box.left() + (box.width() - mark.image.width()) / 2,
                    box.top() + (box.height() - mark.image.height()) / 2);
    p->save();
    if (!enabled)
        p->setOpacity(0.45);
    mark.drawAt(*p, at);
    p->restore();
}

void buttonPanel(const SkinStyle &style, const QStyleOption *option, QPainter *p)
{
    style.drawFace(p, option->rect, SkinStyle::faceState(option));
}

// A partly checked (NoChange) box shows the checked picture, because there is no third image.
void checkMark(const SkinStyle &style, const QStyleOption *option, QPainter *p)
{
    const bool on = option->state & (QStyle::State_On | QStyle::State_NoChange);
    const SlicedImage &mark = style.theme().image(on ? SkinPart::CheckOn : SkinPart::CheckOff);
    drawImageCentred(p, mark, option->rect, option->state & QStyle::State_Enabled);
}

void radioMark(const SkinStyle &style, const QStyleOption *option, QPainter *p)
{
    const bool on = option->state & QStyle::State_On;
    const SlicedImage &mark = style.theme().image(on ? SkinPart::RadioOn : SkinPart::RadioOff);
    drawImageCentred(p, mark, option->rect, option->state & QStyle::State_Enabled);
}

// The Base fill goes first, so any transparent parts of the edit image show the edit background.
// With lineWidth 0 or less only the fill is drawn.
void editPanel(const SkinStyle &style, const QStyleOption *option, QPainter *p)
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    p->fillRect(option->rect, option->palette.brush(QPalette::Base));
    if (frame && frame->lineWidth <= 0)
        return; // an edit inside another control: that control draws the frame
    const bool focus = option->state & QStyle::State_HasFocus;
    style.theme().image(focus ? SkinPart::EditFocus : SkinPart::EditNormal).draw(*p, option->rect);
}

// Swallows an element so Fusion draws nothing. It is used for the line-edit frame, which editPanel
// already paints, and for the menu frame.
void nothing(const SkinStyle &, const QStyleOption *, QPainter *) {}

void menuPanel(const SkinStyle &style, const QStyleOption *option, QPainter *p)
{
    style.theme().image(SkinPart::MenuBackground).draw(*p, option->rect);
}

void menuCheck(const SkinStyle &style, const QStyleOption *option, QPainter *p)
{
    drawImageCentred(p, style.theme().image(SkinPart::MenuCheck), option->rect,
                     option->state & QStyle::State_Enabled);
}

struct PrimitiveEntry
{
    QStyle::PrimitiveElement element;
    PrimitiveHelper helper;
};

// Each element has one entry, scanned in order by drawPrimitive. Elements not listed go to Fusion.
constexpr PrimitiveEntry Primitives[] = {
    {QStyle::PE_PanelButtonCommand, buttonPanel},
    {QStyle::PE_PanelButtonBevel, buttonPanel},
    {QStyle::PE_IndicatorCheckBox, checkMark},
    {QStyle::PE_IndicatorRadioButton, radioMark},
    {QStyle::PE_PanelLineEdit, editPanel},
    {QStyle::PE_FrameLineEdit, nothing},
    {QStyle::PE_PanelMenu, menuPanel},
    {QStyle::PE_FrameMenu, nothing},
    {QStyle::PE_IndicatorMenuCheckMark, menuCheck},
};

// Where the glyph and caption go: a bitmap button's own layout, else the
// caption alone in the content area.
BitBtnLayout layoutOf(const QWidget *widget, const QRect &face)
{
    // A non-TRzBitBtn widget, or a null widget, gets a null glyph rectangle and a caption area
    // inset by buttonContentInset on every side.
    if (const auto *bitBtn = qobject_cast<const TRzBitBtn *>(widget))
        return bitBtn->layoutIn(face);
    const int inset = Metrics.buttonContentInset;
    return {QRect(), face.adjusted(inset, inset, -inset, -inset)};
}

// A bitmap button shows its first glyph image, whatever its state.
void pushButtonLabel(const SkinStyle &style, const QStyleOption *option, QPainter *p,
                     const QWidget *widget)
{
    // Without a QStyleOptionButton there is no text to draw, so the label is skipped.
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (!button)
        return;
    const BitBtnLayout layout = layoutOf(widget, option->rect);
    // The glyph is fetched at the painter device's pixel ratio, so a high-density screen gets a
    // matching pixmap.
    if (const auto *bitBtn = qobject_cast<const TRzBitBtn *>(widget);
        bitBtn && !layout.glyph.isNull())
        p->drawPixmap(layout.glyph.topLeft(),
                      bitBtn->glyphImage(0, p->device()->devicePixelRatio()));
    p->save();
    // With no widget the painter's current font is used.
    if (widget)
        p->setFont(widget->font());
    // The text colour comes from the same face state as the face image, so a pressed or disabled
    // face gets its matching text colour.
    p->setPen(style.faceText(SkinStyle::faceState(option)));
    p->drawText(layout.caption, Qt::AlignCenter | Qt::TextShowMnemonic, button->text);
    p->restore();
}

void pushButtonBevel(const SkinStyle &style, const QStyleOption *option, QPainter *p,
                     const QWidget *)
{
    style.drawFace(p, option->rect, SkinStyle::faceState(option));
}

// The face shows focus and the pressed state itself: no focus frame, no shift.
void pushButton(const SkinStyle &style, const QStyleOption *option, QPainter *p,
                const QWidget *widget)
{
    // The face is drawn first and the label on top. No focus frame or press offset is added here.
    pushButtonBevel(style, option, p, widget);
    pushButtonLabel(style, option, p, widget);
}

// Draws one menu row in three columns: check or icon, text with an optional shortcut, and a
// submenu arrow. These widths must match the ones sizeFromContents adds for CT_MenuItem.
void menuItem(const SkinStyle &style, const QStyleOption *option, QPainter *p, const QWidget *)
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (!item)
        return;
    const SkinTheme &theme = style.theme();
    const QRect r = item->rect;
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        const SlicedImage &line = theme.image(SkinPart::MenuSeparator);
        // The separator starts past the check column plus the inset and stops the same inset short
        // of the right edge. It is centred vertically at its image's height.
        const int left = Metrics.menuCheckColumn + Metrics.menuSeparatorInset;
        line.draw(*p, QRect(r.left() + left, r.top() + (r.height() - line.image.height()) / 2,
                            r.width() - left - Metrics.menuSeparatorInset, line.image.height()));
        return;
    }
    const bool enabled = item->state & QStyle::State_Enabled;
    // Disabled items never show the highlight, even when the menu marks them selected.
    const bool selected = enabled && (item->state & QStyle::State_Selected);
    if (selected)
        theme.image(SkinPart::MenuHighlight)
            .draw(*p, r.adjusted(Metrics.menuHighlightInsetX, Metrics.menuHighlightInsetY,
                                 -Metrics.menuHighlightInsetX, -Metrics.menuHighlightInsetY));

    const QRect check(r.left(), r.top(), Metrics.menuCheckColumn, r.height());
    // A checked item shows the check mark in place of its icon. An unchecked item with no icon
    // leaves the column empty.
    if (item->checked)
        drawImageCentred(p, theme.image(SkinPart::MenuCheck), check, enabled);
    else if (!item->icon.isNull())
        item->icon.paint(p,
                         check.adjusted(Metrics.menuIconInsetX, Metrics.menuIconInsetY,
                                        -Metrics.menuIconInsetX, -Metrics.menuIconInsetY),
                         Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);

    p->save();
    QFont font = item->font;
    if (item->menuItemType == QStyleOptionMenuItem::DefaultItem)
        font.setBold(true);
    p->setFont(font);
    p->setPen(!enabled ? theme.colors.menuTextDisabled
              : selected ? theme.colors.menuTextHighlight
                         : theme.colors.menuText);
    // The text rectangle runs from past the check column and gap to the start of the arrow column.
    // The shortcut is right-aligned inside this same rectangle.
    const int textLeft = r.left() + Metrics.menuCheckColumn + Metrics.menuTextGap;
    const QRect text(textLeft, r.top(), r.right() - Metrics.menuArrowColumn - textLeft, r.height());
    // Text after a tab is the shortcut. Example: "Open\tCtrl+O" draws "Open" on the left and
    // "Ctrl+O" on the right. With no tab the whole text goes on the left.
    const int tab = int(item->text.indexOf(u'\t'));
    const int flags = Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
    p->drawText(text, flags | Qt::AlignLeft, tab < 0 ? item->text : item->text.left(tab));
    if (tab >= 0)
        p->drawText(text, flags | Qt::AlignRight, item->text.mid(tab + 1));
    p->restore();

    if (item->menuItemType == QStyleOptionMenuItem::SubMenu)
        drawImageCentred(p, theme.image(SkinPart::MenuArrow),
                         QRect(r.right() - Metrics.menuArrowColumn, r.top(),
                               Metrics.menuArrowColumn, r.height()),
                         enabled);
}

// Draws nothing for the empty area of a menu, so the background that menuPanel painted for
// PE_PanelMenu shows through.
void noControl(const SkinStyle &, const QStyleOption *, QPainter *, const QWidget *) {}

struct ControlEntry
{
    QStyle::ControlElement element;
    ControlHelper helper;
};

// Scanned in order by drawControl. Elements not listed go to Fusion.
constexpr ControlEntry Controls[] = {
    {QStyle::CE_PushButton, pushButton},
    {QStyle::CE_PushButtonBevel, pushButtonBevel},
    {QStyle::CE_PushButtonLabel, pushButtonLabel},
    {QStyle::CE_MenuItem, menuItem},
    {QStyle::CE_MenuEmptyArea, noControl},
};

} // namespace

// QProxyStyle takes ownership of the Fusion style it is given. The theme is shared and only read.
SkinStyle::SkinStyle(std::shared_ptr<const SkinTheme> theme)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), m_theme(std::move(theme))
{
    setObjectName(QStringLiteral("daixiSkinStyle"));
}

// Starts from the widget's palette and overrides the listed roles in every colour group. The
// disabled text roles are set afterwards, so they replace buttonTextDisabled's earlier, group-wide
// values only in the Disabled group.
QPalette SkinStyle::skinPalette(const QPalette &base) const
{
    const SkinColors &c = m_theme->colors;
    QPalette palette = base;
    palette.setColor(QPalette::Window, c.buttonFace);
    palette.setColor(QPalette::Button, c.buttonFace);
    palette.setColor(QPalette::WindowText, c.windowText);
    palette.setColor(QPalette::ButtonText, c.buttonText);
    palette.setColor(QPalette::Base, c.editBackground);
    palette.setColor(QPalette::Text, c.editText);
    palette.setColor(QPalette::Highlight, c.highlight);
    palette.setColor(QPalette::HighlightedText, c.highlightText);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, c.buttonTextDisabled);
    return palette;
}

// Priority order is disabled, pressed (sunken or checked), hot (hover or focus), default button,
// normal. Example: a focused default button is Hot, not Default. A checked toggle button is
// Pressed.
FaceState SkinStyle::faceState(const QStyleOption *option)
{
    const QStyle::State s = option->state;
    if (!(s & QStyle::State_Enabled))
        return FaceState::Disabled;
    if (s & (QStyle::State_Sunken | QStyle::State_On))
        return FaceState::Pressed;
    if (s & (QStyle::State_MouseOver | QStyle::State_HasFocus))
        return FaceState::Hot;
    if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        button && (button->features & QStyleOptionButton::DefaultButton))
        return FaceState::Default;
    return FaceState::Normal;
}

void SkinStyle::drawFace(QPainter *painter, const QRect &rect, FaceState state) const
{
    // The array is indexed by the FaceState value, so its order must follow the declaration order
    // of FaceState.
    static constexpr SkinPart Faces[] = {SkinPart::ButtonNormal, SkinPart::ButtonHot,
                                         SkinPart::ButtonPressed, SkinPart::ButtonDefault,
                                         SkinPart::ButtonDisabled};
    m_theme->image(Faces[int(state)]).draw(*painter, rect);
}

QColor SkinStyle::faceText(FaceState state) const
{
    const SkinColors &c = m_theme->colors;
    // Indexed the same way as the face images in drawFace, so both arrays must keep the same
    // order.
    const QColor colors[] = {c.buttonText, c.buttonTextHot, c.buttonTextPressed,
                             c.buttonTextDefault, c.buttonTextDisabled};
    return colors[int(state)];
}

void SkinStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                              QPainter *painter, const QWidget *widget) const
{
    for (const PrimitiveEntry &entry : Primitives) {
        if (entry.element == element)
            return entry.helper(*this, option, painter);
    }
    // A skinned push button shows its focus by its face.
    if (element == PE_FrameFocusRect && qobject_cast<const QPushButton *>(widget))
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void SkinStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const
{
    for (const ControlEntry &entry : Controls) {
        if (entry.element == element)
            return entry.helper(*this, option, painter, widget);
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void SkinStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                   QPainter *painter, const QWidget *widget) const
{
    // Only combo boxes with a combo option are skinned. Every other complex control goes to
    // Fusion.
    const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
    if (control != CC_ComboBox || !combo)
        return QProxyStyle::drawComplexControl(control, option, painter, widget);
    // State_On covers an open popup, so the combo stays hot while its list is showing. A disabled
    // combo uses the button's disabled face, not a combo image.
    const bool hot = option->state & (State_MouseOver | State_HasFocus | State_On);
    const bool enabled = option->state & State_Enabled;
    if (!enabled)
        drawFace(painter, option->rect, FaceState::Disabled);
    else
        m_theme->image(hot ? SkinPart::ComboHot : SkinPart::ComboNormal)
            .draw(*painter, option->rect);
    // An editable combo gets its field filled with Base, one pixel wider on each side, so the line
    // edit's area reads as plain edit background over the face image.
    if (combo->editable) {
        const QRect field = subControlRect(CC_ComboBox, option, SC_ComboBoxEditField, widget);
        painter->fillRect(field.adjusted(-1, -1, 1, 1), option->palette.brush(QPalette::Base));
    }
    // The divider is a one-pixel line of a fixed colour along the arrow strip's left edge, inset
    // by comboDividerInset at the top and bottom.
    const QRect arrow = subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget);
    painter->fillRect(QRect(arrow.left(), arrow.top() + Metrics.comboDividerInset, 1,
                            arrow.height() - 2 * Metrics.comboDividerInset),
                      QColor(0xc4, 0xd0, 0xdc));
    drawImageCentred(painter, m_theme->image(SkinPart::ComboArrow), arrow, enabled);
}

// Example: r is (0,0,100,22) and comboArrowWidth is 18. The arrow strip is then x 82 to 99. The
// edit field is inset editMargin+1 on the left, editMargin at the top and bottom, and 20 on the
// right. drawComplexControl calls this through the virtual call, so its layout and its painting
// agree.
QRect SkinStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                SubControl sub, const QWidget *widget) const
{
    if (control != CC_ComboBox)
        return QProxyStyle::subControlRect(control, option, sub, widget);
    const QRect r = option->rect;
    const int arrow = Metrics.comboArrowWidth;
    switch (sub) {
    case SC_ComboBoxFrame:
        return r;
    case SC_ComboBoxArrow:
        return QRect(r.right() + 1 - arrow, r.top(), arrow, r.height());
    case SC_ComboBoxEditField:
        return r.adjusted(Metrics.editMargin + 1, Metrics.editMargin, -arrow - 2,
                          -Metrics.editMargin);
    default:
        return QProxyStyle::subControlRect(control, option, sub, widget);
    }
}

int SkinStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                           const QWidget *widget) const
{
    switch (metric) {
    // Check boxes and radio buttons use the same square size.
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return Metrics.checkSize;
    case PM_MenuPanelWidth:
        return Metrics.menuFrame;
    case PM_MenuHMargin:
        return Metrics.menuHMargin;
    case PM_MenuVMargin:
        return Metrics.menuVMargin;
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
        return Metrics.buttonShift;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QSize SkinStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                  const QWidget *widget) const
{
    // Only menu items are resized, and only when the option really is a menu item option.
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (type != CT_MenuItem || !item)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    // A separator keeps the content width but takes a fixed height.
    if (item->menuItemType == QStyleOptionMenuItem::Separator)
        return {size.width(), Metrics.menuSeparatorHeight};
    // Width adds the check column, text gap, arrow column and shortcut room that menuItem lays
    // out. Height is at least menuItemHeight. Example: content height 16 with padding 6 gives 22,
    // which a menuItemHeight of 24 raises to 24.
    return {size.width() + Metrics.menuCheckColumn + Metrics.menuTextGap + Metrics.menuArrowColumn +
                Metrics.menuShortcutRoom,
            qMax(Metrics.menuItemHeight, size.height() + Metrics.menuItemPadding)};
}

void SkinStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    // Buttons and combo boxes need WA_Hover so State_MouseOver reaches their options and faceState
    // can return Hot.
    if (qobject_cast<QAbstractButton *>(widget) || qobject_cast<QComboBox *>(widget))
        widget->setAttribute(Qt::WA_Hover);
    widget->setPalette(skinPalette(widget->palette()));
}

void SkinStyle::unpolish(QWidget *widget)
{
    // Resets to a default-constructed palette, undoing the skin colours before the base style
    // unpolishes.
    widget->setPalette(QPalette());
    QProxyStyle::unpolish(widget);
}
