#!/usr/bin/python3
"""Presses objects of the running app "mirvale" through AT-SPI, one after another, and prints
what a screen reader hears meanwhile, as JSON.

Usage: press_and_listen.py NAME...

For each NAME, waits (a while) until a shown object of that name takes presses, runs its first
action and lets the app answer. Prints {"pressed": [true|false per NAME], "events": [[type,
source role, source name, detail]], "tree": [...]} with the tree read at the end (as read_tree.py
reads it).
"""
import json
import sys
import time

import pyatspi

import read_tree

WAIT = 15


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
