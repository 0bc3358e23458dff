// What a screen reader announces for the program's own widgets: the name
// and role of each, read through Qt's accessibility interfaces as an
// assistive technology reads them.
#include "FindDialog.h"
#include "Main_Frm.h"
#include "SkinBuiltIn.h"
#include "SkinCaptionButton.h"
#include "SkinData.h"
#include "SkinFrame.h"
#include "SkinTitleBar.h"
#include "StatusBar.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "TestApplication.h"
#include "Unit_MessageBox.h"

#include <QAccessible>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QtTest>

// Lets QAccessible::Role serve as a test-data column.
Q_DECLARE_METATYPE(QAccessible::Role)

class TestAccessibility : public QObject
{
    Q_OBJECT
    std::unique_ptr<TForm_MessageBox> m_question;
    std::unique_ptr<TForm_Main> m_main;
    // The page the find dialog is built on.
    std::unique_ptr<QWebEnginePage> m_page;
    FindDialog *m_find = nullptr;

    // The interface a row names, as "window/object name" or
    // "status/panel index".
    QAccessibleInterface *find(const QString &path) const
    {
        // The part before the first slash names the window, and everything after it names the
        // item: "status/1" gives "status" and "1", while "question" gives an empty item, meaning
        // the window itself.
        const QString window = path.section(u'/', 0, 0), item = path.section(u'/', 1);
        if (window == QLatin1String("status")) {
            auto *bar = QAccessible::queryAccessibleInterface(m_main->StatusBar_Main);
            // The item is a panel index; text that is not a number converts to 0.
            return item.isEmpty() ? bar : bar->child(item.toInt());
        }
        // Any window name other than "status" and "question" resolves to the find dialog.
        QWidget *top = window == QLatin1String("question") ? static_cast<QWidget *>(m_question.get())
                                                          : m_find;
        QWidget *widget = item.isEmpty() ? top : top->findChild<QWidget *>(item);
        // A child that is not found gives nullptr, and namesAndRoles then fails with the path as
        // its message.
        return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    }

private slots:
    void initTestCase()
    {
        m_question = std::make_unique<TForm_MessageBox>();
        m_question->Build();
        m_question->Label_Tip->setText(QStringLiteral("确认退出系统？"));
        m_main = std::make_unique<TForm_Main>();
        m_main->Build();
        // Calling the timer slot once fills the clock panel without waiting for the timer to fire.
        m_main->Timer_MainTimer(m_main.get()); // the clock shows the time
        m_main->resize(1016, 741);
        m_page = std::make_unique<QWebEnginePage>();
        m_find = new FindDialog(m_page.get(), m_main.get());
        const auto named = [](QWidget *w, const char *name) { w->setObjectName(name); };
        named(m_find->findChild<QLineEdit *>(), "findText");
        // Names each button "find " plus its text, ampersand included, so rows such as "find 关闭"
        // can reach buttons that have no object name of their own.
        for (QPushButton *button : m_find->findChildren<QPushButton *>())
            named(button, qPrintable(QStringLiteral("find ") + button->text()));
    }

    void cleanupTestCase()
    {
        m_find = nullptr;
        // m_main is reset before m_page, the page the find dialog was built on.
        m_main.reset();
        m_page.reset();
        m_question.reset();
        QVERIFY(noTopLevelShown());
    }

    void namesAndRoles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::newRow("question window") << "question" << QAccessible::Window
                                         << "岱汐服装销售管理系统";
        QTest::newRow("question heading") << "question/RzLabel1" << QAccessible::StaticText
                                          << "提示：";
        QTest::newRow("question text") << "question/Label_Tip" << QAccessible::StaticText
                                       << "确认退出系统？";
        QTest::newRow("question OK") << "question/RzBitBtn_Ok" << QAccessible::Button << "确定";
        QTest::newRow("question Cancel") << "question/RzBitBtn_Cancel" << QAccessible::Button
                                         << "取消";
        // The bar itself is expected to have an empty accessible name; only its panels carry text.
        QTest::newRow("status bar") << "status" << QAccessible::StatusBar << "";
        QTest::newRow("status maker") << "status/1" << QAccessible::StaticText << "岱汐软件";
        QTest::newRow("find window") << "find" << QAccessible::Dialog << "查找";
        QTest::newRow("find text, named by its label") << "find/findText" << QAccessible::EditableText
                                                       << "查找内容(N):";
        // The accessible name drops the accelerator's ampersand: the button text "上一个(&B)" is read
        // as "上一个(B)".
        QTest::newRow("find previous") << "find/find 上一个(&B)" << QAccessible::Button << "上一个(B)";
        QTest::newRow("find next") << "find/find 下一个(&F)" << QAccessible::Button << "下一个(F)";
        QTest::newRow("find close") << "find/find 关闭" << QAccessible::Button << "关闭";
    }
    void namesAndRoles()
    {
        QFETCH(QString, path);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QAccessibleInterface *iface = find(path);
        QVERIFY2(iface && iface->isValid(), qPrintable(path));
        QCOMPARE(iface->role(), role);
        QCOMPARE(iface->text(QAccessible::Name), name);
    }

    // Every panel the bar paints is a child a screen reader can walk to,
    // find by position and read; the size grip follows the panels.
    void statusPanels()
    {
        TStatusBar *bar = m_main->StatusBar_Main;
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        QAccessibleInterface *barFace = QAccessible::queryAccessibleInterface(bar);
        // One child per panel, plus one more for the size grip after the last panel.
        QCOMPARE(barFace->childCount(), bar->panelCount() + 1);
        for (int i = 0; i < bar->panelCount(); ++i) {
            QAccessibleInterface *panel = barFace->child(i);
            QVERIFY(panel);
            QCOMPARE(panel->role(), QAccessible::StaticText);
            QCOMPARE(panel->text(QAccessible::Name), bar->panelText(i));
            QCOMPARE(panel->parent(), barFace);
            QCOMPARE(barFace->indexOfChild(panel), i);
            // Asking for the same child again must return the same interface object.
            QCOMPARE(barFace->child(i), panel); // one interface per panel
            if (i == 0)
                continue; // the first panel has no width
            const QRect r = panel->rect();
            // Accessible rectangles are in screen coordinates, so the panel's rectangle is mapped
            // from bar coordinates with mapToGlobal.
            QCOMPARE(r, QRect(bar->mapToGlobal(bar->panelRect(i).topLeft()), bar->panelRect(i).size()));
            // childAt also takes screen coordinates; the panel's centre must lead back to that
            // panel.
            QCOMPARE(barFace->childAt(r.center().x(), r.center().y()), panel);
        }
        QCOMPARE(barFace->child(bar->panelCount())->role(), QAccessible::Grip);
        // The clock is read as it shows now.
        const QString clock = barFace->child(4)->text(QAccessible::Name);
        // The pattern expects a four-digit year, a one- or two-digit month and day, then a
        // two-digit hour, minute and second.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}年\\d{1,2}月\\d{1,2}日 \\d{2}:\\d{2}:\\d{2}$"))
                     .match(clock).hasMatch(),
                 qPrintable(clock));
        bar->setPanelText(4, QStringLiteral("2026年12月12日 09:00:01"));
        // The changed text is read back at once, so the name follows the panel text as it is now.
        QCOMPARE(barFace->child(4)->text(QAccessible::Name), QStringLiteral("2026年12月12日 09:00:01"));
        m_main->hide();
    }

    void captionButtons_data()
    {
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("normal") << false << QStringList{"关闭", "最大化", "最小化"};
        QTest::newRow("maximised") << true << QStringList{"关闭", "还原", "最小化"};
    }
    void captionButtons()
    {
        QFETCH(bool, maximized);
        QFETCH(QStringList, names);
        TSkinData data;
        data.setSkinStream(builtInSkinStream());
        QWidget window(nullptr, Qt::Window);
        window.setWindowTitle(QStringLiteral("销售单"));
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The skin frame is attached after the window is exposed; for the maximised row, the
        // window is maximised only after attaching.
        SkinFrame frame(&window, data.sharedTheme());
        frame.attach();
        if (maximized) {
            window.showMaximized();
            QTRY_VERIFY(window.isMaximized());
        }
        QStringList shown;
        // Caption buttons are taken by index, and the expected names run close, maximise or
        // restore, then minimise, so the middle name must change with the window's state.
        for (int i = 0; i < names.size(); ++i) {
            QAccessibleInterface *button =
                QAccessible::queryAccessibleInterface(frame.titleBar()->captionButton(i));
            QCOMPARE(button->role(), QAccessible::Button);
            shown << button->text(QAccessible::Name);
        }
        QCOMPARE(shown, names);
    }
};

DAIXI_GUI_TEST_MAIN(TestAccessibility)
#include "tst_shell_accessibility.moc"
