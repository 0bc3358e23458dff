// The skinned frame's mouse: one owner of edges and pointer shape for the
// borders and the title bar alike, and caption buttons that are real buttons
// with hover from their enter and leave events.
#include "SkinBuiltIn.h"
#include "SkinCaptionButton.h"
#include "SkinData.h"
#include "SkinFrame.h"
#include "SkinMetrics.h"
#include "SkinTitleBar.h"
#include "TForm.h"
#include "TestApplication.h"

#include <QDialog>
#include <QEnterEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {

std::shared_ptr<const SkinTheme> builtInTheme()
{
    TSkinData data;
    data.setSkinStream(builtInSkinStream());
    return data.sharedTheme();
}

// A pointer move with no button held, as the window system sends it.
void hover(QWidget *widget, const QPoint &pos)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), widget->mapToGlobal(QPointF(pos)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

} // namespace

class TestSkinFrame : public QObject
{
    Q_OBJECT
    std::shared_ptr<const SkinTheme> m_theme;
    QDialog *m_window = nullptr;
    SkinFrame *m_frame = nullptr;

    SkinTitleBar *bar() const { return m_frame->titleBar(); }
    // A point given in the title bar's coordinates, in the window's.
    QPoint inWindow(const QPoint &barPos) const { return bar()->mapTo(m_window, barPos); }

private slots:
    void initTestCase()
    {
        m_theme = builtInTheme();
        QVERIFY(m_theme);
    }

    void init()
    {
        m_window = new QDialog(nullptr, Qt::Window);
        m_window->setWindowTitle(QStringLiteral("销售单"));
        (new QVBoxLayout(m_window))->addWidget(new QLabel(QStringLiteral("x")));
        m_window->resize(400, 300);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_frame = new SkinFrame(m_window, m_theme);
        m_frame->attach();
        QTRY_COMPARE(bar()->width(), m_window->width() - 2 * Metrics.borderWidth);
    }

    void cleanup()
    {
        delete m_window;
        QVERIFY(noTopLevelShown());
    }

    // Where the pointer is, in the window's coordinates or the title bar's,
    // and the shape the window shows for it.
    void oneOwnerOfEdgesAndPointer_data()
    {
        QTest::addColumn<bool>("overTitleBar");
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("shape");
        QTest::newRow("left border") << false << QPoint(1, 150) << int(Qt::SizeHorCursor);
        QTest::newRow("bottom right corner") << false << QPoint(398, 298) << int(Qt::SizeFDiagCursor);
        QTest::newRow("bottom border") << false << QPoint(200, 299) << int(Qt::SizeVerCursor);
        QTest::newRow("top border") << false << QPoint(200, 1) << int(Qt::SizeVerCursor);
        QTest::newRow("top band over the title bar") << true << QPoint(150, 2) << int(Qt::SizeVerCursor);
        QTest::newRow("top left corner over the title bar") << true << QPoint(8, 1) << int(Qt::SizeFDiagCursor);
        QTest::newRow("top right corner over the title bar") << true << QPoint(388, 1) << int(Qt::SizeBDiagCursor);
        QTest::newRow("middle of the title bar") << true << QPoint(150, 15) << int(Qt::ArrowCursor);
        QTest::newRow("inside the window") << false << QPoint(200, 150) << int(Qt::ArrowCursor);
    }

    void oneOwnerOfEdgesAndPointer()
    {
        QFETCH(bool, overTitleBar);
        QFETCH(QPoint, pos);
        QFETCH(int, shape);
        // Start from a resize shape so that going back to the arrow shows too.
        hover(m_window, QPoint(0, 150));
        QCOMPARE(m_window->cursor().shape(), Qt::SizeHorCursor);
        hover(overTitleBar ? static_cast<QWidget *>(bar()) : m_window, pos);
        QCOMPARE(int(m_window->cursor().shape()), shape);
        // The title bar has no shape of its own: the window's shows through.
        QVERIFY(!bar()->testAttribute(Qt::WA_SetCursor));
    }

    void noResizeWhereTheWindowCannotBeResized()
    {
        m_window->setFixedSize(m_window->size());
        hover(m_window, QPoint(1, 150));
        QCOMPARE(m_window->cursor().shape(), Qt::ArrowCursor);
        hover(bar(), QPoint(150, 1));
        QCOMPARE(m_window->cursor().shape(), Qt::ArrowCursor);
    }

    void captionButtonsAreButtons_data()
    {
        QTest::addColumn<CaptionButton>("kind");
        QTest::newRow("close") << CaptionButton::Close;
        QTest::newRow("maximize") << CaptionButton::Maximize;
        QTest::newRow("minimize") << CaptionButton::Minimize;
    }

    void captionButtonsAreButtons()
    {
        QFETCH(CaptionButton, kind);
        QSignalSpy minimize(bar(), &SkinTitleBar::minimizeRequested);
        QSignalSpy maximize(bar(), &SkinTitleBar::maximizeRequested);
        QSignalSpy close(bar(), &SkinTitleBar::closeRequested);
        const int index = int(bar()->buttons().indexOf(kind));
        SkinCaptionButton *button = bar()->captionButton(index);
        QVERIFY(button);
        QCOMPARE(button->kind(), kind);
        QCOMPARE(button->geometry(), bar()->buttonRect(index));
        // The window acts on the request itself; here only the request counts.
        bar()->disconnect(m_frame);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(minimize.count(), int(kind == CaptionButton::Minimize));
        QCOMPARE(maximize.count(), int(kind == CaptionButton::Maximize));
        QCOMPARE(close.count(), int(kind == CaptionButton::Close));
    }

    void hoverFollowsEnterAndLeave()
    {
        SkinCaptionButton *button = bar()->captionButton(0);
        const QImage normal = button->grab().toImage();
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(button, &enter);
        QVERIFY(button->isHot());
        QCOMPARE(bar()->hotButton(), 0);
        QCOMPARE(button->captionState(), CaptionState::Hot);
        // What a person sees: the hot image, not the normal one.
        QVERIFY(button->grab().toImage() != normal);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
        QVERIFY(!button->isHot());
        QCOMPARE(bar()->hotButton(), -1);
        QCOMPARE(button->grab().toImage(), normal);
    }

    void heldAndDraggedOffShowsNeitherHotNorPressed()
    {
        SkinCaptionButton *button = bar()->captionButton(0);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(button, &enter);
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(button->captionState(), CaptionState::Pressed);
        QTest::mouseMove(button, QPoint(-20, 5));
        QCOMPARE(button->captionState(), CaptionState::Normal);
        QTest::mouseMove(button, QPoint(5, 5));
        QCOMPARE(button->captionState(), CaptionState::Pressed);
        QSignalSpy close(bar(), &SkinTitleBar::closeRequested);
        bar()->disconnect(m_frame);
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-20, 5));
        QCOMPARE(close.count(), 0);
    }

    void clickClearsTheHighlightUntilThePointerMoves()
    {
        SkinCaptionButton *button = bar()->captionButton(0);
        bar()->disconnect(m_frame);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(button, &enter);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!button->isHot());
        QHoverEvent move(QEvent::HoverMove, QPointF(6, 5), QPointF(6, 5), QPointF(5, 5));
        QApplication::sendEvent(button, &move);
        QVERIFY(button->isHot());
    }

    void movedButtonIsNoLongerHot()
    {
        SkinCaptionButton *button = bar()->captionButton(0);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(button, &enter);
        QVERIFY(button->isHot());
        m_window->resize(500, 300); // the buttons follow the right edge
        QTRY_COMPARE(button->geometry(), bar()->buttonRect(0));
        QVERIFY(!button->isHot());
    }

    void rightClickOnAButtonIsNoWindowMenu()
    {
        QSignalSpy menu(bar(), &SkinTitleBar::windowMenuRequested);
        QTest::mouseClick(bar()->captionButton(0), Qt::RightButton);
        QCOMPARE(menu.count(), 0);
        bar()->disconnect(m_frame);
        QTest::mouseClick(bar(), Qt::RightButton, {}, QPoint(60, 10));
        QCOMPARE(menu.count(), 1);
    }

    // A maximised form takes its own normal bounds when restored, but only
    // once the window system has answered: a Wayland compositor ends the
    // program if the size changes before it has agreed.
    void restoredBoundsWaitForTheWindowSystem()
    {
        struct Form : TForm
        {
            void loadLayout() override {}
        } form;
        const QRect bounds(40, 30, 330, 220);
        form.setOuterBounds(bounds);
        form.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        SkinFrame frame(&form, m_theme);
        frame.attach();
        QTRY_VERIFY(form.isMaximized());
        const QRect maximized = form.geometry();
        QVERIFY(maximized != bounds);
        form.showNormal();
        QCOMPARE(form.geometry(), maximized);
        QTRY_COMPARE(form.geometry(), bounds);
        QCOMPARE(form.contentsMargins().left(), Metrics.borderWidth);
    }
};

DAIXI_GUI_TEST_MAIN(TestSkinFrame)
#include "tst_skin_frame.moc"
