/*
 * Builds a SkinTheme from the files of a skin package. The description is parsed into sections,
 * then colours, the caption button list and one sliced image per part are read, and loading stops
 * with a message at the first problem. skinPartKey gives each SkinPart index its key in the
 * [images] section. SlicedImage draws its picture with fixed corners and stretched sides. It uses
 * the @2x picture when the painter's device has a pixel ratio above 1.
 */
#include "SkinTheme.h"

#include <QHash>
#include <QPainter>
#include <QRegularExpression>

namespace {

// Names the parts before CaptionFirst by their SkinPart index. The static_assert checks only the
// count, so the order must follow the enum by hand.
constexpr const char *BasePartKeys[] = {
    "title.active",   "title.inactive", "frame.active",    "frame.inactive", "button.normal",
    "button.hot",     "button.pressed", "button.default",  "button.disabled", "check.off",
    "check.on",       "radio.off",      "radio.on",        "combo.normal",   "combo.hot",
    "combo.arrow",    "edit.normal",    "edit.focus",      "menu.background", "menu.highlight",
    "menu.separator", "menu.check",     "menu.arrow",
};
static_assert(std::size(BasePartKeys) == size_t(SkinPart::CaptionFirst));

// A caption button's position here is its CaptionButton value, as fromEntries casts the index.
// Each button has three states, giving three consecutive SkinPart entries.
constexpr const char *CaptionButtonNames[] = {"minimize", "maximize", "restore", "close"};
constexpr const char *CaptionStateNames[] = {"normal", "hot", "pressed"};

struct ColorKey
{
    const char *key;
    QColor SkinColors::*member;
};

// Each key is required. fromEntries fails on the first one that is missing or invalid.
constexpr ColorKey ColorKeys[] = {
    {"button-face", &SkinColors::buttonFace},
    {"button-text", &SkinColors::buttonText},
    {"button-text-hot", &SkinColors::buttonTextHot},
    {"button-text-pressed", &SkinColors::buttonTextPressed},
    {"button-text-default", &SkinColors::buttonTextDefault},
    {"button-text-disabled", &SkinColors::buttonTextDisabled},
    {"title-text", &SkinColors::titleText},
    {"title-text-inactive", &SkinColors::titleTextInactive},
    {"window-text", &SkinColors::windowText},
    {"edit-background", &SkinColors::editBackground},
    {"edit-text", &SkinColors::editText},
    {"highlight", &SkinColors::highlight},
    {"highlight-text", &SkinColors::highlightText},
    {"menu-text", &SkinColors::menuText},
    {"menu-text-highlight", &SkinColors::menuTextHighlight},
    {"menu-text-disabled", &SkinColors::menuTextDisabled},
};

// "[section]" and "key = value" lines; '#' starts a comment line.
using Sections = QHash<QString, QHash<QString, QString>>;

// Key-value lines before any header go into the section with an empty name. A repeated key
// overwrites the earlier value. Section and key names are matched with case. trimmed() also
// removes a trailing '\r', so CRLF text parses the same way.
Sections parseDescription(const QString &text)
{
    Sections sections;
    QString section;
    for (QString line : text.split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0)
            sections[section][line.left(eq).trimmed()] = line.mid(eq + 1).trimmed();
    }
    return sections;
}

} // namespace

// Part must be below SkinPart::Count, as there is no bounds check. Example: part CaptionFirst+7
// gives index 7, button 7/3 = 2 ("restore") and state 7%3 = 1 ("hot"), so "caption.restore.hot".
QString skinPartKey(int part)
{
    if (part < int(SkinPart::CaptionFirst))
        return QString::fromLatin1(BasePartKeys[part]);
    const int index = part - int(SkinPart::CaptionFirst);
    return QStringLiteral("caption.%1.%2")
        .arg(QLatin1String(CaptionButtonNames[index / 3]), QLatin1String(CaptionStateNames[index % 3]));
}

QString skinPicture2xName(const QString &name)
{
    if (!name.endsWith(QLatin1String(".png")))
        return {};
    return name.chopped(4) + QLatin1String("@2x.png");
}

// On failure the message goes to *problem when it is given, and the result is empty. Entries with
// the same name leave the later one in the lookup table.
std::optional<SkinTheme> SkinTheme::fromEntries(const QList<SkinPackage::Entry> &entries,
                                                QString *problem)
{
    const auto fail = [problem](const QString &text) {
        if (problem)
            *problem = text;
        return std::nullopt;
    };
    QHash<QString, QByteArray> files;
    for (const SkinPackage::Entry &entry : entries)
        files.insert(entry.name, entry.data);
    if (!files.contains(QLatin1String(SkinDescriptionName)))
        return fail(QStringLiteral("no description"));
    const Sections sections =
        parseDescription(QString::fromUtf8(files.value(QLatin1String(SkinDescriptionName))));

    SkinTheme theme;
    theme.name = sections.value(QStringLiteral("skin")).value(QStringLiteral("name"));
    const auto colors = sections.value(QStringLiteral("colors"));
    for (const ColorKey &key : ColorKeys) {
        // An absent key yields an empty string, which gives an invalid colour and fails.
        const QColor color = QColor::fromString(colors.value(QLatin1String(key.key)));
        if (!color.isValid())
            return fail(QStringLiteral("colour %1 missing or invalid").arg(QLatin1String(key.key)));
        theme.colors.*key.member = color;
    }

    // Names are separated by spaces, and an absent key gives no buttons, so no caption pictures
    // are needed. A name listed twice is appended twice.
    const QStringList buttons = sections.value(QStringLiteral("skin"))
                                    .value(QStringLiteral("caption-buttons"))
                                    .split(u' ', Qt::SkipEmptyParts);
    for (const QString &name : buttons) {
        const auto found = std::find_if(std::begin(CaptionButtonNames), std::end(CaptionButtonNames),
                                        [&name](const char *n) { return name == QLatin1String(n); });
        if (found == std::end(CaptionButtonNames))
            return fail(QStringLiteral("unknown caption button %1").arg(name));
        theme.captionButtons.append(CaptionButton(found - std::begin(CaptionButtonNames)));
    }

    // "key = file.png left top right bottom": the image and its slices.
    const auto images = sections.value(QStringLiteral("images"));
    for (int part = 0; part < int(SkinPart::Count); ++part) {
        const QString key = skinPartKey(part);
        const bool isCaption = part >= int(SkinPart::CaptionFirst);
        if (isCaption &&
            !theme.defines(CaptionButton((part - int(SkinPart::CaptionFirst)) / 3)))
            continue; // only the buttons the skin offers need pictures
        const QStringList fields = images.value(key).split(u' ', Qt::SkipEmptyParts);
        // One field names a whole picture with no slice values. Five fields add the left, top,
        // right and bottom slices. Any other count fails.
        if (fields.size() != 1 && fields.size() != 5)
            return fail(QStringLiteral("image %1 missing").arg(key));
        if (!files.contains(fields[0]))
            return fail(QStringLiteral("image file %1 missing").arg(fields[0]));
        SlicedImage &target = theme.images[size_t(part)];
        if (!target.image.loadFromData(files.value(fields[0]), "PNG"))
            return fail(QStringLiteral("image %1 does not decode").arg(fields[0]));
        // Both pictures are converted to a premultiplied format before drawing.
        target.image.convertTo(QImage::Format_ARGB32_Premultiplied);
        // "name@2x.png" beside it, when the package has one.
        const QString name2x = skinPicture2xName(fields[0]);
        if (!name2x.isEmpty() && files.contains(name2x)) {
            if (!target.image2x.loadFromData(files.value(name2x), "PNG"))
                return fail(QStringLiteral("image %1 does not decode").arg(name2x));
            // The 2x picture must be exactly double, because draw multiplies the 1x slice
            // coordinates by 2 to address it.
            if (target.image2x.size() != target.image.size() * 2)
                return fail(QStringLiteral("image %1 is not twice the size of %2")
                                .arg(name2x, fields[0]));
            target.image2x.convertTo(QImage::Format_ARGB32_Premultiplied);
        }
        if (fields.size() == 5) {
            int m[4];
            for (int i = 0; i < 4; ++i) {
                bool ok = false;
                m[i] = fields[i + 1].toInt(&ok);
                if (!ok || m[i] < 0)
                    return fail(QStringLiteral("image %1: bad slices").arg(key));
            }
            target.slices = QMargins(m[0], m[1], m[2], m[3]);
            // The opposite slices must fit inside the image, so the middle strip is never
            // negative. Example: a 30-pixel-wide image takes slices 10 and 10 (middle 10), but 16
            // and 16 fail.
            if (m[0] + m[2] > target.image.width() || m[1] + m[3] > target.image.height())
                return fail(QStringLiteral("image %1: slices larger than the image").arg(key));
        }
    }
    return theme;
}

namespace {

// The picture for the painter's screen and how many of its pixels make one
// logical pixel. Between the ratios the painter scales smoothly.
struct Source
{
    const QImage &image;
    int scale;
};

// A painter with no device counts as ratio 1. Any ratio above 1 picks the 2x picture when there is
// one, and a ratio other than 2 (such as 1.5) turns on smooth scaling. The hint stays on the
// painter, which is why draw and drawAt wrap this call in save and restore.
Source sourceFor(const SlicedImage &sliced, QPainter &painter)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    if (ratio > 1.0 && !sliced.image2x.isNull()) {
        if (ratio != 2.0)
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
        return {sliced.image2x, 2};
    }
    return {sliced.image, 1};
}

} // namespace

// Nine-slice drawing: corners keep their size, edges stretch along one axis, and the centre
// stretches along both. Example: a 30x30 image with slices of 10 drawn into 100x40 gives tx
// {0,10,90,100}, so the middle 10 pixels widen to 80. Into a target 16 wide, the corners shrink to
// 8 each and the middle column is skipped.
void SlicedImage::draw(QPainter &painter, const QRect &target) const
{
    if (image.isNull() || target.isEmpty())
        return;
    painter.save();
    const Source source = sourceFor(*this, painter);
    const int s = source.scale;
    const QMargins &m = slices;
    const int w = image.width(), h = image.height();
    const int sx[4] = {0, m.left(), w - m.right(), w};
    const int sy[4] = {0, m.top(), h - m.bottom(), h};
    // Corners keep their size, but never more than half the target.
    const int left = qMin(m.left(), target.width() / 2), right = qMin(m.right(), target.width() / 2);
    const int top = qMin(m.top(), target.height() / 2),
              bottom = qMin(m.bottom(), target.height() / 2);
    const int tx[4] = {target.left(), target.left() + left, target.right() + 1 - right,
                       target.right() + 1};
    const int ty[4] = {target.top(), target.top() + top, target.bottom() + 1 - bottom,
                       target.bottom() + 1};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Source coordinates are in 1x pixels and multiplied by the scale to address the 2x
            // picture.
            const QRect from(s * sx[col], s * sy[row], s * (sx[col + 1] - sx[col]),
                             s * (sy[row + 1] - sy[row]));
            const QRect dest(tx[col], ty[row], tx[col + 1] - tx[col], ty[row + 1] - ty[row]);
            // Empty pieces, such as zero-width slices or a middle squeezed to nothing, are
            // skipped.
            if (!from.isEmpty() && !dest.isEmpty())
                painter.drawImage(dest, source.image, from);
        }
    }
    painter.restore();
}

void SlicedImage::drawAt(QPainter &painter, const QPoint &at) const
{
    if (image.isNull())
        return;
    painter.save();
    const Source source = sourceFor(*this, painter);
    // The target keeps the 1x size, so the 2x picture fills the same logical rectangle at higher
    // density.
    painter.drawImage(QRect(at, image.size()), source.image);
    painter.restore();
}
