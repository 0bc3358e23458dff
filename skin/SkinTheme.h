#pragma once

#include "SkinPackage.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QMargins>
#include <array>
#include <optional>

class QPainter;
class QRect;

// An image drawn as nine slices: corners kept, edges and centre stretched.
// With a picture drawn at twice the size, a painter on a screen of a device
// pixel ratio above 1 draws from that one, so nothing is scaled up.
struct SlicedImage
{
    QImage image;
    QImage image2x; // twice the size, or none
    QMargins slices; // in the 1x image's pixels

    void draw(QPainter &painter, const QRect &target) const;
    // Unsliced, at its own logical size, its top-left corner at `at`.
    void drawAt(QPainter &painter, const QPoint &at) const;
};

enum class CaptionButton { Minimize, Maximize, Restore, Close };
enum class CaptionState { Normal, Hot, Pressed };
enum class FaceState { Normal, Hot, Pressed, Default, Disabled };

// The pictures of the skin, by part.
enum class SkinPart {
    TitleActive,
    TitleInactive,
    FrameActive,
    FrameInactive,
    ButtonNormal,
    ButtonHot,
    ButtonPressed,
    ButtonDefault,
    ButtonDisabled,
    CheckOff,
    CheckOn,
    RadioOff,
    RadioOn,
    ComboNormal,
    ComboHot,
    ComboArrow,
    EditNormal,
    EditFocus,
    MenuBackground,
    MenuHighlight,
    MenuSeparator,
    MenuCheck,
    MenuArrow,
    CaptionFirst, // then four buttons of three states each, in enum order
    Count = CaptionFirst + 12,
};

struct SkinColors
{
    QColor buttonFace;
    QColor buttonText;
    QColor buttonTextHot;
    QColor buttonTextPressed;
    QColor buttonTextDefault;
    QColor buttonTextDisabled;
    QColor titleText;
    QColor titleTextInactive;
    QColor windowText;
    QColor editBackground;
    QColor editText;
    QColor highlight;
    QColor highlightText;
    QColor menuText;
    QColor menuTextHighlight;
    QColor menuTextDisabled;
};

// The skin as the package describes it: colours, images and the caption
// buttons it offers.
struct SkinTheme
{
    QString name;
    SkinColors colors;
    QList<CaptionButton> captionButtons;
    std::array<SlicedImage, int(SkinPart::Count)> images;

    const SlicedImage &image(SkinPart part) const { return images[size_t(part)]; }
    const SlicedImage &caption(CaptionButton button, CaptionState state) const
    {
        return images[size_t(int(SkinPart::CaptionFirst) + int(button) * 3 + int(state))];
    }
    bool defines(CaptionButton button) const { return captionButtons.contains(button); }

    // Builds the theme from the package's entries; on a fault returns
    // nothing and says what was wrong.
    static std::optional<SkinTheme> fromEntries(const QList<SkinPackage::Entry> &entries,
                                                QString *problem);
};

// The description entry's name inside the package.
inline constexpr char SkinDescriptionName[] = "skin.ini";
// The description's key of each part's image.
QString skinPartKey(int part);
// The name of a picture's twice-the-size version: "a.png" gives "a@2x.png";
// empty for a name that is not a PNG file's.
QString skinPicture2xName(const QString &name);
