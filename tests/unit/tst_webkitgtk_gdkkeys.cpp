// GDK key events in Qt's terms, as the keyboard routing of the WebKitGTK
// engine sees them: key values, keypad keys and modifier bits.
#include "GdkKeys.h"
#include "KeyRouting.h"

#include <QTest>

#include <gdk/gdkkeysyms.h>

// Lets the shortcut rows carry a BrowserCommand column.
Q_DECLARE_METATYPE(BrowserCommand)

namespace {
// These bits sit where GDK's shift, control, Mod1 and Mod2 masks sit; the rows treat Mod1 as Alt
// and Mod2 as Num Lock.
constexpr unsigned kShift = 1u << 0, kControl = 1u << 2, kAlt = 1u << 3, kNumLock = 1u << 4;
}

class TestGdkKeys : public QObject
{
    Q_OBJECT
private slots:
    void keys_data();
    void keys();
    void shortcuts_data();
    void shortcuts();
};

// Letters map to one Qt key whatever their case, keypad keys add KeypadModifier, Num Lock is never
// reported, and keys with no Qt equivalent give 0.
void TestGdkKeys::keys_data()
{
    QTest::addColumn<unsigned>("keyval");
    QTest::addColumn<unsigned>("state");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    const Qt::KeyboardModifiers none;
    QTest::newRow("a") << unsigned(GDK_KEY_a) << 0u << int(Qt::Key_A) << none;
    QTest::newRow("Shift+A") << unsigned(GDK_KEY_A) << kShift << int(Qt::Key_A)
                             << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Shift+R") << unsigned(GDK_KEY_R) << (kShift | kControl) << int(Qt::Key_R)
                                  << (Qt::ShiftModifier | Qt::ControlModifier);
    QTest::newRow("7") << unsigned(GDK_KEY_7) << 0u << int(Qt::Key_7) << none;
    QTest::newRow("F5") << unsigned(GDK_KEY_F5) << 0u << int(Qt::Key_F5) << none;
    QTest::newRow("F12") << unsigned(GDK_KEY_F12) << 0u << int(Qt::Key_F12) << none;
    QTest::newRow("Backspace") << unsigned(GDK_KEY_BackSpace) << 0u << int(Qt::Key_Backspace) << none;
    QTest::newRow("Enter (main block)") << unsigned(GDK_KEY_Return) << 0u << int(Qt::Key_Return) << none;
    // The keypad's Enter is Key_Enter with KeypadModifier, unlike the main block's Return.
    QTest::newRow("Enter (keypad)") << unsigned(GDK_KEY_KP_Enter) << 0u << int(Qt::Key_Enter)
                                    << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("Left (dedicated)") << unsigned(GDK_KEY_Left) << 0u << int(Qt::Key_Left) << none;
    // The keypad arrow gives the same key as the dedicated one, but with KeypadModifier, and Num
    // Lock does not show among the modifiers.
    QTest::newRow("Left (keypad)") << unsigned(GDK_KEY_KP_Left) << kNumLock << int(Qt::Key_Left)
                                   << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("Alt+Right") << unsigned(GDK_KEY_Right) << kAlt << int(Qt::Key_Right)
                               << Qt::KeyboardModifiers(Qt::AltModifier);
    // GDK gives Shift+Tab its own key value, which must become Key_Backtab with Shift kept.
    QTest::newRow("Shift+Tab") << unsigned(GDK_KEY_ISO_Left_Tab) << kShift << int(Qt::Key_Backtab)
                               << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("Ctrl+keypad plus") << unsigned(GDK_KEY_KP_Add) << kControl << int(Qt::Key_Plus)
                                      << (Qt::ControlModifier | Qt::KeypadModifier);
    // A key value with no Qt key gives key 0 and no modifiers.
    QTest::newRow("a Chinese character") << unsigned(0x100597d) << 0u << 0 << none;
    // A modifier key pressed on its own gives key 0, and its own bit is not yet in the state.
    QTest::newRow("Shift alone") << unsigned(GDK_KEY_Shift_L) << 0u << 0 << none;
}

void TestGdkKeys::keys()
{
    QFETCH(unsigned, keyval);
    QFETCH(unsigned, state);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    // Converts the GDK key value and state into a Qt key and Qt modifiers.
    const QtKeyPress press = qtKeyPress(keyval, state);
    QCOMPARE(press.key, key);
    QCOMPARE(press.modifiers, modifiers);
}

// The same routing decisions as for Qt's own key events.
void TestGdkKeys::shortcuts_data()
{
    QTest::addColumn<unsigned>("keyval");
    QTest::addColumn<unsigned>("state");
    QTest::addColumn<BrowserCommand>("command");

    QTest::newRow("F5") << unsigned(GDK_KEY_F5) << 0u << BrowserCommand::Reload;
    QTest::newRow("Ctrl+F5") << unsigned(GDK_KEY_F5) << kControl << BrowserCommand::ReloadBypassingCache;
    // Ctrl with r or with Shift+R selects the same pair of commands, so the letter's case does not
    // matter and Shift chooses the reload that bypasses the cache.
    QTest::newRow("Ctrl+r") << unsigned(GDK_KEY_r) << kControl << BrowserCommand::Reload;
    QTest::newRow("Ctrl+Shift+R") << unsigned(GDK_KEY_R) << (kControl | kShift) << BrowserCommand::ReloadBypassingCache;
    QTest::newRow("Ctrl+p") << unsigned(GDK_KEY_p) << kControl << BrowserCommand::Print;
    QTest::newRow("Ctrl+f") << unsigned(GDK_KEY_f) << kControl << BrowserCommand::Find;
    QTest::newRow("Ctrl+=") << unsigned(GDK_KEY_equal) << kControl << BrowserCommand::ZoomIn;
    // Plus typed with Shift still zooms in, although Shift is among the modifiers.
    QTest::newRow("Ctrl+Shift+= (plus)") << unsigned(GDK_KEY_plus) << (kControl | kShift) << BrowserCommand::ZoomIn;
    // The keypad minus arrives with KeypadModifier as well as Ctrl and still zooms out.
    QTest::newRow("Ctrl+keypad minus") << unsigned(GDK_KEY_KP_Subtract) << kControl << BrowserCommand::ZoomOut;
    QTest::newRow("Ctrl+0") << unsigned(GDK_KEY_0) << kControl << BrowserCommand::ZoomReset;
    QTest::newRow("Alt+Left") << unsigned(GDK_KEY_Left) << kAlt << BrowserCommand::Back;
    QTest::newRow("Escape") << unsigned(GDK_KEY_Escape) << 0u << BrowserCommand::Stop;
    QTest::newRow("p alone") << unsigned(GDK_KEY_p) << 0u << BrowserCommand::None;
}

void TestGdkKeys::shortcuts()
{
    QFETCH(unsigned, keyval);
    QFETCH(unsigned, state);
    QFETCH(BrowserCommand, command);
    const QtKeyPress press = qtKeyPress(keyval, state);
    // The GDK event goes through qtKeyPress and then the same shortcut table that Qt key events
    // use.
    QCOMPARE(shortcutCommand(press.key, press.modifiers), command);
}

QTEST_GUILESS_MAIN(TestGdkKeys)
#include "tst_webkitgtk_gdkkeys.moc"
