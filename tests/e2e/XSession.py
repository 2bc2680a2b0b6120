# SPDX-License-Identifier: GPL-3.0-or-later
"""XSession.py: a private X display with a window manager, real X input and screenshots."""

import ctypes
import os
import re
import shutil
import signal
import struct
import subprocess
import time
import zlib

SCREEN_WIDTH = 1280
SCREEN_HEIGHT = 1024
FIRST_DISPLAY = 70
LAST_DISPLAY = 199

LIBC = ctypes.CDLL(None, use_errno=True)
PR_SET_PDEATHSIG = 1


class HarnessError(Exception):
    """The test machinery itself could not do its job (as opposed to a failed check)."""


def DieWithRunner():
    # A child that outlived a runner killed outright would keep a display alive; SIGTERM lets
    # Xvfb remove its lock file on the way out.
    LIBC.prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def WaitFor(what, predicate, timeout, interval=0.05):
    """Polls predicate until it returns a true value; raises HarnessError after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        result = predicate()
        if result:
            return result
        if time.monotonic() > deadline:
            raise HarnessError(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(interval)


class Shot:
    """One screenshot of the whole screen, RGB, 8 bits per channel."""

    def __init__(self, width, height, rgb):
        self.width = width
        self.height = height
        self.rgb = rgb

    @staticmethod
    def FromPpm(data):
        fields = []
        pos = 0
        while len(fields) < 4:
            while data[pos : pos + 1].isspace():
                pos += 1
            if data[pos : pos + 1] == b"#":
                pos = data.index(b"\n", pos) + 1
                continue
            end = pos
            while not data[end : end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise HarnessError("screenshot is not an 8-bit binary PPM")
        width, height = int(fields[1]), int(fields[2])
        rgb = data[pos + 1 : pos + 1 + width * height * 3]
        if len(rgb) != width * height * 3:
            raise HarnessError("screenshot is cut short")
        return Shot(width, height, rgb)

    def Pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise HarnessError(f"pixel ({x}, {y}) lies off the screen")
        at = (y * self.width + x) * 3
        return tuple(self.rgb[at : at + 3])

    def Region(self, x, y, w, h):
        """The pixels of a rectangle as bytes, row after row."""
        x0, y0 = max(x, 0), max(y, 0)
        x1, y1 = min(x + w, self.width), min(y + h, self.height)
        if x0 >= x1 or y0 >= y1:
            return b""
        return b"".join(
            self.rgb[(row * self.width + x0) * 3 : (row * self.width + x1) * 3] for row in range(y0, y1)
        )

    def Colours(self, x, y, w, h):
        """The set of colours in a rectangle."""
        data = self.Region(x, y, w, h)
        return {data[i : i + 3] for i in range(0, len(data), 3)}

    def Masked(self, rects):
        """A copy with the given rectangles blacked out, for comparing shots that may differ there."""
        rgb = bytearray(self.rgb)
        for x, y, w, h in rects:
            x0, y0 = max(x, 0), max(y, 0)
            x1, y1 = min(x + w, self.width), min(y + h, self.height)
            if x0 >= x1:
                continue
            for row in range(y0, y1):
                start = (row * self.width + x0) * 3
                rgb[start : start + (x1 - x0) * 3] = bytes((x1 - x0) * 3)
        return Shot(self.width, self.height, bytes(rgb))

    def SavePng(self, path, crop=None):
        x, y, w, h = crop if crop else (0, 0, self.width, self.height)
        x, y = max(x, 0), max(y, 0)
        w, h = min(w, self.width - x), min(h, self.height - y)
        raw = b"".join(b"\x00" + self.Region(x, row, w, 1) for row in range(y, y + h))

        def Chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

        png = (
            b"\x89PNG\r\n\x1a\n"
            + Chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
            + Chunk(b"IDAT", zlib.compress(raw, 9))
            + Chunk(b"IEND", b"")
        )
        tmp = path + ".part"
        with open(tmp, "wb") as out:
            out.write(png)
        os.replace(tmp, path)


class XSession:
    """Xvfb on a display of its own plus openbox; everything started here is stopped by process id."""

    def __init__(self, workdir, screen=(SCREEN_WIDTH, SCREEN_HEIGHT)):
        self.workdir = workdir
        self.display = None
        self.env = None
        self.screen = tuple(screen)
        self.tmp = self.ScratchDir(workdir)
        self.procs = []  # (name, Popen), in order of start
        self.xvfb_ = None

    @staticmethod
    def ScratchDir(workdir):
        """A scratch folder in the work folder; folders that runs killed outright left are removed."""
        for name in os.listdir(workdir):
            if name.startswith("run-") and name[4:].isdigit():
                try:
                    os.kill(int(name[4:]), 0)
                except ProcessLookupError:
                    shutil.rmtree(os.path.join(workdir, name), ignore_errors=True)
                except PermissionError:
                    pass
        path = os.path.join(workdir, f"run-{os.getpid()}")
        shutil.rmtree(path, ignore_errors=True)
        os.makedirs(path)
        return path

    # ----- processes

    def Spawn(self, name, argv, env=None, cwd=None, log=None):
        out = open(log, "ab") if log else subprocess.DEVNULL
        try:
            proc = subprocess.Popen(
                argv,
                env=env if env is not None else self.env,
                cwd=cwd,
                stdin=subprocess.DEVNULL,
                stdout=out,
                stderr=subprocess.STDOUT,
                start_new_session=True,
                preexec_fn=DieWithRunner,
            )
        finally:
            if log:
                out.close()
        self.procs.append((name, proc))
        return proc

    def StopProcess(self, proc, grace=5.0):
        """SIGTERM to the process group the process leads, then SIGKILL if it does not go."""
        if proc.poll() is None:
            for sig in (signal.SIGTERM, signal.SIGKILL):
                try:
                    os.killpg(proc.pid, sig)
                except ProcessLookupError:
                    break
                try:
                    proc.wait(timeout=grace)
                    break
                except subprocess.TimeoutExpired:
                    continue
        else:
            # The leader is gone; children it left in its group still carry its id as group id.
            try:
                os.killpg(proc.pid, signal.SIGKILL)
            except (ProcessLookupError, PermissionError):
                pass
        self.procs = [(n, p) for n, p in self.procs if p is not proc]

    def Close(self):
        """Stops everything in the reverse order of start; safe to call more than once."""
        for _, proc in reversed(list(self.procs)):
            self.StopProcess(proc)
        if self.xvfb_ is not None and self.display is not None:
            # Xvfb removes these itself on SIGTERM; after a SIGKILL they would block the display.
            number = self.display[1:]
            for stale in (f"/tmp/.X{number}-lock", f"/tmp/.X11-unix/X{number}"):
                if os.path.exists(stale) and self.LockOwner(number) in (None, self.xvfb_.pid):
                    try:
                        os.unlink(stale)
                    except OSError:
                        pass
            self.xvfb_ = None
        shutil.rmtree(self.tmp, ignore_errors=True)

    # ----- the display

    @staticmethod
    def LockOwner(number):
        try:
            with open(f"/tmp/.X{number}-lock") as lock:
                return int(lock.read().strip())
        except (OSError, ValueError):
            return None

    def Start(self):
        base = dict(os.environ)
        for var in ("WAYLAND_DISPLAY", "XAUTHORITY", "SESSION_MANAGER", "DBUS_SESSION_BUS_ADDRESS"):
            base.pop(var, None)
        runtime = os.path.join(self.tmp, "runtime")
        os.mkdir(runtime, 0o700)
        base["XDG_RUNTIME_DIR"] = runtime
        for number in range(FIRST_DISPLAY, LAST_DISPLAY + 1):
            if os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
                continue
            xvfb = self.Spawn(
                "Xvfb",
                ["Xvfb", f":{number}", "-screen", "0", f"{self.screen[0]}x{self.screen[1]}x24", "-nolisten", "tcp"],
                env=base,
                log=os.path.join(self.workdir, "xvfb.log"),
            )
            env = dict(base, DISPLAY=f":{number}")

            def Up():
                if xvfb.poll() is not None:
                    return "exited"
                if self.LockOwner(number) != xvfb.pid:
                    return None
                probe = subprocess.run(
                    ["xdpyinfo"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10
                )
                return "up" if probe.returncode == 0 else None

            state = WaitFor(f"Xvfb on :{number}", Up, timeout=20)
            if state == "up":
                self.display = f":{number}"
                self.env = env
                self.xvfb_ = xvfb
                break
            self.procs = [(n, p) for n, p in self.procs if p is not xvfb]  # lost the race: try the next
        else:
            raise HarnessError("no free X display found")
        self.StartWindowManager()

    def StartAccessibilityBus(self):
        """A private session bus with the accessibility bus on it, as a desktop with a screen
        reader has; the programs started afterwards and this process both use it."""
        launcher = next((p for p in ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher")
                         if os.path.exists(p)), None)
        if launcher is None or shutil.which("dbus-daemon") is None:
            raise HarnessError("at-spi2-core and dbus are not installed (scripts/deps.sh installs them)")
        socket = os.path.join(self.tmp, "session-bus")
        address = f"unix:path={socket}"
        # A desktop settings portal that the bus may start reads the settings of this session
        # alone, GNOME's defaults: the game opens in the designed look whatever the user's
        # desktop asks.
        self.Spawn("dbus-daemon", ["dbus-daemon", "--session", "--nofork", f"--address={address}"],
                   env=dict(self.env, XDG_CONFIG_HOME=os.path.join(self.tmp, "desktop-config")),
                   log=os.path.join(self.workdir, "dbus.log"))
        WaitFor("the session bus", lambda: os.path.exists(socket), timeout=10)
        self.env = dict(self.env, DBUS_SESSION_BUS_ADDRESS=address)
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        self.Spawn("at-spi-bus-launcher", [launcher, "--launch-immediately"],
                   log=os.path.join(self.workdir, "at-spi.log"))

        def Launched():
            probe = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                 "org.a11y.Bus.GetAddress"],
                env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10)
            return probe.returncode == 0

        WaitFor("the accessibility bus", Launched, timeout=20, interval=0.2)

    def StartSettingsPortal(self):
        """A private session bus on which Debian's xdg-desktop-portal with its GTK backend serves
        the desktop's settings from GNOME's own (dconf), as on a GNOME desktop; gsettings changes
        them as GNOME's settings do. The programs started afterwards use this bus."""
        portal = next((p for p in ("/usr/libexec/xdg-desktop-portal", "/usr/lib/xdg-desktop-portal")
                       if os.path.exists(p)), None)
        backend = next((p for p in ("/usr/libexec/xdg-desktop-portal-gtk", "/usr/lib/xdg-desktop-portal-gtk")
                        if os.path.exists(p)), None)
        missing = [name for name, found in (("xdg-desktop-portal", portal), ("xdg-desktop-portal-gtk", backend),
                                            ("dbus-daemon", shutil.which("dbus-daemon")),
                                            ("gsettings (libglib2.0-bin)", shutil.which("gsettings")))
                   if not found]
        if missing:
            raise HarnessError(f"{', '.join(missing)} not installed (scripts/deps.sh installs them)")
        socket = os.path.join(self.tmp, "portal-bus")
        address = f"unix:path={socket}"
        # The bus starts the portal, its backend and dconf itself, with this environment: the
        # portal picks the backend that names the desktop, and dconf keeps its database here.
        self.env = dict(self.env, DBUS_SESSION_BUS_ADDRESS=address, XDG_CURRENT_DESKTOP="GNOME",
                        GSETTINGS_BACKEND="dconf", XDG_CONFIG_HOME=os.path.join(self.tmp, "desktop-config"))
        self.Spawn("dbus-daemon", ["dbus-daemon", "--session", "--nofork", f"--address={address}"],
                   log=os.path.join(self.workdir, "dbus.log"))
        WaitFor("the session bus", lambda: os.path.exists(socket), timeout=10)
        self.WaitPortalSetting("org.freedesktop.appearance", "color-scheme", lambda value: value is not None)

    def PortalSetting(self, namespace, key):
        """The value the portal's Settings.Read answers, as gdbus prints it, or None."""
        probe = subprocess.run(
            ["gdbus", "call", "--session", "--dest", "org.freedesktop.portal.Desktop",
             "--object-path", "/org/freedesktop/portal/desktop",
             "--method", "org.freedesktop.portal.Settings.Read", namespace, key],
            env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, timeout=30)
        return probe.stdout.strip() if probe.returncode == 0 else None

    def WaitPortalSetting(self, namespace, key, predicate, timeout=30):
        return WaitFor(f"the portal's {namespace} {key}",
                       lambda: (lambda v: v if predicate(v) else None)(self.PortalSetting(namespace, key)),
                       timeout=timeout, interval=0.2)

    def GSettings(self, schema, key, value):
        """Changes a GNOME setting as GNOME's settings panel does."""
        self.Run(["gsettings", "set", schema, key, value])

    def StartWindowManager(self):
        config = os.path.join(os.path.dirname(os.path.abspath(__file__)), "OpenboxRc.xml")
        log = os.path.join(self.workdir, "openbox.log")
        # On a loaded machine openbox now and then gives up while the fresh server settles;
        # a second start finds it ready.
        for attempt in range(3):
            wm = self.Spawn("openbox", ["openbox", "--sm-disable", "--config-file", config], log=log)

            def Managing():
                if wm.poll() is not None:
                    return "exited"
                out = self.Run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False)
                return "up" if "window id" in out else None

            if WaitFor("openbox to manage the screen", Managing, timeout=20) == "up":
                return
            self.procs = [(n, p) for n, p in self.procs if p is not wm]
            time.sleep(0.5)
        try:
            with open(log) as f:
                detail = f.read().strip()[-500:]
        except OSError:
            detail = ""
        raise HarnessError(f"openbox exited at start: {detail}")

    # ----- X tools

    def Run(self, argv, check=True, timeout=20, env=None):
        try:
            done = subprocess.run(
                argv, env=env or self.env, capture_output=True, text=True, timeout=timeout, stdin=subprocess.DEVNULL
            )
        except subprocess.TimeoutExpired:
            raise HarnessError(f"{' '.join(argv)} took more than {timeout} s")
        if check and done.returncode != 0:
            raise HarnessError(f"{' '.join(argv)} failed: {done.stderr.strip()}")
        return done.stdout

    def Shoot(self):
        try:
            done = subprocess.run(
                ["import", "-silent", "-window", "root", "-depth", "8", "ppm:-"],
                env=self.env,
                capture_output=True,
                timeout=30,
                stdin=subprocess.DEVNULL,
            )
        except subprocess.TimeoutExpired:
            raise HarnessError("import took more than 30 s")
        if done.returncode != 0:
            raise HarnessError(f"import failed: {done.stderr.decode(errors='replace').strip()}")
        return Shot.FromPpm(done.stdout)

    def WaitStill(self, mask=(), timeout=10.0, settle=0.15):
        """Waits until two screenshots taken `settle` seconds apart agree outside the masked rectangles."""
        time.sleep(settle)
        last = self.Shoot()
        deadline = time.monotonic() + timeout
        while True:
            time.sleep(settle)
            shot = self.Shoot()
            if shot.Masked(mask).rgb == last.Masked(mask).rgb:
                return shot
            if time.monotonic() > deadline:
                raise HarnessError(f"the screen kept changing for {timeout:g} s")
            last = shot

    def ClientList(self):
        out = self.Run(["xprop", "-root", "_NET_CLIENT_LIST"], check=False)
        return [int(w, 16) for w in re.findall(r"0x[0-9a-fA-F]+", out.split("#", 1)[-1])] if "#" in out else []

    def WindowName(self, window):
        out = self.Run(["xprop", "-id", str(window), "WM_NAME"], check=False)
        match = re.search(r'= "(.*)"\s*$', out)
        return match.group(1) if match else None

    def FindWindows(self, pattern, timeout):
        """Ids of visible windows whose name matches the regular expression, waiting for at least one."""
        try:
            done = subprocess.run(
                ["xdotool", "search", "--sync", "--onlyvisible", "--name", pattern],
                env=self.env,
                capture_output=True,
                text=True,
                timeout=timeout,
                stdin=subprocess.DEVNULL,
            )
        except subprocess.TimeoutExpired:
            return []
        return [int(w) for w in done.stdout.split()]

    def ClientGeometry(self, window):
        """(x, y, width, height) of a window's own area on the screen, frame excluded."""
        out = self.Run(["xwininfo", "-id", str(window)])

        def Field(label):
            return int(re.search(rf"{label}:\s+(-?\d+)", out).group(1))

        return Field("Absolute upper-left X"), Field("Absolute upper-left Y"), Field("Width"), Field("Height")

    def FrameExtents(self, window):
        """(left, right, top, bottom) of the frame that the window manager puts around the window."""
        out = self.Run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"], check=False)
        numbers = re.findall(r"\d+", out.split("=", 1)[-1]) if "=" in out else []
        if len(numbers) != 4:
            raise HarnessError(f"window {window:#x} has no frame extents")
        return tuple(int(n) for n in numbers)

    def WorkArea(self):
        """(x, y, width, height) of the screen less what panels reserve, as the window manager says."""
        out = self.Run(["xprop", "-root", "_NET_WORKAREA"], check=False)
        numbers = re.findall(r"\d+", out.split("=", 1)[-1]) if "=" in out else []
        if len(numbers) < 4:
            raise HarnessError("the window manager publishes no work area")
        return tuple(int(n) for n in numbers[:4])

    def FocusedWindow(self):
        return int(self.Run(["xdotool", "getwindowfocus", "-f"]).strip())

    # ----- input, all through the XTEST extension as a real device would

    def Pointer(self):
        out = self.Run(["xdotool", "getmouselocation"])
        match = re.search(r"x:(-?\d+) y:(-?\d+)", out)
        return int(match.group(1)), int(match.group(2))

    def MoveTo(self, x, y):
        # Not `mousemove --sync`: that waits many seconds when the pointer is already there.
        self.Run(["xdotool", "mousemove", str(x), str(y)])
        WaitFor(f"the pointer to reach ({x}, {y})", lambda: self.Pointer() == (x, y), timeout=5, interval=0.01)

    def Press(self, button=1):
        self.Run(["xdotool", "mousedown", str(button)])

    def Release(self, button=1):
        self.Run(["xdotool", "mouseup", str(button)])

    def Key(self, name):
        self.Run(["xdotool", "key", name])

    def Click(self, x, y, button=1):
        self.MoveTo(x, y)
        time.sleep(0.05)
        self.Press(button)
        time.sleep(0.05)
        self.Release(button)

    def Drag(self, start, end, steps=8, beforeRelease=None):
        """Presses at start, moves in steps to end, then releases; beforeRelease runs with the button held."""
        self.MoveTo(*start)
        time.sleep(0.05)
        self.Press()
        time.sleep(0.1)
        for step in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * step // steps
            y = start[1] + (end[1] - start[1]) * step // steps
            self.MoveTo(x, y)
            time.sleep(0.03)
        time.sleep(0.1)
        if beforeRelease:
            beforeRelease()
            time.sleep(0.1)
        self.Release()


class Panels:
    """Dock windows along screen edges that reserve their strip, as a desktop's panels do; they
    live as long as this X connection. edges: (left, right, top, bottom) widths, 0 for none."""

    XA_ATOM = 4
    XA_CARDINAL = 6
    PROP_MODE_REPLACE = 0

    def __init__(self, session, edges):
        self.x11 = ctypes.CDLL("libX11.so.6")
        x11 = self.x11
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XCreateSimpleWindow.restype = ctypes.c_ulong
        x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                            ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong,
                                            ctypes.c_ulong]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong,
                                        ctypes.c_int, ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
        for name in ("XMapWindow",):
            getattr(x11, name).argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        for name in ("XFlush", "XCloseDisplay"):
            getattr(x11, name).argtypes = [ctypes.c_void_p]
        self.display = x11.XOpenDisplay(session.display.encode())
        if not self.display:
            raise HarnessError(f"cannot open display {session.display} for the panels")
        width, height = session.screen
        left, right, top, bottom = edges
        root = x11.XDefaultRootWindow(self.display)
        windowType = x11.XInternAtom(self.display, b"_NET_WM_WINDOW_TYPE", 0)
        dock = x11.XInternAtom(self.display, b"_NET_WM_WINDOW_TYPE_DOCK", 0)
        strut = x11.XInternAtom(self.display, b"_NET_WM_STRUT_PARTIAL", 0)
        # Each strip: its rectangle and its _NET_WM_STRUT_PARTIAL (four widths, then the start
        # and end of each edge's strip).
        strips = []
        if left:
            strips.append(((0, 0, left, height), (left, 0, 0, 0, 0, height - 1, 0, 0, 0, 0, 0, 0)))
        if right:
            strips.append(((width - right, 0, right, height), (0, right, 0, 0, 0, 0, 0, height - 1, 0, 0, 0, 0)))
        if top:
            strips.append(((0, 0, width, top), (0, 0, top, 0, 0, 0, 0, 0, 0, width - 1, 0, 0)))
        if bottom:
            strips.append(((0, height - bottom, width, bottom), (0, 0, 0, bottom, 0, 0, 0, 0, 0, 0, 0, width - 1)))
        for (x, y, w, h), partial in strips:
            window = x11.XCreateSimpleWindow(self.display, root, x, y, w, h, 0, 0, 0x808080)
            # Format 32 properties travel as C longs.
            types = (ctypes.c_long * 1)(dock)
            x11.XChangeProperty(self.display, window, windowType, self.XA_ATOM, 32, self.PROP_MODE_REPLACE,
                                types, 1)
            values = (ctypes.c_long * 12)(*partial)
            x11.XChangeProperty(self.display, window, strut, self.XA_CARDINAL, 32, self.PROP_MODE_REPLACE,
                                values, 12)
            x11.XMapWindow(self.display, window)
        x11.XFlush(self.display)

    def Close(self):
        """The panels go with the connection."""
        if self.display:
            self.x11.XCloseDisplay(self.display)
            self.display = None
