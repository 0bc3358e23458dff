#!/usr/bin/python3
"""Reads the program's accessibility tree from outside, over AT-SPI, as a
screen reader does: finds the open question and prints what it announces,
one "role|name" line per object. With --press NAME it presses that button
through its AT-SPI action. With --count NAME alone it prints how many
applications on the bus carry that name."""
import sys
import time

import pyatspi


def program(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == name:
            return app
    return None


def walk(node, depth=0):
    yield node
    if depth > 12:
        return
    for child in node:
        if child is not None:
            yield from walk(child, depth + 1)


def question(app, text):
    """The window whose descendants include a text label reading `text`."""
    for window in app:
        if window is None:
            continue
        for node in walk(window):
            if node.getRoleName() == "label" and node.name == text:
                return window
    return None


def count(name):
    desktop = pyatspi.Registry.getDesktop(0)
    return sum(1 for app in desktop if app is not None and app.name == name)


def main():
    if sys.argv[1] == "--count":
        print(count(sys.argv[2]))
        return 0
    app_name, text = sys.argv[1], sys.argv[2]
    press = sys.argv[4] if len(sys.argv) > 4 and sys.argv[3] == "--press" else None
    window = None
    for _ in range(100):
        app = program(app_name)
        window = app and question(app, text)
        if window:
            break
        time.sleep(0.1)
    if not window:
        print(f"no window with the text {text!r} in the tree of {app_name!r}", file=sys.stderr)
        return 1
    for node in walk(window):
        print(f"{node.getRoleName()}|{node.name}")
    if press:
        for node in walk(window):
            if node.getRoleName() == "push button" and node.name == press:
                action = node.queryAction()
                names = [action.getName(i) for i in range(action.nActions)]
                action.doAction(names.index("Press") if "Press" in names else 0)
                return 0
        print(f"no button {press!r}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
