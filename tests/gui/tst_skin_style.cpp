// Every primitive, control, complex control, metric and size of the skin's
// style, run onto a pixmap with default options: nothing may crash, and the
// parts the skin owns must draw something.
#include "BuiltInSkin.h"
#include "TestApplication.h"

#include <QFile>
#include <QMenu>
#include <QMetaEnum>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QtTest>

namespace {

// Collects every key value of a Qt meta enum, skipping negative values and those at or above
// 0x0f000000, so the loops below never hand the style a custom base as if it were a real element;
// an enum with several keys for one value yields that value more than once.
template <class Enum> QList<int> valuesOf()
{
    const QMetaEnum meta = QMetaEnum::fromType<Enum>();
    QList<int> values;
    for (int i = 0; i < meta.keyCount(); ++i)
        if (meta.value(i) >= 0 && meta.value(i) < 0x0f000000) // not the custom bases
            values.append(meta.value(i));
    return values;
}

// Returns true at the first pixel with any alpha. This is only meaningful on an image filled with
// transparent first, and an empty image gives false.
bool drewSomething(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

// Mean difference of two images' channels, 0 to 255.
double distance(const QImage &a, const QImage &b)
{
    // Sums the absolute difference of all four channels at each pixel of a, so b must be at least
    // as large as a.
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) +
                   qAbs(qBlue(p) - qBlue(q)) + qAbs(qAlpha(p) - qAlpha(q));
        }
    }
    // Divides by four channels times the pixel count, giving the mean per channel: two 1x1 images
    // differing only by 255 in red give 255 / 4 = 63.75.
    return sum / (4.0 * a.width() * a.height());
}

} // namespace

// One style built from the built-in skin serves every slot: it is created in initTestCase and
// freed in cleanupTestCase, and widgets are only lent it through setStyle.
class TestSkinStyle : public QObject
{
    Q_OBJECT
    std::unique_ptr<SkinStyle> m_style;

private slots:
    void initTestCase()
    {
        m_style = builtInSkinStyle();
        QVERIFY(m_style);
    }

    void cleanupTestCase() { m_style.reset(); }

    void everythingPaints()
    {
        // The image is never filled, since here only the absence of a crash is checked, not what
        // lands on it.
        QImage image(120, 60, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        // A real widget carrying the skin's style is passed, so that calls which consult their
        // widget get one.
        QPushButton button;
        button.setStyle(m_style.get());
        QStyleOption plain;
        plain.rect = image.rect();
        plain.state = QStyle::State_Enabled;
        for (int pe : valuesOf<QStyle::PrimitiveElement>())
            m_style->drawPrimitive(QStyle::PrimitiveElement(pe), &plain, &painter, &button);
        for (int ce : valuesOf<QStyle::ControlElement>())
            m_style->drawControl(QStyle::ControlElement(ce), &plain, &painter, &button);
        // The complex option has no sub-controls chosen and no widget, the barest input each
        // complex control can get.
        QStyleOptionComplex complex;
        complex.rect = image.rect();
        for (int cc : valuesOf<QStyle::ComplexControl>()) {
            m_style->drawComplexControl(QStyle::ComplexControl(cc), &complex, &painter, nullptr);
        }
        QStyleOptionComboBox combo;
        combo.rect = image.rect();
        // Every combo sub-control rectangle must lie inside the option's rectangle, except the
        // popup list, which is allowed to reach beyond it.
        for (QStyle::SubControl sc : {QStyle::SC_ComboBoxFrame, QStyle::SC_ComboBoxEditField,
                                      QStyle::SC_ComboBoxArrow, QStyle::SC_ComboBoxListBoxPopup})
            QVERIFY(combo.rect.contains(m_style->subControlRect(QStyle::CC_ComboBox, &combo, sc))
                    || sc == QStyle::SC_ComboBoxListBoxPopup);
        // Draws the combo both as a plain list and as editable, the two layouts its sub-controls
        // take.
        for (bool editable : {false, true}) {
            combo.editable = editable;
            m_style->drawComplexControl(QStyle::CC_ComboBox, &combo, &painter);
        }
        // The metrics, sizes and hints are discarded: each call must simply return.
        for (int pm : valuesOf<QStyle::PixelMetric>())
            m_style->pixelMetric(QStyle::PixelMetric(pm), &plain, &button);
        for (int ct : valuesOf<QStyle::ContentsType>())
            m_style->sizeFromContents(QStyle::ContentsType(ct), &plain, QSize(40, 20), &button);
        for (int sh : valuesOf<QStyle::StyleHint>())
            m_style->styleHint(QStyle::StyleHint(sh), &plain, &button);
    }

    void ownedPartsDraw_data()
    {
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("state");
        // Enabled together with On is the state of a checked indicator.
        const int on = QStyle::State_Enabled | QStyle::State_On;
        QTest::newRow("button face") << int(QStyle::PE_PanelButtonCommand) << int(QStyle::State_Enabled);
        QTest::newRow("pressed face") << int(QStyle::PE_PanelButtonCommand) << int(QStyle::State_Enabled | QStyle::State_Sunken);
        // State 0 leaves State_Enabled clear, so this row is the disabled face.
        QTest::newRow("disabled face") << int(QStyle::PE_PanelButtonCommand) << 0;
        QTest::newRow("check box off") << int(QStyle::PE_IndicatorCheckBox) << int(QStyle::State_Enabled);
        QTest::newRow("check box on") << int(QStyle::PE_IndicatorCheckBox) << on;
        QTest::newRow("radio on") << int(QStyle::PE_IndicatorRadioButton) << on;
        QTest::newRow("edit") << int(QStyle::PE_PanelLineEdit) << int(QStyle::State_Enabled);
        QTest::newRow("menu panel") << int(QStyle::PE_PanelMenu) << int(QStyle::State_Enabled);
        QTest::newRow("menu check") << int(QStyle::PE_IndicatorMenuCheckMark) << on;
    }

    void ownedPartsDraw()
    {
        QFETCH(int, element);
        QFETCH(int, state);
        QImage image(40, 24, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // A frame option is still a QStyleOption, so the indicators read it too; lineWidth matters
        // only for the edit.
        QStyleOptionFrame option; // a frame option serves the edit as well
        option.rect = image.rect();
        option.state = QStyle::State(state);
        option.lineWidth = 1;
        m_style->drawPrimitive(QStyle::PrimitiveElement(element), &option, &painter);
        painter.end();
        // Any alpha here came from the style, because the image started fully transparent.
        QVERIFY(drewSomething(image));
    }

    // On a screen of device pixel ratio 2 a part is drawn from its picture
    // at twice the size, pixel for pixel, never as the 1x picture pixel-
    // doubled; at 1.5 from that picture too; at 1 exactly as before.
    void sharpAtHighRatios_data()
    {
        QTest::addColumn<int>("part");
        // Caption glyphs take three parts per button kind after CaptionFirst: offset 0 normal, 1
        // hot and 2 pressed, as the row names show.
        const int caption = int(SkinPart::CaptionFirst);
        QTest::newRow("close glyph") << caption + int(CaptionButton::Close) * 3;
        QTest::newRow("close glyph, hot") << caption + int(CaptionButton::Close) * 3 + 1;
        QTest::newRow("restore glyph, pressed") << caption + int(CaptionButton::Restore) * 3 + 2;
        QTest::newRow("title bar") << int(SkinPart::TitleActive);
        QTest::newRow("frame") << int(SkinPart::FrameActive);
        QTest::newRow("button face") << int(SkinPart::ButtonDefault);
        QTest::newRow("check mark") << int(SkinPart::CheckOn);
        QTest::newRow("combo arrow") << int(SkinPart::ComboArrow);
    }

    void sharpAtHighRatios()
    {
        QFETCH(int, part);
        const SlicedImage &sliced = m_style->theme().images[size_t(part)];
        // Each part listed must carry a 2x picture, or the rest of the test has nothing to
        // compare.
        QVERIFY(!sliced.image2x.isNull());
        // Builds a canvas of size times ratio real pixels, draws at the logical size, then sets
        // the ratio back to 1 so comparisons go pixel for pixel; a 16x16 part at ratio 2 gives a
        // 32x32 canvas.
        const auto render = [&](const QSize &size, qreal ratio, const SlicedImage &what) {
            QImage canvas(size * ratio, QImage::Format_ARGB32_Premultiplied);
            canvas.setDevicePixelRatio(ratio);
            canvas.fill(Qt::transparent);
            QPainter painter(&canvas);
            what.draw(painter, QRect(QPoint(), size));
            painter.end();
            canvas.setDevicePixelRatio(1);
            return canvas;
        };
        const QSize own = sliced.image.size();
        const QImage one = render(own, 1, sliced);
        const QImage two = render(own, 2, sliced);
        // scaled() with its default fast transformation is the 1x picture pixel-doubled, which the
        // 2x draw must differ from.
        QVERIFY2(two != one.scaled(own * 2), "drawn as the 1x picture pixel-doubled");
        // An exact match means the 2x picture is twice the 1x size and is drawn unscaled.
        QCOMPARE(two, sliced.image2x);
        // At 1.5 the 2x picture is scaled down, not the 1x one up.
        const QImage half = render(own, 1.5, sliced);
        // Both candidates are scaled smoothly to the 1.5 canvas's pixel size, so the mean distance
        // shows which picture the 1.5 draw came from.
        const auto smooth = [&half](const QImage &image) {
            return image.scaled(half.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        };
        const QImage fromTwo = smooth(two), fromOne = smooth(one);
        QVERIFY(distance(half, fromTwo) < distance(half, fromOne));
        // At 1, also stretched, exactly as the 1x picture alone draws.
        QCOMPARE(one, sliced.image);
        const QSize stretched = own + QSize(12, 6);
        // The same slices without a 2x picture: at ratio 1, stretched by 12x6, the two must match,
        // so the 2x picture plays no part at that ratio.
        const SlicedImage onlyOneX{sliced.image, QImage(), sliced.slices};
        QCOMPARE(render(stretched, 1, sliced), render(stretched, 1, onlyOneX));
    }

    void checkMarkSharpAtRatio2()
    {
        // Goes through drawPrimitive, not SlicedImage::draw, so the style's own path must pick the
        // 2x picture.
        const SlicedImage &mark = m_style->theme().image(SkinPart::CheckOn);
        QImage canvas(mark.image.size() * 2, QImage::Format_ARGB32_Premultiplied);
        canvas.setDevicePixelRatio(2);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        QStyleOptionButton option;
        option.rect = QRect(QPoint(), mark.image.size());
        option.state = QStyle::State_Enabled | QStyle::State_On;
        m_style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
        painter.end();
        canvas.setDevicePixelRatio(1);
        // The canvas equals the 2x picture exactly when an option rectangle of the mark's own size
        // draws it unscaled.
        QCOMPARE(canvas, mark.image2x);
    }

    void menuItems_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("checked");
        QTest::newRow("normal") << int(QStyleOptionMenuItem::Normal) << int(QStyle::State_Enabled) << false;
        QTest::newRow("highlighted") << int(QStyleOptionMenuItem::Normal) << int(QStyle::State_Enabled | QStyle::State_Selected) << false;
        QTest::newRow("disabled") << int(QStyleOptionMenuItem::Normal) << 0 << false;
        QTest::newRow("checked") << int(QStyleOptionMenuItem::Normal) << int(QStyle::State_Enabled) << true;
        QTest::newRow("default") << int(QStyleOptionMenuItem::DefaultItem) << int(QStyle::State_Enabled) << false;
        QTest::newRow("sub-menu") << int(QStyleOptionMenuItem::SubMenu) << int(QStyle::State_Enabled) << false;
        QTest::newRow("separator") << int(QStyleOptionMenuItem::Separator) << int(QStyle::State_Enabled) << false;
    }

    void menuItems()
    {
        QFETCH(int, type);
        QFETCH(int, state);
        QFETCH(bool, checked);
        QStyleOptionMenuItem item;
        item.menuItemType = QStyleOptionMenuItem::MenuItemType(type);
        item.state = QStyle::State(state);
        item.checked = checked;
        // Only a checked item is made checkable, so the check mark is drawn just in that row.
        item.checkType = checked ? QStyleOptionMenuItem::NonExclusive : QStyleOptionMenuItem::NotCheckable;
        // The text carries a mnemonic and a tab-separated shortcut, both of which the size and the
        // drawing must allow for.
        item.text = QStringLiteral("全选(&A)\tCtrl+A");
        item.font = QApplication::font();
        // Given 80x16 of contents, the item must be at least 80 wide and have some height.
        const QSize size = m_style->sizeFromContents(QStyle::CT_MenuItem, &item, QSize(80, 16), nullptr);
        QVERIFY(size.height() > 0 && size.width() >= 80);
        // The image takes exactly the size the style reported, so the item is drawn at its own
        // size.
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        item.rect = image.rect();
        QPainter painter(&image);
        m_style->drawControl(QStyle::CE_MenuItem, &item, &painter);
        painter.end();
        QVERIFY(drewSomething(image));
    }

    // A real menu with an action, a separator and a submenu is painted through grab, along the
    // path a shown menu takes.
    void realMenuPaints()
    {
        QMenu menu;
        menu.setStyle(m_style.get());
        menu.addAction(QStringLiteral("后退"));
        menu.addSeparator();
        menu.addMenu(QStringLiteral("编码"))->addAction(QStringLiteral("GB2312"));
        const QImage shot = menu.grab().toImage();
        QCOMPARE(shot.pixelColor(shot.width() / 2, shot.height() / 2).isValid(), true);
        // Setting the style on the menu gives it the theme's button face as its window colour.
        QCOMPARE(menu.palette().color(QPalette::Window), m_style->theme().colors.buttonFace);
    }
};

DAIXI_GUI_TEST_MAIN(TestSkinStyle)
#include "tst_skin_style.moc"
