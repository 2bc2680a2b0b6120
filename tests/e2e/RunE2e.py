#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""RunE2e.py: plays the built game under its own X display with real input and checks the screen."""

import argparse
import atexit
import datetime
import glob
import itertools
import os
import re
import shutil
import signal
import subprocess
import sys
import time
import traceback

sys.dont_write_bytecode = True  # the source tree stays as checked out
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import AtSpi  # noqa: E402
import ScreenReader  # noqa: E402
import GameWindow as gw  # noqa: E402
from XSession import SCREEN_HEIGHT, SCREEN_WIDTH, HarnessError, Panels, WaitFor, XSession  # noqa: E402

SCREEN = (SCREEN_WIDTH, SCREEN_HEIGHT)
# Groups played on a screen of another size: the zoom's on a laptop's 1600 x 1000.
SCREENS = {"zoom": (1600, 1000)}

SOLVED_YOU = "Congratualtions, you did it!!"
SOLVED_WE = "Congratualtions, we did it!!"
NO_MORE_HINTS = "No more hints.  Puzzle is solved!"
BOX_TITLE = "Wendlow"


# The groups that read the game over the accessibility bus.
ATSPI_GROUPS = ("accessibility", "keyboard", "screen_reader")


class CheckFailed(Exception):
    pass


def Check(condition, message):
    if not condition:
        raise CheckFailed(message)


class Run:
    """One group of cases on one display; each case plays a fresh start of the program."""

    def __init__(self, args):
        self.args = args
        self.session = XSession(args.workdir, SCREENS.get(args.group, SCREEN))
        self.game = None
        self.lastShot = None
        self.case = None
        # Wendlow.exe runs under wine, in a prefix of this run's own (see StartWine).
        self.wine = args.wine
        self.winePrefix = None

    # ----- the program

    def ProgramEnv(self, extraPath=None, keepGames=False):
        # As a user starts it: the session's environment, nothing from Qt's switches inherited.
        env = {k: v for k, v in self.session.env.items() if not k.startswith("QT_")}
        if self.wine:
            # Qt picks its Windows platform itself; no Mono or Gecko install prompts.
            env.update(WINEPREFIX=self.winePrefix, WINEARCH="win64", WINEDEBUG="-all",
                       WINEDLLOVERRIDES="mscoree,mshtml=")
        else:
            env["QT_QPA_PLATFORM"] = "xcb"
        # A home of the case's own: the game keeps its record, settings and games in play there,
        # never in the user's, and each case starts with none. Each start of the program finds
        # no game in play to continue, so that it opens as designed, unless the case keeps it.
        home = self.CaseHome()
        os.makedirs(home, exist_ok=True)
        if not keepGames:
            kept = [os.path.join(home, "data", "Wendlow", "Wendlow", "games.txt")]
            if self.winePrefix:
                # Wendlow.exe keeps its files in the prefix's AppData, shared by a group's cases.
                kept += glob.glob(os.path.join(self.winePrefix, "drive_c", "users", "*", "AppData",
                                               "Roaming", "Wendlow", "Wendlow", "games.txt"))
            for games in kept:
                if os.path.exists(games):
                    os.remove(games)
        env["HOME"] = home
        env["XDG_DATA_HOME"] = os.path.join(home, "data")
        env["XDG_CONFIG_HOME"] = os.path.join(home, "config")
        if self.args.group in ATSPI_GROUPS:
            # As on a desktop whose screen reader runs: Qt then serves the accessibility bus.
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        if extraPath:
            env["PATH"] = extraPath + os.pathsep + env.get("PATH", "/usr/bin:/bin")
        return env

    def CaseHome(self):
        return os.path.join(self.args.workdir, f"{self.case or 'run'}.home")

    def StartGame(self, program=None, extraPath=None, cwd=None, park=True, keepGames=False,
                  memoColour=gw.MEMO1_COLOUR):
        self.StopGame()
        log = os.path.join(self.args.workdir, f"{self.case}.program.log")
        self.game = gw.Game(self.session, program or self.args.program, log,
                            env=self.ProgramEnv(extraPath, keepGames=keepGames), cwd=cwd,
                            launcher=self.Launcher(), memoColour=memoColour)
        self.lastShot = self.game.Start(park=park)
        return self.game

    def Launcher(self):
        return [self.wine] if self.wine else []

    def StartWine(self):
        """A copy of the prepared prefix for this run alone: the first program started in it
        starts wine's desktop process, whose clipboard and windows belong to this display."""
        self.winePrefix = os.path.join(self.args.workdir, "wineprefix")
        # Other tests may run wine in the prepared prefix meanwhile; its server writes the
        # registry to a temporary file that it then renames, which a copy can catch midway.
        for attempt in range(3):
            shutil.rmtree(self.winePrefix, ignore_errors=True)
            try:
                shutil.copytree(self.args.wine_prefix, self.winePrefix, symlinks=True)
                return
            except shutil.Error:
                if attempt == 2:
                    raise
                time.sleep(1)

    def StopWine(self):
        if self.winePrefix is None:
            return
        env = dict(os.environ, WINEPREFIX=self.winePrefix)
        for flag in ("-k", "-w"):
            subprocess.run([self.args.wineserver, flag], env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=60, check=False)
        shutil.rmtree(self.winePrefix, ignore_errors=True)
        self.winePrefix = None

    def StopGame(self):
        if self.game is not None:
            self.game.Stop()
            self.game = None

    def Shot(self):
        """The settled screen after the last action, pointer parked on the bare background."""
        Check(self.game.Alive(), f"the program is gone (exit status {self.game.proc.returncode})")
        self.game.Park()
        self.lastShot = self.game.Settle()
        return self.lastShot

    # ----- checks over the blocks

    def ExpectBlocks(self, shot, expected, what, timeout=3.0):
        """expected: block -> client position where its picture must show. A slow repaint gets
        up to `timeout` seconds; returns the screenshot that matched."""
        deadline = time.monotonic() + timeout
        while True:
            wrong = [b for b, pos in sorted(expected.items()) if not self.game.BlockAt(shot, b, pos)]
            if not wrong or time.monotonic() > deadline:
                break
            time.sleep(0.1)
            shot = self.Shot()
        Check(
            not wrong,
            f"{what}: "
            + "; ".join(
                f"{gw.LETTERS[b]} expected at {gw.Describe(expected[b])}, shows at {self.game.WhereIs(shot, b)}"
                for b in wrong
            ),
        )
        return shot

    def ExpectHomeBare(self, shot, blocks):
        """The homes of blocks that left show nothing but the window's background."""
        bare = shot.Pixel(*self.game.At(*gw.BARE))
        for block in blocks:
            colours = shot.Colours(*self.game.BlockRect(block, gw.HOMES[block]))
            Check(colours == {bytes(bare)}, f"the home of {gw.LETTERS[block]} is not bare after it left")

    def ExpectWindowUnchanged(self, before, after, what):
        x, y, w, h = self.game.Rect(0, 0, *gw.CLIENT_SIZE)
        mask = self.game.CaretMask()
        a, b = before.Masked(mask), after.Masked(mask)
        for row in range(y, y + h):
            if a.Region(x, row, w, 1) != b.Region(x, row, w, 1):
                cols = [c for c in range(x, x + w) if a.Pixel(c, row) != b.Pixel(c, row)]
                raise CheckFailed(
                    f"{what}: the window changed, first at client ({cols[0] - x}, {row - y}), "
                    f"colour {a.Pixel(cols[0], row)} became {b.Pixel(cols[0], row)}"
                )

    @staticmethod
    def Homes(moved=None):
        """Every block at home but the moved ones: block -> client position."""
        layout = {b: gw.HOMES[b] for b in range(8)}
        layout.update(moved or {})
        return layout

    # ----- windows that the program opens

    def NewWindows(self, known):
        return [w for w in self.session.ClientList() if w not in known]

    def ExpectNoNewWindow(self, known, what, wait=0.5):
        time.sleep(wait)
        new = self.NewWindows(known)
        names = [self.session.WindowName(w) for w in new]
        Check(not new, f"{what}: a window appeared: {names}")

    def WaitBox(self, known, what):
        try:
            found = WaitFor("a message box", lambda: self.NewWindows(known), timeout=10)
        except HarnessError:
            raise CheckFailed(f"{what}: no message box appeared")
        Check(len(found) == 1, f"{what}: {len(found)} windows appeared")
        box = found[0]
        Check(box != self.game.window, f"{what}: the box is the main window itself")
        # Let the box map and paint before it is read.
        WaitFor("the box to be viewable", lambda: "IsViewable" in self.session.Run(["xwininfo", "-id", str(box)]), 10)
        self.lastShot = self.session.WaitStill(mask=self.game.CaretMask())
        return box

    def BoxText(self, box):
        """Selects the box's text with a triple click, as a player would to copy it, and reads it back."""
        shot = self.session.WaitStill(mask=self.game.CaretMask())
        x, y, w, h = self.session.ClientGeometry(box)
        ink = []
        for row in range(y, y + h):
            line = shot.Region(x, row, w, 1)
            dark = [i // 3 for i in range(0, len(line), 3) if sum(line[i : i + 3]) < 3 * 100]
            if dark:
                ink.append((row, dark[0], dark[-1]))
            elif ink:
                break  # the end of the first line of text
        Check(ink, "the message box shows no text")
        row = (ink[0][0] + ink[-1][0]) // 2
        left = min(i[1] for i in ink)
        right = max(i[2] for i in ink)
        # A placeholder selection first, so that an earlier box's text cannot pass for this one's.
        placeholder = "(nothing selected)"
        held = os.path.join(self.session.tmp, "placeholder.txt")
        with open(held, "w") as out:
            out.write(placeholder)
        holder = self.session.Spawn("xclip", ["xclip", "-quiet", "-selection", "primary", "-i", held])

        def Selected():
            text = self.session.Run(["xclip", "-o", "-selection", "primary"], check=False).strip("\n")
            return text if text != placeholder else None

        try:
            WaitFor("the placeholder selection", lambda: Selected() is None and holder.poll() is None, timeout=5)
            self.session.MoveTo(x + (left + right) // 2, row)
            time.sleep(0.1)
            self.session.Run(["xdotool", "click", "--repeat", "3", "--delay", "40", "1"])
            try:
                return WaitFor("the box's text to be selected", Selected, timeout=3)
            except HarnessError:
                raise CheckFailed("the text of the message box could not be selected with a triple click")
        finally:
            self.session.StopProcess(holder)

    def ExpectBox(self, known, text, what, area=None):
        """A new window titled with the application title, showing text, in the middle of the
        area (x, y, width, height; the whole screen unless given); returns it still open."""
        box = self.WaitBox(known, what)
        title = self.session.WindowName(box)
        Check(title == BOX_TITLE, f"{what}: the box is titled {title!r}, expected {BOX_TITLE!r}")
        x, y, w, h = self.session.ClientGeometry(box)
        top = self.session.FrameExtents(box)[2]
        cx, cy = x + w // 2, y + h // 2
        ax, ay, aw, ah = area or (0, 0, *self.session.screen)
        sx, sy = ax + aw // 2, ay + ah // 2
        Check(
            abs(cx - sx) <= 3 and abs(cy - sy) <= top,
            f"{what}: the box's middle lies at ({cx}, {cy}), not in the middle of {ax, ay, aw, ah} ({sx}, {sy})",
        )
        Check(
            self.session.WindowName(self.game.window) == gw.CAPTION,
            f"{what}: the main window's caption changed to {self.session.WindowName(self.game.window)!r}",
        )
        shown = self.CopiedBoxText(box, what) if self.wine else self.BoxText(box)
        Check(shown == text, f"{what}: the box says {shown!r}, expected {text!r}")
        return box

    def CopiedBoxText(self, box, what):
        """The box's text as Windows copies a message box on Ctrl+C (title, text and buttons
        between dashed lines), read from the clipboard that wine hands to X; checks the title."""
        placeholder = "(nothing copied)"
        held = os.path.join(self.session.tmp, "placeholder.txt")
        with open(held, "w") as out:
            out.write(placeholder)
        holder = self.session.Spawn("xclip", ["xclip", "-quiet", "-selection", "clipboard", "-i", held])

        def Copied():
            text = self.session.Run(["xclip", "-o", "-selection", "clipboard"], check=False)
            return text if text.strip() and text.strip() != placeholder else None

        try:
            WaitFor("the placeholder on the clipboard", lambda: Copied() is None and holder.poll() is None, timeout=5)
            if self.session.FocusedWindow() != box:
                x, y, w, _ = self.session.ClientGeometry(box)
                self.session.Click(x + w // 2, y - self.session.FrameExtents(box)[2] // 2)
                WaitFor("the box to take the keyboard", lambda: self.session.FocusedWindow() == box, timeout=5)
            self.session.Key("ctrl+c")
            try:
                copied = WaitFor("the box's text on the clipboard", Copied, timeout=5)
            except HarnessError:
                raise CheckFailed(f"{what}: Ctrl+C in the message box copied nothing")
        finally:
            self.session.StopProcess(holder)
        lines = [line.rstrip("\r") for line in copied.split("\n")]
        parts = [line for line in lines if line and not re.fullmatch(r"-+", line)]
        Check(len(parts) == 3, f"{what}: the box copies as {copied!r}, not title, text and button")
        Check(parts[0] == BOX_TITLE, f"{what}: the copied box is titled {parts[0]!r}, expected {BOX_TITLE!r}")
        Check(parts[2].strip() == "OK", f"{what}: the box's button reads {parts[2]!r}")
        return parts[1]

    def CloseBox(self, box, key, what):
        if self.session.FocusedWindow() != box:
            x, y, w, _ = self.session.ClientGeometry(box)
            top = self.session.FrameExtents(box)[2]
            self.session.Click(x + w // 2, y - top // 2)  # its title bar, as a player would
            time.sleep(0.2)
        self.session.Key(key)
        try:
            WaitFor("the box to close", lambda: box not in self.session.ClientList(), timeout=5)
        except HarnessError:
            raise CheckFailed(f"{what}: {key} did not close the box")
        Check(self.game.Alive(), f"{what}: the program ended with the box")

    # ----- playing whole sequences

    def SolveByDrags(self, start=None, known=None, screenshotAfter=None):
        """Drops every block still at home on its correct space; returns the layout."""
        layout = dict(start or self.Homes())
        todo = [b for b in range(8) if layout[b] == gw.HOMES[b]]
        for n, block in enumerate(todo):
            space = gw.SOLUTION[block]
            self.game.DropOnSpace(block, space)
            layout[block] = gw.DropPosition(space)
            if n < len(todo) - 1:
                shot = self.ExpectBlocks(self.Shot(), layout, f"after dropping {gw.LETTERS[block]} on space {space}")
                if known is not None:
                    self.ExpectNoNewWindow(known, f"after dropping {gw.LETTERS[block]} with the puzzle unsolved", 0.2)
                if screenshotAfter is not None and n + 1 == screenshotAfter:
                    self.SaveReadmeShot(shot)
        return layout

    def SaveReadmeShot(self, shot, name="screenshot.png"):
        """The window, framed, in the work folder; with WENDLOW_UPDATE_SCREENSHOT=1 a look's
        picture goes into docs/ too. The mid-game pictures of docs/ are the window's own, made by
        scripts/make-screenshots.sh, and stay as it made them."""
        crop = self.game.FramePixels()
        path = os.path.join(self.args.workdir, name)
        shot.SavePng(path, crop=crop)
        if name in ("screenshot.png", "screenshot-shapes.png"):
            return
        if os.environ.get("WENDLOW_UPDATE_SCREENSHOT") == "1" and self.args.source_dir:
            target = os.path.join(self.args.source_dir, "docs", name)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(path, target)
            print(f"wrote {target}")


# ======================================================================= the cases


def CaseWindowOpensCentred(run):
    game = run.StartGame()
    title = run.session.WindowName(game.window)
    Check(title == gw.CAPTION, f"caption is {title!r}, expected {gw.CAPTION!r}")
    # The client area holds the designed one exactly, with the menu bar above and the status bar
    # below it and nothing else.
    _, _, w, h = run.session.ClientGeometry(game.window)
    Check(w == gw.CLIENT_SIZE[0], f"client area is {w} wide, expected {gw.CLIENT_SIZE[0]}")
    Check(game.menuBarHeight > 0, "no menu bar above the designed area")
    Check(game.statusBarHeight > 0, f"no status bar below the designed area: client height {h}")
    Check(
        h == game.menuBarHeight + gw.CLIENT_SIZE[1] + game.statusBarHeight,
        f"client area is {h} high, expected {game.menuBarHeight} + {gw.CLIENT_SIZE[1]} + {game.statusBarHeight}",
    )
    ExpectCentredIn(run, (0, 0, *run.session.screen), "on the screen")


def ExpectCentredIn(run, area, what):
    """The framed game window stands in the middle of area (x, y, width, height)."""
    fx, fy, fw, fh = run.game.FramePixels()
    ax, ay, aw, ah = area
    wantX = ax + max((aw - fw) // 2, 0)
    wantY = ay + max((ah - fh) // 2, 0)
    # Under wine the program centres the frame that Windows' metrics give it, which openbox's
    # title bar replaces: up and down they may differ by up to that bar's height.
    slackY = run.session.FrameExtents(run.game.window)[2] if run.wine else 3
    Check(
        abs(fx - wantX) <= 3 and abs(fy - wantY) <= slackY,
        f"{what}: the framed window ({fw}x{fh}) stands at ({fx}, {fy}); centred would be ({wantX}, {wantY})",
    )


def CaseMovedWindowStays(run):
    """Once the window has settled, a window the player moves stays where it was put."""
    game = run.StartGame()
    time.sleep(2.5)  # past the time in which the window follows its manager's frame
    x, y, _, _ = run.session.ClientGeometry(game.window)
    for dx, dy in ((40, 30), (-25, -10)):  # small shifts, as a manager's own would be
        run.session.Run(["xdotool", "windowmove", str(game.window), str(x + dx), str(y + dy)])
        try:
            WaitFor("the window to move", lambda: run.session.ClientGeometry(game.window)[:2] != (x, y), 5)
        except HarnessError:
            raise CheckFailed(f"xdotool could not move the window by ({dx}, {dy})")
        time.sleep(1.0)
        moved = run.session.ClientGeometry(game.window)[:2]
        Check(moved != (x, y) and abs(moved[0] - x - dx) <= 3 and abs(moved[1] - y - dy) <= 3,
              f"moved by ({dx}, {dy}) from {(x, y)}, the window stands at {moved}")
        x, y = moved


def CaseCentredBesidePanels(run):
    """With panels along the left and the bottom edge the window and its message box stand in
    the middle of what the panels leave, and the box belongs to the game's window."""
    panels = Panels(run.session, (64, 0, 0, 96))
    try:
        area = WaitFor("the panels to reserve their strips",
                       lambda: run.session.WorkArea() if run.session.WorkArea()[0] == 64 else None, timeout=10)
        if area != (64, 0, run.session.screen[0] - 64, run.session.screen[1] - 96):
            raise HarnessError(f"the work area with the panels is {area}")
        game = run.StartGame()
        ExpectCentredIn(run, area, "beside the panels")
        known = set(run.session.ClientList())
        for _ in range(9):
            game.ClickControl(gw.HINT_BTN)
        box = run.ExpectBox(known, NO_MORE_HINTS, "the ninth hint beside the panels", area=area)
        owner = run.session.Run(["xprop", "-id", str(box), "WM_TRANSIENT_FOR"], check=False)
        match = re.search(r"window id # (0x[0-9a-fA-F]+)", owner)
        Check(match and int(match.group(1), 16) == game.window,
              f"the box is not transient for the game's window {game.window:#x}: {owner.strip()}")
        run.CloseBox(box, "Return", "the no-more-hints box beside the panels")
    finally:
        run.StopGame()
        panels.Close()


DESKTOP_ENTRY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging",
                             "io.github.wendlow.Wendlow.desktop")
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def CaseDesktopIdentity(run):
    """X11 docks match the window to the desktop entry by its class and show its icon, at every
    size that desktops ask for."""
    with open(DESKTOP_ENTRY) as entry:
        wmClass = re.search(r"^StartupWMClass=(.*)$", entry.read(), re.M)
    Check(wmClass, "the desktop entry names no StartupWMClass")
    game = run.StartGame()
    out = run.session.Run(["xprop", "-id", str(game.window), "WM_CLASS"])
    names = re.findall(r'"([^"]*)"', out)
    Check(len(names) == 2 and names[1] == wmClass.group(1),
          f"the window's WM_CLASS is {names}, the entry's StartupWMClass {wmClass.group(1)!r}")
    # xprop reads the first part of a long property unless told its length (all eight: 363 kB).
    out = run.session.Run(["xprop", "-len", "1000000", "-id", str(game.window), "_NET_WM_ICON"])
    sizes = sorted({int(w) for w, h in re.findall(r"Icon \((\d+) x (\d+)\)", out) if w == h})
    Check(sizes == list(ICON_SIZES), f"the window's icon comes at {sizes} pixels, expected {list(ICON_SIZES)}")


def OutlineRect(space):
    """(left, top, right, bottom) of a space's outline in board pixels, both corners on the line."""

    def L(c):
        return 51 * c + 1 + (1 if c == 0 else 0)

    def R(c):
        return 51 * c + 50 - (1 if c == 4 else 0)

    def T(r):
        return 51 * r + 1 + (1 if r == 0 else 0)

    def B(r):
        return 51 * r + 50 - (1 if r == 3 else 0)

    (c1, r1), (c2, r2) = gw.FIRST_CELLS[space], gw.SecondCell(space)
    return L(c1), T(r1), R(c2), B(r2)


BLANK_CELLS = [(0, 0), (1, 0), (3, 3), (4, 3)]

# Points named for the board's look, in board pixels: the corners of the outlines and the seams.
BOARD_POINTS = [
    ("space 0 top-left corner", (154, 2), "outline"),
    ("space 0 bottom-right corner", (253, 50), "outline"),
    ("space 1 top-left corner", (2, 52), "outline"),
    ("space 1 bottom-right corner", (101, 101), "outline"),
    ("space 2 top-left corner", (52, 103), "outline"),
    ("space 2 bottom-right corner", (152, 152), "outline"),
    ("space 4 top-left corner", (103, 2), "outline"),
    ("space 4 bottom-right corner", (152, 101), "outline"),
    ("space 7 top-left corner", (2, 103), "outline"),
    ("space 7 bottom-right corner", (50, 202), "outline"),
    ("seam of space 0's bottom line", (204, 50), "outline"),
    ("seam of space 4's right line", (152, 51), "outline"),
    ("between spaces 4 and 0", (153, 25), "background"),
    ("left of space 1", (1, 75), "background"),
    ("right of space 0", (254, 25), "background"),
    ("inside space 0", (200, 25), "background"),
    ("cell (3, 0) above its top line", (170, 1), "background"),
    ("cell (0, 1) left of its left line", (1, 60), "background"),
]


def CaseBoardOutlines(run):
    game = run.StartGame()
    shot = run.lastShot
    bx, by = game.At(*gw.BOARD)
    windowColour = shot.Pixel(*game.At(*gw.BARE))
    boardColour = shot.Pixel(bx + 153, by + 25)
    Check(boardColour == (255, 255, 255), f"the board's background is {boardColour}, expected white")
    for name, (x, y), kind in BOARD_POINTS:
        colour = shot.Pixel(bx + x, by + y)
        want = (0, 0, 0) if kind == "outline" else boardColour
        Check(colour == want, f"board pixel ({x}, {y}), {name}: colour {colour}, expected {kind} {want}")
    # The whole picture: outlines black, blank cells in the window's colour, the rest background.
    outlines = [OutlineRect(s) for s in range(8)]
    for y in range(gw.BOARD_SIZE[1]):
        row = shot.Region(bx, by + y, gw.BOARD_SIZE[0], 1)
        for x in range(gw.BOARD_SIZE[0]):
            cell = (x // gw.CELL, y // gw.CELL)
            on = any(
                (x in (l, r) and t <= y <= b) or (y in (t, b) and l <= x <= r) for l, t, r, b in outlines
            )
            if cell in BLANK_CELLS:
                want, kind = windowColour, "window colour (blank cell)"
            elif on:
                want, kind = (0, 0, 0), "outline"
            else:
                want, kind = boardColour, "board background"
            got = tuple(row[3 * x : 3 * x + 3])
            Check(got == want, f"board pixel ({x}, {y}) in cell {cell}: colour {got}, expected {kind} {want}")


def CellPixels(shot, origin):
    """The 46x46 part of a block cell that no edge covers, as rows of colours."""
    x, y = origin
    return [shot.Region(x, y + r, 46, 1) for r in range(46)]


def CaseBlocksAtHome(run):
    game = run.StartGame()
    shot = run.lastShot
    windowColour = bytes(shot.Pixel(*game.At(*gw.BARE)))
    boardColour = bytes(shot.Pixel(*game.At(gw.BOARD[0] + 153, gw.BOARD[1] + 25)))
    cells = {}
    for block, (hx, hy) in enumerate(gw.HOMES):
        name = gw.LETTERS[block]
        w, h = gw.BlockSize(block)
        x, y = game.At(hx, hy)
        # The block's edge stands exactly at its home: bare window just outside, an edge just inside.
        outside = shot.Colours(x - 1, y - 1, w + 2, 1) | shot.Colours(x - 1, y + h, w + 2, 1)
        outside |= shot.Colours(x - 1, y, 1, h) | shot.Colours(x + w, y, 1, h)
        Check(outside == {windowColour}, f"block {name}: the window around its home is not bare")
        edge = shot.Colours(x, y, w, 1) | shot.Colours(x, y, 1, h)
        Check(edge - {windowColour, boardColour}, f"block {name}: no edge along its top and left at its home")
        farEdge = shot.Colours(x, y + h - 1, w, 1) | shot.Colours(x + w - 1, y, 1, h)
        Check(farEdge - {windowColour}, f"block {name}: its bottom and right edges are not {w}x{h} from its corner")
        for k in range(2):
            ox = x + 2 + (0 if gw.IsVertical(block) else 48 * k)
            oy = y + 2 + (48 * k if gw.IsVertical(block) else 0)
            rows = CellPixels(shot, (ox, oy))
            label = f"block {name}, letter {name[k]}"
            background = rows[2][6:9]
            Check(background == boardColour, f"{label}: cell background {tuple(background)}, not the window colour")
            ink = [
                (c, r) for r, line in enumerate(rows) for c in range(46) if line[3 * c : 3 * c + 3] != background
            ]
            Check(ink, f"{label}: the cell shows no letter")
            left, top = min(c for c, _ in ink), min(r for _, r in ink)
            Check(
                8 <= left <= 10 and 10 <= top <= 14, f"{label}: the letter's ink starts at ({left}, {top}) in its cell"
            )
            darkest = min(sum(rows[r][3 * c : 3 * c + 3]) for c, r in ink)
            Check(darkest < 3 * 60, f"{label}: the letter is not drawn in a dark text colour")
            if name[k] == "T":
                # Arial has no serifs: the stem of a T ends as wide as it runs, with no foot.
                widths = {}
                for c, r in ink:
                    widths.setdefault(r, []).append(c)
                bottom = max(widths)
                middle = (min(widths) + bottom) // 2
                foot = max(widths[bottom]) - min(widths[bottom]) + 1
                stem = max(widths[middle]) - min(widths[middle]) + 1
                Check(foot <= stem, f"{label}: the stem is {stem} pixels wide and ends in a {foot}-pixel foot, "
                      "a serif face's; not Arial's")
            cells[(block, k)] = rows
    # Same letters look the same wherever they are; different letters differ.
    keys = sorted(cells)
    for i, a in enumerate(keys):
        for b in keys[i + 1 :]:
            same = gw.LETTERS[a[0]][a[1]] == gw.LETTERS[b[0]][b[1]]
            equal = cells[a] == cells[b]
            Check(
                same == equal,
                f"letter {gw.LETTERS[a[0]][a[1]]} of {gw.LETTERS[a[0]]} and letter {gw.LETTERS[b[0]][b[1]]} of "
                f"{gw.LETTERS[b[0]]} {'differ' if same else 'look the same'}",
            )


# Drops onto a space: block, board cell released over, where the block must land (client pixels).
DROPS = [
    ("AD on the second cell of space 0", 3, (4, 0), (626, 225)),
    ("AD on the first cell of space 0", 3, (3, 0), (626, 225)),
    ("DE on the second cell of space 4", 4, (2, 1), (575, 225)),
    ("OB on the second cell of space 2", 0, (2, 2), (524, 327)),
    ("OT on the second cell of space 6", 6, (4, 2), (677, 276)),
    ("RY on the first cell of space 7", 7, (0, 2), (473, 327)),
]


def CaseDropLandsOnFirstCell(run):
    for what, block, cell, landing in DROPS:
        game = run.StartGame()
        game.DragBlock(block, gw.HOMES[block], game.At(*gw.CellCentre(*cell)))
        shot = run.ExpectBlocks(run.Shot(), run.Homes({block: landing}), what)
        run.ExpectHomeBare(shot, [block])


def ScreenBelowWindow(game):
    x, y, w, h = game.FramePixels()
    return x + w // 2, min(y + h + 60, game.session.screen[1] - 5)


def TitleBar(game):
    x, y, w, h = game.FramePixels()
    top = game.session.FrameExtents(game.window)[2]
    return x + w // 3, y + top // 2


def ClientPoint(x, y):
    return lambda game: game.At(x, y)


def CellPoint(col, row):
    return lambda game: game.At(*gw.CellCentre(col, row))


def BlockPoint(block):
    return lambda game: game.Grip(block, gw.HOMES[block])


# Where AD, lying on space 0, is released, and whether it goes home from there.
PLACED_RELEASES = [
    ("the bare window background", ClientPoint(*gw.BARE), True),
    ("the window background above the blocks", ClientPoint(600, 10), True),
    ("the title bar", TitleBar, True),
    ("the menu bar", lambda game: game.At(600, -game.menuBarHeight // 2), True),
    ("the status bar", lambda game: game.At(600, gw.CLIENT_SIZE[1] + game.statusBarHeight // 2), True),
    ("Memo1", ClientPoint(*gw.Centre(gw.MEMO1)), False),
    ("Memo2", ClientPoint(*gw.Centre(gw.MEMO2)), False),
    ("the Hint button", ClientPoint(*gw.Centre(gw.HINT_BTN)), False),
    ("the Start over button", ClientPoint(*gw.Centre(gw.RESET_BTN)), False),
    ("the link line", ClientPoint(*gw.Centre(gw.LINK_LINE)), False),
    ("another block at its home", BlockPoint(1), False),
    ("itself", lambda game: game.Grip(3, (626, 225)), False),
    ("another lying space", CellPoint(1, 3), False),
    ("a blank board cell", CellPoint(0, 0), False),
    ("outside the window", ScreenBelowWindow, False),
]


def CaseReleasePlacedBlock(run):
    # The link line must not open the page when a block is released over it.
    record = os.path.join(run.session.tmp, "opened.txt")
    opener = os.path.join(run.session.tmp, "bin")
    gw.WriteRecorder(opener, record)
    for what, point, home in PLACED_RELEASES:
        game = run.StartGame(extraPath=opener)
        game.DropOnSpace(3, 0)
        placed = run.ExpectBlocks(run.Shot(), run.Homes({3: (626, 225)}), "AD dropped on space 0")
        known = set(run.session.ClientList())
        game.DragBlock(3, (626, 225), point(game))
        expected = run.Homes() if home else run.Homes({3: (626, 225)})
        shot = run.ExpectBlocks(run.Shot(), expected, f"AD released over {what}")
        if not home:
            run.ExpectWindowUnchanged(placed, shot, f"AD released over {what}")
        run.ExpectNoNewWindow(known, f"AD released over {what}", 0.2)
        Check(not os.path.exists(record), f"AD released over {what}: the web page was opened")


# Where OB, at its home, is released without reaching a space that takes it: nothing changes.
HOME_RELEASES = [
    ("itself, without moving", None),
    ("the bare window background", ClientPoint(*gw.BARE)),
    ("the title bar", TitleBar),
    ("Memo1", ClientPoint(*gw.Centre(gw.MEMO1))),
    ("the Hint button", ClientPoint(*gw.Centre(gw.HINT_BTN))),
    ("another block at its home", BlockPoint(4)),
    ("a standing space", CellPoint(2, 0)),
    ("a blank board cell", CellPoint(1, 0)),
    ("outside the window", ScreenBelowWindow),
]


def CaseReleaseHomeBlock(run):
    for what, point in HOME_RELEASES:
        game = run.StartGame()
        before = run.lastShot
        if point is None:
            run.session.Click(*game.Grip(0, gw.HOMES[0]))
        else:
            game.DragBlock(0, gw.HOMES[0], point(game))
        shot = run.ExpectBlocks(run.Shot(), run.Homes(), f"OB released over {what}")
        run.ExpectWindowUnchanged(before, shot, f"OB released over {what}")


def CaseTakenOffAndBackOn(run):
    game = run.StartGame()
    game.DropOnSpace(4, 4)
    game.DragBlock(4, gw.DropPosition(4), game.At(*gw.BARE))
    run.ExpectBlocks(run.Shot(), run.Homes(), "DE taken off space 4")
    game.DropOnSpace(4, 4)
    run.ExpectBlocks(run.Shot(), run.Homes({4: (575, 225)}), "DE dropped on space 4 again")


def CaseEscapeCancels(run):
    rows = [
        ("AD from home over its space", None, lambda g: g.At(*gw.CellCentre(4, 0))),
        ("AD from space 0 over the bare background", 0, lambda g: g.At(*gw.BARE)),
        ("AD from space 0 over the title bar", 0, TitleBar),
    ]
    for what, startSpace, target in rows:
        game = run.StartGame()
        start = gw.HOMES[3]
        if startSpace is not None:
            game.DropOnSpace(3, startSpace)
            start = gw.DropPosition(startSpace)
        before = run.Shot()
        game.DragBlock(3, start, target(game), beforeRelease=lambda: run.session.Key("Escape"))
        shot = run.ExpectBlocks(run.Shot(), run.Homes({3: start}), f"Escape while dragging {what}")
        run.ExpectWindowUnchanged(before, shot, f"Escape while dragging {what}")


def CaseSolveByDrags(run):
    game = run.StartGame()
    known = set(run.session.ClientList())
    layout = run.SolveByDrags(known=known, screenshotAfter=4)
    box = run.ExpectBox(known, SOLVED_YOU, "the last correct drop")
    # Modal: the main window takes no input while the box is open (the box may hide some blocks,
    # so the board is read once the box has gone).
    game.ClickControl(gw.RESET_BTN)
    time.sleep(0.3)
    run.CloseBox(box, "Return", "the solved box")
    run.ExpectBlocks(run.Shot(), layout, "Start over clicked while the solved box was open")
    # Off and on again: the solved test runs after every accepted drop.
    known = set(run.session.ClientList())
    game.DragBlock(5, gw.DropPosition(5), game.At(*gw.BARE))
    layout[5] = gw.HOMES[5]
    run.ExpectBlocks(run.Shot(), layout, "DO taken off the solved board")
    run.ExpectNoNewWindow(known, "DO taken off the solved board")
    game.DropOnSpace(5, 5)
    box = run.ExpectBox(known, SOLVED_YOU, "DO dropped back on its space")
    run.CloseBox(box, "Escape", "the solved box shown again")


def HintedLayout(run, placedCount, what, timeout=3.0):
    """Waits until placedCount blocks lie on the hint places of their correct spaces and the rest
    at home; returns block -> position."""
    deadline = time.monotonic() + timeout
    while True:
        shot = run.Shot()
        layout, stray = {}, []
        for block in range(8):
            hinted = gw.HintPosition(gw.SOLUTION[block])
            if run.game.BlockAt(shot, block, gw.HOMES[block]):
                layout[block] = gw.HOMES[block]
            elif run.game.BlockAt(shot, block, hinted):
                layout[block] = hinted
            else:
                stray.append(block)
        placed = sum(1 for b, pos in layout.items() if pos != gw.HOMES[b])
        if (not stray and placed == placedCount) or time.monotonic() > deadline:
            break
        time.sleep(0.1)
    Check(
        not stray,
        f"{what}: "
        + "; ".join(f"{gw.LETTERS[b]} is neither at home nor hinted: {run.game.WhereIs(shot, b)}" for b in stray),
    )
    Check(placed == placedCount, f"{what}: {placed} blocks lie on the board, expected {placedCount}")
    return layout


def CaseSolveAfterHint(run):
    game = run.StartGame()
    known = set(run.session.ClientList())
    game.ClickControl(gw.HINT_BTN)
    layout = HintedLayout(run, 1, "the first hint click")
    run.ExpectNoNewWindow(known, "the first hint")
    run.SolveByDrags(start=layout, known=known)
    box = run.ExpectBox(known, SOLVED_WE, "the last correct drop after a hint")
    run.CloseBox(box, "Return", "the solved box after a hint")
    # Start over forgets the hint: the next solve is the player's own again.
    game.ClickControl(gw.RESET_BTN)
    run.ExpectBlocks(run.Shot(), run.Homes(), "Start over after the solve")
    known = set(run.session.ClientList())
    run.SolveByDrags(known=known)
    box = run.ExpectBox(known, SOLVED_YOU, "the last correct drop after Start over")
    run.CloseBox(box, "Return", "the solved box after Start over")


def CaseSolveByHints(run):
    game = run.StartGame()
    known = set(run.session.ClientList())
    for click in range(1, 9):
        game.ClickControl(gw.HINT_BTN)
        HintedLayout(run, click, f"hint click {click}")
        run.ExpectNoNewWindow(known, f"hint click {click}", 0.3)
    game.ClickControl(gw.HINT_BTN)
    box = run.ExpectBox(known, NO_MORE_HINTS, "the ninth hint click")
    solved = run.Homes({b: gw.HintPosition(gw.SOLUTION[b]) for b in range(8)})
    run.CloseBox(box, "Return", "the no-more-hints box")
    run.ExpectBlocks(run.Shot(), solved, "after the no-more-hints box")
    game.ClickControl(gw.RESET_BTN)
    run.ExpectBlocks(run.Shot(), run.Homes(), "Start over after eight hints")


def CaseSharedSpaceAndHint(run):
    """A second block dropped where the first leaves its space uncovered shares it; a hint takes it off."""
    game = run.StartGame()
    known = set(run.session.ClientList())
    game.DropOnSpace(1, 0)  # ET belongs on space 3
    run.ExpectBlocks(run.Shot(), run.Homes({1: (626, 225)}), "ET dropped on space 0")
    # ET leaves the three right-hand pixel columns of space 0 uncovered: AD is accepted there and,
    # later in the blocks' order, lies on top.
    game.DragBlock(3, gw.HOMES[3], game.At(gw.BOARD[0] + 253, gw.BOARD[1] + 25))
    layout = run.Homes({3: (626, 225)})
    del layout[1]  # under AD
    shot = run.ExpectBlocks(run.Shot(), layout, "AD dropped on the uncovered edge of space 0")
    run.ExpectHomeBare(shot, [1, 3])
    game.ClickControl(gw.HINT_BTN)
    run.ExpectBlocks(run.Shot(), run.Homes({3: (626, 225)}), "a hint with ET lying wrong under AD")
    run.ExpectNoNewWindow(known, "a hint that takes a block off")


def CaseStartOver(run):
    game = run.StartGame()
    fresh = run.lastShot
    game.DropOnSpace(3, 0)
    game.DropOnSpace(7, 7)
    game.DropOnSpace(0, 1)  # OB on a wrong space
    run.ExpectBlocks(run.Shot(), run.Homes({3: (626, 225), 7: (473, 327), 0: (473, 276)}), "AD, RY and OB dropped")
    game.ClickControl(gw.RESET_BTN)
    shot = run.ExpectBlocks(run.Shot(), run.Homes(), "Start over")
    run.ExpectWindowUnchanged(fresh, shot, "Start over")
    # Hinted blocks go home too.
    game.ClickControl(gw.HINT_BTN)
    game.ClickControl(gw.HINT_BTN)
    HintedLayout(run, 2, "two hint clicks after Start over")
    game.ClickControl(gw.RESET_BTN)
    run.ExpectBlocks(run.Shot(), run.Homes(), "Start over after two hints")


def CaseLinkLine(run):
    record = os.path.join(run.session.tmp, "opened.txt")
    opener = os.path.join(run.session.tmp, "bin")
    gw.WriteRecorder(opener, record)
    game = run.StartGame(extraPath=opener)
    before = run.lastShot
    known = set(run.session.ClientList())
    game.ClickControl(gw.LINK_LINE)
    def Recorded():
        if not os.path.exists(record):
            return None
        with open(record) as lines:
            return lines.read()

    try:
        WaitFor("the opener to run", lambda: (Recorded() or "").endswith("\n"), 10)
    except HarnessError:
        raise CheckFailed("a click on the link line ran no xdg-open")
    time.sleep(0.3)  # all its arguments written
    args = Recorded().splitlines()
    Check(args == [LINK_ADDRESS], f"xdg-open got {args}, not {LINK_ADDRESS!r} alone")
    run.ExpectNoNewWindow(known, "the link line clicked")
    run.ExpectWindowUnchanged(before, run.Shot(), "the link line clicked")
    print(f"the link line opened {args[0]}")


def CaseTitleFromFileName(run):
    copy = os.path.join(run.session.tmp, "copy")
    os.makedirs(copy, exist_ok=True)
    program = os.path.join(copy, "WENDLOW.BIN")
    shutil.copy2(run.args.program, program)
    game = run.StartGame(program=program, cwd=copy)
    known = set(run.session.ClientList())
    for _ in range(8):
        game.ClickControl(gw.HINT_BTN)
    HintedLayout(run, 8, "eight hint clicks of WENDLOW.BIN")
    run.ExpectNoNewWindow(known, "eight hint clicks of WENDLOW.BIN", 0.3)
    game.ClickControl(gw.HINT_BTN)
    box = run.ExpectBox(known, NO_MORE_HINTS, "the ninth hint click of WENDLOW.BIN")
    run.CloseBox(box, "Escape", "the box of WENDLOW.BIN")


def CaseStartMaximised(run):
    """Started as a shortcut set to "Maximized" starts it (Windows' `start /max`), the window
    shows maximised."""
    run.StopGame()
    log = os.path.join(run.args.workdir, f"{run.case}.program.log")
    run.game = gw.Game(run.session, run.args.program, log, env=run.ProgramEnv(),
                       launcher=[run.wine, "start", "/wait", "/max", "/unix"])
    run.lastShot = run.game.Start()
    state = run.session.Run(["xprop", "-id", str(run.game.window), "_NET_WM_STATE"], check=False)
    Check("_NET_WM_STATE_MAXIMIZED_VERT" in state and "_NET_WM_STATE_MAXIMIZED_HORZ" in state,
          f"started with start /max, the window is not maximised: {state.strip()}")
    _, _, w, h = run.session.ClientGeometry(run.game.window)
    Check(w == run.session.screen[0] and h > gw.CLIENT_SIZE[1],
          f"the maximised window's client area is {w}x{h} on a {run.session.screen[0]}-pixel-wide screen")


def CaseCloseExits(run):
    """The close button of the window's title bar ends the program, with exit status 0."""
    game = run.StartGame()
    game.DropOnSpace(3, 0)
    run.ExpectBlocks(run.Shot(), run.Homes({3: (626, 225)}), "AD dropped on space 0")
    x, y, w, _ = game.FramePixels()
    right, top = run.session.FrameExtents(game.window)[1], run.session.FrameExtents(game.window)[2]
    # openbox's close button, the last one on the bar: a square as high as the bar's inside.
    run.session.Click(x + w - right - top // 2, y + top // 2)
    try:
        WaitFor("the program to end", lambda: game.proc.poll() is not None, timeout=20)
    except HarnessError:
        raise CheckFailed("the close button did not end the program")
    Check(game.proc.returncode == 0, f"the program ended with exit status {game.proc.returncode}")
    window = game.window
    WaitFor("the window to go", lambda: window not in run.session.ClientList(), timeout=10)
    game.proc = None
    game.window = None


# ----- keyboard play: the keys alone, not one pointer event

# What each look shows at a few designed points: the board's ground left of space 1, the left
# line of space 1's outline, the blank cell (0, 0), and Memo1 just inside its top edge.
LOOK_POINTS = {
    "board": (gw.BOARD[0] + 1, gw.BOARD[1] + 75),
    "outline": (gw.BOARD[0] + 2, gw.BOARD[1] + 60),
    "blank cell": (gw.BOARD[0] + 25, gw.BOARD[1] + 25),
    "Memo1": (gw.MEMO1[0] + gw.MEMO1[2] // 2, gw.MEMO1[1] + gw.MEMO1_EDGE),
}
LOOK_COLOURS = {
    "light": {"board": (255, 255, 255), "outline": (0, 0, 0), "blank cell": (239, 239, 239),
              "Memo1": gw.MEMO1_COLOUR},
    "dark": {"board": (29, 29, 29), "outline": (180, 180, 180), "blank cell": (43, 43, 43),
             "Memo1": (56, 52, 31)},
    "high contrast dark": {"board": (0, 0, 0), "outline": (255, 255, 255), "blank cell": (0, 0, 0),
                           "Memo1": (0, 0, 0)},
    "high contrast light": {"board": (255, 255, 255), "outline": (0, 0, 0), "blank cell": (255, 255, 255),
                            "Memo1": (255, 255, 255)},
}


def WaitLook(run, look, timeout=20):
    """Waits until the window shows `look` at every point; the screenshot that shows it."""
    want = LOOK_COLOURS[look]
    seen = {}

    def Shown():
        shot = run.session.Shoot()
        seen.clear()
        seen.update({name: shot.Pixel(*run.game.At(x, y)) for name, (x, y) in LOOK_POINTS.items()})
        return shot if seen == want else None

    try:
        run.lastShot = WaitFor(f"the {look} look", Shown, timeout=timeout, interval=0.2)
    except HarnessError:
        raise CheckFailed(f"the window never showed the {look} look: {seen}, expected {want}")
    return run.lastShot


def CaseFollowsThePortal(run):
    """The desktop switched by GNOME's settings while a game is in play: the running window
    follows the portal from light to dark to high contrast and back, the block in play stays."""
    session = run.session
    session.GSettings("org.gnome.desktop.interface", "color-scheme", "default")
    session.GSettings("org.gnome.desktop.a11y.interface", "high-contrast", "false")
    session.WaitPortalSetting("org.freedesktop.appearance", "color-scheme", lambda v: v == "(<<uint32 0>>,)")
    run.StartGame()
    WaitLook(run, "light")
    run.game.DropOnSpace(3, 0)
    placed = run.Homes({3: gw.DropPosition(0)})
    run.ExpectBlocks(run.Shot(), placed, "after dropping AD on space 0")
    session.GSettings("org.gnome.desktop.interface", "color-scheme", "prefer-dark")
    run.SaveReadmeShot(WaitLook(run, "dark"), "screenshot-dark.png")
    session.GSettings("org.gnome.desktop.a11y.interface", "high-contrast", "true")
    run.SaveReadmeShot(WaitLook(run, "high contrast dark"), "screenshot-high-contrast.png")
    session.GSettings("org.gnome.desktop.interface", "color-scheme", "prefer-light")
    WaitLook(run, "high contrast light")
    session.GSettings("org.gnome.desktop.a11y.interface", "high-contrast", "false")
    WaitLook(run, "light")
    run.ExpectBlocks(run.Shot(), placed, "back in the light look")
    Check(run.game.Alive(), "the program ended on the way")


def CaseOpensInTheDesktopsLook(run):
    """Started on a dark desktop, the window opens dark, not light first: the portal is read
    before it shows. The player's Light, chosen from Settings > Appearance, holds over the
    desktop and is kept for the next start."""
    session = run.session
    session.GSettings("org.gnome.desktop.a11y.interface", "high-contrast", "false")
    session.GSettings("org.gnome.desktop.interface", "color-scheme", "prefer-dark")
    session.WaitPortalSetting("org.freedesktop.appearance", "color-scheme", lambda v: v == "(<<uint32 1>>,)")
    run.StartGame(memoColour=LOOK_COLOURS["dark"]["Memo1"])
    WaitLook(run, "dark")
    # Nothing in the status bar: the look is the one the window opened in, not a change.
    x, y = run.game.At(0, gw.CLIENT_SIZE[1])
    said = run.lastShot.Colours(x, y, gw.CLIENT_SIZE[0] // 2, run.game.statusBarHeight)
    Check(said == {bytes(LOOK_COLOURS["dark"]["blank cell"])}, f"the status bar shows {len(said)} colours")
    # Alt+S opens Settings, A its Appearance, L Light.
    for key in ("alt+s", "a", "l"):
        session.Key(key)
    WaitLook(run, "light")
    run.StopGame()
    run.StartGame()
    WaitLook(run, "light")
    session.GSettings("org.gnome.desktop.interface", "color-scheme", "default")


def SwitchWindowsTheme(run, light):
    """The theme switched as Windows' Settings switch it, in the prefix the program runs in."""
    Check(run.args.setting_change, "--setting-change names no program")
    run.session.Run([run.wine, run.args.setting_change, "1" if light else "0"],
                    env=run.ProgramEnv(keepGames=True), timeout=60)


def CaseFollowsWindowsTheme(run):
    """Wendlow.exe follows the user's theme as Windows' Settings switch it while a game is in
    play: dark, then light again, the block in play where it lay."""
    SwitchWindowsTheme(run, light=True)
    run.StartGame()
    WaitLook(run, "light")
    run.game.DropOnSpace(3, 0)
    placed = run.Homes({3: gw.DropPosition(0)})
    run.ExpectBlocks(run.Shot(), placed, "after dropping AD on space 0")
    SwitchWindowsTheme(run, light=False)
    WaitLook(run, "dark")
    SwitchWindowsTheme(run, light=True)
    WaitLook(run, "light")
    run.ExpectBlocks(run.Shot(), placed, "back in the light look")


def KeysOnly(run):
    """Starts the game with the pointer parked off the window before it exists, so that nothing
    but keys ever reaches the program; returns the pointer's place, to check it never moved."""
    run.session.MoveTo(run.session.screen[0] - 1, run.session.screen[1] - 1)
    run.StartGame(park=False)
    return run.session.Pointer()


def KeyboardDrop(run, block, space):
    """With `block` focused: pick it up, step the candidate to `space`, drop."""
    run.session.Key("space")
    for _ in range(space % 4):  # a block at home visits the four spaces of its direction in order
        run.session.Key("Right")
    run.session.Key("Return")
    time.sleep(0.1)


def BoxTextRead(run):
    """The open message box's text as a screen reader reads it, no pointer needed."""
    app = AtSpi.Application(run.game.proc.pid)

    def Texts():
        boxes = [n for n in AtSpi.Tree(app) if n.role in ("alert", "dialog")]
        # The box's icon is a label too, an empty one in a box without an icon.
        return [c.name for b in boxes for c in AtSpi.Children(b.accessible) if c.getRoleName() == "label" and c.name]

    try:
        return WaitFor("the box on the accessibility bus", Texts, timeout=10, interval=0.2)
    except HarnessError:
        raise CheckFailed("no message box with a text on the accessibility bus")


def CaseSolveByKeys(run):
    pointer = KeysOnly(run)
    game = run.game
    known = set(run.session.ClientList())
    # The focus starts on block 0, where play begins.
    placed = {}
    for block in range(8):
        KeyboardDrop(run, block, gw.SOLUTION[block])
        if block < 7:
            placed[block] = gw.DropPosition(gw.SOLUTION[block])
            run.ExpectBlocks(run.Shot(), run.Homes(placed), f"the keyboard drop of block {block}")
            run.ExpectNoNewWindow(known, f"the keyboard drop of block {block}", 0.2)
            run.session.Key("Tab")
    box = run.WaitBox(known, "the last keyboard drop")
    WaitFor("the box to take the keyboard", lambda: run.session.FocusedWindow() == box, timeout=5)
    # Read without a pointer: over the accessibility bus, or on Windows copied with Ctrl+C.
    texts = [run.CopiedBoxText(box, "the last keyboard drop")] if run.wine else BoxTextRead(run)
    Check(texts == [SOLVED_YOU], f"the box reads {texts}, not {SOLVED_YOU!r}")
    Check(run.session.WindowName(box) == BOX_TITLE, f"the box is titled {run.session.WindowName(box)!r}")
    run.session.Key("Return")
    WaitFor("the box to close", lambda: box not in run.session.ClientList(), timeout=5)
    Check(run.session.Pointer() == pointer, "the pointer moved during a game played with the keys")


def CaseKeysTakeBlocksOff(run):
    pointer = KeysOnly(run)
    game = run.game
    for _ in range(3):  # the focus starts on block 0 -> blocks 1 to 3
        run.session.Key("Tab")
    KeyboardDrop(run, 3, 1)  # AD on space 1, wrongly
    run.ExpectBlocks(run.Shot(), run.Homes({3: gw.DropPosition(1)}), "AD dropped on space 1")
    # Picked up again it can only go home; Escape first leaves it where it is.
    run.session.Key("space")
    run.session.Key("Escape")
    run.ExpectBlocks(run.Shot(), run.Homes({3: gw.DropPosition(1)}), "AD picked up and put back with Escape")
    run.session.Key("space")
    run.session.Key("Return")
    run.ExpectBlocks(run.Shot(), run.Homes(), "AD picked up and dropped home")
    KeyboardDrop(run, 3, 0)
    run.ExpectBlocks(run.Shot(), run.Homes({3: gw.DropPosition(0)}), "AD dropped on space 0")
    run.session.Key("Delete")
    run.ExpectBlocks(run.Shot(), run.Homes(), "Delete on AD")
    Check(run.session.Pointer() == pointer, "the pointer moved during keyboard play")


# ----- the accessibility tree, as a screen reader reads it over AT-SPI

BLOCK_NAMES = [f"Block {a} {b}" for a, b in gw.LETTERS]
LINK_CAPTION = "Crossword puzzles at Wikipedia"
LINK_ADDRESS = "https://en.wikipedia.org/wiki/Crossword"


def Where(block, place=None):
    """A block's description: at home, or on `place` ("row 1, columns 4 and 5")."""
    return ("lying, " if block < 4 else "standing, ") + (f"on {place}" if place else "at home")


AD_ON_SPACE_0 = "row 1, columns 4 and 5"
# The template's lines, which every puzzle shares, in reading order.
LINE_NAMES = ["Row 1 across, columns 3 to 5", "Row 2 across, columns 1 to 5", "Row 3 across, columns 1 to 5",
              "Row 4 across, columns 1 to 3", "Column 1 down, rows 2 to 4", "Column 2 down, rows 2 to 4",
              "Column 3 down, rows 1 to 4", "Column 4 down, rows 1 to 3", "Column 5 down, rows 1 to 3"]
# The board's description starts with the template's shape.
SHAPE = "9 lines: 4 across, 5 down; "


def LinePlace(name):
    """A line's place, from its name that reads its letters after it."""
    return name.partition(": ")[0] if name else name


def CaseAccessibleNames(run):
    game = run.StartGame()
    app = AtSpi.Application(game.proc.pid)
    tree = AtSpi.Tree(app)
    expected = [("frame", gw.CAPTION, ""), ("link", LINK_CAPTION, ""), ("panel", "Template", SHAPE + "0 of 8 spaces filled"),
                ("push button", "Hint", ""),
                # A button's tooltip is its description: this one names the new-puzzle keys.
                ("push button", "Start over", "Start this puzzle again. For a new puzzle press Ctrl+N or F2.")]
    expected += [("push button", BLOCK_NAMES[b], Where(b)) for b in range(8)]
    expected += [("text", "How to play", ""), ("text", "About the Hint button", "")]
    for role, name, description in expected:
        found = [n for n in tree if n.role == role and n.name == name]
        Check(len(found) == 1, f"{len(found)} {role} objects named {name!r} in {tree}")
        Check(found[0].description == description,
              f"{role} {name!r} reads {found[0].description!r}, not {description!r}")
    # The window's controls are the link line's siblings; none is left as a nameless filler.
    link = next(n for n in tree if n.role == "link")
    controls = [AtSpi.Node(link.accessible.parent.getChildAtIndex(i)) for i in range(link.accessible.parent.childCount)]
    Check(len(controls) == 14, f"{len(controls)} controls on the window: {controls}")
    nameless = [n for n in controls if n.role == "filler" or (n.role != "text" and not n.name)]
    Check(not nameless, f"controls a reader cannot name: {nameless}")


def CaseDescriptionFollowsDrop(run):
    game = run.StartGame()
    app = AtSpi.Application(game.proc.pid)
    listener = AtSpi.Listener()
    listener.Pump(0.5)
    listener.heard.clear()
    held = []

    def WhileHeld():
        # The block dragged over the board, the button still down: nothing has changed yet.
        listener.Pump(0.8)
        held.extend(listener.heard)

    game.DragBlock(3, gw.HOMES[3], game.At(*gw.CellCentre(*gw.SecondCell(0))), beforeRelease=WhileHeld)
    run.ExpectBlocks(run.Shot(), run.Homes({3: gw.DropPosition(0)}), "AD dropped on space 0")
    Check(not [h for h in held if h[0].endswith("description")], f"a reader heard {held} while the drag moved")
    listener.Pump(1.0)
    told = [(LinePlace(name), description) for kind, name, description in listener.heard
            if kind.endswith("description")]
    # The block, the board and the three lines through the block's cells, each once.
    expected = [(BLOCK_NAMES[3], Where(3, AD_ON_SPACE_0)), ("Template", SHAPE + "1 of 8 spaces filled"),
                (LINE_NAMES[0], "blank A D"), (LINE_NAMES[7], "A blank blank"), (LINE_NAMES[8], "D blank blank")]
    Check(sorted(told) == sorted(expected),
          f"a reader heard {told} of the drop, not the new descriptions of the block, the board and its lines")
    listener.Close()
    node = AtSpi.WaitDescription(app, "push button", BLOCK_NAMES[3], Where(3, AD_ON_SPACE_0))
    Check(node is not None and node.description == Where(3, AD_ON_SPACE_0), f"after the drop the block reads {node}")
    board = AtSpi.WaitDescription(app, "panel", "Template", SHAPE + "1 of 8 spaces filled")
    Check(board is not None and board.description == SHAPE + "1 of 8 spaces filled",
          f"after the drop the board reads {board}")
    others = [AtSpi.Find(app, "push button", BLOCK_NAMES[b]) for b in range(8) if b != 3]
    Check(all(n.description.endswith("at home") for n in others), f"blocks left home read {others}")
    # Back home through the window background: the description follows again.
    game.DragBlock(3, gw.DropPosition(0), game.At(*gw.BARE))
    node = AtSpi.WaitDescription(app, "push button", BLOCK_NAMES[3], Where(3))
    Check(node.description == Where(3), f"back home the block reads {node}")


def CaseLinkActionOpens(run):
    record = os.path.join(run.session.tmp, "opened.txt")
    opener = os.path.join(run.session.tmp, "bin")
    gw.WriteRecorder(opener, record)
    game = run.StartGame(extraPath=opener)
    app = AtSpi.Application(game.proc.pid)
    link = AtSpi.Find(app, "link", LINK_CAPTION)
    Check(link is not None, "no link named after the link line's caption")
    AtSpi.DoAction(link, "Press")
    try:
        WaitFor("the opener to run", lambda: os.path.exists(record) and open(record).read().endswith("\n"), 10)
    except HarnessError:
        raise CheckFailed("the link line's accessible action ran no xdg-open")
    time.sleep(0.3)
    with open(record) as lines:
        args = lines.read().splitlines()
    Check(args == [LINK_ADDRESS], f"xdg-open got {args}")


MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
          "November", "December"]


def LongDate(day):
    return f"{day.day} {MONTHS[day.month - 1]} {day.year}"


def CaseArchiveReadsDay(run):
    """The archive's line of the chosen day is read, and told to a reader as the day changes."""
    today = datetime.date.today()
    if today <= datetime.date(2026, 1, 1):
        print("the clock reads a day before the second puzzle of the day: nothing to move to")
        return
    game = run.StartGame()
    app = AtSpi.Application(game.proc.pid)
    run.session.Key("ctrl+shift+d")
    try:
        WaitFor("the archive on the accessibility bus", lambda: AtSpi.Find(app, "dialog", "Archive"), timeout=10)
    except HarnessError:
        raise CheckFailed("Ctrl+Shift+D opened no dialog named Archive")

    def DayLines():
        return [n.name for n in AtSpi.Tree(app) if n.role == "label" and " - puzzle " in n.name]

    Check(len(DayLines()) == 1 and DayLines()[0].startswith(LongDate(today) + " - puzzle "),
          f"the archive opens reading {DayLines()}, not today's line")
    listener = AtSpi.Listener()
    listener.Pump(0.5)
    listener.heard.clear()
    run.session.Key("Left")
    listener.Pump(1.0)
    listener.Close()
    yesterday = LongDate(today - datetime.timedelta(days=1)) + " - puzzle "
    told = [name for kind, name, _ in listener.heard if kind.endswith("accessible-name") and name]
    Check(any(name.startswith(yesterday) and name.endswith(" - not played") for name in told),
          f"after Left a reader heard {told}, not yesterday's line")
    Check(len(DayLines()) == 1 and DayLines()[0].startswith(yesterday), f"after Left the line reads {DayLines()}")
    run.session.Key("Escape")
    WaitFor("the archive to close", lambda: AtSpi.Find(app, "dialog", "Archive") is None, timeout=10)


def CaseStatisticsReadsFigures(run):
    """Statistics, opened from the Game menu by keys: each figure and each bar reads its caption with
    its value, the row of days reads its days, and Enter closes the dialog without asking to reset."""
    game = run.StartGame()
    app = AtSpi.Application(game.proc.pid)
    # Statistics is the command above Quit, the Game menu's last.
    for key in ("alt+g", "Up", "Up", "Return"):
        run.session.Key(key)
        time.sleep(0.2)
    try:
        WaitFor("Statistics on the accessibility bus", lambda: AtSpi.Find(app, "dialog", "Statistics"), timeout=10)
    except HarnessError:
        raise CheckFailed(f"Alt+G, Up, Up, Return opened no dialog named Statistics: {AtSpi.Tree(app)}")
    names = [n.name for n in AtSpi.Tree(app)]
    for figure in ("Played: 0", "Solved: 0", "Best time: -", "Longest streak: 0", "under 1 minute: 0",
                   "10 minutes or more: 0", "Last 28 days"):
        Check(names.count(figure) == 1, f"{names.count(figure)} objects read {figure!r} in {names}")
    # Each caption once: the captions shown beside the figures are not given to readers again.
    showing = AtSpi.Atspi().STATE_SHOWING
    again = [n for n in AtSpi.Tree(app) if n.name in ("Played:", "Best time, Easy:")
             and n.accessible.getState().contains(showing)]
    Check(not again, f"captions a reader meets beside their figures: {again}")
    # Told as it opens, the figures first.
    dialog = AtSpi.Find(app, "dialog", "Statistics")
    Check(dialog.description.startswith("Played: 0. Solved: 0. Solved without hints: 0. Best time: -. "),
          f"Statistics is described as {dialog.description!r}")
    today = LongDate(datetime.date.today()) + ": not played"
    # The days, not the legend's items beside them.
    days = [n for n in AtSpi.Tree(app) if n.role == "list item"
            and re.fullmatch(r"[0-9]+ [A-Z][a-z]+ [0-9]{4}: not played", n.name)]
    shown = max(0, min(28, (datetime.date.today() - datetime.date(2026, 1, 1)).days + 1))
    Check(len(days) == shown and (shown == 0 or days[-1].name == today), f"the row of days reads {days}")
    run.session.Key("Return")
    try:
        WaitFor("Statistics to close", lambda: AtSpi.Find(app, "dialog", "Statistics") is None, timeout=10)
    except HarnessError:
        raise CheckFailed(f"Enter left Statistics open: {[n for n in AtSpi.Tree(app) if n.role == 'dialog']}")
    Check(not [n for n in AtSpi.Tree(app) if n.role in ("dialog", "alert")], "Enter in Statistics asked something")


def CaseStatusAndPauseHeard(run):
    """The status bar's figures read as they show and are heard as they change; paused, the
    blocks read as hidden, and their letters come back when the game plays on."""
    game = run.StartGame()
    app = AtSpi.Application(game.proc.pid)
    for name in ("Puzzle: Built-in puzzle", "Time: 0:00"):
        Check(AtSpi.Find(app, "label", name) is not None,
              f"no label reads {name!r}: {[n for n in AtSpi.Tree(app) if n.role == 'label']}")
    listener = AtSpi.Listener()
    listener.Pump(0.5)
    listener.heard.clear()
    game.DropOnSpace(3, 0)  # the first move starts the clock
    listener.Pump(2.5)
    names = [name for kind, name, _ in listener.heard if kind.endswith("name")]
    Check("Time: 0:01" in names, f"a reader heard {names} as the clock ran, not Time: 0:01")
    listener.heard.clear()
    run.session.Key("Pause")
    listener.Pump(1.0)
    names = [name for kind, name, _ in listener.heard if kind.endswith("name")]
    Check(names.count("Block, hidden") == 8, f"a reader heard {names} at the pause, not eight hidden blocks")
    hidden = [n for n in AtSpi.Tree(app) if n.role == "push button" and n.name.startswith("Block")]
    Check(all(n.name == "Block, hidden" and n.description.endswith("the game is paused") for n in hidden)
          and len(hidden) == 8, f"paused, the blocks read {hidden}")
    Check(AtSpi.Find(app, "label", "Paused: press the Pause key or make a move to play on") is not None,
          "paused, no label reads Paused")
    listener.heard.clear()
    run.session.Key("Pause")
    listener.Pump(1.0)
    names = [name for kind, name, _ in listener.heard if kind.endswith("name")]
    Check(sorted(n for n in names if n.startswith("Block")) == sorted(BLOCK_NAMES),
          f"a reader heard {names} as the game played on, not the eight blocks' letters")
    listener.Close()


# ----- the real screen reader: what Orca speaks as a player plays by keys alone

STEP_SPOKEN = [
    # (keys, what Orca speaks of the step's announcement)
    ("space", "Block O B picked up, over row 1, columns 4 and 5, free."),
    ("Right", "over row 2, columns 1 and 2, free."),
    ("Return", "Block O B, lying, on row 2, columns 1 and 2. Row 2 across: O B blank blank blank. "
               "Column 1 down: O blank blank. Column 2 down: B blank blank."),
    ("ctrl+z", "Undo Drop O B. Row 2 across: blank blank blank blank blank. Column 1 down: blank blank blank. "
               "Column 2 down: blank blank blank."),
    ("space", "Block O B picked up, over row 1, columns 4 and 5, free."),
    ("Escape", "Block O B back, lying, at home."),
    ("ctrl+r", "Row 1 across: blank blank blank. Row 2 across: blank blank blank blank blank. "
               "Row 3 across: blank blank blank blank blank. Row 4 across: blank blank blank. "
               "Column 1 down: blank blank blank. Column 2 down: blank blank blank. "
               "Column 3 down: blank blank blank blank. Column 4 down: blank blank blank. "
               "Column 5 down: blank blank blank. At home: O B lying, E T lying, C R lying, A D lying, "
               "D E standing, D O standing, O T standing, R Y standing."),
    ("p", "Paused: press the Pause key or make a move to play on."),
    ("p", "Playing on."),
]


def FlatReviewFinds(run, orca, line):
    """Orca's flat review (the keypad's minus, then 8 for the line it starts on and 7 for each line
    above) reaches `line` among the lines it reads aloud."""
    run.session.Key("KP_Subtract")
    orca.WaitSpoken("flat review", lambda text: text == "Entering flat review.")
    read = []
    for key in ["KP_Up"] + ["KP_Home"] * 12:
        run.session.Key(key)
        read += orca.WaitSpoken(f"flat review's {key}", lambda text: text not in ("", " "))
        if any(line in text for text in read):
            break
    run.session.Key("KP_Subtract")
    orca.WaitSpoken("flat review's end", lambda text: text == "Leaving flat review.")
    Check(any(line in text for text in read), f"flat review read {read}, never {line!r}")


def CaseOrcaSpeaksEachStep(run):
    """Under the real Orca, played by keys alone: the board says its shape once, and each step is
    spoken unasked, once, with nothing of the clock."""
    orca = ScreenReader.Orca(run.session, run.args.workdir, run.case)
    orca.Start()
    try:
        run.StartGame(park=False)
        orca.WaitSpoken("the window", lambda text: text.startswith(gw.CAPTION), timeout=30)

        def Control(text):
            return text.endswith((" panel.", " push button.", " text.", " link."))

        heard = orca.WaitSpoken("the first focus", Control)
        # Tab to the first block, whatever has the focus first.
        for _ in range(20):
            run.session.Key("Tab")
            heard += orca.WaitSpoken("Tab's echo", lambda text: text == "tab ")
            spoken = orca.WaitSpoken("the next control", Control)
            heard += spoken
            if spoken[-1] == "Block O B push button.":
                break
        Check(heard[-1] == "Block O B push button.", f"Tab never reached the first block: Orca spoke {heard}")
        board = [line for line in heard if "Template" in line or "across" in line or "down" in line]
        Check("Template panel." in board and not [line for line in board if "Row 1 across" in line],
              f"coming to the board Orca spoke {board}, not the panel without its lines")
        Check("9 lines: 4 across, 5 down; 0 of 8 spaces filled." in heard,
              f"coming to the board Orca spoke {heard}, not the board's shape")
        for step, (keys, said) in enumerate(STEP_SPOKEN):
            run.session.Key(keys)
            spoken = orca.WaitSpoken(f"{keys} told", lambda text: text == "notification " + said)
            heard += spoken
            if step == 2:
                FlatReviewFinds(run, orca, "Row 2 across, columns 1 to 5: O B blank blank blank")
        # A last key that says something of its own: anything said twice or late is spoken by then.
        run.session.Key("F10")
        heard += orca.WaitSpoken("the first menu", lambda text: text.startswith("Game"))
        run.session.Key("Escape")
        notifications = [line for line in heard if line.startswith("notification ")]
        Check(notifications == ["notification " + said for _, said in STEP_SPOKEN],
              f"Orca spoke the notifications {notifications}, not one for each step")
        Check(not [line for line in heard if "Time" in line], f"Orca spoke of the clock: {heard}")
    finally:
        orca.Stop()


def CaseOrcaReadsStatistics(run):
    """Under the real Orca, Statistics opened by keys is heard at once: its figures, each caption
    once, then the chart and its legend."""
    orca = ScreenReader.Orca(run.session, run.args.workdir, run.case)
    orca.Start()
    try:
        run.StartGame(park=False)
        orca.WaitSpoken("the window", lambda text: text.startswith(gw.CAPTION), timeout=30)
        # F10 opens the Game menu; Statistics is the command above Quit, the menu's last.
        run.session.Key("F10")
        orca.WaitSpoken("the Game menu", lambda text: text.startswith("Game"))
        for key, said in (("Up", "Quit"), ("Up", "Statistics")):
            run.session.Key(key)
            orca.WaitSpoken(f"the menu's {said}", lambda text, said=said: text.startswith(said))
        run.session.Key("Return")
        spoken = orca.WaitSpoken("Statistics", lambda text: text.startswith("Statistics dialog"))[-1]
        Check(spoken.startswith("Statistics dialog Played: 0. Solved: 0. Solved without hints: 0. Best time: -. "),
              f"Statistics opened, Orca spoke {spoken!r}")
        for caption in ("Played: ", "Best time, Easy: ", "Longest streak: ", "under 1 minute: ", "filled circle: "):
            Check(spoken.count(caption) == 1, f"Orca spoke {caption!r} {spoken.count(caption)} times in {spoken!r}")
        Check(spoken.index("Longest streak") < spoken.index("under 1 minute") < spoken.index("filled circle"),
              f"Orca spoke the figures, the chart and the legend out of order: {spoken!r}")
        run.session.Key("Escape")
    finally:
        orca.Stop()


def CaseAppearanceHeard(run):
    """Settings > Appearance read as a reader reads a menu: its four choices, the one chosen
    checked; a choice is heard in the status bar."""
    session = run.session
    game = run.StartGame()
    app = AtSpi.Application(game.proc.pid)
    checked = AtSpi.Atspi().STATE_CHECKED

    def Choices():
        items = [n for n in AtSpi.Tree(app) if n.role.endswith("menu item")
                 and n.name in ("Follow the Desktop", "Light", "Dark", "High Contrast")]
        return {n.name: n.accessible.getState().contains(checked) for n in items}

    def OpenAndRead(chosen, what):
        # Alt+S opens Settings, A its Appearance.
        for key in ("alt+s", "a"):
            session.Key(key)
        want = {name: name == chosen for name in ("Follow the Desktop", "Light", "Dark", "High Contrast")}
        try:
            WaitFor("the Appearance menu to read", lambda: Choices() == want, timeout=10, interval=0.2)
        except HarnessError:
            raise CheckFailed(f"{what} the Appearance menu reads {Choices()}, not {want}")

    OpenAndRead("Follow the Desktop", "at first")
    on = [n.name for n in AtSpi.Tree(app) if n.role.endswith("menu item") and
          n.accessible.getState().contains(AtSpi.Atspi().STATE_FOCUSED)]
    Check("Follow the Desktop" in on, f"the reader is on {on} as the menu opens, not its first choice")
    listener = AtSpi.Listener()
    listener.Pump(0.3)
    listener.heard.clear()
    session.Key("d")
    WaitStatus(app, "Appearance: Dark", "choosing Dark")
    listener.Pump(0.5)
    names = [name for kind, name, _ in listener.heard if kind.endswith("name")]
    listener.Close()
    Check("Appearance: Dark" in names, f"a reader heard {names}, not the choice")
    OpenAndRead("Dark", "after choosing Dark")
    session.Key("Escape")
    session.Key("Escape")


# ----- the board read as words: its lines, the step's message, Read the Board, solving by ear

LINE_NAME = re.compile(r"^(Row|Column) ([0-9]+) (across|down), (?:columns|rows) ([0-9]+) (?:to|and) ([0-9]+)$")
PLACE = re.compile(r"(row|column) ([0-9]+), (?:columns|rows) ([0-9]+) and ([0-9]+)")


def LinesHeard(app):
    """The board's children, as a reader walks into the panel: (place, letters) each, from a
    name that reads both, as flat review reads names alone."""
    board = AtSpi.Find(app, "panel", "Template")
    Check(board is not None, "no panel named Template")
    lines = [AtSpi.Node(c) for c in AtSpi.Children(board.accessible)]
    Check(all(n.name == f"{LinePlace(n.name)}: {n.description}" for n in lines),
          f"lines whose names do not read their letters: {lines}")
    return [(LinePlace(n.name), n.description) for n in lines]


def CellsOfLine(name):
    """The cells (column, row), counted from 0, that a line's name says it covers."""
    match = LINE_NAME.fullmatch(name)
    Check(match is not None, f"a line named {name!r}, not by where it lies")
    kind, at, first, last = match.group(1), int(match.group(2)) - 1, int(match.group(4)) - 1, int(match.group(5)) - 1
    return [(at, i) if kind == "Column" else (i, at) for i in range(first, last + 1)]


def CellsOfPlace(text):
    match = PLACE.search(text)
    Check(match is not None, f"{text!r} names no place")
    kind, at, a, b = match.group(1), int(match.group(2)) - 1, int(match.group(3)) - 1, int(match.group(4)) - 1
    return [(at, a), (at, b)] if kind == "column" else [(a, at), (b, at)]


def Spelt(cells, letters):
    return " ".join(letters.get(c, "blank") for c in cells)


def StatusHeard(app):
    bars = [n for n in AtSpi.Tree(app) if n.role == "status bar"]
    return bars[0].name if bars else None


def WaitStatus(app, expected, what, timeout=5):
    try:
        WaitFor(f"the status bar to read {expected!r}", lambda: StatusHeard(app) == expected, timeout, interval=0.1)
    except HarnessError:
        raise CheckFailed(f"after {what} the status bar reads {StatusHeard(app)!r}, not {expected!r}")


def Told(lines, letters, cells):
    """The message a step tells: each line through `cells` as it reads with `letters`."""
    return " ".join(f"{name.split(',')[0]}: {Spelt(CellsOfLine(name), letters)}."
                    for name, _ in lines if set(CellsOfLine(name)) & set(cells))


def CaseLinesRead(run):
    """The board's lines on the built-in puzzle and on a numbered one: named by where they lie,
    reading their letters; Read the Board tells them all."""
    for args in ([], ["--puzzle", "12345"]):
        game = run.StartGame() if not args else StartWithArguments(run, args, CaptionPatternOf(12345))
        app = AtSpi.Application(game.proc.pid)
        lines = LinesHeard(app)
        Check([n for n, _ in lines] == LINE_NAMES, f"{args}: the board's lines are {lines}")
        Check(all(d == " ".join(["blank"] * len(CellsOfLine(n))) for n, d in lines), f"{args}: fresh lines read {lines}")
        blocks = [n for n in AtSpi.Tree(app) if n.role == "push button" and n.name.startswith("Block ")]
        game.DropOnSpace(3, 0)  # the fourth block onto space 0, cells (3, 0) and (4, 0)
        letters = dict(zip([(3, 0), (4, 0)], blocks[3].name.split()[1:]))
        node = AtSpi.WaitDescription(app, "push button", blocks[3].name, Where(3, AD_ON_SPACE_0))
        Check(node is not None and node.description == Where(3, AD_ON_SPACE_0), f"{args}: the dropped block reads {node}")
        expected = [(n, Spelt(CellsOfLine(n), letters)) for n in LINE_NAMES]
        Check(LinesHeard(app) == expected, f"{args}: after the drop the lines read {LinesHeard(app)}, not {expected}")
        run.session.Key("ctrl+r")
        home = ", ".join(f"{b.name[6:]} {'lying' if i < 4 else 'standing'}" for i, b in enumerate(blocks) if i != 3)
        WaitStatus(app, " ".join(f"{n.split(',')[0]}: {d}." for n, d in expected) + f" At home: {home}.",
                   f"{args}: Read the Board")


def CasePausedLinesHidden(run):
    """Paused, every line reads hidden and a reader is told; Read the Board says the board is hidden;
    playing on brings the letters back."""
    game = run.StartGame()
    app = AtSpi.Application(game.proc.pid)
    game.DropOnSpace(3, 0)
    AtSpi.WaitDescription(app, "push button", BLOCK_NAMES[3], Where(3, AD_ON_SPACE_0))
    shown = LinesHeard(app)
    listener = AtSpi.Listener()
    listener.Pump(0.5)
    listener.heard.clear()
    run.session.Key("Pause")
    listener.Pump(1.0)
    told = sorted(LinePlace(name) for kind, name, description in listener.heard
                  if kind.endswith("description") and LinePlace(name) in LINE_NAMES and description == "hidden")
    Check(told == sorted(LINE_NAMES), f"at the pause a reader heard {listener.heard}, not every line hidden")
    Check(LinesHeard(app) == [(n, "hidden") for n in LINE_NAMES], f"paused, the lines read {LinesHeard(app)}")
    run.session.Key("ctrl+r")
    WaitStatus(app, "The game is paused: the board is hidden.", "Read the Board while paused")
    listener.heard.clear()
    run.session.Key("Pause")
    listener.Pump(1.0)
    listener.Close()
    Check(LinesHeard(app) == shown, f"played on, the lines read {LinesHeard(app)}, not {shown}")
    back = sorted((LinePlace(n), d) for kind, n, d in listener.heard
                  if kind.endswith("description") and LinePlace(n) in LINE_NAMES)
    Check(back == sorted(shown), f"as the game played on a reader heard {back}, not the lines' letters")


def CaseStatusAfterEachStep(run):
    """After each kind of step the status bar reads the lines through the block that moved."""
    game = run.StartGame()
    app = AtSpi.Application(game.proc.pid)
    ad = "Row 1 across: blank A D. Column 4 down: A blank blank. Column 5 down: D blank blank."
    obWrong = "Row 4 across: blank O B. Column 2 down: blank blank O. Column 3 down: blank blank blank B."
    obGone = "Row 4 across: blank blank blank. Column 2 down: blank blank blank. Column 3 down: blank blank blank blank."
    steps = [
        ("a drop by the mouse", lambda: game.DropOnSpace(3, 0), ad),
        ("a wrong drop", lambda: game.DropOnSpace(0, 3), obWrong),
        ("a hint, taking the wrong block off", lambda: game.ClickControl(gw.HINT_BTN), obGone),
        ("Ctrl+Z", lambda: run.session.Key("ctrl+z"), obWrong),
        ("Ctrl+Shift+Z", lambda: run.session.Key("ctrl+shift+z"), obGone),
        ("Start over", lambda: game.ClickControl(gw.RESET_BTN), "Start over: the template is empty."),
        ("Start over taken back", lambda: run.session.Key("ctrl+z"), ad),
    ]
    for what, step, expected in steps:
        step()
        WaitStatus(app, expected, what)
    # By keys: Tab to the first standing block, Space, Enter: its first place, column 3, rows 1 and 2.
    for _ in range(20):
        focused = AtSpi.Focused(app)
        if focused is not None and focused.name == BLOCK_NAMES[4]:
            break
        run.session.Key("Tab")
        time.sleep(0.05)
    run.session.Key("space")
    run.session.Key("Return")
    WaitStatus(app, "Row 1 across: D A D. Row 2 across: blank blank E blank blank. Column 3 down: D E blank blank.",
               "a drop by keys")
    run.session.Key("Delete")
    WaitStatus(app, "Row 1 across: blank A D. Row 2 across: blank blank blank blank blank. "
               "Column 3 down: blank blank blank blank.", "Delete on the dropped block")


WORDS = None


def Words():
    """The words a player knows: the game's own list, as any speaker of English knows them."""
    global WORDS
    if WORDS is None:
        path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "puzzle", "words", "words.txt")
        with open(path) as lines:
            WORDS = {line.split()[0].upper() for line in lines if line.strip() and not line.startswith("#")}
    return WORDS


def FocusBlock(run, app, name, lying):
    """Tabs until the reader says the named block has the focus."""
    for _ in range(20):
        focused = AtSpi.Focused(app)
        if focused is not None and focused.name == name and focused.description.startswith("lying" if lying else "standing"):
            return focused
        run.session.Key("Tab")
        time.sleep(0.05)
    raise CheckFailed(f"Tab never reached {name}: the focus is on {AtSpi.Focused(app)}")


def FocusedDescription(app, unlike):
    """The focused object's description once it differs from `unlike`."""
    def Changed():
        focused = AtSpi.Focused(app)
        return focused.description if focused is not None and focused.description != unlike else None
    try:
        return WaitFor("the focused block's description to change", Changed, timeout=5, interval=0.05)
    except HarnessError:
        raise CheckFailed(f"the focused block still reads {unlike!r}")


def PlacesHeard(run, app, block):
    """Picks `block` up and steps its outline round every place it can go, listening; lets it go."""
    name, description = block
    FocusBlock(run, app, name, description.startswith("lying"))
    run.session.Key("space")
    heard = FocusedDescription(app, description)
    places = []
    while True:
        place = re.search(r"over (.*), (?:free|taken)$", heard).group(1)
        if place in places:
            break
        places.append(place)
        run.session.Key("Right")
        heard = FocusedDescription(app, heard)
    run.session.Key("Escape")
    return places


def SolveByEar(run, number):
    run.session.MoveTo(run.session.screen[0] - 1, run.session.screen[1] - 1)
    run.StopGame()
    log = os.path.join(run.args.workdir, f"{run.case}.{number}.program.log")
    run.game = gw.Game(run.session, run.args.program, log, env=run.ProgramEnv(), args=["--puzzle", str(number)],
                       captionPattern=CaptionPatternOf(number))
    run.lastShot = run.game.Start(park=False)
    pointer = run.session.Pointer()
    known = set(run.session.ClientList())
    app = AtSpi.Application(run.game.proc.pid)
    lines = LinesHeard(app)
    blocks = [(n.name, n.description) for n in AtSpi.Tree(app) if n.role == "push button" and n.name.startswith("Block ")]
    Check(len(blocks) == 8 and all(d.endswith("at home") for _, d in blocks), f"puzzle {number}: the blocks read {blocks}")
    lying = [b for b in blocks if b[1].startswith("lying")]
    standing = [b for b in blocks if b[1].startswith("standing")]
    placesOf = {"lying": PlacesHeard(run, app, lying[0]), "standing": PlacesHeard(run, app, standing[0])}
    # In the head: every way the blocks fit on the places heard, kept where each line is a word.
    found = []
    for lyingOrder in itertools.permutations(placesOf["lying"]):
        for standingOrder in itertools.permutations(placesOf["standing"]):
            where = dict(zip(lying + standing, lyingOrder + standingOrder))
            letters = {}
            for (name, _), place in where.items():
                letters.update(zip(CellsOfPlace(place), name.split()[1:]))
            if all(Spelt(CellsOfLine(n), letters).replace(" ", "") in Words() for n, _ in lines):
                found.append(where)
    Check(len(found) == 1, f"puzzle {number}: {len(found)} ways make words of every line {[n for n, _ in lines]}")
    letters = {}
    for i, (block, place) in enumerate(found[0].items()):
        name, description = block
        FocusBlock(run, app, name, description.startswith("lying"))
        run.session.Key("space")
        heard = FocusedDescription(app, description)
        while f"over {place}," not in heard:
            run.session.Key("Right")
            heard = FocusedDescription(app, heard)
        run.session.Key("Return")
        cells = CellsOfPlace(place)
        letters.update(zip(cells, name.split()[1:]))
        expected = Told(lines, letters, cells)
        if i < 7:
            WaitStatus(app, expected, f"puzzle {number}: {name} dropped {place}")
        else:
            WaitFor("the last step's lines and the time", lambda: re.fullmatch(
                re.escape(expected) + r" Solved in [0-9]+:[0-9][0-9]\.", StatusHeard(app) or ""), timeout=5)
    # Read back: every line spells a word, and the board says it is solved.
    heard = LinesHeard(app)
    Check(all(d.replace(" ", "") in Words() for _, d in heard), f"puzzle {number}: solved, the lines read {heard}")
    board = AtSpi.Find(app, "panel", "Template")
    Check(board.description.endswith("; 8 of 8 spaces filled, solved"), f"puzzle {number}: solved, the board reads {board}")
    box = run.WaitBox(known, f"puzzle {number}: the last keyboard drop")
    texts = BoxTextRead(run)
    Check(texts == [SOLVED_YOU], f"puzzle {number}: the box reads {texts}, not {SOLVED_YOU!r}")
    WaitFor("the box to take the keyboard", lambda: run.session.FocusedWindow() == box, timeout=5)
    run.session.Key("Return")
    WaitFor("the box to close", lambda: box not in run.session.ClientList(), timeout=5)
    Check(run.session.Pointer() == pointer, f"puzzle {number}: the pointer moved during a game played by ear")
    print(f"puzzle {number} solved by ear: {' / '.join(d for _, d in heard)}")


def CaseSolveByEar(run):
    """A player who only listens and only types solves numbered puzzles: the places a block can go
    are heard as its outline steps round them, the lines from the board's children, the words from
    what a player knows; each drop is checked against the lines the status bar then tells."""
    # The last is of another shape: seven lines, none of the built-in template's places.
    for number in (777, 12345, 120862):
        SolveByEar(run, number)


# ======================================================================= generated puzzles

GENERATED_CAPTION = gw.CAPTION + " - Puzzle {:,}"
ANY_GENERATED_PATTERN = "^Wendlow   V 1\\.0 - Puzzle [0-9,]+$"
USAGE = "Usage: Wendlow [--puzzle N | --new [easy|medium|hard] | --daily [YYYY-MM-DD] | --count-puzzles | --print-puzzles RANGE | --help | --version]"


def CaptionPatternOf(number):
    return f"^Wendlow   V 1\\.0 - Puzzle {number:,}$"


def StartWithArguments(run, args, captionPattern):
    """Starts the program with `args`, its window found by the caption it must show."""
    run.StopGame()
    log = os.path.join(run.args.workdir, f"{run.case}.program.log")
    run.game = gw.Game(
        run.session, run.args.program, log, env=run.ProgramEnv(), args=args, captionPattern=captionPattern
    )
    run.lastShot = run.game.Start()
    return run.game


def HomeSignatures(game, shot):
    """The picture of each block's home, as Game.Start records it."""
    return [shot.Region(*game.BlockRect(b, gw.HOMES[b])) for b in range(8)]


def BoardPicture(game, shot):
    return shot.Region(*game.Rect(*gw.BOARD, *gw.BOARD_SIZE))


def PuzzleNumberShown(run):
    title = run.session.WindowName(run.game.window) or ""
    match = re.fullmatch(r"Wendlow   V 1\.0 - Puzzle ([0-9]{1,3}(?:,[0-9]{3})*)", title)
    return int(match.group(1).replace(",", "")) if match else None


def PuzzleCount(run):
    """K, as the program prints it."""
    done = RunToEnd(run, ["--count-puzzles"], withDisplay=False)
    Check(done.returncode == 0 and re.fullmatch(r"[0-9]+\n", done.stdout),
          f"--count-puzzles: exit status {done.returncode}, printed {done.stdout!r}")
    return int(done.stdout)


def CasePuzzleNumberTwice(run):
    builtIn = run.StartGame().signatures
    seen = {}
    last = PuzzleCount(run)
    for number in (12345, 12345, last):
        game = StartWithArguments(run, ["--puzzle", str(number)], CaptionPatternOf(number))
        Check(game.signatures != builtIn, f"--puzzle {number} shows the built-in puzzle's blocks")
        if number in seen:
            same = [gw.LETTERS[b] for b in range(8) if game.signatures[b] != seen[number][b]]
            Check(not same, f"--puzzle {number} started again shows other blocks at the homes of {same}")
        seen[number] = game.signatures
    Check(seen[12345] != seen[last], f"--puzzle 12345 and --puzzle {last} show the same blocks")


def CaseNewPuzzleKeys(run):
    game = run.StartGame()
    fresh = run.lastShot
    builtIn = game.signatures
    game.DropOnSpace(3, 0)
    run.ExpectBlocks(run.Shot(), run.Homes({3: (626, 225)}), "AD dropped on space 0")
    numbers = []
    for key in ("ctrl+n", "F2"):
        run.session.Key(key)
        try:
            WaitFor(f"the caption to change after {key}", lambda: PuzzleNumberShown(run) not in (None, *numbers), 10)
        except HarnessError:
            raise CheckFailed(f"{key}: the caption stayed {run.session.WindowName(game.window)!r}")
        numbers.append(PuzzleNumberShown(run))
        shot = run.Shot()
        homes = HomeSignatures(game, shot)
        Check(homes != builtIn, f"{key}: the blocks at home show the built-in puzzle's letters")
        # The new puzzle may lie on another template: its space 0 is where its listing says.
        shape = TemplateOf(run, numbers[-1])
        if shape == gw.BUILT_IN_TEMPLATE:
            Check(BoardPicture(game, shot) == BoardPicture(game, fresh), f"{key}: a block still lies on the board")
        else:
            # Start over sends home whatever lies on the board: the board must not change.
            game.ClickControl(gw.RESET_BTN)
            Check(BoardPicture(game, run.Shot()) == BoardPicture(game, shot), f"{key}: a block still lies on the board")
        col, row = gw.FirstCellIn(shape, 0)
        # The new blocks play: one goes onto a space of its direction, Start over brings it back.
        game.signatures = homes
        game.DragBlock(3, gw.HOMES[3], game.At(*gw.CellCentre(col + 1, row)))
        dropped = (gw.BOARD[0] + gw.CELL * col + 1, gw.BOARD[1] + gw.CELL * row + 1)
        run.ExpectBlocks(run.Shot(), run.Homes({3: dropped}), f"{key}: the new block 3 dropped on space 0 of {shape}")
        game.ClickControl(gw.RESET_BTN)
        run.ExpectBlocks(run.Shot(), run.Homes(), f"{key}: Start over on the new puzzle")
        Check(PuzzleNumberShown(run) == numbers[-1], f"{key}: Start over changed the caption")
    print(f"the keys gave puzzles {numbers}")


def TemplateOf(run, number):
    """The template of puzzle `number`, the tenth field of its listed line."""
    done = RunToEnd(run, ["--print-puzzles", str(number)], withDisplay=False)
    fields = done.stdout.split()
    Check(done.returncode == 0 and len(fields) > 10, f"--print-puzzles {number} printed {done.stdout!r}")
    return fields[9]


PRINTED_LINE = re.compile(r"([0-9]+)((?: [A-Z]{2}){8}) (?:[0-7.]{5}(?:/[0-7.]{5}){3})((?: [a-z]{3,5}){5,9}) (easy|medium|hard)")


def CasePrintedPuzzlesShown(run):
    """--print-puzzles lists each puzzle's blocks in the order the window lays them out."""
    last = PuzzleCount(run)
    numbers = [1, 2, 777, last // 2, last]
    for number in numbers:
        done = RunToEnd(run, ["--print-puzzles", str(number)], withDisplay=False)
        match = PRINTED_LINE.fullmatch(done.stdout.rstrip("\n"))
        Check(done.returncode == 0 and match and int(match.group(1)) == number and done.stdout.count("\n") == 1,
              f"--print-puzzles {number}: exit status {done.returncode}, printed {done.stdout!r}")
        blocks = match.group(2).split()
        game = StartWithArguments(run, ["--puzzle", str(number)], CaptionPatternOf(number))
        tree = AtSpi.Tree(AtSpi.Application(game.proc.pid))
        # The status bar reads the printed grade.
        status = f"Puzzle: Puzzle {number:,}, {match.group(4).capitalize()}"
        Check(any(n.role == "label" and n.name == status for n in tree),
              f"--puzzle {number}: no label reads {status!r}: {[n.name for n in tree if n.role == 'label']}")
        for b, letters in enumerate(blocks):
            # A lying and a standing block may carry the same letters; the description tells them apart.
            name = f"Block {letters[0]} {letters[1]}"
            found = [n for n in tree if n.role == "push button" and n.name == name and n.description == Where(b)]
            Check(len(found) == 1, f"--puzzle {number}: {len(found)} blocks named {name!r} read "
                                   f"{Where(b)!r}, printed {blocks}")
            node = found[0]
            x, y = AtSpi.Position(node)
            home = game.At(*gw.HOMES[b])
            Check((x, y) == home, f"--puzzle {number}: {name} lies at {(x, y)}, not at block {b}'s home {home}")
    # A range lists the same lines as its numbers one by one.
    done = RunToEnd(run, ["--print-puzzles", "1-3"], withDisplay=False)
    singles = "".join(RunToEnd(run, ["--print-puzzles", str(n)], withDisplay=False).stdout for n in (1, 2, 3))
    Check(done.returncode == 0 and done.stdout == singles, f"--print-puzzles 1-3 printed {done.stdout!r}, not {singles!r}")


def CaseNewPuzzleOption(run):
    builtIn = run.StartGame().signatures
    game = StartWithArguments(run, ["--new"], ANY_GENERATED_PATTERN)
    Check(game.signatures != builtIn, "--new shows the built-in puzzle's blocks")
    print(f"--new opened puzzle {PuzzleNumberShown(run)}")
    # A grade asked for: a puzzle of it, for this run alone, the choice the settings keep unwritten.
    # Each grade once, so that a draw ignoring the grade passes one time in 27.
    for grade in ("easy", "medium", "hard"):
        StartWithArguments(run, ["--new", grade], ANY_GENERATED_PATTERN)
        number = PuzzleNumberShown(run)
        done = RunToEnd(run, ["--print-puzzles", str(number)], withDisplay=False)
        match = PRINTED_LINE.fullmatch(done.stdout.rstrip("\n"))
        Check(match is not None and match.group(4) == grade, f"--new {grade} opened puzzle {number}: {done.stdout!r}")
        run.StopGame()
        settings = os.path.join(run.CaseHome(), "config", "Wendlow", "Wendlow.conf")
        kept = open(settings).read() if os.path.exists(settings) else ""
        Check("difficulty" not in kept, f"--new {grade} was kept as the menu's choice: {kept!r}")
        print(f"--new {grade} opened puzzle {number}")


class WindowWatch:
    """Every window created or mapped anywhere on the display while it runs, from xev on the root."""

    def __init__(self, run):
        self.run = run
        self.log = os.path.join(run.session.tmp, "xev.log")
        self.proc = run.session.Spawn(
            "xev", ["xev", "-root", "-event", "substructure", "-event", "property"], log=self.log
        )
        # Listening once it reports a change of the root's properties made for it.
        def Listening():
            run.session.Run(["xprop", "-root", "-f", "_WENDLOW_WATCH", "8s", "-set", "_WENDLOW_WATCH", "1"])
            return "_WENDLOW_WATCH" in self.Read()

        WaitFor("xev to listen", Listening, timeout=10, interval=0.1)

    def Read(self):
        with open(self.log, errors="replace") as out:
            return out.read()

    def Windows(self):
        return re.findall(r"^(CreateNotify|MapNotify) event.*$", self.Read(), re.MULTILINE)

    def Stop(self):
        self.run.session.StopProcess(self.proc)


def CaseKeysUnderMessageBox(run):
    game = run.StartGame()
    known = set(run.session.ClientList())
    for _ in range(8):
        game.ClickControl(gw.HINT_BTN)
    solved = HintedLayout(run, 8, "eight hint clicks")
    game.ClickControl(gw.HINT_BTN)
    box = run.ExpectBox(known, NO_MORE_HINTS, "the ninth hint click")
    for key in ("ctrl+n", "F2"):
        run.session.Key(key)
    time.sleep(0.5)
    Check(run.session.WindowName(game.window) == gw.CAPTION, "Ctrl+N or F2 under the box changed the caption")
    Check(box in run.session.ClientList(), "Ctrl+N or F2 closed the box")
    run.CloseBox(box, "Return", "the no-more-hints box")
    run.ExpectBlocks(run.Shot(), solved, "after Ctrl+N and F2 under the box")
    Check(run.session.WindowName(game.window) == gw.CAPTION, "the caption changed once the box closed")


def CaseStartOverToolTip(run):
    """Resting on Start over shows its tooltip; at rest on the background nothing opens."""
    game = run.StartGame()
    fresh = run.lastShot
    watch = WindowWatch(run)
    try:
        time.sleep(1.5)  # the pointer parked on the bare background
        Check(not watch.Windows(), f"a window opened with the pointer at rest: {watch.Windows()}")
        run.session.MoveTo(*game.At(*gw.Centre(gw.RESET_BTN)))
        try:
            WaitFor("a tooltip", lambda: "MapNotify" in watch.Windows(), timeout=5)
        except HarnessError:
            raise CheckFailed("no tooltip opened with the pointer resting on Start over")
    finally:
        watch.Stop()
    run.ExpectWindowUnchanged(fresh, run.Shot(), "the pointer back on the background after the tooltip")


# Mistaken command lines: the argument, the one line that must name it, exit code 2, no window.
def BadArguments(last):
    def NumberError(typed):
        return f"Wendlow: --puzzle '{typed}': a puzzle number is a whole number from 1 to {last}."

    def RangeError(typed):
        return f"Wendlow: --print-puzzles '{typed}': a range is N or FIRST-LAST, from 1 to {last}, FIRST not after LAST."

    return [
        (["--puzzle"], "Wendlow: missing value after '--puzzle'."),
        (["--puzzle", "abc"], NumberError("abc")),
        (["--puzzle", "0"], NumberError("0")),
        (["--puzzle", "-5"], NumberError("-5")),
        (["--puzzle", "99999999999"], NumberError("99999999999")),
        (["--puzzle", str(last + 1)], NumberError(last + 1)),
        (["--print-puzzles", "9-3"], RangeError("9-3")),
        (["--print-puzzles", f"1-{last + 1}"], RangeError(f"1-{last + 1}")),
        (["--frobnicate"], "Wendlow: unknown option '--frobnicate'."),
        (["extra"], "Wendlow: unexpected argument 'extra'."),
        (["--puzzle", "5", "--new"], "Wendlow: --puzzle and --new cannot be used together."),
        (["--count-puzzles", "--print-puzzles", "1"],
         "Wendlow: --count-puzzles and --print-puzzles cannot be used together."),
        # Three days on, so that a midnight during the run cannot make it tomorrow.
        (
            ["--daily", (datetime.date.today() + datetime.timedelta(days=3)).isoformat()],
            f"Wendlow: --daily '{(datetime.date.today() + datetime.timedelta(days=3)).isoformat()}': that day's puzzle is not out yet.",
        ),
        (["--daily", "2026-02-30"], "Wendlow: --daily '2026-02-30': that day does not exist: February 2026 has 28 days."),
        (["--new", "tricky"], "Wendlow: --new 'tricky': a grade is easy, medium or hard."),
        (["--daily", "25.12.2026"], "Wendlow: --daily '25.12.2026': a date is a day of the calendar written YYYY-MM-DD."),
        (["--daily", "--daily"], "Wendlow: --daily is given more than once."),
    ]


# Command lines that print and end: the output, exit code 0, no window.
PRINTING_ARGUMENTS = [
    (["--version"], "Wendlow 1.0.0.0\n"),
    (["--help"], None),  # starts with the usage line
]


def RunToEnd(run, args, withDisplay=True):
    env = run.ProgramEnv()
    if not withDisplay:
        env.pop("DISPLAY", None)
    try:
        done = subprocess.run(
            [run.args.program] + args, env=env, capture_output=True, text=True, timeout=30, stdin=subprocess.DEVNULL
        )
    except subprocess.TimeoutExpired:
        raise CheckFailed(f"{' '.join(args)}: the program was still running after 30 s")
    return done


def CaseCommandLineWithoutWindow(run):
    watch = WindowWatch(run)
    try:
        for args, line in BadArguments(PuzzleCount(run)):
            what = " ".join(args)
            done = RunToEnd(run, args)
            Check(done.returncode == 2, f"{what}: exit status {done.returncode}, expected 2")
            Check(done.stdout == "", f"{what}: printed {done.stdout!r} on standard output")
            Check(
                done.stderr == f"{line}\n{USAGE}\n",
                f"{what}: standard error is {done.stderr!r}, expected {line!r} and the usage line",
            )
        for args, output in PRINTING_ARGUMENTS:
            what = " ".join(args)
            done = RunToEnd(run, args)
            Check(done.returncode == 0, f"{what}: exit status {done.returncode}, expected 0")
            Check(done.stderr == "", f"{what}: printed {done.stderr!r} on standard error")
            if output is None:
                Check(done.stdout.startswith(USAGE + "\n"), f"{what}: printed {done.stdout!r}")
            else:
                Check(done.stdout == output, f"{what}: printed {done.stdout!r}, expected {output!r}")
        time.sleep(0.3)  # anything a program mapped on its way out has reached xev
        windows = watch.Windows()
        Check(not windows, f"the command lines made windows: {windows}")
    finally:
        watch.Stop()
    # They need no display at all.
    for args, expect in ((["--version"], 0), (["--puzzle", "abc"], 2)):
        done = RunToEnd(run, args, withDisplay=False)
        Check(done.returncode == expect, f"{' '.join(args)} without a display: exit status {done.returncode}")


def CaseUndoRedoKeys(run):
    """Ctrl+Z takes back the last drop wherever the focus is (it starts on the first block), Ctrl+Shift+Z
    makes it again, to the pixel; a hint's block too."""
    game = run.StartGame()
    game.ClickControl(gw.HINT_BTN)
    hinted = HintedLayout(run, 1, "the first hint")
    run.session.Key("ctrl+z")
    run.ExpectBlocks(run.Shot(), run.Homes(), "Ctrl+Z after the hint")
    run.session.Key("ctrl+shift+z")
    run.ExpectBlocks(run.Shot(), hinted, "the hint made again, on the same block and pixel")
    run.session.Key("ctrl+z")
    run.ExpectBlocks(run.Shot(), run.Homes(), "Ctrl+Z after the redo")
    game.DropOnSpace(3, 0)
    run.ExpectBlocks(run.Shot(), run.Homes({3: (626, 225)}), "AD dropped on space 0")
    run.session.Key("ctrl+z")
    run.ExpectBlocks(run.Shot(), run.Homes(), "Ctrl+Z after the drop")
    run.session.Key("ctrl+shift+z")
    run.ExpectBlocks(run.Shot(), run.Homes({3: (626, 225)}), "Ctrl+Shift+Z after the undo")


def CaseMenuBarHides(run):
    """Ctrl+M hides the menu bar: the client area shrinks by the bar alone and the designed area
    moves up to its top; the next run starts without it; Ctrl+M brings it back, and so does the
    menu of a right-click on the bare window."""
    game = run.StartGame()
    bar = game.menuBarHeight
    _, _, w, h = run.session.ClientGeometry(game.window)
    run.session.Key("ctrl+m")

    def Shrunk():
        return run.session.ClientGeometry(game.window)[3] == h - bar

    try:
        WaitFor("the client area to lose the menu bar", Shrunk, timeout=10)
    except HarnessError:
        raise CheckFailed(f"after Ctrl+M the client area is {run.session.ClientGeometry(game.window)[2:]}, expected {w}x{h - bar}")
    # The window centres itself again for its new frame while it stands where it was put.
    game.origin = game.StillOrigin()
    game.FindDesignedArea()
    Check(game.menuBarHeight == 0, f"after Ctrl+M the designed area starts {game.menuBarHeight} pixels down")
    game.DropOnSpace(3, 0)
    run.ExpectBlocks(run.Shot(), run.Homes({3: (626, 225)}), "AD dropped with the menu bar hidden")
    # Kept for the next run, in the case's own home.
    game = run.StartGame()
    Check(game.menuBarHeight == 0, f"the next run shows a menu bar {game.menuBarHeight} pixels high")
    run.session.Key("ctrl+m")
    WaitFor("the client area to get the menu bar back", lambda: run.session.ClientGeometry(game.window)[3] == h, timeout=10)
    # Hidden again, the bar comes back from the menu that a right-click on the bare window
    # offers: Show Menu Bar is its last item.
    run.session.Key("ctrl+m")
    WaitFor("the client area to lose the menu bar again", Shrunk, timeout=10)
    game.origin = game.StillOrigin()
    game.FindDesignedArea()
    run.session.Click(*game.At(*gw.BARE), button=3)
    time.sleep(0.5)
    run.session.Key("Up")
    run.session.Key("Return")
    try:
        WaitFor("the client area to get the menu bar back from the right-click's menu",
                lambda: run.session.ClientGeometry(game.window)[3] == h, timeout=10)
    except HarnessError:
        raise CheckFailed("Show Menu Bar from the right-click's menu brought no menu bar back")


def TextReach(shot, rect):
    """How far right the status bar's dark text reaches from its left, in pixels."""
    x, y, w, h = rect
    reach = 0
    for dx in range(w):
        if any(max(shot.Pixel(x + dx, y + dy)) < 96 for dy in range(h)):
            reach = dx
    return reach


def CaseContinuedAfterKill(run):
    """Killed right after a drop, the program started again shows the drop and says that it
    continues the game."""
    game = run.StartGame()
    left = lambda g: (lambda x, y, w, h: (x, y, w // 2, h))(*g.StatusBar())
    fresh = TextReach(run.Shot(), left(game))
    game.DropOnSpace(3, 0)
    run.ExpectBlocks(run.Shot(), run.Homes({3: (626, 225)}), "AD dropped on space 0")
    os.killpg(game.proc.pid, signal.SIGKILL)
    game.proc.wait(timeout=10)
    signatures = game.signatures
    game = run.StartGame(keepGames=True)
    # The blocks are known by their pictures at home in the first run: AD starts elsewhere now.
    game.signatures = signatures
    shot = run.ExpectBlocks(run.Shot(), run.Homes({3: (626, 225)}), "started again after SIGKILL")
    # "Continuing your game of the built-in puzzle, at 0:01" reaches well past "Built-in puzzle".
    reach = TextReach(shot, left(game))
    Check(reach > 2 * fresh, f"the status bar's text reaches {reach} px, the fresh start's {fresh} px: "
                             "no word of the game continued")


def KeptElapsedMs(run):
    """The clock of the built-in puzzle's game as games.txt keeps it, and where its blocks lie;
    None while the file holds no such game."""
    path = os.path.join(run.CaseHome(), "data", "Wendlow", "Wendlow", "games.txt")
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    m = re.search(r"^elapsed (\d+)$", text, re.M)
    return int(m.group(1)) if m else None


def CaseContinuedAfterTerm(run):
    """SIGTERM, as a logout sends it, ends the program through the close: the last step and
    the clock as it stood at the end are kept, and the program started again continues them."""
    game = run.StartGame()
    game.DropOnSpace(3, 0)
    run.ExpectBlocks(run.Shot(), run.Homes({3: (626, 225)}), "AD dropped on space 0")
    # The drop's writes done (the game, the record, the game again): the clock the file holds
    # is the one at the drop, and the game's time has gone on since.
    SettledFigures(run, {"played": 1, "solved": 0, "solved-without-hints": 0, "times": 0,
                         "days": []})
    atDrop = KeptElapsedMs(run)
    Check(atDrop is not None, "the drop was never kept in games.txt")
    os.kill(game.proc.pid, signal.SIGTERM)
    code = game.proc.wait(timeout=30)
    Check(code == 0, f"SIGTERM ended the program with status {code}, not through its close")
    atEnd = KeptElapsedMs(run)
    Check(atEnd is not None and atEnd > atDrop,
          f"the clock kept after SIGTERM is {atEnd} ms, the drop's {atDrop} ms: the close never ran")
    signatures = game.signatures
    game = run.StartGame(keepGames=True)
    game.signatures = signatures
    run.ExpectBlocks(run.Shot(), run.Homes({3: (626, 225)}), "started again after SIGTERM")


# The calls that write a kept file through, move it into place, or take its lock.
KEEPING_CALLS = ("fsync", "fdatasync", "rename", "renameat", "renameat2", "link", "linkat")


def TracedCalls(trace, offset):
    """(tid, call, line) of each call traced after `offset`, and the main thread's tid: the
    first the trace names, the process strace started."""
    with open(trace, encoding="utf-8", errors="replace") as f:
        lines = f.read().splitlines()
    calls = []
    main = None
    for line in lines:
        m = re.match(r"^(\d+)\s+(?:<\.\.\. )?([a-z0-9_]+)[ (]", line)
        if not m:
            continue
        if main is None:
            main = int(m.group(1))
        calls.append((int(m.group(1)), m.group(2), line))
    return main, calls[offset:]


def IsKeepingCall(call, line):
    return call in KEEPING_CALLS or (call in ("openat", "unlink", "unlinkat") and ".lock" in line)


def CaseDropCostsNoSync(run):
    """While the game plays, a drop costs the window's thread no sync, rename or lock file: the
    game's files are written on a thread of their own, which the trace shows doing it."""
    trace = os.path.join(run.args.workdir, f"{run.case}.strace")
    if os.path.exists(trace):
        os.remove(trace)
    strace = shutil.which("strace")
    Check(strace is not None, "strace is not installed")
    calls = ",".join(KEEPING_CALLS + ("openat", "unlink", "unlinkat", "execve"))
    game = gw.Game(run.session, run.args.program, os.path.join(run.args.workdir, f"{run.case}.program.log"),
                   env=run.ProgramEnv(), launcher=[strace, "-f", "-o", trace, "-e", f"trace={calls}"])
    run.game = game
    run.lastShot = game.Start()
    time.sleep(0.5)
    main, before = TracedCalls(trace, 0)
    Check(main is not None, "the trace names no thread")
    offset = len(before)
    game.DropOnSpace(3, 0)
    run.ExpectBlocks(run.Shot(), run.Homes({3: (626, 225)}), "AD dropped on space 0")
    # The writes come soon after; the record's and the games' take well under a second.
    time.sleep(1.5)
    _, after = TracedCalls(trace, offset)
    onMain = [line for tid, call, line in after if tid == main and IsKeepingCall(call, line)]
    Check(not onMain, "the window's thread kept files during play:\n    " + "\n    ".join(onMain[:10]))
    elsewhere = [line for tid, call, line in after if tid != main and IsKeepingCall(call, line)]
    Check(any("games.txt" in line for line in elsewhere),
          "no thread wrote the games during play: the trace saw no keeping call:\n    "
          + "\n    ".join(line for _, _, line in after[:20]))
    Check(any(call in ("fsync", "fdatasync") for tid, call, _ in after if tid != main),
          "the games were written without a sync")


def RecordFigures(run):
    """What the case's record holds, its times aside: the counts, how many solve times, and each
    day's date, state and hints; None while there is no record."""
    path = os.path.join(run.CaseHome(), "data", "Wendlow", "Wendlow", "record.txt")
    if not os.path.exists(path):
        return None
    figures = {"played": 0, "solved": 0, "solved-without-hints": 0, "times": 0, "days": []}
    with open(path, encoding="utf-8") as f:
        for line in f.read().splitlines():
            key, _, value = line.partition(" ")
            if key in ("played", "solved", "solved-without-hints"):
                figures[key] = int(value)
            elif key == "times":
                figures["times"] = len(value.split())
            elif key == "day":
                date, state, _, hints = value.split()
                figures["days"].append((date, state, hints))
    return figures


class Killed(Exception):
    """The program died under the case: strace killed it at the call it was told to."""


def Alive(run):
    if not run.game.Alive():
        raise Killed()


def KeptGame(run):
    """The game in play as games.txt keeps it: where each block lies, the hints taken and
    whether it is finished; None while the file holds no game."""
    path = os.path.join(run.CaseHome(), "data", "Wendlow", "Wendlow", "games.txt")
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
    except FileNotFoundError:
        return None
    blocks = {int(m.group(1)): int(m.group(2))
              for m in re.finditer(r"^block (\d+) (-?\d+) ", text, re.M)}
    hints = re.search(r"^hints \d+ (\d+)$", text, re.M)
    if len(blocks) != BlockCount or not hints:
        return None
    return {"blocks": blocks, "hints": int(hints.group(1)),
            "finished": re.search(r"^finished yes$", text, re.M) is not None}


# How long a step may take to reach games.txt on a loaded machine before it is made again: the
# program may have lost the input, never the step once taken.
STEP_S = 15.0


def Taken(run, what, predicate):
    """Waits for what the program writes after a step, the program dying meanwhile included;
    False when it did not take the step."""
    def Done():
        Alive(run)
        return predicate()
    try:
        WaitFor(what, Done, timeout=STEP_S, interval=0.1)
        return True
    except HarnessError:
        return False


def HintsToTheEnd(run):
    """Hint until the box says there are no more: the day's puzzle finished by hints, from
    wherever its game stands. A hint is asked for again only when the file shows the program
    did not take it."""
    known = set(run.session.ClientList())
    for _ in range(3 * (BlockCount + 2)):
        Alive(run)
        before = KeptGame(run)
        run.game.ClickControl(gw.HINT_BTN)
        took = Taken(run, "the hint", lambda: run.NewWindows(known) or (
            (KeptGame(run) or {}).get("hints", -1) > (before or {}).get("hints", 0)))
        if took and run.NewWindows(known):
            run.session.Key("Return")
            return
    raise CheckFailed("no box said that no hints are left")


def DropsToTheEnd(run):
    """The built-in puzzle solved by drops from wherever its game stands: a block already on its
    space stays, and a drop is made again only when the file shows the program did not take
    it."""
    figures = RecordFigures(run)
    if figures and figures["solved"] > 0:
        return
    known = set(run.session.ClientList())
    for block in range(BlockCount):
        for attempt in range(3):
            Alive(run)
            kept = KeptGame(run)
            if kept and kept["blocks"][block] == gw.SOLUTION[block]:
                break
            run.game.DropOnSpace(block, gw.SOLUTION[block])
            if Taken(run, f"block {block} kept on its space", lambda: run.NewWindows(known) or (
                    (KeptGame(run) or {"blocks": {}})["blocks"].get(block) == gw.SOLUTION[block])):
                break
        else:
            raise CheckFailed(f"block {block} was dropped three times and never kept on its space")
    Alive(run)
    WaitFor("the solved box", lambda: Alive(run) or run.NewWindows(known), timeout=30)
    run.session.Key("Return")


BlockCount = 8
# Time for the writes a step hands over to reach the disk, the retries of a held lock included.
SETTLE_S = 1.0


def SettledFigures(run, wanted=None, timeout=20.0):
    """The record once its writes are done: read until two reads SETTLE_S apart agree (and, when
    `wanted` is given, until it holds), within `timeout`; a machine under load syncs slowly."""
    games = os.path.join(run.CaseHome(), "data", "Wendlow", "Wendlow", "games.txt")

    def Both():
        kept = open(games, "rb").read() if os.path.exists(games) else None
        return RecordFigures(run), kept

    deadline = time.monotonic() + timeout
    last = Both()
    while True:
        time.sleep(SETTLE_S)
        now = Both()
        # A program killed writes nothing more.
        stopped = run.game is not None and not run.game.Alive()
        if (now == last and (stopped or wanted is None or now[0] == wanted)) \
                or time.monotonic() > deadline:
            return now[0]
        last = now


def KilledAtEachWrite(run, args, caption, play, ends):
    """The program killed by strace at each of its writes in turn, started again, and the game
    played to its end: the record is what one run that was never killed leaves. QSaveFile links
    each write into place first (the link fails with EEXIST over a file already there, and a
    rename follows), so the n-th link is the moment before the n-th write lands, after the one
    before it."""
    strace = shutil.which("strace")
    Check(strace is not None, "strace is not installed")

    def Start(launcher=(), keep=False):
        if not keep:
            shutil.rmtree(run.CaseHome(), ignore_errors=True)
        log = os.path.join(run.args.workdir, f"{run.case}.program.log")
        run.game = gw.Game(run.session, run.args.program, log, env=run.ProgramEnv(keepGames=True),
                           args=args, captionPattern=caption, launcher=list(launcher))
        run.lastShot = run.game.Start()
        if signatures[0] is not None:
            # The blocks are known by their pictures at home as the fresh start shows them.
            run.game.signatures = signatures[0]
        signatures[0] = run.game.signatures

    signatures = [None]
    Start()
    play(run)
    clean = SettledFigures(run)
    deadline = time.monotonic() + 20
    while not (clean and ends(clean)) and time.monotonic() < deadline:
        clean = SettledFigures(run)
    run.StopGame()
    Check(clean is not None, "the run that was never killed kept no record")
    Check(ends(clean), f"the game played to its end left the record {clean}")
    print(f"the record of a run never killed: {clean}")
    points = 0
    for call in ("linkat",):
        for n in range(1, 60):
            trace = os.path.join(run.args.workdir, f"{run.case}.{call}-{n}.strace")
            injected = [strace, "-f", "-o", trace, "-e", f"trace={call}",
                        "-e", f"inject={call}:signal=KILL:when={n}"]
            try:
                Start(injected)
                play(run)
                # Every write of the game done, the record and the games still again.
                SettledFigures(run, clean)
                Alive(run)
            except Killed:
                pass
            except HarnessError:
                # Killed before its window showed, or while the harness waited on it.
                if run.game.Alive():
                    raise
            if run.game.Alive():
                # Past its last write: the whole game played and kept without a kill.
                run.StopGame()
                break
            run.game.proc.wait(timeout=10)
            points += 1
            run.StopGame()
            Start(keep=True)
            # What the start settles (the events the killed game owed) written first.
            SettledFigures(run)
            play(run)
            again = SettledFigures(run, clean)
            run.StopGame()
            Check(again == clean, f"killed at {call} {n} and started again, the record is {again}, "
                                  f"not {clean}")
    Check(points >= 4, f"the program was killed at {points} points only")
    print(f"killed at {points} points between the writes; each time the record came out whole")
    return clean


def CaseKilledBetweenWritesHints(run):
    """The day's puzzle finished by hints: killed at any write, the day reads finished once."""
    KilledAtEachWrite(run, ["--daily"], ANY_GENERATED_PATTERN, HintsToTheEnd,
                      lambda r: r["played"] == 1 and r["solved"] == 0 and len(r["days"]) == 1
                      and r["days"][0][1] == "finished")


def CaseKilledBetweenWritesDrops(run):
    """The built-in puzzle solved by drops: killed at any write, one game played and solved."""
    KilledAtEachWrite(run, [], gw.CAPTION_PATTERN, DropsToTheEnd,
                      lambda r: r["played"] == 1 and r["solved"] == 1 and r["times"] == 1)


def CaseDailyOption(run):
    """--daily opens a numbered puzzle, the same one each time on the same day."""
    numbers = []
    for _ in range(2):
        game = StartWithArguments(run, ["--daily"], ANY_GENERATED_PATTERN)
        numbers.append(PuzzleNumberShown(run))
    Check(numbers[0] == numbers[1], f"--daily gave puzzles {numbers} on the same day")
    game = StartWithArguments(run, ["--daily", "2026-12-01"], ANY_GENERATED_PATTERN)
    print(f"today's puzzle of the day is {numbers[0]}, 1 December 2026's {PuzzleNumberShown(run)}")


def Zoomed(v, num, den=100):
    """A design figure at a zoom of num / den: times the factor, a half rounded up."""
    return (2 * v * num + den) // (2 * den)


def StartZoomTest(run, extraEnv=None):
    """The program started as a user starts it, its window found and settled; no block pictures
    are taken, since the blocks are not at their designed pixels."""
    run.StopGame()
    env = run.ProgramEnv()
    env.update(extraEnv or {})
    log = os.path.join(run.args.workdir, f"{run.case}.program.log")
    game = gw.Game(run.session, run.args.program, log, env=env)
    before = set(run.session.ClientList())
    game.proc = run.session.Spawn("Wendlow", [run.args.program], env=env, log=log)

    def Managed():
        if game.proc.poll() is not None:
            raise HarnessError(f"the program exited with status {game.proc.returncode}")
        found = [w for w in run.session.FindWindows(gw.CAPTION_PATTERN, timeout=2) if w not in before]
        return [w for w in found if w in set(run.session.ClientList())]

    game.window = WaitFor("the game's window", Managed, timeout=30, interval=0.2)[0]
    WaitFor("the window to get the focus", lambda: run.session.FocusedWindow() == game.window, timeout=10)
    game.origin = game.StillOrigin()
    run.game = game
    return game


def DesignedTop(run, percent):
    """The screen row where the designed area starts below the menu bar, found by Memo1's colour
    down a column through it."""
    x, y, _, h = run.session.ClientGeometry(run.game.window)
    column = x + Zoomed(gw.MEMO1[0] + gw.MEMO1[2] // 2, percent)
    shot = run.session.Shoot()
    for row in range(y, y + h):
        if shot.Pixel(column, row) == gw.MEMO1_COLOUR:
            return row - Zoomed(gw.MEMO1[1] + gw.MEMO1_EDGE, percent), shot
    raise CheckFailed(f"no Memo1 at {percent} %")


def ExpectOutlineCorner(run, percent, what):
    """Space 0's top-left outline corner, board pixel (154, 2), black at the zoom, and the pixel
    inside it, at the zoomed line width, the board's white."""
    top, shot = DesignedTop(run, percent)
    x = run.session.ClientGeometry(run.game.window)[0]
    cx = x + Zoomed(gw.BOARD[0], percent) + Zoomed(154, percent)
    cy = top + Zoomed(gw.BOARD[1], percent) + Zoomed(2, percent)
    width = max(1, Zoomed(1, percent))
    Check(shot.Pixel(cx, cy) == (0, 0, 0) and shot.Pixel(cx + width - 1, cy + width - 1) == (0, 0, 0),
          f"{what}: space 0's corner at ({cx}, {cy}) is {shot.Pixel(cx, cy)}")
    Check(shot.Pixel(cx + width, cy + width) == (255, 255, 255),
          f"{what}: inside space 0's corner at ({cx + width}, {cy + width}) is {shot.Pixel(cx + width, cy + width)}")


def CaseScaledDesktopFits(run):
    """With the desktop at 200 % on a 1600 x 1000 screen, the window opens inside the screen, at
    75 % of the design in the desktop's pixels: 1512 device pixels wide."""
    game = StartZoomTest(run, {"QT_SCALE_FACTOR": "2"})
    x, y, w, h = run.session.ClientGeometry(game.window)
    left, right, top, bottom = run.session.FrameExtents(game.window)
    sw, sh = run.session.screen
    Check(x - left >= 0 and y - top >= 0 and x + w + right <= sw and y + h + bottom <= sh,
          f"the framed window ({x - left}, {y - top}) to ({x + w + right}, {y + h + bottom}) leaves the {sw}x{sh} screen")
    Check(w == 2 * Zoomed(gw.CLIENT_SIZE[0], 75), f"the client area is {w} wide, expected {2 * Zoomed(1008, 75)}")


def CaseZoomKeptAcrossRuns(run):
    """Ctrl+= twice zooms to 125 %; the next run opens at 125 %, the board drawn there."""
    game = StartZoomTest(run)
    _, _, w, _ = run.session.ClientGeometry(game.window)
    Check(w == gw.CLIENT_SIZE[0], f"a first run opens {w} wide")
    for _ in range(2):
        run.session.Key("ctrl+equal")
        time.sleep(0.3)
    WaitFor("the window to grow", lambda: run.session.ClientGeometry(game.window)[2] == Zoomed(1008, 125), timeout=10)
    ExpectOutlineCorner(run, 125, "zoomed in")
    run.StopGame()
    game = StartZoomTest(run)
    _, _, w, _ = run.session.ClientGeometry(game.window)
    Check(w == Zoomed(1008, 125), f"the next run opens {w} wide, expected {Zoomed(1008, 125)}")
    ExpectOutlineCorner(run, 125, "the next run")


def CaseFullScreenFills(run):
    """F11: the designed area fills the screen's width, centred up and down; F11 again and the
    window is as it was."""
    game = StartZoomTest(run)
    before = run.session.ClientGeometry(game.window)
    bars = before[3] - gw.CLIENT_SIZE[1]
    run.session.Key("F11")
    sw, sh = run.session.screen
    WaitFor("full screen", lambda: run.session.ClientGeometry(game.window)[2:] == (sw, sh), timeout=10)
    time.sleep(0.5)
    # The central area is the screen less the bars; the design fills its narrower way.
    view = (sw, sh - bars)
    num, den = (view[0], 1008) if view[0] * 516 <= view[1] * 1008 else (view[1], 516)
    size = (Zoomed(1008, num, den), Zoomed(516, num, den))
    shot = run.session.Shoot()
    # Memo1's first yellow row and column, where the centred area puts them.
    offsetX, offsetY = (view[0] - size[0]) // 2, (view[1] - size[1]) // 2
    memoX = offsetX + Zoomed(gw.MEMO1[0], num, den)
    column = memoX + Zoomed(gw.MEMO1[2], num, den) // 2
    rows = [r for r in range(sh) if shot.Pixel(column, r) == gw.MEMO1_COLOUR]
    Check(rows, "no Memo1 in full screen")
    menu = rows[0] - offsetY - Zoomed(gw.MEMO1[1], num, den)
    Check(0 < menu < bars, f"Memo1 starts at row {rows[0]}: the designed area is not centred "
                           f"({offsetY} below a menu bar of at most {bars})")
    Check(size[0] == sw or size[1] == view[1], f"the designed area is {size} in {view}")
    run.session.Key("F11")
    WaitFor("the window back", lambda: run.session.ClientGeometry(game.window)[2:] == before[2:], timeout=10)


GROUPS = {
    "looks": [
        ("follows_the_portal", CaseFollowsThePortal),
        ("opens_in_the_desktops_look", CaseOpensInTheDesktopsLook),
    ],
    "zoom": [
        ("scaled_desktop_fits", CaseScaledDesktopFits),
        ("zoom_kept_across_runs", CaseZoomKeptAcrossRuns),
        ("full_screen_fills", CaseFullScreenFills),
    ],
    "window": [
        ("opens_centred", CaseWindowOpensCentred),
        ("moved_window_stays", CaseMovedWindowStays),
        ("centred_beside_panels", CaseCentredBesidePanels),
        ("desktop_identity", CaseDesktopIdentity),
        ("board_outlines", CaseBoardOutlines),
        ("blocks_at_home", CaseBlocksAtHome),
    ],
    "drag": [
        ("drop_lands_on_first_cell", CaseDropLandsOnFirstCell),
        ("release_placed_block", CaseReleasePlacedBlock),
        ("release_home_block", CaseReleaseHomeBlock),
        ("taken_off_and_back_on", CaseTakenOffAndBackOn),
        ("escape_cancels", CaseEscapeCancels),
    ],
    "solve": [
        ("solve_by_drags", CaseSolveByDrags),
        ("solve_after_hint", CaseSolveAfterHint),
    ],
    "hints": [
        ("solve_by_hints", CaseSolveByHints),
        ("shared_space_and_hint", CaseSharedSpaceAndHint),
        ("start_over", CaseStartOver),
    ],
    "link": [("link_line", CaseLinkLine)],
    "program_name": [("title_from_file_name", CaseTitleFromFileName)],
    "keyboard": [
        ("solve_by_keys", CaseSolveByKeys),
        ("keys_take_blocks_off", CaseKeysTakeBlocksOff),
    ],
    "accessibility": [
        ("names", CaseAccessibleNames),
        ("description_follows_drop", CaseDescriptionFollowsDrop),
        ("link_action_opens", CaseLinkActionOpens),
        ("status_and_pause_heard", CaseStatusAndPauseHeard),
        ("appearance_heard", CaseAppearanceHeard),
        ("printed_puzzles_shown", CasePrintedPuzzlesShown),
        ("archive_reads_day", CaseArchiveReadsDay),
        ("statistics_reads_figures", CaseStatisticsReadsFigures),
        ("lines_read", CaseLinesRead),
        ("paused_lines_hidden", CasePausedLinesHidden),
        ("status_after_each_step", CaseStatusAfterEachStep),
        ("solve_by_ear", CaseSolveByEar),
    ],
    "screen_reader": [
        ("orca_speaks_each_step", CaseOrcaSpeaksEachStep),
        ("orca_reads_statistics", CaseOrcaReadsStatistics),
    ],
    # Wendlow.exe under wine, with the cases above.
    "windows_window": [
        ("opens_centred", CaseWindowOpensCentred),
        ("moved_window_stays", CaseMovedWindowStays),
        ("board_outlines", CaseBoardOutlines),
        ("blocks_at_home", CaseBlocksAtHome),
        ("start_maximised", CaseStartMaximised),
    ],
    "windows_looks": [
        ("follows_windows_theme", CaseFollowsWindowsTheme),
    ],
    "windows_play": [
        ("solve_by_drags", CaseSolveByDrags),
        ("solve_after_hint", CaseSolveAfterHint),
        ("solve_by_hints", CaseSolveByHints),
        ("title_from_file_name", CaseTitleFromFileName),
    ],
    "windows_keys": [
        ("solve_by_keys", CaseSolveByKeys),
        ("keys_take_blocks_off", CaseKeysTakeBlocksOff),
        ("link_line", CaseLinkLine),
        ("close_exits", CaseCloseExits),
    ],
    "menus": [
        ("undo_redo_keys", CaseUndoRedoKeys),
        ("menu_bar_hides", CaseMenuBarHides),
        ("daily_option", CaseDailyOption),
        ("continued_after_kill", CaseContinuedAfterKill),
    ],
    "kept": [
        ("drop_costs_no_sync", CaseDropCostsNoSync),
        ("continued_after_term", CaseContinuedAfterTerm),
    ],
    "killed_hints": [("killed_between_writes", CaseKilledBetweenWritesHints)],
    "killed_drops": [("killed_between_writes", CaseKilledBetweenWritesDrops)],
    "puzzles": [
        ("puzzle_number_twice", CasePuzzleNumberTwice),
        ("new_puzzle_keys", CaseNewPuzzleKeys),
        ("new_puzzle_option", CaseNewPuzzleOption),
        ("command_line_without_window", CaseCommandLineWithoutWindow),
        ("keys_under_message_box", CaseKeysUnderMessageBox),
        ("start_over_tooltip", CaseStartOverToolTip),
    ],
}


def Main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True, help="the built Wendlow executable")
    parser.add_argument("--group", required=True, choices=sorted(GROUPS))
    parser.add_argument("--workdir", required=True, help="where logs and failure screenshots go")
    parser.add_argument("--source-dir", help="the source tree, for WENDLOW_UPDATE_SCREENSHOT=1")
    parser.add_argument("--case", help="run only this case of the group")
    parser.add_argument("--wine", help="run the program, a Windows one, with this wine")
    parser.add_argument("--wineserver", default="wineserver", help="that wine's server")
    parser.add_argument("--wine-prefix", help="a prepared wine prefix, copied for the run")
    parser.add_argument("--setting-change", help="the Windows program that switches the theme (windows_looks)")
    args = parser.parse_args()
    args.program = os.path.abspath(args.program)
    if args.group.startswith("windows_") != bool(args.wine) or (args.wine and not args.wine_prefix):
        parser.error("the windows_ groups, and only they, run with --wine and --wine-prefix")
    os.makedirs(args.workdir, exist_ok=True)
    for tool in ("Xvfb", "openbox", "xdotool", "xprop", "xwininfo", "xdpyinfo", "import", "xclip"):
        if shutil.which(tool) is None:
            print(f"e2e: {tool} is not installed (scripts/deps.sh installs it)", file=sys.stderr)
            return 1

    run = Run(args)
    atexit.register(run.session.Close)
    atexit.register(run.StopWine)

    def Stop(signum, _frame):
        raise SystemExit(f"e2e: stopped by signal {signum}")

    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(sig, Stop)

    failures = 0
    try:
        if run.wine:
            run.StartWine()
        run.session.Start()
        if args.group in ATSPI_GROUPS:
            run.session.StartAccessibilityBus()
        if args.group == "looks":
            run.session.StartSettingsPortal()
        print(f"e2e.{args.group}: display {run.session.display}")
        for name, case in GROUPS[args.group]:
            if args.case and name != args.case:
                continue
            run.case = f"{args.group}.{name}"
            # Each case starts with nothing kept, whatever an earlier run of it left.
            shutil.rmtree(run.CaseHome(), ignore_errors=True)
            started = time.monotonic()
            try:
                case(run)
                print(f"PASS {run.case} ({time.monotonic() - started:.1f} s)")
            except (CheckFailed, HarnessError) as failure:
                failures += 1
                shot = os.path.join(args.workdir, f"{run.case}.png")
                try:
                    (run.lastShot or run.session.Shoot()).SavePng(shot)
                except Exception as err:  # the display may be the thing that broke
                    shot = f"(none: {err})"
                kind = "FAIL" if isinstance(failure, CheckFailed) else "ERROR"
                print(f"{kind} {run.case}: {failure}\n    screenshot: {shot}")
                if isinstance(failure, HarnessError):
                    traceback.print_exc()
            finally:
                run.StopGame()
                run.lastShot = None
    finally:
        run.StopWine()
        run.session.Close()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(Main())
