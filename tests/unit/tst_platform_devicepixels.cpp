#include "DevicePixels.h"

#include <QTest>

// A window's own bounds, given in device pixels, in Qt's
// device-independent pixels at each screen ratio.
class TestDevicePixels : public QObject
{
    Q_OBJECT
private slots:
    void bounds_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QRect>("logical");
        const QRect main(193, 106, 1024, 768);
        QTest::newRow("1x: unchanged") << 1.0 << main;
        QTest::newRow("1.25x") << 1.25 << QRect(154, 85, 819, 614);
        QTest::newRow("1.5x") << 1.5 << QRect(129, 71, 683, 512);
        QTest::newRow("2x: half, odd positions to the nearest") << 2.0 << QRect(97, 53, 512, 384);
        QTest::newRow("no ratio known: unchanged") << 0.0 << main;
    }
    void bounds()
    {
        QFETCH(qreal, ratio);
        QFETCH(QRect, logical);
        QCOMPARE(fromDevicePixels(QRect(193, 106, 1024, 768), ratio), logical);
        QCOMPARE(fromDevicePixels(QSize(1024, 768), ratio), logical.size());
        // Back in device pixels: within one pixel of the given values.
        QVERIFY(qAbs(logical.width() * ratio - 1024) <= 1 || ratio == 0);
        QVERIFY(qAbs(logical.height() * ratio - 768) <= 1 || ratio == 0);
    }

    void emptyStaysEmpty()
    {
        QVERIFY(!fromDevicePixels(QRect(), 2.0).isValid());
        QVERIFY(!fromDevicePixels(QSize(), 2.0).isValid());
    }
};

QTEST_GUILESS_MAIN(TestDevicePixels)
#include "tst_platform_devicepixels.moc"
