/*
 * Exposes the status bar's painted panels to assistive tools. A StatusBarAccessible lists one
 * StaticText child per panel first, then the bar's child widgets, whose indices are shifted by the
 * panel count. Panel interfaces are made lazily, registered with QAccessible by id and deleted
 * with the bar's interface. Each panel holds only a guarded pointer to the bar and its index, and
 * reads its name, place and visibility from the bar on every call.
 */
#include "StatusBarAccessible.h"

#include "StatusBar.h"

#include <QPointer>
#include <QWindow>

namespace {

// One painted panel of the bar.
class StatusPanelAccessible : public QAccessibleInterface
{
public:
    StatusPanelAccessible(TStatusBar *bar, int index) : m_bar(bar), m_index(index) {}

    // A panel becomes invalid when the bar is destroyed or its panel count drops to the index or
    // below; its interface stays registered, so the accessors check this.
    bool isValid() const override { return m_bar && m_index < m_bar->panelCount(); }
    // No QObject stands behind a painted panel.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_bar ? m_bar->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_bar.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? m_bar->panelText(m_index) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = m_bar->panelRect(m_index);
        // panelRect is in bar coordinates; accessibility expects screen coordinates.
        return QRect(m_bar->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        // A panel of zero width, or one whose index is now past the bar's count, is reported
        // invisible.
        s.invisible = !isValid() || !m_bar->isVisible() || m_bar->panelRect(m_index).isEmpty();
        return s;
    }

private:
    QPointer<TStatusBar> m_bar;
    int m_index;
};

} // namespace

StatusBarAccessible::StatusBarAccessible(TStatusBar *bar)
    : QAccessibleWidget(bar, QAccessible::StatusBar)
{
}

StatusBarAccessible::~StatusBarAccessible()
{
    // Panel interfaces are registered, so they are deleted through QAccessible by their ids.
    for (QAccessible::Id id : std::as_const(m_panels))
        QAccessible::deleteAccessibleInterface(id);
}

TStatusBar *StatusBarAccessible::bar() const
{
    return static_cast<TStatusBar *>(widget());
}

int StatusBarAccessible::childCount() const
{
    return bar()->panelCount() + QAccessibleWidget::childCount();
}

QAccessibleInterface *StatusBarAccessible::child(int index) const
{
    const int panels = bar()->panelCount();
    if (index < 0)
        return nullptr;
    if (index >= panels)
        return QAccessibleWidget::child(index - panels);
    // Lower indices are made too, so m_panels[i] always holds panel i; asking for child 2 first
    // registers panels 0, 1 and 2.
    while (m_panels.size() <= index)
        m_panels.append(QAccessible::registerAccessibleInterface(
            new StatusPanelAccessible(bar(), int(m_panels.size()))));
    return QAccessible::accessibleInterface(m_panels.at(index));
}

int StatusBarAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const int panel = int(m_panels.indexOf(QAccessible::uniqueId(const_cast<QAccessibleInterface *>(child))));
    if (panel >= 0)
        return panel;
    const int widgetIndex = QAccessibleWidget::indexOfChild(child);
    // Widget children come after the panels: with 3 panels, the first child widget is index 3.
    return widgetIndex < 0 ? -1 : bar()->panelCount() + widgetIndex;
}

QAccessibleInterface *StatusBarAccessible::childAt(int x, int y) const
{
    // childAt receives screen coordinates, while panel rectangles are in bar coordinates.
    const QPoint local = bar()->mapFromGlobal(QPoint(x, y));
    for (int i = 0; i < bar()->panelCount(); ++i) {
        if (bar()->panelRect(i).contains(local))
            return child(i);
    }
    return QAccessibleWidget::childAt(x, y);
}

QAccessibleInterface *StatusBarAccessible::create(const QString &className, QObject *object)
{
    if (className == QLatin1String("TStatusBar") && object && object->isWidgetType())
        return new StatusBarAccessible(static_cast<TStatusBar *>(object));
    // Any other object yields null, so Qt falls back to its other factories.
    return nullptr;
}
