// The program speaks Simplified Chinese whatever the system locale: Qt's own
// dialogs through Qt's translations, and the browser engine (its error page,
// its form validation, its context menu, its leave-page question, the
// language it asks the server for). CTest runs this under several LANG values.
#include "BrowserView.h"
#include "EmbeddedWB.h"
#include "PageScript.h"
#include "TestApplication.h"
#include "Translations.h"
#include "WebEngineBackend.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QWebEngineProfile>

#include <functional>
#include <memory>

namespace {

using MakeDialog = std::function<QDialog *(QPrinter *)>;

// Every text a person can read on a dialog: caption, labels, buttons, actions.
QStringList visibleTexts(QWidget *dialog)
{
    // The caption comes first. Empty strings are removed at the end, so widgets without text add
    // nothing to the list.
    QStringList texts{dialog->windowTitle()};
    for (auto *label : dialog->findChildren<QLabel *>())
        texts << label->text();
    for (auto *button : dialog->findChildren<QAbstractButton *>())
        texts << button->text();
    // Actions also count, because toolbar entries such as the print preview's may show only an
    // icon on their buttons.
    for (auto *action : dialog->findChildren<QAction *>())
        texts << action->text();
    texts.removeAll(QString());
    return texts;
}

// A loopback port nothing listens on: connections to it are refused.
quint16 refusedPort()
{
    // Listening on port 0 lets the system pick a free loopback port. The server is destroyed on
    // return, so the port is known but nothing is listening on it.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort(); // closed again when the server goes
}

} // namespace

// Needed so that a std::function can be a test-data column for addColumn and QFETCH.
Q_DECLARE_METATYPE(MakeDialog)

class TestLanguage : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void qtDialogsSpeakChinese_data();
    void qtDialogsSpeakChinese();
    void fileChooserTypesAreChinese();
    void contextMenuNamesAreQtsOwn_data();
    void contextMenuNamesAreQtsOwn();
    void engineRunsInChinese();
    void refusedConnectionPageIsChinese();
    void leavePageQuestionIsChinese();
};

void TestLanguage::cleanup()
{
    // Closes every dialog or window a test left open; the wait lets the closes take effect before
    // the check.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            widget->close();
    QTest::qWait(50);
    QVERIFY(noTopLevelShown());
}

void TestLanguage::qtDialogsSpeakChinese_data()
{
    // Each row has a factory that builds the dialog, texts that must all appear, and English texts
    // that must not appear. Texts match exactly, including accelerator markers such as "(&N)".
    QTest::addColumn<MakeDialog>("make");
    QTest::addColumn<QStringList>("chinese");
    QTest::addColumn<QStringList>("english");

    QTest::newRow("file chooser") << MakeDialog([](QPrinter *) {
        auto *dialog = new QFileDialog(nullptr, QStringLiteral("选择要上传的文件"));
        // Forces Qt's own widget dialog, whose labels and buttons are child widgets that
        // visibleTexts can read; a native dialog has none of these.
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        return dialog;
    }) << QStringList{u"查找范围："_qs, u"文件名称(&N)："_qs, u"打开(&O)"_qs, u"取消"_qs}
                                  << QStringList{u"Look in:"_qs, u"&Open"_qs, u"Cancel"_qs};
    QTest::newRow("save dialog") << MakeDialog([](QPrinter *) {
        auto *dialog = new QFileDialog(nullptr, QStringLiteral("另存为"));
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        return dialog;
    }) << QStringList{u"保存(&S)"_qs, u"文件名称(&N)："_qs, u"取消"_qs}
                                 << QStringList{u"&Save"_qs, u"File &name:"_qs, u"Cancel"_qs};
    // The print dialogs take the printer created in qtDialogsSpeakChinese; the factory only passes
    // it on.
    QTest::newRow("print dialog") << MakeDialog([](QPrinter *printer) {
        return new QPrintDialog(printer);
    }) << QStringList{u"打印"_qs, u"取消"_qs}
                                  << QStringList{u"Print"_qs, u"&Print"_qs, u"Cancel"_qs};
    QTest::newRow("print preview") << MakeDialog([](QPrinter *printer) {
        return new QPrintPreviewDialog(printer);
    }) << QStringList{u"打印预览"_qs, u"下一页"_qs, u"打印"_qs, u"放大"_qs}
                                   << QStringList{u"Print Preview"_qs, u"Next page"_qs, u"Print"_qs};
    QTest::newRow("message box buttons") << MakeDialog([](QPrinter *) {
        return new QMessageBox(QMessageBox::Question, u"岱汐"_qs, u"?"_qs,
                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok |
                                   QMessageBox::Cancel);
    }) << QStringList{u"是(&Y)"_qs, u"否(&N)"_qs, u"确定"_qs, u"取消"_qs}
                                         << QStringList{u"&Yes"_qs, u"&No"_qs, u"OK"_qs, u"Cancel"_qs};
    QTest::newRow("prompt dialog buttons") << MakeDialog([](QPrinter *) {
        return new QInputDialog;
    }) << QStringList{u"确定"_qs, u"取消"_qs} << QStringList{u"OK"_qs, u"Cancel"_qs};
}

void TestLanguage::qtDialogsSpeakChinese()
{
    QFETCH(MakeDialog, make);
    QFETCH(QStringList, chinese);
    QFETCH(QStringList, english);
    QPrinter printer;
    // Declared after the printer, so the dialog is destroyed first and never outlives the printer
    // it refers to.
    std::unique_ptr<QDialog> dialog(make(&printer));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    const QStringList texts = visibleTexts(dialog.get());
    for (const QString &text : chinese)
        QVERIFY2(texts.contains(text), qPrintable(text + u" missing from: "_qs + texts.join(u" | ")));
    for (const QString &text : english)
        QVERIFY2(!texts.contains(text), qPrintable(text + u" in: "_qs + texts.join(u" | ")));
    dialog->close();
}

void TestLanguage::fileChooserTypesAreChinese()
{
    // The file chooser's type column; Qt's catalogue lacks these names.
    const QFileIconProvider icons;
    // The temporary directory is always a folder, so type() must give the program's own name for
    // folders.
    QCOMPARE(icons.type(QFileInfo(QDir::tempPath())), u"文件夹"_qs);
}

void TestLanguage::contextMenuNamesAreQtsOwn_data()
{
    QTest::addColumn<QWebEnginePage::WebAction>("action");
    QTest::addColumn<QString>("name");
    // Each entry holds a row name, the engine action, and the name expected in its context menu as
    // a UTF-16 literal.
    const std::pair<const char *, std::pair<QWebEnginePage::WebAction, const char16_t *>> rows[] = {
        {"Back", {QWebEnginePage::Back, u"后退"}},
        {"Forward", {QWebEnginePage::Forward, u"前进"}},
        {"Reload", {QWebEnginePage::Reload, u"重新加载"}},
        {"Stop", {QWebEnginePage::Stop, u"停止"}},
        {"Cut", {QWebEnginePage::Cut, u"剪切"}},
        {"Copy", {QWebEnginePage::Copy, u"复制"}},
        {"Paste", {QWebEnginePage::Paste, u"粘贴"}},
        {"Paste and match style", {QWebEnginePage::PasteAndMatchStyle, u"粘贴并匹配样式"}},
        {"Undo", {QWebEnginePage::Undo, u"撤销"}},
        {"Redo", {QWebEnginePage::Redo, u"重做"}},
        {"Select all", {QWebEnginePage::SelectAll, u"全选"}},
        {"Unselect", {QWebEnginePage::Unselect, u"取消选择"}},
        {"Save page", {QWebEnginePage::SavePage, u"保存页面"}},
        {"View source", {QWebEnginePage::ViewSource, u"查看页面源代码"}},
        {"Open link in new window", {QWebEnginePage::OpenLinkInNewWindow, u"在新窗口中打开链接"}},
        {"Open link in this window", {QWebEnginePage::OpenLinkInThisWindow, u"在当前窗口中打开链接"}},
        {"Copy link address", {QWebEnginePage::CopyLinkToClipboard, u"复制链接地址"}},
        {"Save link", {QWebEnginePage::DownloadLinkToDisk, u"保存链接"}},
        {"Copy image", {QWebEnginePage::CopyImageToClipboard, u"复制图片"}},
        {"Copy image address", {QWebEnginePage::CopyImageUrlToClipboard, u"复制图片地址"}},
        {"Save image", {QWebEnginePage::DownloadImageToDisk, u"保存图片"}},
        {"Copy media address", {QWebEnginePage::CopyMediaUrlToClipboard, u"复制媒体链接"}},
        {"Save media", {QWebEnginePage::DownloadMediaToDisk, u"保存媒体"}},
        {"Play/pause", {QWebEnginePage::ToggleMediaPlayPause, u"播放/暂停"}},
        {"Mute", {QWebEnginePage::ToggleMediaMute, u"静音"}},
        {"Show controls", {QWebEnginePage::ToggleMediaControls, u"显示控制"}},
        {"Loop", {QWebEnginePage::ToggleMediaLoop, u"循环"}},
    };
    for (const auto &[row, entry] : rows)
        QTest::newRow(row) << entry.first << QString::fromUtf16(entry.second);
}

void TestLanguage::contextMenuNamesAreQtsOwn()
{
    QFETCH(QWebEnginePage::WebAction, action);
    QFETCH(QString, name);
    TEmbeddedWB host;
    // The check that follows stops the test if the host's engine is some other backend.
    auto *backend = dynamic_cast<WebEngineBackend *>(host.engine());
    QVERIFY(backend);
    QCOMPARE(backend->view()->page()->action(action)->text(), name);
}

void TestLanguage::engineRunsInChinese()
{
    TEmbeddedWB host;
    auto *backend = dynamic_cast<WebEngineBackend *>(host.engine());
    QVERIFY(backend);
    // The Accept-Language header the engine sends to servers must equal the program's own setting.
    QCOMPARE(backend->profile()->httpAcceptLanguage(), programAcceptLanguage());
    QVERIFY(loadHtml(backend->view(), QStringLiteral("<form><input id='f' required></form>")));
    QWebEnginePage *page = backend->view()->page();
    // The bubble an empty required field shows carries this text.
    QCOMPARE(runScript(page, QStringLiteral("document.getElementById('f').validationMessage")),
             QStringLiteral("请填写此字段。"));
    // navigator.language is the language the engine reports to the page's scripts.
    QCOMPARE(runScript(page, QStringLiteral("navigator.language")), QStringLiteral("zh-CN"));
}

void TestLanguage::refusedConnectionPageIsChinese()
{
    TEmbeddedWB host;
    auto *backend = dynamic_cast<WebEngineBackend *>(host.engine());
    QSignalSpy finished(backend->view(), &QWebEngineView::loadFinished);
    backend->view()->load(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(refusedPort())));
    // Waits up to 15 seconds; loadFinished's first argument is false when the load failed.
    QVERIFY(finished.wait(15000));
    QCOMPARE(finished.first().first().toBool(), false);
    QString text;
    // The error page's text can arrive after loadFinished. QTRY polls for up to 10 seconds, and
    // each try stores the fetched text, so the English check below sees the last text read.
    QTRY_VERIFY_WITH_TIMEOUT((text = pageText(backend->view()->page()))
                                 .contains(QStringLiteral("拒绝了我们的连接请求")),
                             10000);
    QVERIFY2(!text.contains(QStringLiteral("refused")), qPrintable(text));
}

void TestLanguage::leavePageQuestionIsChinese()
{
    TEmbeddedWB host;
    host.resize(640, 480);
    // The page must be shown and exposed, because the click and key press below need a real view.
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *backend = dynamic_cast<WebEngineBackend *>(host.engine());
    BrowserView *view = backend->view();
    QVERIFY(loadHtml(view, QStringLiteral("<input id='f' autofocus><script>onbeforeunload = e => {"
                                          " e.preventDefault(); e.returnValue = ''; };</script>")));
    // The question is only asked once a person has used the page.
    QTRY_VERIFY(view->focusProxy());
    // The click at (20,20) lands on the autofocused input at the page's top left; the typed "a"
    // read back through script proves the page received the input.
    QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::keyClick(view->focusProxy(), Qt::Key_A);
    QTRY_COMPARE(runScript(view->page(), QStringLiteral("document.getElementById('f').value")),
                 QStringLiteral("a"));

    QString question;
    QTimer poll;
    // The question box is modal, so a timer reads it. Every 50 ms it takes the text from any modal
    // message box and rejects the box, which keeps the page open.
    connect(&poll, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            question = box->text();
            box->reject();
        }
    });
    poll.start(50);
    view->page()->triggerAction(QWebEnginePage::Reload);
    // Reload triggers the beforeunload handler; the wait ends once the timer has captured the
    // question's text.
    QTRY_VERIFY_WITH_TIMEOUT(!question.isEmpty(), 10000);
    QCOMPARE(question, QStringLiteral("您确定要离开此页面吗？ 您所做的更改不会被保存。"));
}

DAIXI_GUI_TEST_MAIN(TestLanguage)
#include "tst_platform_translations.moc"
