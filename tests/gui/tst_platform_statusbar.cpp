// The status bar with panels, as a widget on its own.
#include "Exception.h"
#include "StatusBar.h"

#include <QApplication>
#include <QMainWindow>
#include <QPaintEvent>
#include <QSizeGrip>
#include <QTest>

namespace {

// A bar that records the regions it is asked to repaint.
class RecordingBar : public TStatusBar
{
public:
    using TStatusBar::TStatusBar;
    // Every region handed to paintEvent, in arrival order; the helper below clears it after the
    // first paint, so only repaints caused by a test's own calls remain.
    QList<QRegion> painted;

protected:
    // Records the region before the base class paints, so the list shows what was asked to be
    // repainted even if the base class draws only part of it.
    void paintEvent(QPaintEvent *event) override
    {
        painted.append(event->region());
        TStatusBar::paintEvent(event);
    }
};

// The main window's bar, with its layout settings.
void configure(TStatusBar &bar)
{
    QFont font(QStringLiteral("宋体"));
    bar.setFont(font);
    // No pixel size is set on the font above; panelsFromTheLayout expects font().pixelSize() to be
    // 13 afterwards, so this setter is what sizes the font.
    bar.setFontHeight(13);
    bar.setFontColor(Qt::black);
    // One width per panel, as text; panelRects shows the widths stacking left to right, so panel 3
    // starts at 0+100+200 = 300 and ends at 300+350 = 650, while the last panel, though given 50,
    // reaches the bar's right end.
    bar.setPanelWidthTexts({"0", "100", "200", "350", "50"});
    // panelsFromTheLayout expects "center" to read back as Qt::AlignHCenter; an unknown word such
    // as "middle" raises Exception in badSettingsRaise.
    bar.setPanelAlignmentTexts({"left", "center", "center", "center", "left"});
    // Five texts for five widths: the first panel is zero wide and the last stays empty until a
    // test puts a clock text in it.
    bar.setPanelTexts({"", QStringLiteral("岱汐软件"), "www.daixi.example",
                       QStringLiteral("E_Mail：service@daixi.example\u3000QQ：10000001、10000002"),
                       ""});
}

// Shows the bar on its own, 1024 pixels wide, and forgets its first paint.
void showAndForgetFirstPaint(RecordingBar &bar)
{
    // 25 pixels high, the same height the main-window tests fix, so panel rectangles agree between
    // tests.
    bar.resize(1024, 25);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // Waits for the first paint; the later qWait lets paints still queued from showing arrive too,
    // otherwise one could be mistaken for a repaint caused by setPanelText.
    QTRY_VERIFY(!bar.painted.isEmpty());
    QTest::qWait(50);
    bar.painted.clear();
}

} // namespace

class TestStatusBar : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void panelsFromTheLayout();
    void panelRects_data();
    void panelRects();
    void sizeGripAtTheRightEnd();
    void sizeGripHiddenWhileMaximised();
    void unchangedTextDoesNotRepaint();
    void changedTextRepaintsThatPanelOnly();
    void paintsTextInThePanels();
    void paintsNormalColoursWhileDisabled();
    void noHintTextIsShown();
    void badSettingsRaise();
    void indexOutOfRangeRaises();
};

void TestStatusBar::cleanup()
{
    // QTRY keeps processing events until deferred deletions finish and no top-level widget is left
    // over for the next test.
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestStatusBar::panelsFromTheLayout()
{
    TStatusBar bar;
    configure(bar);
    QCOMPARE(bar.panelCount(), 5);
    QCOMPARE(bar.panelWidthTexts(), QStringList({"0", "100", "200", "350", "50"}));
    QCOMPARE(bar.panelAlignmentTexts(),
             QStringList({"left", "center", "center", "center", "left"}));
    QCOMPARE(bar.panel(1).alignment, Qt::AlignHCenter);
    QCOMPARE(bar.panelText(1), QStringLiteral("岱汐软件"));
    // An empty panel text compares equal to QString(), because QString equality compares content
    // and ignores null versus empty.
    QCOMPARE(bar.panelText(4), QString());
    QCOMPARE(bar.font().pixelSize(), 13);
    QCOMPARE(bar.fontHeight(), 13);
    QCOMPARE(bar.fontColor(), QColor(Qt::black));
    // The layout's settings arrive as properties.
    QVERIFY(bar.setProperty("PanelTexts", QStringList({"a", "b"})));
    QCOMPARE(bar.panelText(0), QStringLiteral("a"));
    QCOMPARE(bar.panelCount(), 5);
}

void TestStatusBar::panelRects_data()
{
    QTest::addColumn<int>("barWidth");
    QTest::addColumn<int>("lastRight");
    // Each row has the last panel end at the bar's own width, so the last span stretches to
    // whatever width the window gives.
    QTest::newRow("1024 pixels") << 1024 << 1024;
    QTest::newRow("1920 pixels") << 1920 << 1920;
}

void TestStatusBar::panelRects()
{
    QFETCH(int, barWidth);
    QFETCH(int, lastRight);
    QMainWindow window;
    auto *bar = new TStatusBar;
    configure(*bar);
    bar->setFixedHeight(25);
    window.setStatusBar(bar);
    window.resize(barWidth, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The bar fills the window's bottom 25 pixels: top at 400 - 25 = 375, full width.
    QCOMPARE(bar->geometry(), QRect(0, 400 - 25, barWidth, 25));
    const QList<StatusPanelSpan> spans = bar->panelSpans();
    QCOMPARE(spans.size(), 5);
    QCOMPARE(spans[3], (StatusPanelSpan{300, 650}));
    QCOMPARE(spans[4], (StatusPanelSpan{650, lastRight}));
    // Drawn panels: 2 pixels below the top, a 2-pixel gap between panels.
    QVERIFY(bar->panelRect(0).isEmpty());
    // A span {start, end} is drawn from start + 2 to end - 1 inclusive, rows 2 to 24. For span {0,
    // 100} that gives (2,2) to (99,24), which leaves a 2-pixel gap to the next panel.
    QCOMPARE(bar->panelRect(1), QRect(QPoint(2, 2), QPoint(99, 24)));
    QCOMPARE(bar->panelRect(2), QRect(QPoint(102, 2), QPoint(299, 24)));
    QCOMPARE(bar->panelRect(3), QRect(QPoint(302, 2), QPoint(649, 24)));
    QCOMPARE(bar->panelRect(4), QRect(QPoint(652, 2), QPoint(lastRight - 1, 24)));
}

void TestStatusBar::sizeGripAtTheRightEnd()
{
    QMainWindow window;
    auto *bar = new TStatusBar;
    configure(*bar);
    bar->setFixedHeight(25);
    window.setStatusBar(bar);
    window.resize(1024, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QVERIFY(bar->isSizeGripEnabled());
    auto *grip = bar->findChild<QSizeGrip *>();
    QVERIFY(grip);
    QVERIFY(grip->isVisible());
    // The grip's bottom-right pixel is the bar's bottom-right pixel, and the next check puts the
    // grip inside the stretched last panel rather than beside it.
    QCOMPARE(grip->geometry().right(), bar->width() - 1);
    QCOMPARE(grip->geometry().bottom(), bar->height() - 1);
    QVERIFY(bar->panelRect(4).contains(grip->geometry()));
}

void TestStatusBar::sizeGripHiddenWhileMaximised()
{
    QMainWindow window;
    auto *bar = new TStatusBar;
    configure(*bar);
    window.setStatusBar(bar);
    window.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *grip = bar->findChild<QSizeGrip *>();
    QVERIFY(grip);
    // A maximised window cannot be resized by dragging. QTRY is used because the state change and
    // the grip's hiding arrive through events.
    QTRY_VERIFY(!grip->isVisible());
    window.showNormal();
    QTRY_VERIFY(grip->isVisible());
}

void TestStatusBar::unchangedTextDoesNotRepaint()
{
    RecordingBar bar;
    configure(bar);
    // Set before showing, so the first paint already contains this text.
    bar.setPanelText(4, QStringLiteral("2024年5月7日 09:05:03"));
    showAndForgetFirstPaint(bar);
    // A failed QVERIFY inside the helper returns only from the helper; this check stops the test
    // as well.
    if (QTest::currentTestFailed())
        return;

    // Both texts equal what the panels already hold; an empty paint list after 100 ms means an
    // unchanged text does not even schedule a repaint.
    bar.setPanelText(4, QStringLiteral("2024年5月7日 09:05:03"));
    bar.setPanelText(1, QStringLiteral("岱汐软件"));
    QTest::qWait(100);
    QVERIFY(bar.painted.isEmpty());
    QCOMPARE(bar.panelText(4), QStringLiteral("2024年5月7日 09:05:03"));
}

void TestStatusBar::changedTextRepaintsThatPanelOnly()
{
    RecordingBar bar;
    configure(bar);
    showAndForgetFirstPaint(bar);
    if (QTest::currentTestFailed())
        return;

    bar.setPanelText(4, QStringLiteral("2024年5月7日 09:05:04"));
    // Marked for repainting, shown at the next repaint.
    QVERIFY(bar.painted.isEmpty());
    QTRY_COMPARE(bar.painted.size(), 1);
    // Exactly one paint, and its region is panel 4 alone; at 1024 pixels wide that is (652,2) to
    // (1023,24).
    QCOMPARE(bar.painted.first(), QRegion(bar.panelRect(4)));
    for (int i = 0; i < 4; ++i)
        QVERIFY(!bar.painted.first().intersects(bar.panelRect(i)));
}

void TestStatusBar::paintsTextInThePanels()
{
    TStatusBar bar;
    configure(bar);
    bar.resize(1024, 25);
    // grab() renders the bar without showing it, so the two images differ only by the text set in
    // between.
    const QImage empty = bar.grab().toImage();
    bar.setPanelText(4, QStringLiteral("2024年5月7日 09:05:03"));
    const QImage clock = bar.grab().toImage();
    // The new text changes pixels inside panel 4 and nowhere else.
    QRect changed;
    for (int y = 0; y < empty.height(); ++y)
        for (int x = 0; x < empty.width(); ++x)
            if (empty.pixel(x, y) != clock.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    QVERIFY(!changed.isEmpty());
    // Inset by one pixel, so the text must not touch the panel's edge. On failure the message
    // gives the changed area as x,y widthxheight.
    QVERIFY2(bar.panelRect(4).adjusted(1, 1, -1, -1).contains(changed),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(changed.x())
                            .arg(changed.y())
                            .arg(changed.width())
                            .arg(changed.height())));
    // Black text, left-aligned: it begins a few pixels into the panel.
    QVERIFY(changed.left() < bar.panelRect(4).left() + 8);
    // Any changed pixel with a lightness below 60 (on QColor's 0 to 255 scale) counts as black
    // text.
    bool black = false;
    for (int y = changed.top(); y <= changed.bottom(); ++y)
        for (int x = changed.left(); x <= changed.right(); ++x)
            black = black || QColor(clock.pixel(x, y)).lightness() < 60;
    QVERIFY(black);
    // The background is the button face.
    QCOMPARE(QColor(clock.pixel(1, 0)), bar.palette().color(QPalette::Active, QPalette::Button));
}

void TestStatusBar::paintsNormalColoursWhileDisabled()
{
    QWidget window;
    auto *bar = new TStatusBar(&window);
    configure(*bar);
    bar->setPanelText(4, QStringLiteral("2024年5月7日 09:05:03"));
    bar->setGeometry(0, 0, 1024, 25);
    // A palette whose disabled colours differ plainly from the active ones.
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Disabled, QPalette::Button, Qt::red);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, Qt::green);
    palette.setColor(QPalette::Disabled, QPalette::Dark, Qt::blue);
    palette.setColor(QPalette::Disabled, QPalette::Light, Qt::yellow);
    bar->setPalette(palette);
    const QImage enabled = bar->grab().toImage();
    // Disabling the parent disables the bar too, as the next check confirms.
    window.setEnabled(false);
    QVERIFY(!bar->isEnabled());
    const QImage disabled = bar->grab().toImage();
    // The size grip is the style's business; the panels are ours.
    const QRect panels(0, 0, 1000, 25);
    // Only the first 1000 of the 1024 columns are compared, which keeps the right end where the
    // grip sits out of the comparison.
    QCOMPARE(disabled.copy(panels), enabled.copy(panels));
}

void TestStatusBar::noHintTextIsShown()
{
    TStatusBar bar;
    configure(bar);
    bar.resize(1024, 25);
    const QImage before = bar.grab().toImage();
    // showMessage is QStatusBar's temporary message; identical pixels mean the bar never draws it.
    bar.showMessage(QStringLiteral("a hint"));
    QCOMPARE(bar.grab().toImage(), before);
}

void TestStatusBar::badSettingsRaise()
{
    TStatusBar bar;
    // A width must be a number, so "wide" raises the program's Exception type.
    QVERIFY_THROWS_EXCEPTION(Exception, bar.setPanelWidthTexts({"100", "wide"}));
    QVERIFY_THROWS_EXCEPTION(Exception, bar.setPanelAlignmentTexts({"middle"}));
}

void TestStatusBar::indexOutOfRangeRaises()
{
    TStatusBar bar;
    configure(bar);
    // Five panels give valid indices 0 to 4; index 5 and index -1 both raise EInvalidOperation.
    QVERIFY_THROWS_EXCEPTION(EInvalidOperation, bar.setPanelText(5, QStringLiteral("x")));
    QVERIFY_THROWS_EXCEPTION(EInvalidOperation, bar.panelRect(-1));
}

QTEST_MAIN(TestStatusBar)
#include "tst_platform_statusbar.moc"
