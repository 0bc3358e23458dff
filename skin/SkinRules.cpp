/*
 * Pure decision functions that settle what the skin draws, holding no state between calls.
 * treatmentFor picks one control's drawing in a fixed order: the Tag rule, then the control's
 * class in the Skin3rd rows (through lookupSkin3rd), then its standard kind. Each kind also needs
 * its bit in a SkinControls set, which controlSet builds. windowAbilities and captionButtons
 * choose the caption buttons of a window. edgesAt, frameEdgesAt and cursorFor turn a pointer
 * position into resize edges and a pointer shape.
 */
#include "SkinRules.h"

#include <QPoint>

namespace SkinRules {

// Sets one bit per listed kind. A repeated kind sets the same bit again, and an empty list gives
// an empty set, so every check against it fails.
SkinControls controlSet(std::initializer_list<SkinControl> kinds)
{
    SkinControls set;
    for (SkinControl kind : kinds)
        set.set(kind);
    return set;
}

// The scan stops at the first matching row. Rows with no '=' or with '=' first (eq is 0 or -1) are
// skipped. Example: the row " TMyBtn = Button " matches "tmybtn" and gives "button". A row
// "TMyBtn=" gives an empty string, which callers cannot tell apart from no row at all.
QString lookupSkin3rd(const QStringList &rows, const QString &className)
{
    for (const QString &row : rows) {
        const qsizetype eq = row.indexOf(u'=');
        if (eq > 0 && row.left(eq).trimmed().compare(className, Qt::CaseInsensitive) == 0)
            return row.mid(eq + 1).trimmed().toLower();
    }
    return {};
}

namespace {

// One Skin3rd kind. The kind text is lower case because lookupSkin3rd lowers the value it returns
// before the comparison.
struct KindRule
{
    const char *kind;
    Treatment treatment;
    SkinControl needs;
};

// The kinds of Skin3rd rows: the drawing each gets and the member of the
// set it needs.
constexpr KindRule KindRules[] = {
    {"button", Treatment::Button, xcButton},
    {"bitbtn", Treatment::Button, xcButton},
    {"speedbutton", Treatment::Button, xcSpeedButton},
    {"checkbox", Treatment::CheckBox, xcCheckBox},
    {"checkgroup", Treatment::Panel, xcCheckBox},
    {"radiobutton", Treatment::RadioButton, xcRadioButton},
    {"radiogroup", Treatment::Panel, xcRadioButton},
    {"combobox", Treatment::Combo, xcCombo},
    {"edit", Treatment::Edit, xcEdit},
    {"panel", Treatment::Panel, xcPanel},
    {"groupbox", Treatment::GroupBox, xcGroupBox},
    {"scrollbar", Treatment::ScrollBar, xcScrollbar},
    {"embedscrollbar", Treatment::ScrollBar, xcScrollbar},
};

struct StandardRule
{
    StandardKind kind;
    Treatment treatment;
    SkinControl needs;
};

// StandardKind::Other and StandardKind::StatusBar have no row here, so the loop in treatmentFor
// gives them Treatment::None.
constexpr StandardRule StandardRules[] = {
    {StandardKind::PushButton, Treatment::Button, xcButton},
    {StandardKind::CheckBox, Treatment::CheckBox, xcCheckBox},
    {StandardKind::RadioButton, Treatment::RadioButton, xcRadioButton},
    {StandardKind::Combo, Treatment::Combo, xcCombo},
    {StandardKind::Edit, Treatment::Edit, xcEdit},
    {StandardKind::GroupBox, Treatment::GroupBox, xcGroupBox},
    {StandardKind::ScrollBar, Treatment::ScrollBar, xcScrollbar},
    {StandardKind::Panel, Treatment::Panel, xcPanel},
    // A status bar would need xcStatusBar; the skin has no drawing of its
    // own for one, so it keeps the standard look either way.
};

} // namespace

Treatment treatmentFor(const QString &className, StandardKind kind, int tag, int disableTag,
                       const QStringList &skin3rd, const SkinControls &controls)
{
    if (excludedByTag(tag, disableTag))
        return Treatment::None;
    // A row naming this class decides the control on its own. An unknown kind returns None here
    // and does not fall back to the standard kind.
    const QString mapped = lookupSkin3rd(skin3rd, className);
    if (!mapped.isEmpty()) {
        for (const KindRule &rule : KindRules) {
            if (mapped == QLatin1String(rule.kind))
                return controls.test(rule.needs) ? rule.treatment : Treatment::None;
        }
        return Treatment::None; // "nil" and any kind we do not draw
    }
    // Reached only when no Skin3rd row names the class, or when its row has an empty value.
    for (const StandardRule &rule : StandardRules) {
        if (rule.kind == kind)
            return controls.test(rule.needs) ? rule.treatment : Treatment::None;
    }
    return Treatment::None;
}

// Buttons are appended in the order Close, Maximize or Restore, Minimize. A button is added only
// if the window allows it and the skin's defined list contains it. Example: a dialog's abilities
// {true, false, false} give at most Close. A maximized window needs Restore, not Maximize, in the
// defined list.
QList<CaptionButton> captionButtons(const WindowAbilities &window, bool maximized,
                                    const QList<CaptionButton> &defined)
{
    QList<CaptionButton> buttons;
    const auto offer = [&](CaptionButton button, bool allowed) {
        if (allowed && defined.contains(button))
            buttons.append(button);
    };
    offer(CaptionButton::Close, window.systemMenu);
    offer(maximized ? CaptionButton::Restore : CaptionButton::Maximize, window.maximizeBox);
    offer(CaptionButton::Minimize, window.minimizeBox);
    return buttons;
}

// A point outside the window gives no edges. Near a corner two edges combine. Example: size
// 100x50, band 4, point (2,2) gives Left|Top, and (50,48) gives Bottom. If band is more than half
// the width, both Left and Right can be set at once.
Qt::Edges edgesAt(const QSize &size, const QPoint &point, int band)
{
    Qt::Edges edges;
    if (point.x() < 0 || point.y() < 0 || point.x() >= size.width() || point.y() >= size.height())
        return edges;
    if (point.x() < band)
        edges |= Qt::LeftEdge;
    if (point.x() >= size.width() - band)
        edges |= Qt::RightEdge;
    if (point.y() < band)
        edges |= Qt::TopEdge;
    if (point.y() >= size.height() - band)
        edges |= Qt::BottomEdge;
    return edges;
}

// The top corner zone widens only when the point is on the top band alone. Example: width 200,
// band 4, topCorner 20, point (10,1): edgesAt gives Top, and 10 < 20 adds Left.
Qt::Edges frameEdgesAt(const QSize &size, const QPoint &point, int band, int topCorner)
{
    Qt::Edges edges = edgesAt(size, point, band);
    if (edges == Qt::TopEdge) {
        if (point.x() < topCorner)
            edges |= Qt::LeftEdge;
        else if (point.x() >= size.width() - topCorner)
            edges |= Qt::RightEdge;
    }
    return edges;
}

Qt::CursorShape cursorFor(Qt::Edges edges)
{
    // The exact corner pairs are tested first. A mixed set such as Left|Right|Top falls through to
    // the horizontal arrow.
    if (edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge))
        return Qt::SizeFDiagCursor;
    if (edges == (Qt::TopEdge | Qt::RightEdge) || edges == (Qt::BottomEdge | Qt::LeftEdge))
        return Qt::SizeBDiagCursor;
    if (edges & (Qt::LeftEdge | Qt::RightEdge))
        return Qt::SizeHorCursor;
    if (edges)
        return Qt::SizeVerCursor;
    return Qt::ArrowCursor;
}

WindowAbilities windowAbilities(Qt::WindowFlags flags)
{
    // Without CustomizeWindowHint only a plain Qt::Window gets minimize and maximize. Dialogs,
    // tool windows and other types keep the close button alone.
    if (!(flags & Qt::WindowType(Qt::CustomizeWindowHint))) {
        const bool plain = (flags & Qt::WindowType_Mask) == Qt::Window;
        return {true, plain, plain};
    }
    // With CustomizeWindowHint each ability follows its hint. The close button comes from either
    // the system menu hint or the close button hint.
    return {bool(flags & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)),
            bool(flags & Qt::WindowMinimizeButtonHint), bool(flags & Qt::WindowMaximizeButtonHint)};
}

} // namespace SkinRules
