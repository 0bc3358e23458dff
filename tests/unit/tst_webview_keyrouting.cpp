// Keyboard routing of the browser host: which keys reach the page as plain
// input, and which shortcut each offered key runs.
#include "KeyRouting.h"

#include <QTest>

// Registering both enums lets QTest keep them in data columns and read them back with QFETCH. The
// addColumn<KeyRoute> and addColumn<BrowserCommand> calls below depend on this.
Q_DECLARE_METATYPE(KeyRoute)
Q_DECLARE_METATYPE(BrowserCommand)

class TestKeyRouting : public QObject
{
    Q_OBJECT
private slots:
    // QTest runs each test slot once for every row that the _data slot of the same name adds, so
    // route, command and unhandledKey each see one key and modifier set at a time.
    void route_data();
    void route();
    void command_data();
    void command();
    void unhandledKey_data();
    void unhandledKey();
};

// Expected routes: Backspace and Enter stay with the page with no modifier, with Ctrl or with
// Shift. Left and Right stay with the page only when they come from the dedicated block and Alt is
// not held. Everything else goes to the shortcuts, including Up and Down.
void TestKeyRouting::route_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<KeyRoute>("expected");

    const auto none = Qt::KeyboardModifiers();
    const auto page = KeyRoute::PageInput;
    const auto offer = KeyRoute::OfferToShortcuts;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << page;
    QTest::newRow("Ctrl+Backspace") << int(Qt::Key_Backspace) << Qt::KeyboardModifiers(Qt::ControlModifier) << page;
    QTest::newRow("Shift+Backspace") << int(Qt::Key_Backspace) << Qt::KeyboardModifiers(Qt::ShiftModifier) << page;
    QTest::newRow("Enter (main block)") << int(Qt::Key_Return) << none << page;
    // The keypad Enter reports Key_Enter together with KeypadModifier and still goes to the page,
    // so the keypad flag alone does not divert a key.
    QTest::newRow("Enter (keypad)") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << page;
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier) << page;
    QTest::newRow("Left (dedicated)") << int(Qt::Key_Left) << none << page;
    QTest::newRow("Right (dedicated)") << int(Qt::Key_Right) << none << page;
    QTest::newRow("Shift+Left (dedicated)") << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::ShiftModifier) << page;
    QTest::newRow("Ctrl+Right (dedicated)") << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::ControlModifier) << page;
    // This row has the same key code as the dedicated Left rows above; only KeypadModifier
    // differs, and it turns page input into an offer.
    QTest::newRow("Left (keypad)") << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::KeypadModifier) << offer;
    QTest::newRow("Right (keypad)") << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::KeypadModifier) << offer;
    // Up and Down are offered even from the dedicated block, unlike Left and Right.
    QTest::newRow("Up") << int(Qt::Key_Up) << none << offer;
    QTest::newRow("Down") << int(Qt::Key_Down) << none << offer;
    QTest::newRow("Up (keypad)") << int(Qt::Key_Up) << Qt::KeyboardModifiers(Qt::KeypadModifier) << offer;
    QTest::newRow("letter") << int(Qt::Key_A) << none << offer;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << none << offer;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << none << offer;
    QTest::newRow("F5") << int(Qt::Key_F5) << none << offer;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << none << offer;
    QTest::newRow("Ctrl+P") << int(Qt::Key_P) << Qt::KeyboardModifiers(Qt::ControlModifier) << offer;
    // Alt turns otherwise page-bound keys into shortcut candidates; command_data maps Alt+Left and
    // Alt+Right to Back and Forward.
    QTest::newRow("Alt+Left (dedicated)") << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::AltModifier) << offer;
    QTest::newRow("Alt+Right (dedicated)") << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::AltModifier) << offer;
    QTest::newRow("Alt+Backspace") << int(Qt::Key_Backspace) << Qt::KeyboardModifiers(Qt::AltModifier) << offer;
    QTest::newRow("Alt+Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::AltModifier) << offer;
    // Ctrl alone keeps an arrow with the page (Ctrl+Right above); once Alt is added, the key is
    // offered.
    QTest::newRow("Ctrl+Alt+Left") << int(Qt::Key_Left) << (Qt::ControlModifier | Qt::AltModifier) << offer;
}

// Each row's key and modifiers go straight to routeKey, whose result must equal the expected
// route.
void TestKeyRouting::route()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(KeyRoute, expected);
    QCOMPARE(routeKey(key, modifiers), expected);
}

// Expected shortcut for each key and modifier set. BrowserCommand::None marks keys that run
// nothing, including the page's own editing shortcuts.
void TestKeyRouting::command_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<BrowserCommand>("expected");

    const auto none = Qt::KeyboardModifiers();
    const auto ctrl = Qt::KeyboardModifiers(Qt::ControlModifier);
    const auto alt = Qt::KeyboardModifiers(Qt::AltModifier);
    // OR-ing two modifier enums already yields a Qt::KeyboardModifiers value, so this one needs no
    // wrapping like the single flags.
    const auto ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const auto keypad = Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("F5 reloads") << int(Qt::Key_F5) << none << BrowserCommand::Reload;
    QTest::newRow("Ctrl+R reloads") << int(Qt::Key_R) << ctrl << BrowserCommand::Reload;
    // Ctrl+F5 and Ctrl+Shift+R pick the reload that bypasses the cache; F5 and Ctrl+R pick the
    // plain one.
    QTest::newRow("Ctrl+F5 bypasses the cache") << int(Qt::Key_F5) << ctrl << BrowserCommand::ReloadBypassingCache;
    QTest::newRow("Ctrl+Shift+R bypasses the cache") << int(Qt::Key_R) << ctrlShift << BrowserCommand::ReloadBypassingCache;
    // An extra Shift on F5 yields None rather than falling back to the plain reload.
    QTest::newRow("Shift+F5 nothing") << int(Qt::Key_F5) << Qt::KeyboardModifiers(Qt::ShiftModifier) << BrowserCommand::None;
    QTest::newRow("Esc stops") << int(Qt::Key_Escape) << none << BrowserCommand::Stop;
    QTest::newRow("Alt+Left back") << int(Qt::Key_Left) << alt << BrowserCommand::Back;
    // Alt+Left goes back whether or not the Left key carries KeypadModifier.
    QTest::newRow("Alt+Left (keypad) back") << int(Qt::Key_Left) << (Qt::AltModifier | Qt::KeypadModifier) << BrowserCommand::Back;
    QTest::newRow("Alt+Right forward") << int(Qt::Key_Right) << alt << BrowserCommand::Forward;
    // Despite the row name, this Left carries KeypadModifier. route_data offers that key to the
    // shortcuts, yet here it must map to nothing.
    QTest::newRow("Left alone nothing") << int(Qt::Key_Left) << keypad << BrowserCommand::None;
    QTest::newRow("Ctrl+Left nothing") << int(Qt::Key_Left) << ctrl << BrowserCommand::None;
    QTest::newRow("Ctrl+P prints") << int(Qt::Key_P) << ctrl << BrowserCommand::Print;
    QTest::newRow("P alone nothing") << int(Qt::Key_P) << none << BrowserCommand::None;
    QTest::newRow("Ctrl+F finds") << int(Qt::Key_F) << ctrl << BrowserCommand::Find;
    QTest::newRow("Ctrl+plus zooms in") << int(Qt::Key_Plus) << ctrl << BrowserCommand::ZoomIn;
    // Zoom in accepts Key_Plus with Ctrl, with Ctrl and Shift, and from the keypad, and also
    // Key_Equal with Ctrl. The shortcut therefore works however the plus sign is reached.
    QTest::newRow("Ctrl+Shift+= zooms in") << int(Qt::Key_Plus) << ctrlShift << BrowserCommand::ZoomIn;
    QTest::newRow("Ctrl+= zooms in") << int(Qt::Key_Equal) << ctrl << BrowserCommand::ZoomIn;
    QTest::newRow("Ctrl+plus (keypad) zooms in") << int(Qt::Key_Plus) << (Qt::ControlModifier | Qt::KeypadModifier) << BrowserCommand::ZoomIn;
    QTest::newRow("Ctrl+minus zooms out") << int(Qt::Key_Minus) << ctrl << BrowserCommand::ZoomOut;
    QTest::newRow("Ctrl+minus (keypad) zooms out") << int(Qt::Key_Minus) << (Qt::ControlModifier | Qt::KeypadModifier) << BrowserCommand::ZoomOut;
    QTest::newRow("Ctrl+0 resets the zoom") << int(Qt::Key_0) << ctrl << BrowserCommand::ZoomReset;
    QTest::newRow("0 alone nothing") << int(Qt::Key_0) << none << BrowserCommand::None;
    QTest::newRow("letter nothing") << int(Qt::Key_A) << none << BrowserCommand::None;
    // Ctrl+A and Ctrl+C map to nothing, so the page keeps its own select-all and copy.
    QTest::newRow("Ctrl+A nothing (the page selects)") << int(Qt::Key_A) << ctrl << BrowserCommand::None;
    QTest::newRow("Ctrl+C nothing (the page copies)") << int(Qt::Key_C) << ctrl << BrowserCommand::None;
}

void TestKeyRouting::command()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(BrowserCommand, expected);
    QCOMPARE(shortcutCommand(key, modifiers), expected);
}

// Expectations for unhandledKeyCommand: the shortcut keys listed still give their commands, while
// Backspace, Enter, Ctrl+Left and a plain letter give none.
void TestKeyRouting::unhandledKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<BrowserCommand>("expected");

    const auto none = Qt::KeyboardModifiers();
    const auto ctrl = Qt::KeyboardModifiers(Qt::ControlModifier);
    const auto alt = Qt::KeyboardModifiers(Qt::AltModifier);
    QTest::newRow("Ctrl+F finds") << int(Qt::Key_F) << ctrl << BrowserCommand::Find;
    QTest::newRow("F5 reloads") << int(Qt::Key_F5) << none << BrowserCommand::Reload;
    QTest::newRow("Alt+Left goes back") << int(Qt::Key_Left) << alt << BrowserCommand::Back;
    QTest::newRow("Alt+Right goes forward") << int(Qt::Key_Right) << alt << BrowserCommand::Forward;
    // Backspace must not map to Back here.
    QTest::newRow("Backspace never navigates") << int(Qt::Key_Backspace) << none << BrowserCommand::None;
    QTest::newRow("Enter nothing") << int(Qt::Key_Return) << none << BrowserCommand::None;
    QTest::newRow("Ctrl+Left (dedicated) nothing") << int(Qt::Key_Left) << ctrl << BrowserCommand::None;
    QTest::newRow("letter nothing") << int(Qt::Key_A) << none << BrowserCommand::None;
}

void TestKeyRouting::unhandledKey()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(BrowserCommand, expected);
    QCOMPARE(unhandledKeyCommand(key, modifiers), expected);
}

QTEST_GUILESS_MAIN(TestKeyRouting)
#include "tst_webview_keyrouting.moc"
