/*
 * Paints a flat push button with a bitmap glyph left of its caption and, when clicked, hands a
 * nonzero modal result to the TForm window that holds it. Glyph bitmaps are masked when assigned,
 * cut into equal-width frames by glyphImage and placed by layoutIn, which paintEvent calls with
 * the whole widget rect. Enter and leave events keep a hover flag. paintEvent reads it together
 * with the pressed and enabled states to pick the face colour, the glyph frame and a one-pixel
 * pressed shift.
 */
#include "TRzBitBtn.h"

#include "LayoutFont.h"
#include "TForm.h"

#include <QBitmap>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {
// Pixels between the widget edge and the content area on every side; layoutIn places glyph and
// caption inside it.
constexpr int FaceInset = 5;
}

TRzBitBtn::TRzBitBtn(QWidget *parent) : QPushButton(parent)
{
    // Hover tracking is switched on for the widget; the highlight itself follows m_hot, which
    // enterEvent and leaveEvent keep.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    // A modal result of 0 makes the click set nothing. Otherwise the top-level window receives the
    // value if it is a TForm; in any other window the button only emits clicked.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_modalResult == 0)
            return;
        if (auto *form = qobject_cast<TForm *>(window()))
            form->setModalResult(m_modalResult);
    });
}

void TRzBitBtn::setFontHeight(int pixels)
{
    // fontHeight reads the size back as font().pixelSize().
    setFontPixelHeight(this, pixels);
}

namespace {

// Every pixel in the colour of the bitmap's bottom-left pixel becomes
// transparent.
QPixmap masked(QPixmap bitmap)
{
    // A null pixmap has no pixel to sample, so it comes back as it is and the button then draws no
    // glyph.
    if (bitmap.isNull())
        return bitmap;
    const QImage image = bitmap.toImage();
    // The bottom-left pixel is sampled, so its colour becomes transparent in every frame of a
    // multi-frame strip.
    const QColor transparent = image.pixelColor(0, image.height() - 1);
    bitmap.setMask(bitmap.createMaskFromColor(transparent, Qt::MaskInColor));
    return bitmap;
}

} // namespace

void TRzBitBtn::setGlyph(const QPixmap &glyph)
{
    m_glyph = masked(glyph);
    update();
}

void TRzBitBtn::setGlyph2x(const QPixmap &glyph)
{
    m_glyph2x = masked(glyph);
    update();
}

QPixmap TRzBitBtn::glyphImage(int index, qreal ratio) const
{
    if (m_glyph.isNull())
        return {};
    // An index past the last frame falls back to frame 0, so a single-frame bitmap also serves as
    // the disabled image.
    if (index >= m_numGlyphs)
        index = 0;
    // The 2x bitmap is used only when it is exactly twice the 1x size. For example, a 32x16
    // two-frame strip needs a 64x32 2x bitmap; otherwise the 1x bitmap is used.
    const bool sharp = ratio > 1.0 && m_glyph2x.size() == m_glyph.size() * 2;
    const QPixmap &bitmap = sharp ? m_glyph2x : m_glyph;
    // Frames lie side by side: three frames in a 48-pixel-wide bitmap are 16 wide each, and frame
    // 1 starts at x 16.
    const int width = bitmap.width() / m_numGlyphs;
    QPixmap image = bitmap.copy(index * width, 0, width, bitmap.height());
    // Ratio 2 on the 2x copy makes it draw at the logical size of a 1x frame.
    image.setDevicePixelRatio(sharp ? 2.0 : 1.0);
    return image;
}

BitBtnLayout TRzBitBtn::layoutIn(const QRect &face) const
{
    // A 100x30 face gives content from (5,5) to (94,24).
    const QRect content = face.adjusted(FaceInset, FaceInset, -FaceInset, -FaceInset);
    BitBtnLayout layout;
    // Without a glyph the caption takes the whole content area and layout.glyph stays null, which
    // tells paintEvent to skip the glyph.
    if (m_glyph.isNull()) {
        layout.caption = content;
        return layout;
    }
    const QSize glyphSize(m_glyph.width() / m_numGlyphs, m_glyph.height());
    // A negative margin, such as the default -1, counts as 0, so the glyph sits at the content's
    // left edge.
    const int left = content.left() + qMax(0, m_margin);
    // The glyph is centred vertically: a 16-high glyph in 20-high content sits 2 pixels below its
    // top.
    layout.glyph = QRect(QPoint(left, content.top() + (content.height() - glyphSize.height()) / 2),
                         glyphSize);
    // The caption starts Spacing pixels after the glyph's last column. Example: glyph at x 5 and
    // 16 wide gives right() 20, so with spacing 4 the caption starts at 25.
    layout.caption = QRect(QPoint(layout.glyph.right() + 1 + m_spacing, content.top()),
                           QPoint(content.right(), content.bottom()));
    return layout;
}

void TRzBitBtn::enterEvent(QEnterEvent *event)
{
    m_hot = true;
    update();
    QPushButton::enterEvent(event);
}

void TRzBitBtn::leaveEvent(QEvent *event)
{
    m_hot = false;
    update();
    QPushButton::leaveEvent(event);
}

void TRzBitBtn::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor face = m_color;
    // Pressed wins over hover; darker(118) divides the face's brightness by 1.18.
    if (isDown())
        face = m_color.darker(118);
    else if (m_hotTrack && m_hot && isEnabled())
        face = QColor(0xFF, 0xF0, 0xCF); // warm highlight under the pointer
    painter.fillRect(rect(), face);
    painter.setPen(m_frameColor);
    // Shrunk by one on the right and bottom so the one-pixel frame stays inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    const BitBtnLayout layout = layoutIn(rect());
    const QPoint shift = isDown() ? QPoint(1, 1) : QPoint();
    // The painter's device pixel ratio picks between the 1x and 2x bitmaps.
    if (!layout.glyph.isNull())
        painter.drawPixmap(layout.glyph.topLeft() + shift,
                           glyphImage(isEnabled() ? 0 : 1, painter.device()->devicePixelRatio()));
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::ButtonText));
    painter.setFont(font());
    // TextShowMnemonic draws an & shortcut letter underlined instead of the ampersand.
    painter.drawText(layout.caption.translated(shift), Qt::AlignCenter | Qt::TextShowMnemonic,
                     text());

    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        // The focus frame sits 3 pixels inside the edge, within the 5-pixel inset that keeps glyph
        // and caption clear of it.
        option.rect = rect().adjusted(3, 3, -3, -3);
        option.backgroundColor = face;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
