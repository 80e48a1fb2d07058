#!/usr/bin/python3
"""Reads the accessible tree of the running app "mirvale" through AT-SPI and prints it as JSON.

Usage: read_tree.py WAIT_NAME [PRESS_NAME AFTER_ROLE]

Waits until an object named WAIT_NAME is shown, reads the tree; with PRESS_NAME, runs that
object's first action, waits until an object of role AFTER_ROLE is shown and reads the tree
again, once it holds text. Prints {"before": [...], "after": [...], "events": [...]}, each
object as its path of child indices, its role, name, states, child count and, where it offers the
text interface, its text; the events heard from the press on, as [type, source name].
"""
import json
import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = 90


def app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        a = desktop.getChildAtIndex(i)
        if a is not None and a.name == "mirvale":
            return a
    return None


def walk(node, path, out):
    entry = {
        "path": path,
        "role": node.getRoleName(),
        "name": node.name,
        "states": sorted(s.value_nick for s in node.getState().getStates()),
        "children": node.childCount,
    }
    try:
        text = node.queryText()
        entry["text"] = text.getText(0, -1)
    except NotImplementedError:
        pass
    out.append(entry)
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, path + [i], out)


def tree():
    root = app()
    out = []
    if root is not None:
        walk(root, [], out)
    return out


EVENTS = []


def heard(event):
    try:
        name = event.source.name if event.source is not None else ""
    except Exception:
        name = ""
    EVENTS.append([event.type, name])


def pump(seconds):
    # Events arrive through the main loop.
    context = GLib.MainContext.default()
    deadline = time.time() + seconds
    while time.time() < deadline:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def wait_for(test):
    deadline = time.time() + TIMEOUT
    while time.time() < deadline:
        try:
            nodes = tree()
            if any(test(n) for n in nodes):
                return nodes
        except Exception:  # the tree changes while it is read
            pass
        pump(0.3)
    return tree()


def find(root, name):
    if root.name == name:
        return root
    for i in range(root.childCount):
        child = root.getChildAtIndex(i)
        found = find(child, name) if child is not None else None
        if found is not None:
            return found
    return None


def main():
    wait_name = sys.argv[1]
    result = {"before": wait_for(lambda n: n["name"] == wait_name), "after": [], "events": []}
    if len(sys.argv) > 3:
        pyatspi.Registry.registerEventListener(
            heard, "focus:", "object:state-changed:focused", "object:children-changed",
            "object:property-change:accessible-name")
        # The app learns of the listener over the bus before the press.
        pump(1.0)
        target = find(app(), sys.argv[2])
        if target is not None:
            target.queryAction().doAction(0)
        # Texts are set when the screen comes alive: wait for one that reads.
        result["after"] = wait_for(
            lambda n: n["role"] == sys.argv[3] and n.get("text", "-").strip())
        pump(0.5)
        result["events"] = EVENTS
    json.dump(result, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
