/*
 * Replaces WebKitGTK's context menu with a Qt menu built from the engine's items. showContextMenu
 * takes the engine's menu, keeps a reference to it and builds the Qt menu on a later event-loop
 * turn. fill copies separators, labels, enabled and checked state, and submenus, recursing for
 * submenus. Triggering an entry activates the engine's own GtkAction, so the engine still performs
 * the action. The engine's menu is released when the Qt menu is destroyed.
 */
#include "ContextMenu.h"

#include "WebKitPage.h"

#include <QCursor>
#include <QMenu>
#include <QTimer>

#include <webkit2/webkit2.h>

namespace {

// Gives the program's label for each known stock action. nullptr means the engine's own label is
// converted instead.
const char16_t *nameOf(WebKitContextMenuAction action)
{
    switch (action) {
    case WEBKIT_CONTEXT_MENU_ACTION_GO_BACK: return u"后退(&B)";
    case WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD: return u"前进(&O)";
    case WEBKIT_CONTEXT_MENU_ACTION_RELOAD: return u"刷新(&R)";
    case WEBKIT_CONTEXT_MENU_ACTION_STOP: return u"停止(&S)";
    case WEBKIT_CONTEXT_MENU_ACTION_CUT: return u"剪切(&T)";
    case WEBKIT_CONTEXT_MENU_ACTION_COPY: return u"复制(&C)";
    case WEBKIT_CONTEXT_MENU_ACTION_PASTE: return u"粘贴(&P)";
    case WEBKIT_CONTEXT_MENU_ACTION_PASTE_AS_PLAIN_TEXT: return u"粘贴为纯文本";
    case WEBKIT_CONTEXT_MENU_ACTION_DELETE: return u"删除(&D)";
    case WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL: return u"全选(&A)";
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK: return u"打开链接(&O)";
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW: return u"在新窗口中打开链接(&W)";
    case WEBKIT_CONTEXT_MENU_ACTION_COPY_LINK_TO_CLIPBOARD: return u"复制链接地址(&L)";
    case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_LINK_TO_DISK: return u"链接另存为(&K)...";
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_IMAGE_IN_NEW_WINDOW: return u"在新窗口中打开图片";
    case WEBKIT_CONTEXT_MENU_ACTION_COPY_IMAGE_TO_CLIPBOARD: return u"复制图片(&Y)";
    case WEBKIT_CONTEXT_MENU_ACTION_COPY_IMAGE_URL_TO_CLIPBOARD: return u"复制图片地址";
    case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_IMAGE_TO_DISK: return u"图片另存为(&S)...";
    case WEBKIT_CONTEXT_MENU_ACTION_COPY_VIDEO_LINK_TO_CLIPBOARD:
    case WEBKIT_CONTEXT_MENU_ACTION_COPY_AUDIO_LINK_TO_CLIPBOARD: return u"复制媒体地址";
    case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_VIDEO_TO_DISK:
    case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_AUDIO_TO_DISK: return u"媒体另存为...";
    case WEBKIT_CONTEXT_MENU_ACTION_MEDIA_PLAY: return u"播放";
    case WEBKIT_CONTEXT_MENU_ACTION_MEDIA_PAUSE: return u"暂停";
    case WEBKIT_CONTEXT_MENU_ACTION_MEDIA_MUTE: return u"静音";
    case WEBKIT_CONTEXT_MENU_ACTION_TOGGLE_MEDIA_CONTROLS: return u"显示控件";
    case WEBKIT_CONTEXT_MENU_ACTION_TOGGLE_MEDIA_LOOP: return u"循环播放";
    default: return nullptr;
    }
}

// Developer and input-method entries have no place in the shop's menu.
bool left_out(WebKitContextMenuAction action)
{
    return action == WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT ||
           action == WEBKIT_CONTEXT_MENU_ACTION_INPUT_METHODS ||
           action == WEBKIT_CONTEXT_MENU_ACTION_UNICODE ||
           action == WEBKIT_CONTEXT_MENU_ACTION_INSERT_EMOJI;
}

// The item-to-GtkAction calls are deprecated in GTK, so their warnings are silenced for fill only.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS
void fill(QMenu *target, WebKitContextMenu *menu)
{
    for (GList *entry = webkit_context_menu_get_items(menu); entry; entry = entry->next) {
        auto *item = WEBKIT_CONTEXT_MENU_ITEM(entry->data);
        if (webkit_context_menu_item_is_separator(item)) {
            target->addSeparator();
            continue;
        }
        const WebKitContextMenuAction stock = webkit_context_menu_item_get_stock_action(item);
        if (left_out(stock))
            continue;
        GtkAction *action = webkit_context_menu_item_get_action(item);
        // GTK marks a mnemonic with '_' and Qt marks one with '&'. Literal '&' is doubled first,
        // so "_Open & Go" becomes "&Open && Go"; the reverse order would double the '&' just made
        // from '_'.
        QString label = nameOf(stock) ? QString::fromUtf16(nameOf(stock))
                                      : QString::fromUtf8(gtk_action_get_label(action))
                                            .replace(u'&', QStringLiteral("&&"))
                                            .replace(u'_', u'&');
        if (WebKitContextMenu *submenu = webkit_context_menu_item_get_submenu(item)) {
            fill(target->addMenu(label), submenu);
            continue;
        }
        // Enabled and checked state are copied once, when the menu is built, and are not kept in
        // sync afterwards.
        QAction *entryAction = target->addAction(label);
        entryAction->setEnabled(gtk_action_get_sensitive(action));
        if (GTK_IS_TOGGLE_ACTION(action)) {
            entryAction->setCheckable(true);
            entryAction->setChecked(gtk_toggle_action_get_active(GTK_TOGGLE_ACTION(action)));
        }
        QObject::connect(entryAction, &QAction::triggered, target,
                         [action] { gtk_action_activate(action); });
    }
}
G_GNUC_END_IGNORE_DEPRECATIONS

} // namespace

int showContextMenu(WebKitWebView *, WebKitContextMenu *menu, GdkEvent *, WebKitHitTestResult *,
                    WebKitPage *page)
{
    // Returning TRUE stops WebKit from showing its own menu, so a disabled menu shows nothing at
    // all.
    if (!page->host() || !page->host()->contextMenuEnabled())
        return TRUE;
    // Shown once GTK's handling of the click is over (its pointer grab
    // included); the engine's menu lives as long as ours.
    g_object_ref(menu);
    QPointer<WebKitPage> owner = page;
    // The position is read now, at the click, not when the timer fires.
    const QPoint at = QCursor::pos();
    // With page as the context object, the queued call is dropped if the page is destroyed before
    // the call runs.
    QTimer::singleShot(0, page, [owner, menu, at] {
        auto *qmenu = new QMenu(owner->dialogParent());
        qmenu->setAttribute(Qt::WA_DeleteOnClose);
        // This balances the g_object_ref taken before queuing. Because of WA_DeleteOnClose, the
        // release happens when the menu closes.
        QObject::connect(qmenu, &QObject::destroyed, [menu] { g_object_unref(menu); });
        fill(qmenu, menu);
        qmenu->addSeparator();
        WebKitPage *page = owner;
        qmenu->addAction(QStringLiteral("查找(&F)...\tCtrl+F"), page, &WebKitPage::showFindDialog);
        // Printing starts on a later event-loop turn, after the menu's trigger handling has
        // returned.
        qmenu->addAction(QStringLiteral("打印(&P)...\tCtrl+P"), page,
                         [page] { QTimer::singleShot(0, page, &WebKitPage::printWithPreview); });
        qmenu->popup(at);
    });
    return TRUE;
}
