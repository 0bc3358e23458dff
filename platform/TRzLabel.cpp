/*
 * Draws a label's text itself, line by line: the text is split on newlines and, with word wrap on,
 * each paragraph is broken at the widget's width with QTextLayout. lines() does all the line
 * breaking for both sizeHint and paintEvent, and every line gets the same height from lineHeight.
 * With AutoSize on and wrapping off, fitToText resizes the widget to that hint. This happens when
 * AutoSize or the font height is set, and on polish and font-change events.
 */
#include "TRzLabel.h"

#include "LayoutFont.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

TRzLabel::TRzLabel(QWidget *parent) : QLabel(parent)
{
    // The label never takes keyboard focus.
    setFocusPolicy(Qt::NoFocus);
}

void TRzLabel::setAutoSize(bool on)
{
    m_autoSize = on;
    fitToText();
}

void TRzLabel::setFontHeight(int pixels)
{
    setFontPixelHeight(this, pixels);
    fitToText();
}

int TRzLabel::lineHeight() const
{
    // A pixel-sized font uses its size as the line step. A point-sized font reports pixelSize -1,
    // so the metrics height is used instead.
    const int pixels = font().pixelSize();
    return pixels > 0 ? pixels : fontMetrics().height();
}

QStringList TRzLabel::lines() const
{
    QStringList result;
    // Each newline starts a paragraph. Without word wrap a paragraph is one line, even when it is
    // wider than the label.
    for (const QString &paragraph : text().split(QLatin1Char('\n'))) {
        if (!wordWrap()) {
            result.append(paragraph);
            continue;
        }
        QTextLayout layout(paragraph, font());
        QTextOption option;
        // A word is broken in the middle only when it alone is wider than the line.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Every line is as wide as the label, so where the breaks fall depends on the current
            // width.
            line.setLineWidth(width());
            // Trimmed so that the space at a break does not shift a centred or right-aligned line.
            result.append(paragraph.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        // An empty paragraph adds an empty entry, which keeps its height in sizeHint and
        // paintEvent.
        if (paragraph.isEmpty())
            result.append(QString());
    }
    return result;
}

QSize TRzLabel::sizeHint() const
{
    const QStringList shown = lines();
    int widest = 0;
    for (const QString &line : shown)
        widest = qMax(widest, fontMetrics().horizontalAdvance(line));
    // The height is the line count times lineHeight: three lines at 14 pixels give 42, whatever
    // each line's own metrics are.
    return {widest, lineHeight() * int(shown.size())};
}

void TRzLabel::fitToText()
{
    // With word wrap the line count depends on the width, so a wrapped label keeps the size its
    // layout gives it.
    if (m_autoSize && !wordWrap())
        resize(sizeHint());
}

bool TRzLabel::event(QEvent *event)
{
    // The layout may set the text after AutoSize; fit once more before the
    // label is first shown.
    if (event->type() == QEvent::Polish || event->type() == QEvent::FontChange)
        fitToText();
    return QLabel::event(event);
}

void TRzLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setClipRect(rect());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());

    const QStringList shown = lines();
    const int step = lineHeight();
    const int block = step * int(shown.size());
    int top = 0;
    // Alignment moves the whole block. A 42-pixel block in a 50-high label starts at 4 when
    // centred, at 8 when bottom-aligned and at 0 otherwise.
    if (alignment() & Qt::AlignVCenter)
        top = (height() - block) / 2;
    else if (alignment() & Qt::AlignBottom)
        top = height() - block;
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    for (const QString &line : shown) {
        // Each line is centred vertically in its own step-high row; only the horizontal part of
        // the label's alignment is applied.
        painter.drawText(QRect(0, top, width(), step), int(horizontal | Qt::AlignVCenter) |
                                                           Qt::TextSingleLine, line);
        top += step;
    }
}
