#pragma once

#include <QByteArray>

// The Qt platform plugin the program asks for before the application object
// exists. Every behaviour of the windows is tested on X11; on a Wayland
// session the program goes through Xwayland, unless Qt's platform was chosen
// explicitly.
struct PlatformSession
{
    QByteArray qpaPlatform;    // QT_QPA_PLATFORM: Qt's own, explicit choice
    QByteArray waylandDisplay; // WAYLAND_DISPLAY
    QByteArray sessionType;    // XDG_SESSION_TYPE
    QByteArray x11Display;     // DISPLAY: Xwayland or an X server
};

// The platform to ask Qt for, or empty to leave Qt's own choice alone.
QByteArray choosePlatform(const PlatformSession &session);

// Reads the session from Qt's and the desktop's variables and, when the
// choice is ours to make, sets QT_QPA_PLATFORM for Qt. Call before the
// application object is created.
void applyPlatformChoice();
