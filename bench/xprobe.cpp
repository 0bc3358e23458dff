// What a person sees after pressing a key, timed from outside the program:
// the bench's eyes and fingers on the X display. Keys go in through XTEST;
// the screen is read back with XGetImage.
//
//   bench_xprobe appear KEY DISMISS COUNT QUIET_MS
//       Presses KEY (e.g. alt+F4) COUNT + 1 times. Each time a new top-level
//       window must appear; the first press only finds where it shows. For
//       the others, prints "MAPPED FIRST SETTLED" in milliseconds from the
//       press: when the window became viewable, when its place on screen
//       was first seen to differ from before the press once it was, and
//       when its pixels last changed before QUIET_MS without change. DISMISS (e.g. Escape) closes it.
//   bench_xprobe keys KEY COUNT INTERVAL_MS
//       Presses KEY COUNT times and prints each press's wall-clock time in
//       milliseconds since the epoch.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

Display *dpy = nullptr;

double nowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double epochMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

void sleepMs(double ms)
{
    std::this_thread::sleep_for(std::chrono::microseconds(long(ms * 1000)));
}

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "bench_xprobe: %s\n", what);
    std::exit(2);
}

// "ctrl+p", "alt+F4", "Escape": modifiers, then the key.
void press(const std::string &chord)
{
    std::vector<KeyCode> codes;
    size_t start = 0;
    while (true) {
        const size_t plus = chord.find('+', start);
        std::string name = chord.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        if (name == "ctrl")
            name = "Control_L";
        else if (name == "alt")
            name = "Alt_L";
        else if (name == "shift")
            name = "Shift_L";
        const KeySym sym = XStringToKeysym(name.c_str());
        const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(dpy, sym);
        if (!code)
            fail("unknown key name");
        codes.push_back(code);
        if (plus == std::string::npos)
            break;
        start = plus + 1;
    }
    for (KeyCode code : codes)
        XTestFakeKeyEvent(dpy, code, True, CurrentTime);
    for (auto it = codes.rbegin(); it != codes.rend(); ++it)
        XTestFakeKeyEvent(dpy, *it, False, CurrentTime);
    XSync(dpy, False);
}

std::set<Window> clientWindows()
{
    static const Atom list = XInternAtom(dpy, "_NET_CLIENT_LIST", False);
    Atom type;
    int format;
    unsigned long count = 0, after;
    unsigned char *data = nullptr;
    std::set<Window> found;
    if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), list, 0, 4096, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) == Success && data) {
        const auto *windows = reinterpret_cast<const unsigned long *>(data);
        found.insert(windows, windows + count);
        XFree(data);
    }
    return found;
}

struct Rect
{
    int x = 0, y = 0;
    unsigned w = 0, h = 0;
};

Rect onScreen(Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(dpy, window, &attributes))
        fail("the new window went away");
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(dpy, window, DefaultRootWindow(dpy), 0, 0, &x, &y, &child);
    return {x, y, unsigned(attributes.width), unsigned(attributes.height)};
}

std::string grab(const Rect &r)
{
    XImage *image = XGetImage(dpy, DefaultRootWindow(dpy), r.x, r.y, r.w, r.h, AllPlanes, ZPixmap);
    if (!image)
        return {};
    std::string bytes(image->data, size_t(image->bytes_per_line) * image->height);
    XDestroyImage(image);
    return bytes;
}

// Waits until the set of client windows differs from `before`; the new one, or 0.
Window waitForNewWindow(const std::set<Window> &before, double timeoutMs)
{
    const double end = nowMs() + timeoutMs;
    while (nowMs() < end) {
        for (Window w : clientWindows()) {
            if (!before.count(w))
                return w;
        }
        sleepMs(1);
    }
    return 0;
}

void waitForWindowsBack(const std::set<Window> &before)
{
    const double end = nowMs() + 10000;
    while (nowMs() < end && clientWindows() != before)
        sleepMs(5);
}

// The pixels of `r` once the window that showed `gone` there has left them
// (the windows below have repainted what it covered) and they have not
// changed for `quietMs`.
std::string settledPixels(const Rect &r, const std::string &gone, double quietMs)
{
    std::string seen = grab(r);
    double since = nowMs();
    const double end = since + 30000;
    while (seen == gone || nowMs() - since < quietMs) {
        if (nowMs() > end)
            fail("the screen below the window was not repainted");
        sleepMs(5);
        std::string now = grab(r);
        if (now != seen) {
            seen = std::move(now);
            since = nowMs();
        }
    }
    return seen;
}

int appear(const std::string &key, const std::string &dismiss, int count, double quietMs)
{
    const std::set<Window> before = clientWindows();
    press(key);
    const Window window = waitForNewWindow(before, 30000);
    if (!window)
        fail("no window appeared");
    XWindowAttributes attributes;
    do {
        sleepMs(5);
        XGetWindowAttributes(dpy, window, &attributes);
    } while (attributes.map_state != IsViewable);
    sleepMs(quietMs);
    const Rect where = onScreen(window);
    const std::string shown = grab(where);
    press(dismiss);
    waitForWindowsBack(before);
    for (int i = 0; i < count; ++i) {
        const std::string still = settledPixels(where, shown, 150);
        const double pressed = nowMs();
        press(key);
        // Settled: the new window is viewable, its pixels differ from those
        // before the press, and they have not changed for QUIET_MS. (A
        // window can be mapped and drawn between two looks.)
        double mapped = -1, first = -1, changed = -1, last = -1;
        Window window = 0;
        std::string seen = still;
        while (true) {
            if (!window) {
                for (Window w : clientWindows()) {
                    if (!before.count(w))
                        window = w;
                }
            }
            if (window && mapped < 0) {
                XWindowAttributes attributes;
                if (XGetWindowAttributes(dpy, window, &attributes) && attributes.map_state == IsViewable)
                    mapped = nowMs() - pressed;
            }
            const std::string now = grab(where);
            const double at = nowMs() - pressed;
            if (now != seen) {
                seen = now;
                changed = at;
            }
            if (mapped >= 0 && first < 0 && now != still)
                first = at;
            if (first >= 0 && at - std::max(changed, first) >= quietMs) {
                last = std::max(changed, first);
                break;
            }
            if (at > 60000)
                fail(!window ? "no window appeared again"
                     : mapped < 0 ? "the window appeared again but was never mapped"
                                  : "the window was mapped again but never drawn");
            sleepMs(0.5);
        }
        std::printf("%.3f %.3f %.3f\n", mapped, first, last);
        std::fflush(stdout);
        press(dismiss);
        waitForWindowsBack(before);
    }
    return 0;
}

int keys(const std::string &key, int count, double intervalMs)
{
    for (int i = 0; i < count; ++i) {
        const double at = epochMs();
        press(key);
        std::printf("%.3f\n", at);
        std::fflush(stdout);
        sleepMs(intervalMs);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    dpy = XOpenDisplay(nullptr);
    if (!dpy)
        fail("cannot open the display");
    int event, error, major, minor;
    if (!XTestQueryExtension(dpy, &event, &error, &major, &minor))
        fail("the display has no XTEST");
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "appear" && argc == 6)
        return appear(argv[2], argv[3], std::atoi(argv[4]), std::atof(argv[5]));
    if (mode == "keys" && argc == 5)
        return keys(argv[2], std::atoi(argv[3]), std::atof(argv[4]));
    std::fprintf(stderr, "usage: bench_xprobe appear KEY DISMISS COUNT QUIET_MS | keys KEY COUNT INTERVAL_MS\n");
    return 2;
}
