#include "PlatformChoice.h"

#include <QtGlobal>

QByteArray choosePlatform(const PlatformSession &session)
{
    // An explicit choice is respected, native Wayland included.
    if (!session.qpaPlatform.isEmpty())
        return {};
    const bool wayland = !session.waylandDisplay.isEmpty() || session.sessionType == "wayland";
    // Without an X display there is no Xwayland to go through: Qt decides.
    if (!wayland || session.x11Display.isEmpty())
        return {};
    return QByteArrayLiteral("xcb");
}

void applyPlatformChoice()
{
    // These are Qt's and the desktop's variables, read only to respect
    // Qt's own choice; the program has none of its own.
    const PlatformSession session{qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"),
                                  qgetenv("XDG_SESSION_TYPE"), qgetenv("DISPLAY")};
    const QByteArray platform = choosePlatform(session);
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}
