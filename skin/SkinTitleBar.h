#pragma once

#include "SkinRules.h"
#include "SkinTheme.h"

#include <QWidget>
#include <memory>

class SkinCaptionButton;

// The skinned title bar: caption text, icon and the caption buttons the
// window may have. It only tells what the user asked for; the frame acts.
// Left presses and plain pointer moves outside the buttons are left to
// reach the window, whose frame grip moves and resizes it.
class SkinTitleBar : public QWidget
{
    Q_OBJECT
public:
    SkinTitleBar(QWidget *window, std::shared_ptr<const SkinTheme> theme,
                 const SkinRules::WindowAbilities &abilities);

    // The caption buttons shown now, from the right edge leftwards.
    QList<CaptionButton> buttons() const;
    QRect buttonRect(int index) const;
    SkinCaptionButton *captionButton(int index) const;
    // The button under the pointer, -1 when none.
    int hotButton() const;
    // The window's state changed: restore stands for maximise or back.
    void updateButtons();

    QSize sizeHint() const override;
    // The width that shows the whole caption and every button.
    int fullWidth() const;

signals:
    void minimizeRequested();
    void maximizeRequested(); // maximise or restore, by the window's state
    void closeRequested();
    void windowMenuRequested(const QPoint &globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    int textLeft() const;
    QFont captionFont() const;
    void emitFor(CaptionButton button);

    QWidget *m_window;
    std::shared_ptr<const SkinTheme> m_theme;
    SkinRules::WindowAbilities m_abilities;
    QList<SkinCaptionButton *> m_buttons; // in the order of buttons()
};
