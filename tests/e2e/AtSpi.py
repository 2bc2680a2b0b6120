# SPDX-License-Identifier: GPL-3.0-or-later
"""AtSpi.py: the game's accessibility tree as a screen reader reads it over AT-SPI."""

import time

from XSession import HarnessError, WaitFor


def Atspi():
    # Imported late: only the accessibility group needs it, and it binds to the session bus that
    # the group starts first.
    try:
        import pyatspi  # noqa: PLC0415
    except ImportError as err:
        raise HarnessError(f"pyatspi is not importable ({err}); scripts/deps.sh installs python3-pyatspi")
    return pyatspi


class Node:
    """One accessible object, read once."""

    def __init__(self, accessible):
        self.accessible = accessible
        self.role = accessible.getRoleName()
        self.name = accessible.name
        self.description = accessible.description

    def __repr__(self):
        return f"{self.role} {self.name!r} ({self.description!r})"


def Application(pid, timeout=20):
    """The game's application object on the accessibility bus, found by its process id."""
    desktop = Atspi().Registry.getDesktop(0)

    def Found():
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:  # an application going away mid-walk
                continue
        return None

    return WaitFor(f"the program (pid {pid}) on the accessibility bus", Found, timeout, interval=0.2)


def Tree(app):
    """Every accessible object below the application, depth first."""
    nodes = []

    def Walk(accessible):
        if accessible is None:
            return
        nodes.append(Node(accessible))
        for i in range(accessible.childCount):
            Walk(accessible.getChildAtIndex(i))

    for i in range(app.childCount):
        Walk(app.getChildAtIndex(i))
    return nodes


def Children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def Find(app, role, name):
    found = [n for n in Tree(app) if n.role == role and n.name == name]
    return found[0] if len(found) == 1 else None


def Position(node):
    """The object's top-left corner on the screen."""
    extents = node.accessible.queryComponent().getExtents(Atspi().DESKTOP_COORDS)
    return extents.x, extents.y


def WaitDescription(app, role, name, description, timeout=5):
    """Waits until the named object reads `description`; returns the last node read."""
    last = [None]

    def Reads():
        last[0] = Find(app, role, name)
        return last[0] is not None and last[0].description == description

    try:
        WaitFor(f"{role} {name!r} to read {description!r}", Reads, timeout, interval=0.1)
    except HarnessError:
        pass
    return last[0]


def Focused(app):
    """The object that has the keyboard focus, as a reader follows it."""
    focused = Atspi().STATE_FOCUSED
    for node in Tree(app):
        try:
            if node.accessible.getState().contains(focused):
                return node
        except Exception:  # an object going away mid-walk
            continue
    return None


def DoAction(node, action):
    actions = node.accessible.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if action not in names:
        raise HarnessError(f"{node} has no action {action!r}, only {names}")
    return actions.doAction(names.index(action))


class Listener:
    """Records the change events that a screen reader would hear, while Pump() runs."""

    KINDS = ("object:property-change:accessible-description", "object:property-change:accessible-name")

    def __init__(self):
        self.heard = []  # (kind, name of the object, its description then)
        Atspi().Registry.registerEventListener(self.Heard, *self.KINDS)

    def Heard(self, event):
        try:
            self.heard.append((event.type, event.source.name, event.source.description))
        except Exception:  # the object went away meanwhile
            self.heard.append((event.type, None, None))

    def Pump(self, seconds):
        from gi.repository import GLib  # noqa: PLC0415

        context = GLib.MainContext.default()
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while context.pending():
                context.iteration(False)
            time.sleep(0.02)

    def Close(self):
        Atspi().Registry.deregisterEventListener(self.Heard, *self.KINDS)
