#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""ProgramOnWayland.py: the real program as a Wayland client: maps its window, paints its first
frame, and ends cleanly when the compositor asks the window to close.

  RunUnderWeston.sh python3 ProgramOnWayland.py <program> <scratch dir>

The program runs unchanged with QT_QPA_PLATFORM=wayland. It connects through a relay on its own
socket, which passes every byte and file descriptor between it and weston untouched, and which
is how the close request is sent: a headless weston has no pointer to click the close button
with, so the relay delivers the xdg_toplevel.close event weston would send. What the window did
is read from the outside: the client's protocol log (WAYLAND_DEBUG) and weston's screenshots.
"""

import array
import os
import re
import selectors
import shutil
import socket
import struct
import subprocess
import sys
import threading
import time

CLIENT_WIDTH, CLIENT_HEIGHT = 1008, 516  # the designed area; the menu and status bars add to it
# Compositors and docks match a window to its desktop entry by the application id, the entry's name.
DESKTOP_ENTRY_ID = "io.github.wendlow.Wendlow"
XDG_TOPLEVEL_CLOSE = 1  # event opcode


class CheckFailed(Exception):
    pass


def Expect(condition, what):
    if not condition:
        raise CheckFailed(what)


class Relay:
    """Passes a client's Wayland connection through; can slip an event in between two of the
    compositor's messages."""

    def __init__(self, upstream_path, listen_path):
        self.upstream_path = upstream_path
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.listener.bind(listen_path)
        self.listener.listen(1)
        self.lock = threading.Lock()
        self.client = None
        self.pending = b""  # compositor bytes not yet a whole message
        self.stop = False
        self.thread = threading.Thread(target=self.Run, daemon=True)
        self.thread.start()

    @staticmethod
    def Receive(sock):
        fds = array.array("i")
        data, ancillary, _flags, _addr = sock.recvmsg(65536, socket.CMSG_SPACE(253 * 4))
        for level, kind, payload in ancillary:
            if level == socket.SOL_SOCKET and kind == socket.SCM_RIGHTS:
                fds.frombytes(payload[: len(payload) - len(payload) % fds.itemsize])
        return data, list(fds)

    @staticmethod
    def Send(sock, data, fds):
        ancillary = [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", fds))] if fds else []
        sent = sock.sendmsg([data], ancillary)
        if sent < len(data):
            sock.sendall(data[sent:])
        for fd in fds:
            os.close(fd)

    def Run(self):
        self.listener.settimeout(60)
        try:
            client, _ = self.listener.accept()
        except OSError:
            return
        upstream = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        upstream.connect(self.upstream_path)
        self.client = client
        selector = selectors.DefaultSelector()
        selector.register(client, selectors.EVENT_READ, upstream)
        selector.register(upstream, selectors.EVENT_READ, client)
        while not self.stop:
            for key, _ in selector.select(0.2):
                source, sink = key.fileobj, key.data
                try:
                    data, fds = self.Receive(source)
                except OSError:
                    data, fds = b"", []
                if not data:
                    client.close()
                    upstream.close()
                    return
                with self.lock:
                    if source is upstream:
                        # Only whole messages go on, so an event can be put between two.
                        self.pending += data
                        whole = 0
                        while len(self.pending) - whole >= 8:
                            size = struct.unpack_from("<I", self.pending, whole + 4)[0] >> 16
                            if size < 8 or len(self.pending) - whole < size:
                                break
                            whole += size
                        data, self.pending = self.pending[:whole], self.pending[whole:]
                    # File descriptors go with the first bytes after them, never after their message.
                    self.Send(sink, data, fds)

    def SendEvent(self, object_id, opcode):
        with self.lock:
            self.Send(self.client, struct.pack("<II", object_id, (8 << 16) | opcode), [])


def WaitFor(what, predicate, seconds, process=None):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        if process is not None and process.poll() is not None:
            raise CheckFailed(f"the program exited ({process.returncode}) before {what}")
        time.sleep(0.05)
    raise CheckFailed(f"no {what} within {seconds} s")


def FirstFrame(log):
    """The toplevel, its declared window geometry and the first buffer committed to its surface
    after the first configure was acknowledged: (toplevel id, (w, h), (w, h)) or None."""
    m = re.search(r"xdg_wm_base@\d+\.get_xdg_surface\(new id xdg_surface@(\d+), wl_surface@(\d+)\)", log)
    if not m:
        return None
    xdg_surface, surface = m.group(1), m.group(2)
    m = re.search(rf"xdg_surface@{xdg_surface}\.get_toplevel\(new id xdg_toplevel@(\d+)\)", log)
    if not m:
        return None
    toplevel = int(m.group(1))
    ack = log.find(f"xdg_surface@{xdg_surface}.ack_configure(")
    if ack < 0:
        return None
    after = log[ack:]
    geometry = re.search(rf"xdg_surface@{xdg_surface}\.set_window_geometry\(0, 0, (\d+), (\d+)\)", log)
    buffers = {b: (int(w), int(h)) for b, w, h in re.findall(
        r"create_buffer\(new id wl_buffer@(\d+), \d+, (\d+), (\d+), \d+, \d+\)", log)}
    attach = re.search(rf"-> wl_surface@{surface}\.attach\(wl_buffer@(\d+), 0, 0\)", after)
    if not geometry or not attach:
        return None
    if f"-> wl_surface@{surface}.commit()" not in after[attach.end():]:
        return None
    return toplevel, (int(geometry.group(1)), int(geometry.group(2))), buffers.get(attach.group(1))


def Screenshot(scratch, name):
    """weston-screenshooter writes wayland-screenshot-<time>.png into its working directory."""
    folder = os.path.join(scratch, name)
    os.makedirs(folder, exist_ok=True)
    result = subprocess.run(["weston-screenshooter"], cwd=folder, capture_output=True, text=True,
                            timeout=30)
    shots = [f for f in os.listdir(folder) if f.endswith(".png")]
    Expect(result.returncode == 0 and len(shots) == 1,
           f"weston-screenshooter failed ({result.returncode}): {result.stderr.strip()}")
    return os.path.join(folder, shots[0])


def ChangedArea(before, after):
    """The bounding box of the pixels that differ between two screenshots, as 'WxH+X+Y'."""
    result = subprocess.run(["convert", before, after, "-compose", "difference", "-composite",
                             "-threshold", "0", "-format", "%@", "info:"],
                            capture_output=True, text=True, timeout=60)
    Expect(result.returncode == 0, f"ImageMagick: {result.stderr.strip()}")
    return result.stdout.strip()


def Colours(shot, area):
    result = subprocess.run(["convert", shot, "-crop", area, "+repage", "-format", "%k", "info:"],
                            capture_output=True, text=True, timeout=60)
    Expect(result.returncode == 0, f"ImageMagick: {result.stderr.strip()}")
    return int(result.stdout.strip())


def Check(program, scratch):
    runtime = os.environ["XDG_RUNTIME_DIR"]
    relay_name = "wayland-wendlow-relay"
    relay = Relay(os.path.join(runtime, os.environ["WAYLAND_DISPLAY"]), os.path.join(runtime, relay_name))
    # The desktop before: the shell's plain background, once it has drawn it.
    def Background():
        shot = Screenshot(scratch, f"before-{time.monotonic_ns()}")
        return shot if Colours(shot, "100%x100%+0+0") == 1 else None
    empty = WaitFor("plain background on the screen", Background, 20)

    log_path = os.path.join(scratch, "protocol.log")
    env = dict(os.environ, WAYLAND_DISPLAY=relay_name, WAYLAND_DEBUG="1", QT_QPA_PLATFORM="wayland")
    env.pop("QT_QPA_FONTDIR", None)
    # A home of its own: the game keeps its record and settings there, never in the user's.
    home = os.path.join(scratch, "home")
    os.makedirs(home, exist_ok=True)
    env.update(HOME=home, XDG_DATA_HOME=os.path.join(home, "data"), XDG_CONFIG_HOME=os.path.join(home, "config"))
    with open(log_path, "w") as log_file:
        process = subprocess.Popen([program], env=env, stdout=log_file, stderr=subprocess.STDOUT)
    try:
        def Log():
            with open(log_path, errors="replace") as f:
                return f.read()

        toplevel, geometry, buffer = WaitFor("first committed frame", lambda: FirstFrame(Log()), 30, process)
        entry = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging",
                             DESKTOP_ENTRY_ID + ".desktop")
        Expect(os.path.exists(entry), f"there is no desktop entry {entry}")
        ids = re.findall(rf'xdg_toplevel@{toplevel}\.set_app_id\("([^"]*)"\)', Log())
        Expect(ids == [DESKTOP_ENTRY_ID], f"the window's application ids are {ids}, expected {DESKTOP_ENTRY_ID!r}")
        Expect(buffer == geometry, f"the first buffer is {buffer}, the window {geometry}")
        width, height = geometry
        Expect(width >= CLIENT_WIDTH and height >= CLIENT_HEIGHT,
               f"the window is {width}x{height}, smaller than its {CLIENT_WIDTH}x{CLIENT_HEIGHT} client area")

        # On the screen: exactly the window's rectangle changed, and it holds a drawing.
        def Shown():
            shot = Screenshot(scratch, f"after-{time.monotonic_ns()}")
            area = ChangedArea(empty, shot)
            return (shot, area) if area.startswith(f"{width}x{height}+") else None
        shot, area = WaitFor(f"{width}x{height} window on the screen", Shown, 20, process)
        colours = Colours(shot, area)
        Expect(colours > 16, f"the window's {area} on the screen has only {colours} colours")

        relay.SendEvent(toplevel, XDG_TOPLEVEL_CLOSE)
        try:
            code = process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            raise CheckFailed("the program did not end within 20 s of the close request")
        Expect(code == 0, f"the program ended with {code} after the close request")
        print(f"application id {DESKTOP_ENTRY_ID}; "
              f"window {width}x{height} (client {CLIENT_WIDTH}x{CLIENT_HEIGHT}, decorations "
              f"{width - CLIENT_WIDTH}x{height - CLIENT_HEIGHT}); first frame committed; on the "
              f"screen at {area} with {colours} colours; closed, exit code 0")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        relay.stop = True


def main(argv):
    if len(argv) != 3:
        print(__doc__)
        return 2
    shutil.rmtree(argv[2], ignore_errors=True)
    os.makedirs(argv[2])
    try:
        Check(argv[1], argv[2])
    except CheckFailed as failure:
        print(f"FAILED: {failure} (scratch: {argv[2]})")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
