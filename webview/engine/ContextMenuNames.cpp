/*
 * Gives the engine's built-in page actions names in the program's language. A fixed table pairs
 * each action with its name, and one loop writes each name onto the page's own action object, so
 * menus that use those actions show the new text. Actions not in the table keep the engine's
 * names.
 */
#include "ContextMenuNames.h"

#include <QAction>
#include <QWebEnginePage>

#include <utility>

void nameStandardActions(QWebEnginePage *page)
{
    // UTF-16 literals reach QString::fromUtf16 unchanged, whatever the source or local encoding;
    // an ampersand marks the key letter of the menu entry.
    const std::pair<QWebEnginePage::WebAction, const char16_t *> names[] = {
        {QWebEnginePage::Back, u"后退(&B)"},
        {QWebEnginePage::Forward, u"前进(&O)"},
        {QWebEnginePage::Reload, u"刷新(&R)"},
        {QWebEnginePage::Stop, u"停止(&S)"},
        {QWebEnginePage::Cut, u"剪切(&T)"},
        {QWebEnginePage::Copy, u"复制(&C)"},
        {QWebEnginePage::Paste, u"粘贴(&P)"},
        {QWebEnginePage::PasteAndMatchStyle, u"粘贴为纯文本"},
        {QWebEnginePage::Undo, u"撤销(&U)"},
        {QWebEnginePage::Redo, u"重做"},
        {QWebEnginePage::SelectAll, u"全选(&A)"},
        {QWebEnginePage::Unselect, u"取消选择"},
        {QWebEnginePage::SavePage, u"网页另存为(&A)..."},
        {QWebEnginePage::ViewSource, u"查看源文件(&V)"},
        {QWebEnginePage::OpenLinkInNewWindow, u"在新窗口中打开链接(&W)"},
        {QWebEnginePage::OpenLinkInThisWindow, u"打开链接(&O)"},
        {QWebEnginePage::CopyLinkToClipboard, u"复制链接地址(&L)"},
        {QWebEnginePage::DownloadLinkToDisk, u"链接另存为(&K)..."},
        {QWebEnginePage::CopyImageToClipboard, u"复制图片(&Y)"},
        {QWebEnginePage::CopyImageUrlToClipboard, u"复制图片地址"},
        {QWebEnginePage::DownloadImageToDisk, u"图片另存为(&S)..."},
        {QWebEnginePage::CopyMediaUrlToClipboard, u"复制媒体地址"},
        {QWebEnginePage::DownloadMediaToDisk, u"媒体另存为..."},
        {QWebEnginePage::ToggleMediaPlayPause, u"播放/暂停"},
        {QWebEnginePage::ToggleMediaMute, u"静音"},
        {QWebEnginePage::ToggleMediaControls, u"显示控件"},
        {QWebEnginePage::ToggleMediaLoop, u"循环播放"},
    };
    // Order does not matter: each pair touches only its own action.
    for (const auto &[action, name] : names)
        page->action(action)->setText(QString::fromUtf16(name));
}
