// Draws the skin's PNG images, each also at twice its size (name@2x.png),
// into a folder: skinart <folder>. Run by hand
// when the look changes; its output is committed under resources/skin/ and
// packed at build time.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <functional>

namespace {

// The output folder is set once in main from the command line before any picture is drawn; save
// resolves each file name against it.
QString g_folder;

// Draws one picture at its size and, for high-resolution screens, at twice
// its size ("name@2x.png") from the same strokes.
void save(const char *name, int w, int h, const std::function<void(QPainter &)> &draw)
{
    // At scale 2 the drawing goes through a scaled painter, so every draw callback works in 1x
    // coordinates. A 16x30 strip gives a 16x30 image and a 32x60 image.
    for (const int scale : {1, 2}) {
        QImage image(w * scale, h * scale, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it is cleared to transparent before drawing.
        image.fill(Qt::transparent);
        QPainter p(&image);
        if (scale != 1)
            p.scale(scale, scale);
        // Antialiasing is on by default; callbacks that need hard pixel edges switch it off
        // themselves.
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
        p.end();
        QString file = QLatin1String(name);
        if (scale == 2)
            file.replace(QLatin1String(".png"), QLatin1String("@2x.png"));
        const QString path = QDir(g_folder).filePath(file);
        // For PNG, quality 0 asks for the strongest compression. A failed write is reported on
        // stderr and drawing goes on.
        if (!image.save(path, "PNG", 0))
            std::fprintf(stderr, "skinart: cannot write %s\n", qPrintable(path));
    }
}

// The gradient runs from y 0 to y h in the painter's coordinates, so under the 2x scale it still
// covers the whole picture.
QLinearGradient vertical(int h, const QColor &top, const QColor &bottom)
{
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

// Title bar strip: gradient, a light line under the top edge, dark rims.
void title(const char *name, QColor top, QColor bottom, QColor rim, QColor shine)
{
    // The rims are drawn last so they overwrite the gradient at the top, left and right edges; the
    // bottom edge gets none. The shine row sits one pixel below the top rim and one pixel in from
    // each side.
    save(name, 16, 30, [=](QPainter &p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(0, 0, 16, 30, vertical(30, top, bottom));
        p.fillRect(1, 1, 14, 1, shine);
        p.fillRect(0, 0, 16, 1, rim);
        p.fillRect(0, 0, 1, 30, rim);
        p.fillRect(15, 0, 1, 30, rim);
    });
}

// Frame: the side and bottom borders; the centre stays empty.
void frame(const char *name, QColor body, QColor rim, QColor inner)
{
    // Both outlines start at y -1, so their top lines fall outside the picture. At 1x the rim
    // covers x 0-11, and the inner outline covers x 3-8 down to y 8. Clearing x 4-7, y 0-7 then
    // leaves a transparent hole framed by the inner lines.
    save(name, 12, 12, [=](QPainter &p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(0, 0, 12, 12, body);
        p.setPen(rim);
        p.drawRect(0, -1, 11, 12);
        p.setPen(inner);
        p.drawRect(3, -1, 5, 9);
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.fillRect(4, 0, 4, 8, Qt::transparent);
    });
}

void face(const char *name, QColor border, QColor top, QColor bottom, QColor shine,
          QColor ring = QColor())
{
    // The half-pixel offset puts the one-pixel border on pixel centres. The default ring colour is
    // invalid, which skips the inner ring, and a fully transparent shine leaves no highlight line.
    save(name, 24, 24, [=](QPainter &p) {
        const QRectF r(0.5, 0.5, 23, 23);
        p.setPen(border);
        p.setBrush(vertical(24, top, bottom));
        p.drawRoundedRect(r, 3, 3);
        p.setBrush(Qt::NoBrush);
        p.setPen(shine);
        p.drawLine(QPointF(3, 1.5), QPointF(21, 1.5));
        if (ring.isValid()) {
            p.setPen(ring);
            p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 2, 2);
        }
    });
}

enum class Glyph { Minimize, Maximize, Restore, Close };

// A one-pixel white frame just inside a rectangle.
void outline(QPainter &p, const QRect &r)
{
    // For QRect, right() is left+width-1 and bottom() is top+height-1, so the frame lies on the
    // rectangle's own edge pixels.
    p.fillRect(r.left(), r.top(), r.width(), 1, Qt::white);
    p.fillRect(r.left(), r.bottom(), r.width(), 1, Qt::white);
    p.fillRect(r.left(), r.top(), 1, r.height(), Qt::white);
    p.fillRect(r.right(), r.top(), 1, r.height(), Qt::white);
}

void caption(const char *name, Glyph glyph, QColor fill, QColor edge)
{
    save(name, 32, 22, [=](QPainter &p) {
        // A fully transparent fill, as in the normal state, draws the glyph alone with no
        // background.
        if (fill.alpha()) {
            p.setPen(edge);
            p.setBrush(fill);
            p.drawRoundedRect(QRectF(1.5, 1.5, 29, 19), 3, 3);
        }
        // Only the Close diagonals are antialiased, and only they use this pen; the other glyphs
        // are axis-aligned fills.
        p.setRenderHint(QPainter::Antialiasing, glyph == Glyph::Close);
        QPen pen(Qt::white, glyph == Glyph::Close ? 1.6 : 1.0);
        pen.setCapStyle(Qt::SquareCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        switch (glyph) {
        case Glyph::Minimize:
            p.fillRect(11, 14, 10, 2, Qt::white);
            break;
        // Outlines as filled pixel rows, so they stay on whole pixels at 2x.
        case Glyph::Maximize:
            outline(p, QRect(11, 6, 10, 10));
            // The extra row makes the top edge two pixels thick, covering rows 6 and 7.
            p.fillRect(11, 6, 10, 2, Qt::white);
            break;
        case Glyph::Restore:
            // The front window covers x 11-18, y 9-16. Of the back window only its top at y 6-7 (x
            // 14-21), its right side at x 21 and a stub at y 13 reaching back to x 19 are drawn.
            outline(p, QRect(11, 9, 8, 8));
            p.fillRect(11, 9, 8, 2, Qt::white);
            p.fillRect(14, 6, 8, 2, Qt::white);
            p.fillRect(21, 6, 1, 8, Qt::white);
            p.fillRect(19, 13, 3, 1, Qt::white);
            break;
        case Glyph::Close:
            // Both diagonals run through pixel centres across a 9 by 9 pixel span.
            p.drawLine(QPointF(11.5, 6.5), QPointF(20.5, 15.5));
            p.drawLine(QPointF(20.5, 6.5), QPointF(11.5, 15.5));
            break;
        }
    });
}

// The points are fractions of box, so the tick scales with it. In a 12 by 12 box at 1.5 the stroke
// starts at 3.66, 7.74.
void tick(QPainter &p, QRectF box, QColor color, qreal width)
{
    QPen pen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(box.left() + box.width() * 0.18, box.top() + box.height() * 0.52);
    path.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.76);
    path.lineTo(box.left() + box.width() * 0.84, box.top() + box.height() * 0.24);
    p.drawPath(path);
}

void check(const char *name, bool on)
{
    save(name, 15, 15, [=](QPainter &p) {
        p.setPen(QColor(0x7f, 0x95, 0xab));
        p.setBrush(vertical(15, Qt::white, QColor(0xe6, 0xec, 0xf2)));
        p.drawRoundedRect(QRectF(0.5, 0.5, 14, 14), 2, 2);
        if (on)
            tick(p, QRectF(1.5, 1.5, 12, 12), QColor(0x2a, 0x60, 0x94), 2.0);
    });
}

void radio(const char *name, bool on)
{
    save(name, 15, 15, [=](QPainter &p) {
        p.setPen(QColor(0x7f, 0x95, 0xab));
        p.setBrush(vertical(15, Qt::white, QColor(0xe6, 0xec, 0xf2)));
        p.drawEllipse(QRectF(0.5, 0.5, 14, 14));
        if (on) {
            p.setPen(Qt::NoPen);
            // The gradient centre (6.5, 6) sits above and to the left of the dot's centre (7.5,
            // 7.5).
            QRadialGradient g(QPointF(6.5, 6), 4.5);
            g.setColorAt(0, QColor(0x5a, 0x94, 0xcc));
            g.setColorAt(1, QColor(0x24, 0x56, 0x88));
            p.setBrush(g);
            p.drawEllipse(QRectF(4, 4, 7, 7));
        }
    });
}

} // namespace

int main(int argc, char **argv)
{
    // This is set before QGuiApplication is built, because the platform plugin is chosen then;
    // offscreen lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: skinart <folder>\n");
        return 1;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);

    const QColor rimActive(0x16, 0x38, 0x57), rimInactive(0x6b, 0x7b, 0x8a);
    title("title_active.png", QColor(0x3b, 0x70, 0xa0), QColor(0x22, 0x4e, 0x78), rimActive,
          QColor(0x64, 0x94, 0xc2));
    title("title_inactive.png", QColor(0x9a, 0xaa, 0xb9), QColor(0x80, 0x91, 0xa1), rimInactive,
          QColor(0xb4, 0xc2, 0xcf));
    frame("frame_active.png", QColor(0x22, 0x4e, 0x78), rimActive, QColor(0x1a, 0x40, 0x63));
    frame("frame_inactive.png", QColor(0x80, 0x91, 0xa1), rimInactive, QColor(0x72, 0x83, 0x93));

    // A translucent white highlight line for faces. Pressed and disabled faces pass a fully
    // transparent colour instead, which hides the line.
    const QColor shine(255, 255, 255, 170);
    face("button_normal.png", QColor(0x8d, 0xa3, 0xb9), Qt::white, QColor(0xe2, 0xe9, 0xf0), shine);
    face("button_hot.png", QColor(0x4e, 0x8c, 0xc6), Qt::white, QColor(0xd3, 0xe5, 0xf6), shine);
    face("button_pressed.png", QColor(0x2f, 0x67, 0x9b), QColor(0xc3, 0xd8, 0xec),
         QColor(0xdd, 0xe9, 0xf5), QColor(0, 0, 0, 0));
    // The default button adds the inner ring, which face draws only for a valid ring colour.
    face("button_default.png", QColor(0x2f, 0x67, 0x9b), Qt::white, QColor(0xe2, 0xe9, 0xf0), shine,
         QColor(0xa4, 0xc5, 0xe6));
    face("button_disabled.png", QColor(0xc4, 0xcd, 0xd6), QColor(0xf4, 0xf6, 0xf8),
         QColor(0xee, 0xf1, 0xf4), QColor(0, 0, 0, 0));

    const struct { const char *stem; Glyph glyph; } glyphs[] = {
        {"minimize", Glyph::Minimize}, {"maximize", Glyph::Maximize},
        {"restore", Glyph::Restore},   {"close", Glyph::Close}};
    // Each glyph yields three files: caption_<stem>_normal, _hot and _pressed. Close uses solid
    // reds; the other glyphs use translucent white when hot and translucent black when pressed.
    for (const auto &g : glyphs) {
        const bool close = g.glyph == Glyph::Close;
        const QByteArray stem = QByteArray("caption_") + g.stem;
        caption(stem + "_normal.png", g.glyph, Qt::transparent, Qt::transparent);
        caption(stem + "_hot.png", g.glyph,
                close ? QColor(0xd6, 0x45, 0x3b) : QColor(255, 255, 255, 56),
                close ? QColor(0xf0, 0x8a, 0x80) : QColor(255, 255, 255, 90));
        caption(stem + "_pressed.png", g.glyph,
                close ? QColor(0xa3, 0x2e, 0x27) : QColor(0, 0, 0, 70),
                close ? QColor(0x7c, 0x20, 0x1b) : QColor(0, 0, 0, 90));
    }

    check("check_off.png", false);
    check("check_on.png", true);
    radio("radio_off.png", false);
    radio("radio_on.png", true);
    face("combo_normal.png", QColor(0x8d, 0xa3, 0xb9), Qt::white, QColor(0xec, 0xf1, 0xf5), shine);
    face("combo_hot.png", QColor(0x4e, 0x8c, 0xc6), Qt::white, QColor(0xe3, 0xee, 0xf9), shine);
    // A downward triangle 9 pixels wide and 5 high.
    save("combo_arrow.png", 9, 5, [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x3a, 0x4d, 0x60));
        p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(9, 0), QPointF(4.5, 5)}));
    });
    // Edit box: a white field, a one-pixel border and a tinted row just inside the top edge.
    const auto edit = [](const char *name, QColor border) {
        save(name, 8, 8, [border](QPainter &p) {
            p.setRenderHint(QPainter::Antialiasing, false);
            p.fillRect(0, 0, 8, 8, Qt::white);
            p.setPen(border);
            p.drawRect(0, 0, 7, 7);
            p.fillRect(1, 1, 6, 1, QColor(0xe9, 0xee, 0xf3));
        });
    };
    edit("edit_normal.png", QColor(0x9a, 0xae, 0xc2));
    edit("edit_focus.png", QColor(0x4e, 0x8c, 0xc6));

    // A tinted band 26 pixels wide starting at x 1, a separator column at x 27, and a border
    // around all 32 by 16 pixels.
    save("menu_background.png", 32, 16, [](QPainter &p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(0, 0, 32, 16, QColor(0xfa, 0xfb, 0xfd));
        p.fillRect(1, 1, 26, 14, QColor(0xed, 0xf1, 0xf5));
        p.fillRect(27, 1, 1, 14, QColor(0xdc, 0xe3, 0xea));
        p.setPen(QColor(0x8d, 0xa3, 0xb9));
        p.drawRect(0, 0, 31, 15);
    });
    save("menu_highlight.png", 12, 12, [](QPainter &p) {
        p.setPen(QColor(0x86, 0xb2, 0xdd));
        p.setBrush(vertical(12, QColor(0xe3, 0xef, 0xfb), QColor(0xc8, 0xde, 0xf4)));
        p.drawRoundedRect(QRectF(0.5, 0.5, 11, 11), 2.5, 2.5);
    });
    // A dark row at y 3 and a white row just below it, near the middle of the 7-pixel height.
    save("menu_separator.png", 8, 7, [](QPainter &p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(0, 3, 8, 1, QColor(0xd3, 0xdc, 0xe5));
        p.fillRect(0, 4, 8, 1, Qt::white);
    });
    save("menu_check.png", 16, 16, [](QPainter &p) {
        tick(p, QRectF(2, 2, 12, 12), QColor(0x2a, 0x60, 0x94), 2.0);
    });
    save("menu_arrow.png", 5, 9, [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x3a, 0x4d, 0x60));
        p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(5, 4.5), QPointF(0, 9)}));
    });
    return 0;
}
