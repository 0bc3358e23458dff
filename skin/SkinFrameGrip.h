#pragma once

#include <QObject>

class QPoint;
class QWidget;

// The one owner of a skinned frame's mouse: which edges the pointer is on,
// the pointer shape that shows it, and the system move or resize a left
// press starts. It watches the window; the title bar leaves its left presses
// and plain moves to reach the window, so one rule in window coordinates
// covers the borders and the title bar alike.
class SkinFrameGrip : public QObject
{
    Q_OBJECT
public:
    // `flags` are the window's own, from before it was made frameless.
    SkinFrameGrip(QWidget *window, const QWidget *titleBar, Qt::WindowFlags flags);

    // The edges a press at `pos` (window coordinates) would resize; none
    // when the window cannot be resized now.
    Qt::Edges edgesAt(const QPoint &pos) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool sizeable() const;

    QWidget *m_window;
    const QWidget *m_titleBar;
    Qt::WindowFlags m_flags;
};
