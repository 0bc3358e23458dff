// With no screen at all (every output gone, or a display that reports
// none) the skin's frame still takes a window: the desktop counts as empty
// and nothing crashes. (Qt itself creates no native window without a
// screen, so modal showing, guarded the same way, cannot be run here.)
#include "SkinBuiltIn.h"
#include "SkinData.h"
#include "SkinFrame.h"
#include "TApplication.h"

#include <QDialog>
#include <QScreen>
#include <QTemporaryFile>
#include <QtTest>

class TestNoScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::primaryScreen(), nullptr); }

    void skinFrameTakesWindow_data()
    {
        QTest::addColumn<bool>("fixedSize");
        QTest::newRow("fixed-size dialog (centred)") << true;
        QTest::newRow("sizeable window") << false;
    }

    void skinFrameTakesWindow()
    {
        QFETCH(bool, fixedSize);
        TSkinData data;
        data.setSkinStream(builtInSkinStream());
        QVERIFY(data.theme());
        QDialog window;
        if (fixedSize)
            window.setFixedSize(342, 173);
        else
            window.resize(400, 300);
        (new SkinFrame(&window, data.sharedTheme()))->attach();
        QVERIFY(window.width() >= 342);
    }
};

int main(int argc, char **argv)
{
    // The offscreen platform configured with an empty list of screens.
    QTemporaryFile config;
    if (!config.open())
        return 1;
    config.write(R"({"screens": []})");
    config.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    TApplication app(argc, argv);
    TestNoScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_skin_frame_noscreen.moc"
