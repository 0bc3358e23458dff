/*
 * Tests choosePlatform, a pure mapping from four values (a requested platform, a Wayland display
 * name, a session type and an X display) to the platform to force, and applyPlatformChoice, which
 * applies that mapping to the real environment. An empty result means Qt makes its own choice. The
 * rows get xcb only when nothing was requested, there is some sign of Wayland (a display name or
 * the session type) and there is also an X display to fall back on. Any requested platform, xcb
 * included, gives an empty result, so the request is left as it is.
 */
#include "PlatformChoice.h"

#include <QTest>

// The platform the program asks Qt for, by the session it starts in.
class TestPlatformChoice : public QObject
{
    Q_OBJECT
private slots:
    void choice_data()
    {
        QTest::addColumn<QByteArray>("qpa");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("session");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("chosen");
        QTest::newRow("X11 session: Qt decides") << QByteArray() << QByteArray() << QByteArray("x11")
                                                 << QByteArray(":0") << QByteArray();
        QTest::newRow("plain X server, no session type")
            << QByteArray() << QByteArray() << QByteArray() << QByteArray(":0") << QByteArray();
        QTest::newRow("Wayland with Xwayland: xcb")
            << QByteArray() << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray(":0")
            << QByteArray("xcb");
        QTest::newRow("Wayland display without session type: xcb")
            << QByteArray() << QByteArray("wayland-1") << QByteArray() << QByteArray(":1")
            << QByteArray("xcb");
        QTest::newRow("Wayland session type without display variable: xcb")
            << QByteArray() << QByteArray() << QByteArray("wayland") << QByteArray(":0")
            << QByteArray("xcb");
        QTest::newRow("Wayland without Xwayland: Qt decides")
            << QByteArray() << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray()
            << QByteArray();
        QTest::newRow("explicit wayland respected")
            << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray("wayland")
            << QByteArray(":0") << QByteArray();
        QTest::newRow("explicit offscreen respected")
            << QByteArray("offscreen") << QByteArray("wayland-0") << QByteArray() << QByteArray(":0")
            << QByteArray();
        QTest::newRow("explicit xcb left as it is")
            << QByteArray("xcb") << QByteArray("wayland-0") << QByteArray() << QByteArray(":0")
            << QByteArray();
        QTest::newRow("nothing at all: Qt decides")
            << QByteArray() << QByteArray() << QByteArray() << QByteArray() << QByteArray();
    }
    void choice()
    {
        QFETCH(QByteArray, qpa);
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, session);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, chosen);
        // The brace list fills the input struct in member order, which matches the column order:
        // requested platform, Wayland display, session type, X display.
        QCOMPARE(choosePlatform({qpa, wayland, session, display}), chosen);
    }

    // The variable Qt reads is set only when the choice is ours.
    void applied()
    {
        // QT_QPA_PLATFORM is unset first so that a value left in the environment does not count as
        // an explicit request.
        qunsetenv("QT_QPA_PLATFORM");
        qputenv("WAYLAND_DISPLAY", "wayland-9");
        qputenv("DISPLAY", ":9");
        applyPlatformChoice();
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("xcb"));
        // A second call with an explicit platform already set must leave it unchanged, rather than
        // replacing it with xcb as the first call did.
        qputenv("QT_QPA_PLATFORM", "wayland");
        applyPlatformChoice();
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("wayland"));
    }
};

QTEST_GUILESS_MAIN(TestPlatformChoice)
#include "tst_platform_platformchoice.moc"
