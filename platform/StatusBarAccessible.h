#pragma once

#include <QAccessibleWidget>
#include <QList>

class TStatusBar;

// The status bar as a screen reader sees it. Its panels are painted, not
// widgets, so each one is a child of its own here: a static text named by
// what the panel shows (the clock's text included, read when asked). The
// bar's widgets (the size grip) follow the panels.
class StatusBarAccessible : public QAccessibleWidget
{
public:
    explicit StatusBarAccessible(TStatusBar *bar);
    ~StatusBarAccessible() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

    // The factory Qt asks for the bar's interface.
    static QAccessibleInterface *create(const QString &className, QObject *object);

private:
    TStatusBar *bar() const;

    mutable QList<QAccessible::Id> m_panels; // created when first asked for
};
