#pragma once

#include "SkinTheme.h"

#include <QAbstractButton>
#include <memory>

// One button of the skinned title bar, drawn from the skin's caption
// images. It is hot while the pointer is over it, as its enter, hover and
// leave events tell; held down and dragged off, it shows neither hot nor
// pressed; a click clears the highlight until the pointer moves over it.
class SkinCaptionButton : public QAbstractButton
{
    Q_OBJECT
public:
    SkinCaptionButton(CaptionButton kind, std::shared_ptr<const SkinTheme> theme, QWidget *parent);

    CaptionButton kind() const { return m_kind; }
    void setKind(CaptionButton kind);
    bool isHot() const { return m_hot; }
    CaptionState captionState() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setHot(bool hot);

    CaptionButton m_kind;
    std::shared_ptr<const SkinTheme> m_theme;
    bool m_hot = false;
    bool m_held = false; // the left button went down on it and is not yet up
};
