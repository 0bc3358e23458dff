// The input method learns the caret's place again when the focused window
// moves, so its candidate window follows a dialog the window manager or the
// skin places after it took the focus; other windows' moves say nothing.
#include "TestApplication.h"

#include <QInputMethod>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

class TestInputMethodPlace : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        closeAndDeleteTopLevels();
        QVERIFY(noTopLevelShown());
    }

    void focusedWindowMoves_data()
    {
        QTest::addColumn<bool>("focused");
        QTest::newRow("the focused window moves") << true;
        QTest::newRow("another window moves") << false;
    }

    void focusedWindowMoves()
    {
        QFETCH(bool, focused);
        auto *other = new QWidget;
        other->setGeometry(600, 100, 200, 100);
        other->show();
        auto *dialog = new QWidget;
        auto *text = new QLineEdit(dialog);
        (new QVBoxLayout(dialog))->addWidget(text);
        dialog->setGeometry(100, 100, 300, 80);
        dialog->show();
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        text->setFocus();
        QTRY_COMPARE(QGuiApplication::focusObject(), text);
        QTest::qWait(50);

        QSignalSpy told(QGuiApplication::inputMethod(), &QInputMethod::cursorRectangleChanged);
        (focused ? dialog : other)->move(250, 300);
        QTRY_COMPARE((focused ? dialog : other)->pos(), QPoint(250, 300));
        QTest::qWait(50);
        QCOMPARE(!told.isEmpty(), focused);
    }
};

DAIXI_GUI_TEST_MAIN(TestInputMethodPlace)
#include "tst_platform_inputmethodplace.moc"
