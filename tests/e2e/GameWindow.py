# SPDX-License-Identifier: GPL-3.0-or-later
"""GameWindow.py: the running game as a player meets it: where its parts lie and what they show."""

import os
import time

from XSession import HarnessError, WaitFor

CAPTION = "Wendlow   V 1.0"
CAPTION_PATTERN = "^Wendlow   V 1\\.0$"
# The designed area; the window's client area holds it under the menu bar, with the status bar
# below it.
CLIENT_SIZE = (1008, 516)
# Memo1's inner background, which nothing else in the window shows: its first row, MEMO1's top
# plus the sunken edge's two pixels, tells where the designed area starts under the menu bar.
MEMO1_COLOUR = (255, 255, 221)
MEMO1_EDGE = 2

# Client pixels of the window's parts.
BOARD = (472, 224)
BOARD_SIZE = (255, 204)
CELL = 51
MEMO1 = (28, 28, 412, 405)
MEMO2 = (768, 232, 217, 129)
HINT_BTN = (771, 384, 85, 28)
RESET_BTN = (888, 384, 91, 28)
LINK_LINE = (0, 493, 1008, 23)
BARE = (456, 470)  # window background: right of Memo1, below the board, above the link line

# Blocks in the order of Blocks[]: four lying, then four standing.
LETTERS = ["OB", "ET", "CR", "AD", "DE", "DO", "OT", "RY"]
SOLUTION = [2, 3, 1, 0, 4, 5, 6, 7]
HOMES = [(472, 32), (592, 32), (712, 32), (832, 32), (472, 104), (592, 96), (712, 96), (832, 96)]
FIRST_CELLS = [(3, 0), (0, 1), (1, 2), (1, 3), (2, 0), (3, 1), (4, 1), (0, 2)]
BLOCK_CELL = 48
BLOCK_BORDER = 2


def IsVertical(block):
    return block >= 4


def BlockSize(block):
    return (50, 98) if IsVertical(block) else (98, 50)


BUILT_IN_TEMPLATE = "..400/11456/72256/733.."


def FirstCellIn(template, space):
    """The first cell (column, row) of `space` in a template as --print-puzzles writes it."""
    rows = template.split("/")
    for row, line in enumerate(rows):
        col = line.find(str(space))
        if col >= 0:
            return col, row
    raise ValueError(f"no space {space} in {template}")


def SecondCell(space):
    col, row = FIRST_CELLS[space]
    return (col, row + 1) if space >= 4 else (col + 1, row)


def CellOrigin(col, row):
    return BOARD[0] + CELL * col, BOARD[1] + CELL * row


def CellCentre(col, row):
    x, y = CellOrigin(col, row)
    return x + CELL // 2, y + CELL // 2


def DropPosition(space):
    x, y = CellOrigin(*FIRST_CELLS[space])
    return x + 1, y + 1


def HintPosition(space):
    return CellOrigin(*FIRST_CELLS[space])


def Centre(rect):
    x, y, w, h = rect
    return x + w // 2, y + h // 2


def Describe(pos):
    """Names a block position for failure messages."""
    for block, home in enumerate(HOMES):
        if pos == home:
            return f"the home of {LETTERS[block]}"
    for space in range(8):
        if pos == DropPosition(space):
            return f"the drop place of space {space}"
        if pos == HintPosition(space):
            return f"the hint place of space {space}"
    return f"client {pos}"


class Game:
    """One run of the program, its window found on the session's screen."""

    def __init__(self, session, program, log, env=None, cwd=None, args=(), captionPattern=CAPTION_PATTERN,
                 launcher=(), memoColour=MEMO1_COLOUR):
        self.session = session
        self.program = program
        # What runs the program: nothing for a native one, wine for Wendlow.exe.
        self.launcher = list(launcher)
        self.log = log
        self.env = env
        self.cwd = cwd
        self.args = list(args)
        self.captionPattern = captionPattern
        # Memo1's colour in the look the window opens in, by which the designed area is found.
        self.memoColour = memoColour
        self.proc = None
        self.window = None
        self.origin = None
        # The heights of the bars above and below the designed area, in pixels.
        self.menuBarHeight = None
        self.statusBarHeight = None
        self.signatures = None
        # Played with keys alone: the pointer never moves, and a focused block's focus mark is
        # no part of where it lies.
        self.keysOnly = False

    # ----- life

    def Start(self, park=True):
        self.keysOnly = not park
        before = set(self.session.ClientList())
        self.proc = self.session.Spawn(
            "Wendlow", self.launcher + [self.program] + self.args, env=self.env, cwd=self.cwd, log=self.log
        )

        def Managed():
            if self.proc.poll() is not None:
                raise HarnessError(f"the program exited with status {self.proc.returncode} before its window showed")
            found = [w for w in self.session.FindWindows(self.captionPattern, timeout=2) if w not in before]
            managed = set(self.session.ClientList())
            return [w for w in found if w in managed]

        windows = WaitFor(f"a window titled /{self.captionPattern}/", Managed, timeout=30, interval=0.2)
        if len(windows) != 1:
            raise HarnessError(f"{len(windows)} windows titled /{self.captionPattern}/")
        self.window = windows[0]
        # Keys (Escape during a drag) go where the window manager puts the focus.
        WaitFor("the window to get the focus", lambda: self.session.FocusedWindow() == self.window, timeout=10)
        # The window centres itself again once it learns its frame; a slow program may still
        # be on its way there when it gets the focus.
        self.origin = self.StillOrigin()
        self.FindDesignedArea()
        self.Park()
        shot = self.Settle()
        self.signatures = [self.BlockPicture(shot, b, HOMES[b]) for b in range(8)]
        return shot

    def Stop(self):
        if self.proc is not None:
            self.session.StopProcess(self.proc)
            self.proc = None
        if self.window is not None:
            # X reuses window ids: the next run's window may carry this one's id.
            window = self.window
            WaitFor("the program's window to go", lambda: window not in self.session.ClientList(), timeout=10)
            self.window = None

    def Alive(self):
        return self.proc is not None and self.proc.poll() is None

    # ----- where things are on the screen

    def At(self, x, y):
        return self.origin[0] + x, self.origin[1] + y

    def StillOrigin(self):
        last = [self.session.ClientGeometry(self.window)[:2]]

        def Still():
            time.sleep(0.3)
            now = self.session.ClientGeometry(self.window)[:2]
            same = now == last[0]
            last[0] = now
            return now if same else None

        return WaitFor("the window to stay in place", Still, timeout=10)

    def FindDesignedArea(self):
        """Moves the origin from the client area's corner to the designed area's, below the menu
        bar, whose height depends on the desktop's font and style."""

        def Found():
            x, y, _, h = self.session.ClientGeometry(self.window)
            column = x + MEMO1[0] + MEMO1[2] // 2
            shot = self.session.Shoot()
            for row in range(y, y + h - CLIENT_SIZE[1]):
                if shot.Pixel(column, row + MEMO1[1] + MEMO1_EDGE) == self.memoColour:
                    return x, y, h, row - y
            return None

        x, y, h, self.menuBarHeight = WaitFor("Memo1 under the menu bar", Found, timeout=10, interval=0.2)
        self.statusBarHeight = h - self.menuBarHeight - CLIENT_SIZE[1]
        self.origin = (x, y + self.menuBarHeight)

    def StatusBar(self):
        """The status bar's rectangle in screen pixels."""
        return self.Rect(0, CLIENT_SIZE[1], CLIENT_SIZE[0], self.statusBarHeight)

    def Rect(self, x, y, w, h):
        return self.origin[0] + x, self.origin[1] + y, w, h

    def BlockRect(self, block, pos):
        return self.Rect(pos[0], pos[1], *BlockSize(block))

    def CaretMask(self):
        # A text box with the focus blinks its caret; nothing the game does is read there. The
        # status bar's clock ticks once a game runs.
        masks = [self.Rect(*MEMO1), self.Rect(*MEMO2)]
        if self.statusBarHeight:
            masks.append(self.StatusBar())
        return masks

    def FramePixels(self):
        """(x, y, width, height) of the window with its frame, in screen pixels."""
        x, y, w, h = self.session.ClientGeometry(self.window)
        left, right, top, bottom = self.session.FrameExtents(self.window)
        return x - left, y - top, w + left + right, h + top + bottom

    # ----- reading the picture

    def BlockPicture(self, shot, block, pos):
        x, y, w, h = self.BlockRect(block, pos)
        if self.keysOnly:
            # The dotted focus mark runs one pixel inside the block's 2-pixel edge.
            shot = shot.Masked([(x + 3, y + 3, w - 6, 1), (x + 3, y + h - 4, w - 6, 1),
                                (x + 3, y + 3, 1, h - 6), (x + w - 4, y + 3, 1, h - 6)])
        return shot.Region(x, y, w, h)

    def BlockAt(self, shot, block, pos):
        return self.BlockPicture(shot, block, pos) == self.signatures[block]

    def WhereIs(self, shot, block):
        """A description of where the block's picture shows, for failure messages."""
        places = list(HOMES) + [DropPosition(s) for s in range(8)] + [HintPosition(s) for s in range(8)]
        for pos in places:
            if self.BlockAt(shot, block, pos):
                return Describe(pos)
        return "none of the places a block can take"

    def Settle(self):
        return self.session.WaitStill(mask=self.CaretMask())

    def Park(self):
        """Puts the pointer on bare background so that nothing shows a hover look in a screenshot."""
        if not self.keysOnly:
            self.session.MoveTo(*self.At(*BARE))

    # ----- playing

    def Grip(self, block, pos):
        w, h = BlockSize(block)
        return self.At(pos[0] + w // 2, pos[1] + h // 2)

    def DragBlock(self, block, fromPos, toScreen, beforeRelease=None):
        self.session.Drag(self.Grip(block, fromPos), toScreen, beforeRelease=beforeRelease)
        time.sleep(0.1)

    def DropOnSpace(self, block, space, fromPos=None, secondCell=True):
        cell = SecondCell(space) if secondCell else FIRST_CELLS[space]
        self.DragBlock(block, fromPos or HOMES[block], self.At(*CellCentre(*cell)))

    def ClickControl(self, rect):
        self.session.Click(*self.At(*Centre(rect)))
        time.sleep(0.1)


def WriteRecorder(directory, record):
    """An `xdg-open` that only writes down its arguments, for putting first on PATH."""
    os.makedirs(directory, exist_ok=True)
    path = os.path.join(directory, "xdg-open")
    with open(path, "w") as script:
        script.write('#!/bin/sh\nprintf "%s\\n" "$@" >> "' + record + '"\n')
    os.chmod(path, 0o755)
    return path
