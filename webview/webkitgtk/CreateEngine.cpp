#include "EngineFactory.h"
#include "WebKitEngine.h"

#include <QtGlobal>

namespace {

// GTK and Qt share X11 windows, so Qt runs on X11 (through Xwayland on a
// Wayland session) unless a platform was chosen for it.
const bool qtOnX11 = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}();

} // namespace

std::unique_ptr<BrowserEngine> createBrowserEngine(QWidget *host)
{
    return std::make_unique<WebKitEngine>(host);
}
