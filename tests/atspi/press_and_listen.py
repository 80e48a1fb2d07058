#!/usr/bin/python3
"""Presses objects of the running app "mirvale" through AT-SPI, one after another, and prints
what a screen reader hears meanwhile, as JSON.

Usage: press_and_listen.py NAME...

For each NAME, waits (a while) until a shown object of that name takes presses, runs its first
action and lets the app answer. Prints {"pressed": [true|false per NAME], "events": [[type,
source role, source name, detail]], "tree": [...]} with the tree read at the end (as read_tree.py
reads it).
"""
import ctypes
import json
import sys
import time

import pyatspi

import read_tree

WAIT = 15


def type_key(keysym):
    """Types a key on the X server's keyboard (XTest), into the app's window."""
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    xtst = ctypes.cdll.LoadLibrary("libXtst.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    display = ctypes.c_void_p(x11.XOpenDisplay(None))
    # Without a window manager nothing gives the app's window (the largest on the screen) the
    # keyboard.
    root = x11.XDefaultRootWindow(display)
    parent, up = ctypes.c_ulong(), ctypes.c_ulong()
    children = ctypes.POINTER(ctypes.c_ulong)()
    count = ctypes.c_uint()
    x11.XQueryTree(display, ctypes.c_ulong(root), ctypes.byref(parent), ctypes.byref(up),
                   ctypes.byref(children), ctypes.byref(count))
    largest, area = 0, 0
    for i in range(count.value):
        box = (ctypes.c_int * 64)()  # XWindowAttributes opens with x, y, width, height
        x11.XGetWindowAttributes(display, ctypes.c_ulong(children[i]), box)
        if box[2] * box[3] > area:
            largest, area = children[i], box[2] * box[3]
    if largest:
        x11.XSetInputFocus(display, ctypes.c_ulong(largest), 2, ctypes.c_ulong(0))
        x11.XSync(display, 0)
        read_tree.pump(0.5)
    code = x11.XKeysymToKeycode(display, ctypes.c_ulong(keysym))
    for down in (1, 0):
        xtst.XTestFakeKeyEvent(display, ctypes.c_uint(code), ctypes.c_int(down), ctypes.c_ulong(0))
    x11.XSync(display, 0)
    x11.XCloseDisplay(display)


def find_live(root, name):
    if root is None:
        return None
    try:
        states = root.getState()
        if (root.name == name and states.contains(pyatspi.STATE_SHOWING)
                and states.contains(pyatspi.STATE_SENSITIVE)):
            root.queryAction()
            return root
    except (NotImplementedError, Exception):
        pass
    for i in range(root.childCount):
        found = find_live(root.getChildAtIndex(i), name)
        if found is not None:
            return found
    return None


EVENTS = []


def heard(event):
    try:
        source = event.source
        role = source.getRoleName() if source is not None else ""
        name = source.name if source is not None else ""
    except Exception:
        role, name = "", ""
    detail = event.any_data if isinstance(event.any_data, str) else ""
    if event.type.startswith("object:text-caret-moved"):
        detail = str(event.detail1)  # the caret's offset
    try:
        if not detail and event.any_data is not None and hasattr(event.any_data, "getRoleName"):
            # An object that came or left: its role and name.
            detail = event.any_data.getRoleName() + " " + event.any_data.name
    except Exception:
        pass
    EVENTS.append([event.type, role, name, detail])


def main():
    # Every object event: focus, names, texts, values, objects shown and alerts.
    pyatspi.Registry.registerEventListener(heard, "focus:", "object:", "window:")
    read_tree.pump(1.0)
    pressed = []
    for name in sys.argv[1:]:
        if name.startswith("key:"):
            type_key({"Down": 0xff54, "Up": 0xff52, "Tab": 0xff09}[name[4:]])
            pressed.append(True)
            read_tree.pump(1.5)
            continue
        if name.startswith("focus:"):
            nodes = read_tree.wait_for(
                lambda n: n["name"] == name[6:] and "focused" in n["states"])
            pressed.append(any(n["name"] == name[6:] and "focused" in n["states"] for n in nodes))
            continue
        deadline = time.time() + WAIT
        target = None
        while target is None and time.time() < deadline:
            try:
                target = find_live(read_tree.app(), name)
            except Exception:  # the tree changes while it is read
                target = None
            if target is None:
                read_tree.pump(0.3)
        if target is not None:
            target.queryAction().doAction(0)
        pressed.append(target is not None)
        read_tree.pump(1.5)
    json.dump({"pressed": pressed, "events": EVENTS, "tree": read_tree.tree()}, sys.stdout,
              ensure_ascii=False)


if __name__ == "__main__":
    main()
