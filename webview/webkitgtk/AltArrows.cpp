/*
 * Injects a key watcher into every frame, in a script world of its own, and turns its messages
 * back into Qt key presses. watch registers the message channel in that world, adds the script at
 * document start and connects the caller's handler to the channel's signal. The handler is
 * expected to pass each message to keyOf. isAltArrow picks out the presses that the view's own key
 * path leaves to this watch.
 */
#include "AltArrows.h"

#include <QString>
#include <QStringList>

#include <webkit2/webkit2.h>

namespace {

// These two names must agree with the script's webkit.messageHandlers.altArrow and with the
// detailed signal name built in watch.
const char *kWorld = "daixi-keys";
const char *kChannel = "altArrow";

// Runs in its own world on every frame; reports after the page's handlers.
const char *kScript = R"(addEventListener('keydown', function (e) {
  if (!e.altKey || (e.key !== 'ArrowLeft' && e.key !== 'ArrowRight')) return;
  setTimeout(function () {
    if (!e.defaultPrevented)
      webkit.messageHandlers.altArrow.postMessage([e.key, e.ctrlKey, e.shiftKey, e.metaKey].join());
  });
}, true);)";

} // namespace

bool AltArrows::isAltArrow(const QtKeyPress &press)
{
    return (press.key == Qt::Key_Left || press.key == Qt::Key_Right) &&
           (press.modifiers & Qt::AltModifier);
}

void AltArrows::watch(WebKitWebView *view, void (*handler)(), void *data)
{
    WebKitUserContentManager *content = webkit_web_view_get_user_content_manager(view);
    webkit_user_content_manager_register_script_message_handler_in_world(content, kChannel, kWorld);
    WebKitUserScript *script = webkit_user_script_new_for_world(
        kScript, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
        kWorld, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    // The content manager keeps the script, so the reference from creation is released here.
    webkit_user_script_unref(script);
    const QByteArray signal = QByteArray("script-message-received::") + kChannel;
    g_signal_connect(content, signal.constData(), G_CALLBACK(handler), data);
}

QtKeyPress AltArrows::keyOf(WebKitJavascriptResult *message)
{
    QtKeyPress press;
    JSCValue *value = webkit_javascript_result_get_js_value(message);
    if (!jsc_value_is_string(value))
        return press;
    char *text = jsc_value_to_string(value);
    // The script sends the key, then the Ctrl, Shift and Meta flags, joined by commas:
    // "ArrowLeft,false,true,false" gives Alt+Shift+Left, and any other number of fields returns
    // the default press.
    const QStringList parts = QString::fromUtf8(text).split(QLatin1Char(','));
    g_free(text);
    if (parts.size() != 4)
        return press;
    const auto on = [&](int i) { return parts.at(i) == QLatin1String("true"); };
    if (parts.at(0) == QLatin1String("ArrowLeft"))
        press.key = Qt::Key_Left;
    else if (parts.at(0) == QLatin1String("ArrowRight"))
        press.key = Qt::Key_Right;
    // Alt is set unconditionally because the script reports only presses that had Alt held.
    press.modifiers = Qt::AltModifier;
    if (on(1))
        press.modifiers |= Qt::ControlModifier;
    if (on(2))
        press.modifiers |= Qt::ShiftModifier;
    if (on(3))
        press.modifiers |= Qt::MetaModifier;
    return press;
}
