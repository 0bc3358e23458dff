// What the skin draws: the DisableTag rule, the Skin3rd lookup, the outcome
// for a control, the caption buttons a window's flags allow, and the frame's
// edge hit-testing.
#include "SkinBuiltIn.h"
#include "SkinRules.h"

#include <QtTest>

using namespace SkinRules;

// These registrations let the data rows hold Treatment, StandardKind, window flags and button
// lists.
Q_DECLARE_METATYPE(SkinRules::Treatment)
Q_DECLARE_METATYPE(SkinRules::StandardKind)
Q_DECLARE_METATYPE(Qt::WindowFlags)
Q_DECLARE_METATYPE(QList<CaptionButton>)

namespace {

// The program's set: 11 of the 20 kinds.
const SkinControls ProgramSet =
    controlSet({xcMainMenu, xcPopupMenu, xcToolbar, xcControlbar, xcProgress, xcButton, xcBitBtn,
                xcSpeedButton, xcPanel, xcGroupBox, xcTab});

// Listed as minimize, maximize, restore, close, yet the expected results come out close first, so
// captionButtons orders buttons by its own rule and not by this list.
const QList<CaptionButton> AllButtons = {CaptionButton::Minimize, CaptionButton::Maximize,
                                         CaptionButton::Restore, CaptionButton::Close};

} // namespace

class TestSkinRules : public QObject
{
    Q_OBJECT
private slots:
    // Positive tags ending in 99 are excluded with the disable tag 99; -99 keeps its sign and so
    // does not count as 99, and neither 100 nor -1 matches.
    void disableTag_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<bool>("excluded");
        QTest::newRow("0") << 0 << false;
        QTest::newRow("99") << 99 << true;
        QTest::newRow("199") << 199 << true;
        QTest::newRow("-99 keeps its sign") << -99 << false;
        QTest::newRow("-1") << -1 << false;
        QTest::newRow("100") << 100 << false;
    }

    void disableTag()
    {
        QFETCH(int, tag);
        QFETCH(bool, excluded);
        QCOMPARE(excludedByTag(tag, 99), excluded);
        // An excluded control is left alone whatever its class.
        const Treatment t = treatmentFor(QStringLiteral("TRzBitBtn"), StandardKind::PushButton,
                                         tag, 99, builtInSkin3rd(), ProgramSet);
        QCOMPARE(t == Treatment::None, excluded);
    }

    // Pins the built-in table: its 110 rows, some fixed positions, rows that repeat, and how many
    // rows map to each kind.
    void builtInRows()
    {
        const QStringList &rows = builtInSkin3rd();
        QCOMPARE(rows.size(), 110);
        QCOMPARE(rows[22], QStringLiteral("TRzButton=button"));
        QCOMPARE(rows[23], QStringLiteral("TRzBitbtn=bitbtn"));
        QCOMPARE(rows[6], QStringLiteral("TAdvPageControl=nil"));
        // Repeated rows stay in the table rather than being merged.
        QCOMPARE(rows[39], rows[40]);
        QCOMPARE(rows[60], rows[61]);
        QCOMPARE(rows[88], rows[90]);
        QMap<QString, int> kinds;
        for (const QString &row : rows)
            ++kinds[row.section(u'=', 1).toLower()];
        // The counts add up to the 110 rows: 39 + 26 + 13 + 7 + 7 + 4 + 3 + 3 + 3 + 1 * 5 = 110.
        const QMap<QString, int> expected = {
            {"combobox", 39}, {"edit", 26},        {"panel", 13},       {"radiogroup", 7},
            {"checkbox", 7},  {"scrollbar", 4},    {"bitbtn", 3},       {"checkgroup", 3},
            {"radiobutton", 3}, {"embedscrollbar", 1}, {"speedbutton", 1}, {"nil", 1},
            {"button", 1},    {"groupbox", 1}};
        QCOMPARE(kinds, expected);
    }

    // Class names match whole and in any case, the kind comes back lowercased, and a name with no
    // row gives an empty string.
    void lookup_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("kind");
        QTest::newRow("exact") << "TRzBitbtn" << "bitbtn";
        QTest::newRow("other case") << "TRzBitBtn" << "bitbtn";
        QTest::newRow("upper case") << "TRZBITBTN" << "bitbtn";
        QTest::newRow("kind lowered") << "TLMDCHECKBOX" << "checkbox";
        // Two rows differ only in case; the lookup must return the kind of the first one.
        QTest::newRow("first of two rows differing in case") << "tlmdgroupbox" << "groupbox";
        QTest::newRow("repeated row") << "TWWDBCombobox" << "combobox";
        QTest::newRow("nil row") << "TAdvPageControl" << "nil";
        // A subclass name and a bare prefix both miss, so the match is on the full name.
        QTest::newRow("subclass without a row") << "TRzBitBtnEx" << "";
        QTest::newRow("prefix only") << "TRzBit" << "";
        QTest::newRow("label") << "TRzLabel" << "";
        QTest::newRow("browser") << "TEmbeddedWB" << "";
    }

    void lookup()
    {
        QFETCH(QString, className);
        QFETCH(QString, kind);
        QCOMPARE(lookupSkin3rd(builtInSkin3rd(), className), kind);
    }

    // Both rows match TTHING when case is ignored, and the earlier row decides.
    void firstMatchWins()
    {
        const QStringList rows = {QStringLiteral("TThing=edit"), QStringLiteral("tthing=button")};
        QCOMPARE(lookupSkin3rd(rows, QStringLiteral("TTHING")), QStringLiteral("edit"));
    }

    // A row in the table decides first (nil meaning no change); without a row, the standard kind
    // decides; either way the control set must contain the kind, or the control stays as it is.
    void treatment_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<StandardKind>("kind");
        QTest::addColumn<Treatment>("treatment");
        QTest::newRow("bitmap button by its row") << "TRzBitBtn" << StandardKind::PushButton
                                                  << Treatment::Button;
        QTest::newRow("status bar keeps its look") << "QStatusBar" << StandardKind::StatusBar
                                                   << Treatment::None;
        QTest::newRow("browser keeps its look") << "TEmbeddedWB" << StandardKind::Other
                                                << Treatment::None;
        QTest::newRow("label untouched") << "TRzLabel" << StandardKind::Other << Treatment::None;
        QTest::newRow("plain push button") << "QPushButton" << StandardKind::PushButton
                                           << Treatment::Button;
        // The class has no row, so its PushButton kind makes it a button.
        QTest::newRow("subclass of a button, no row") << "TRzBitBtnEx" << StandardKind::PushButton
                                                      << Treatment::Button;
        // The nil row wins over the PushButton kind.
        QTest::newRow("nil row beats the standard kind")
            << "TAdvPageControl" << StandardKind::PushButton << Treatment::None;
        // A check box has a kind but no place in ProgramSet, so it is left alone.
        QTest::newRow("check box not in the set") << "QCheckBox" << StandardKind::CheckBox
                                                  << Treatment::None;
        QTest::newRow("combo row, combo not in the set")
            << "TcxDBComboBox" << StandardKind::Other << Treatment::None;
        // The row lookup ignores case, so the all-capitals class name still finds its panel row.
        QTest::newRow("panel row") << "TLMDSIMPLEPANEL" << StandardKind::Other << Treatment::Panel;
        QTest::newRow("group box row") << "TLMDGroupBox" << StandardKind::Other
                                       << Treatment::GroupBox;
        QTest::newRow("edit not in the set") << "QLineEdit" << StandardKind::Edit
                                             << Treatment::None;
    }

    void treatment()
    {
        QFETCH(QString, className);
        QFETCH(StandardKind, kind);
        QFETCH(Treatment, treatment);
        // Tag 0 against disable tag 99 keeps exclusion out of these rows.
        QCOMPARE(treatmentFor(className, kind, 0, 99, builtInSkin3rd(), ProgramSet),
                 treatment);
    }

    // A bitbtn row depends on xcButton and not on xcBitBtn: ProgramSet without xcButton gives
    // None, and a set holding only xcButton gives Button.
    void bitbtnNeedsButton()
    {
        SkinControls set = ProgramSet;
        set.reset(xcButton);
        QCOMPARE(treatmentFor(QStringLiteral("TRzBitBtn"), StandardKind::PushButton, 0, 99,
                              builtInSkin3rd(), set),
                 Treatment::None);
        set = controlSet({xcButton});
        QCOMPARE(treatmentFor(QStringLiteral("TRzBitBtn"), StandardKind::PushButton, 0, 99,
                              builtInSkin3rd(), set),
                 Treatment::Button);
    }

    // Buttons come out close first, then maximize or restore, then minimize, and a maximized
    // window shows restore where it would show maximize.
    void captionButtonsFromFlags_data()
    {
        QTest::addColumn<Qt::WindowFlags>("flags");
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<QList<CaptionButton>>("buttons");
        using B = CaptionButton;
        // Customizing the hints with only a title asks for no buttons, so each row below adds the
        // hint it tests.
        const Qt::WindowFlags custom = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        QTest::newRow("plain window") << Qt::WindowFlags(Qt::Window) << false
                                      << QList<B>{B::Close, B::Maximize, B::Minimize};
        QTest::newRow("plain window, maximised") << Qt::WindowFlags(Qt::Window) << true
                                                 << QList<B>{B::Close, B::Restore, B::Minimize};
        // A plain dialog gets only the close button.
        QTest::newRow("dialog") << Qt::WindowFlags(Qt::Dialog) << false << QList<B>{B::Close};
        QTest::newRow("caption only") << custom << false << QList<B>{};
        // Staying on top adds no button.
        QTest::newRow("caption only, topmost") << (custom | Qt::WindowStaysOnTopHint) << false
                                               << QList<B>{};
        // The system menu hint alone is enough for a close button.
        QTest::newRow("system menu only") << (custom | Qt::WindowSystemMenuHint) << false
                                          << QList<B>{B::Close};
        QTest::newRow("close button") << (custom | Qt::WindowCloseButtonHint) << false
                                      << QList<B>{B::Close};
        QTest::newRow("minimise box only") << (custom | Qt::WindowMinimizeButtonHint) << false
                                           << QList<B>{B::Minimize};
        // A maximize box on a maximized window shows as restore.
        QTest::newRow("maximise box, maximised") << (custom | Qt::WindowMaximizeButtonHint) << true
                                                 << QList<B>{B::Restore};
        QTest::newRow("all three")
            << (custom | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                Qt::WindowCloseButtonHint)
            << false << QList<B>{B::Close, B::Maximize, B::Minimize};
    }

    void captionButtonsFromFlags()
    {
        QFETCH(Qt::WindowFlags, flags);
        QFETCH(bool, maximized);
        QFETCH(QList<CaptionButton>, buttons);
        // Flags become abilities first; captionButtons then keeps only the buttons in the skin's
        // list.
        QCOMPARE(captionButtons(windowAbilities(flags), maximized, AllButtons), buttons);
    }

    // Abilities allow every button, but a skin that defines only maximize shows nothing on a
    // maximized window because restore is needed and not defined.
    void onlyButtonsTheSkinDefines()
    {
        const WindowAbilities all{true, true, true};
        QCOMPARE(captionButtons(all, false, {CaptionButton::Close}),
                 QList<CaptionButton>{CaptionButton::Close});
        QCOMPARE(captionButtons(all, true, {CaptionButton::Maximize}), QList<CaptionButton>{});
    }

    // On a 200 by 100 rectangle with a band of 4, pixels 0 to 3 from each side are edges: the
    // right band is x 196 to 199, the bottom band y 96 to 99, and points outside give none.
    void edges_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("edges");
        QTest::newRow("inside") << QPoint(50, 50) << 0;
        QTest::newRow("left") << QPoint(0, 50) << int(Qt::LeftEdge);
        QTest::newRow("left, last pixel of the band") << QPoint(3, 50) << int(Qt::LeftEdge);
        QTest::newRow("just inside the band") << QPoint(4, 50) << 0;
        QTest::newRow("right") << QPoint(199, 50) << int(Qt::RightEdge);
        QTest::newRow("bottom") << QPoint(50, 99) << int(Qt::BottomEdge);
        QTest::newRow("top") << QPoint(50, 0) << int(Qt::TopEdge);
        // (1, 1) is in both the top and the left band.
        QTest::newRow("top left") << QPoint(1, 1) << int(Qt::TopEdge | Qt::LeftEdge);
        QTest::newRow("bottom right") << QPoint(198, 97) << int(Qt::BottomEdge | Qt::RightEdge);
        QTest::newRow("outside") << QPoint(-1, 50) << 0;
        QTest::newRow("past the right") << QPoint(200, 50) << 0;
    }

    void edges()
    {
        QFETCH(QPoint, point);
        QFETCH(int, edges);
        QCOMPARE(int(edgesAt(QSize(200, 100), point, 4)), edges);
    }

    // With a band of 4 and a corner grip of 16, the top band also counts as left for x below 16
    // and as right for x from 184 (200 - 16); the bottom corners stay only as wide as the band.
    void frameEdges_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("edges");
        QTest::newRow("inside") << QPoint(50, 50) << 0;
        QTest::newRow("top, past the corner grip") << QPoint(16, 2) << int(Qt::TopEdge);
        QTest::newRow("top, in the left corner grip") << QPoint(15, 2) << int(Qt::TopEdge | Qt::LeftEdge);
        QTest::newRow("top, in the right corner grip") << QPoint(184, 3) << int(Qt::TopEdge | Qt::RightEdge);
        QTest::newRow("left side below the top") << QPoint(2, 20) << int(Qt::LeftEdge);
        // At x 10 the point is outside the left band, and the grip does not widen the bottom, so
        // only the bottom edge counts.
        QTest::newRow("bottom keeps the narrow corner") << QPoint(10, 98) << int(Qt::BottomEdge);
        QTest::newRow("bottom left corner") << QPoint(3, 98) << int(Qt::BottomEdge | Qt::LeftEdge);
        QTest::newRow("outside") << QPoint(5, -1) << 0;
    }

    void frameEdges()
    {
        QFETCH(QPoint, point);
        QFETCH(int, edges);
        QCOMPARE(int(frameEdgesAt(QSize(200, 100), point, 4, 16)), edges);
    }

    // Left or right alone give the horizontal arrow, top or bottom the vertical one, top-left and
    // bottom-right one diagonal, top-right and bottom-left the other.
    void cursors_data()
    {
        QTest::addColumn<int>("edges");
        QTest::addColumn<int>("shape");
        QTest::newRow("none") << 0 << int(Qt::ArrowCursor);
        QTest::newRow("left") << int(Qt::LeftEdge) << int(Qt::SizeHorCursor);
        QTest::newRow("right") << int(Qt::RightEdge) << int(Qt::SizeHorCursor);
        QTest::newRow("top") << int(Qt::TopEdge) << int(Qt::SizeVerCursor);
        QTest::newRow("bottom") << int(Qt::BottomEdge) << int(Qt::SizeVerCursor);
        QTest::newRow("top left") << int(Qt::TopEdge | Qt::LeftEdge) << int(Qt::SizeFDiagCursor);
        QTest::newRow("bottom right") << int(Qt::BottomEdge | Qt::RightEdge) << int(Qt::SizeFDiagCursor);
        QTest::newRow("top right") << int(Qt::TopEdge | Qt::RightEdge) << int(Qt::SizeBDiagCursor);
        QTest::newRow("bottom left") << int(Qt::BottomEdge | Qt::LeftEdge) << int(Qt::SizeBDiagCursor);
    }

    void cursors()
    {
        QFETCH(int, edges);
        QFETCH(int, shape);
        // The int from the data column is turned back into Qt::Edges before the lookup.
        QCOMPARE(int(cursorFor(Qt::Edges(edges))), shape);
    }
};

QTEST_GUILESS_MAIN(TestSkinRules)
#include "tst_skin_rules.moc"
