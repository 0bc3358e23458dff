// The skinned bitmap button: faces by state and the mouse and Space rules.
#include "SkinButton.h"
#include "BuiltInSkin.h"
#include "TRzBitBtn.h"
#include "TestApplication.h"

#include <QFile>
#include <QPainter>
#include <QStyleOptionButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

// Registers FaceState with Qt's meta-type system so it can be held in a QVariant.
Q_DECLARE_METATYPE(FaceState)

class TestSkinButton : public QObject
{
    Q_OBJECT
    std::unique_ptr<SkinStyle> m_style;
    // The host owns both buttons through its layout and is deleted in cleanup.
    QWidget *m_host = nullptr;
    TRzBitBtn *m_button = nullptr;
    // A second button that holds the focus at the start of each case, so a test can see whether an
    // action moves the focus to m_button.
    TRzBitBtn *m_other = nullptr;
    SkinButton *m_skin = nullptr;

    // The button's centre; with the fixed 75x25 size this is (37,12).
    QPoint inside() const { return m_button->rect().center(); }
    // 20 pixels past the right edge at half height, which is always outside the button.
    QPoint outside() const { return QPoint(m_button->width() + 20, m_button->height() / 2); }

private slots:
    void initTestCase()
    {
        // A single style is built for all cases and released in cleanupTestCase.
        m_style = builtInSkinStyle();
        QVERIFY(m_style);
    }

    void cleanupTestCase() { m_style.reset(); }

    void init()
    {
        m_host = new QWidget;
        auto *layout = new QVBoxLayout(m_host);
        m_other = new TRzBitBtn;
        m_other->setText(QStringLiteral("取消"));
        m_button = new TRzBitBtn;
        m_button->setText(QStringLiteral("确定"));
        // The fixed 75x25 size keeps inside(), outside() and the glyph layout predictable.
        m_button->setFixedSize(75, 25);
        layout->addWidget(m_other);
        layout->addWidget(m_button);
        m_skin = new SkinButton(m_button, *m_style);
        m_host->show();
        // Waits until the host is active so that the setFocus calls take effect.
        QVERIFY(QTest::qWaitForWindowActive(m_host));
        m_other->setFocus();
    }

    void cleanup()
    {
        delete m_host;
        QVERIFY(noTopLevelShown());
    }

    void mouseSequences_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("clicks");
        // p press, r release, o move outside, i move inside; R release outside
        QTest::newRow("press and release over it") << "p r" << 1;
        QTest::newRow("press, leave, release outside") << "p o R" << 0;
        // Leaving the button cancels the press, so coming back and releasing over it still gives
        // no click.
        QTest::newRow("press, leave, come back, release") << "p o i r" << 0;
        QTest::newRow("press, move within, release") << "p i r" << 1;
        QTest::newRow("two clicks") << "p r p r" << 2;
    }

    void mouseSequences()
    {
        QFETCH(QString, steps);
        QFETCH(int, clicks);
        QSignalSpy clicked(m_button, &QAbstractButton::clicked);
        for (const QString &step : steps.split(u' ')) {
            if (step == QLatin1String("p")) {
                QTest::mousePress(m_button, Qt::LeftButton, {}, inside());
                // A press shows the Pressed face and moves the focus to the button.
                QCOMPARE(m_skin->state(), FaceState::Pressed);
                QVERIFY(m_button->hasFocus());
            } else if (step == QLatin1String("r")) {
                QTest::mouseRelease(m_button, Qt::LeftButton, {}, inside());
            } else if (step == QLatin1String("R")) {
                QTest::mouseRelease(m_button, Qt::LeftButton, {}, outside());
            } else if (step == QLatin1String("o")) {
                QTest::mouseMove(m_button, outside());
                // Moving outside clears both the pressed and the hot flags.
                QVERIFY(!m_skin->pressed());
                QVERIFY(!m_skin->hot());
            } else if (step == QLatin1String("i")) {
                QTest::mouseMove(m_button, inside());
            }
        }
        QCOMPARE(clicked.count(), clicks);
        QVERIFY(m_button->hasFocus()); // the focus stays where the press put it
        QVERIFY(!m_skin->pressed());
    }

    void doubleClickShowsPressed()
    {
        QSignalSpy clicked(m_button, &QAbstractButton::clicked);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(inside()),
                        m_button->mapToGlobal(QPointF(inside())), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        // The double-click event is sent directly. It must act as a press, and the following
        // release gives exactly one click.
        QApplication::sendEvent(m_button, &dbl);
        QVERIFY(m_button->hasFocus());
        QCOMPARE(m_skin->state(), FaceState::Pressed);
        QTest::mouseRelease(m_button, Qt::LeftButton, {}, inside());
        QCOMPARE(clicked.count(), 1);
    }

    void otherButtonsDoNothing()
    {
        QSignalSpy clicked(m_button, &QAbstractButton::clicked);
        // The right and middle buttons neither click nor take the focus from m_other.
        QTest::mouseClick(m_button, Qt::RightButton, {}, inside());
        QTest::mouseClick(m_button, Qt::MiddleButton, {}, inside());
        QCOMPARE(clicked.count(), 0);
        QVERIFY(m_other->hasFocus());
    }

    void spaceShowsPressedWhileHeld()
    {
        QSignalSpy clicked(m_button, &QAbstractButton::clicked);
        m_button->setFocus();
        QTest::keyPress(m_button, Qt::Key_Space);
        QCOMPARE(m_skin->state(), FaceState::Pressed);
        QTest::keyRelease(m_button, Qt::Key_Space);
        QCOMPARE(clicked.count(), 1);
        // After release the face is Hot, not Normal, because the button still holds the focus.
        QCOMPARE(m_skin->state(), FaceState::Hot); // focused
    }

    void spaceAnswersNothingWhenFocusLeaves()
    {
        QSignalSpy clicked(m_button, &QAbstractButton::clicked);
        m_button->setFocus();
        QTest::keyPress(m_button, Qt::Key_Space);
        // Moving the focus away while Space is held cancels the press: the release gives no click
        // and the face returns to Normal.
        m_other->setFocus(Qt::TabFocusReason);
        QTest::keyRelease(m_button, Qt::Key_Space);
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(m_skin->state(), FaceState::Normal);
    }

    void faceOrder()
    {
        // Default only when nothing else applies; focus and hot outrank it.
        m_button->setDefaultButton(true);
        QCOMPARE(m_skin->state(), FaceState::Default);
        m_button->setFocus();
        QCOMPARE(m_skin->state(), FaceState::Hot);
        m_button->setEnabled(false);
        // Disabled outranks focus.
        QCOMPARE(m_skin->state(), FaceState::Disabled);
    }

    void captionLineBreak()
    {
        // "||" becomes a line break; a single "|" is left as it is.
        QCOMPARE(SkinButton::displayText(QStringLiteral("确定||取消")), QStringLiteral("确定\n取消"));
        QCOMPARE(SkinButton::displayText(QStringLiteral("a|b")), QStringLiteral("a|b"));
    }

    void paintsWithoutTheButtonsOwnLook()
    {
        m_button->setGlyph(QPixmap(QStringLiteral(":/glyphs/RzBitBtn_Ok.bmp")));
        m_button->setNumGlyphs(2);
        m_button->setMargin(2);
        // The grab paints the button through the skin, so the skin's face and the glyph's
        // transparency can be checked in the pixels.
        const QImage shot = m_button->grab().toImage();
        // The button's own face colour #F4F4F0 does not show; the skin's does.
        QVERIFY(shot.pixelColor(shot.width() / 2, 3) != QColor(0xF4, 0xF4, 0xF0));
        // The glyph's bottom-left colour is transparent.
        const BitBtnLayout layout = m_button->layoutIn(m_button->rect());
        QVERIFY(!layout.glyph.isNull());
        QVERIFY(shot.pixelColor(layout.glyph.bottomLeft()) != QColor(0xEC, 0xE9, 0xD8));
    }

    // On a screen of device pixel ratio 2 the glyph is its 2x bitmap, pixel
    // for pixel, not the 1x one pixel-doubled; at 1 the 1x bitmap as before.
    void glyphSharpAtRatio2_data()
    {
        QTest::addColumn<QString>("glyph");
        QTest::newRow("OK") << QStringLiteral("RzBitBtn_Ok");
        QTest::newRow("Cancel") << QStringLiteral("RzBitBtn_Cancel");
    }

    void glyphSharpAtRatio2()
    {
        QFETCH(QString, glyph);
        const QString path = QStringLiteral(":/glyphs/") + glyph;
        m_button->setGlyph(QPixmap(path + QStringLiteral(".bmp")));
        m_button->setGlyph2x(QPixmap(path + QStringLiteral("@2x.bmp")));
        m_button->setNumGlyphs(2);
        m_button->setMargin(2);
        const BitBtnLayout layout = m_button->layoutIn(m_button->rect());
        QCOMPARE(layout.glyph.size(), QSize(16, 16));
        const auto label = [&](qreal ratio) {
            // Renders only the label through the skin style, at the given ratio. The ratio is
            // reset to 1 afterwards so that the images are compared pixel by pixel.
            QImage canvas(m_button->size() * ratio, QImage::Format_ARGB32_Premultiplied);
            canvas.setDevicePixelRatio(ratio);
            canvas.fill(Qt::transparent);
            QPainter painter(&canvas);
            QStyleOptionButton option;
            option.initFrom(m_button);
            option.text = m_button->text();
            m_style->drawControl(QStyle::CE_PushButtonLabel, &option, &painter, m_button);
            painter.end();
            canvas.setDevicePixelRatio(1);
            return canvas;
        };
        const QImage one = label(1).copy(layout.glyph);
        // At ratio 2 the glyph sits at twice the 1x position and covers 32x32 pixels.
        const QImage two = label(2).copy(QRect(layout.glyph.topLeft() * 2, QSize(32, 32)));
        QImage expected(QSize(32, 32), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        QPainter painter(&expected);
        // The first 32x32 frame of the 2x strip is the normal face. Its ratio is set to 1 so that
        // it is drawn one to one.
        QPixmap normal2x = m_button->glyph2x().copy(0, 0, 32, 32);
        normal2x.setDevicePixelRatio(1);
        painter.drawPixmap(0, 0, normal2x);
        painter.end();
        // Guards against the 2x label being only the 1x glyph pixel-doubled.
        QVERIFY2(two != one.scaled(32, 32), "the 1x glyph pixel-doubled");
        QCOMPARE(two, expected);
        QCOMPARE(m_button->glyphImage(0).size(), QSize(16, 16));
        // At ratio 2 the glyph image keeps the same 16x16 logical size as at 1.
        QCOMPARE(m_button->glyphImage(0, 2).deviceIndependentSize(), QSizeF(16, 16));
    }
};

DAIXI_GUI_TEST_MAIN(TestSkinButton)
#include "tst_skin_button.moc"
