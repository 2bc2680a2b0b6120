#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Installer.py: the Windows installer under wine, in a prefix where nothing was installed before.

  Installer.py --setup <Wendlow-...-setup.exe> --zip <the zip beside it> --wine <wine>
               --wineserver <wineserver> --wine-prefix <prepared prefix> --workdir <scratch dir>
               [--case <name>]

For the current user (the default): installs silently (/S), finds every file of the zip under
the user's program folder with the uninstaller, the Start-menu shortcut to the installed program
and its Apps-and-features entry in wine's registry; starts the installed program on Xvfb and
openbox and solves the built-in puzzle by drags, as e2e.solve does; uninstalls silently with
the entry's own command and finds the files, the shortcut and the entry gone and the player's
record and games as they were. For all users (/AllUsers, wine's user being an administrator):
the same files under Program Files, the shortcut in the common Start menu, the entry under
HKLM, all gone after the uninstall. Through the pages, as an administrator meets them: Anyone
chosen on the users page, Next, Install, and Finish, whose ticked Run box starts the installed
game. Exit 0 when every case passes.
"""

import argparse
import glob
import os
import re
import subprocess
import sys
import time
import zipfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

import RunE2e  # noqa: E402
from RunE2e import Check, CheckFailed  # noqa: E402
from XSession import HarnessError, WaitFor  # noqa: E402

UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\Wendlow"
PUBLISHER = "The Wendlow developers"
VERSION = "1.0.0.0"


class Installation:
    """Where one install mode puts things, as Windows paths and as this machine's paths."""

    def __init__(self, prefix, allUsers):
        self.prefix = prefix
        self.allUsers = allUsers
        users = [u for u in glob.glob(os.path.join(prefix, "drive_c", "users", "*"))
                 if os.path.basename(u) != "Public"]
        Check(len(users) == 1, f"the prefix has {len(users)} users: {users}")
        self.user = os.path.basename(users[0])
        if allUsers:
            self.windowsDir = r"C:\Program Files\Wendlow"
            self.startMenu = os.path.join(prefix, "drive_c", "ProgramData", "Microsoft", "Windows",
                                          "Start Menu", "Programs")
            self.root = "HKLM"
        else:
            self.windowsDir = rf"C:\users\{self.user}\AppData\Local\Programs\Wendlow"
            self.startMenu = os.path.join(users[0], "AppData", "Roaming", "Microsoft", "Windows",
                                          "Start Menu", "Programs")
            self.root = "HKCU"
        self.dir = self.Unix(self.windowsDir)
        self.shortcut = os.path.join(self.startMenu, "Wendlow.lnk")
        self.kept = os.path.join(users[0], "AppData", "Roaming", "Wendlow", "Wendlow")

    def Unix(self, windowsPath):
        Check(windowsPath[:3].upper() == "C:\\", f"{windowsPath} is not on drive C:")
        return os.path.join(self.prefix, "drive_c", *windowsPath[3:].split("\\"))

    def Files(self):
        """Every file under the program folder, relative, with / between folders."""
        found = set()
        for top, _, files in os.walk(self.dir):
            for name in files:
                found.add(os.path.relpath(os.path.join(top, name), self.dir).replace(os.sep, "/"))
        return found


def Wine(run, *args, timeout=120):
    """A wine program run to its end in the run's prefix: its exit status and output."""
    proc = subprocess.run([run.wine, *args], env=run.ProgramEnv(keepGames=True), stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, timeout=timeout, check=False)
    return proc.returncode, proc.stdout.decode("utf-8", "replace").replace("\r", "")


def UninstallEntry(run, inst):
    """The Apps-and-features entry as wine's registry holds it: value name -> data; None if absent."""
    status, out = Wine(run, "reg", "query", rf"{inst.root}\{UNINSTALL_KEY}")
    if status != 0:
        return None
    values = {}
    for line in out.splitlines():
        m = re.match(r"^\s+(\S+)\s+(REG_SZ|REG_DWORD|REG_EXPAND_SZ)\s+(.*)$", line)
        if m:
            values[m.group(1)] = int(m.group(3), 16) if m.group(2) == "REG_DWORD" else m.group(3)
    return values


def ZipFiles(path):
    with zipfile.ZipFile(path) as archive:
        top = os.path.basename(path).removesuffix(".zip") + "/"
        return {i.filename[len(top):] for i in archive.infolist() if not i.is_dir()}


def LinkNames(path, target):
    """Whether a shell link names target: the Windows path in its ANSI or its UTF-16 form."""
    with open(path, "rb") as f:
        data = f.read()
    Check(data[:4] == b"\x4c\0\0\0", f"{path} is not a shell link")
    lowered = data.lower()
    return target.lower().encode("latin-1") in lowered or target.lower().encode("utf-16-le") in lowered


def Install(run, args, inst, switches):
    status, out = Wine(run, args.setup, "/S", *switches, timeout=240)
    Check(status == 0, f"the silent setup {' '.join(switches)} exited with {status}: {out[-2000:]}")
    expected = ZipFiles(args.zip) | {"Uninstall.exe"}
    files = inst.Files()
    Check(files == expected, f"installed under {inst.windowsDir}: {sorted(files)}; expected {sorted(expected)}")
    exe = os.path.join(inst.dir, "Wendlow.exe")
    with zipfile.ZipFile(args.zip) as archive, open(exe, "rb") as installed:
        top = os.path.basename(args.zip).removesuffix(".zip") + "/"
        Check(installed.read() == archive.read(top + "Wendlow.exe"), "the installed Wendlow.exe is not the zip's")
    Check(os.path.isfile(inst.shortcut), f"no Start-menu shortcut {inst.shortcut}")
    Check(LinkNames(inst.shortcut, inst.windowsDir + r"\Wendlow.exe"),
          f"the shortcut {inst.shortcut} does not lead to {inst.windowsDir}\\Wendlow.exe")

    entry = UninstallEntry(run, inst)
    Check(entry is not None, f"no {inst.root}\\{UNINSTALL_KEY} in wine's registry")
    expectedEntry = {
        "DisplayName": "Wendlow",
        "DisplayVersion": VERSION,
        "Publisher": PUBLISHER,
        "DisplayIcon": f'"{inst.windowsDir}\\Wendlow.exe",0',
        "InstallLocation": inst.windowsDir,
        "UninstallString": f'"{inst.windowsDir}\\Uninstall.exe"',
        "QuietUninstallString": f'"{inst.windowsDir}\\Uninstall.exe" /S',
    }
    wrong = {k: entry.get(k) for k, v in expectedEntry.items() if entry.get(k) != v}
    Check(not wrong, f"the uninstall entry has {wrong}; expected {expectedEntry}")
    # Windows shows the size in kB; what the folder holds, within a kB of rounding per file.
    size = sum(os.path.getsize(os.path.join(inst.dir, f)) for f in files) // 1024
    Check(abs(entry.get("EstimatedSize", 0) - size) <= len(files),
          f"EstimatedSize is {entry.get('EstimatedSize')} kB, the files {size} kB")
    other = Installation(inst.prefix, not inst.allUsers)
    Check(UninstallEntry(run, other) is None, f"an entry under {other.root} too, for a {inst.root} install")
    return entry


def Uninstall(run, inst, entry):
    """The entry's quiet uninstall command, as Apps and features runs it. NSIS's uninstaller
    hands over to a copy of itself and returns at once, so what it removes is waited for."""
    command = re.match(r'^"([^"]+)"\s*(.*)$', entry["QuietUninstallString"])
    status, out = Wine(run, command.group(1), *command.group(2).split())
    Check(status == 0, f"the uninstaller exited with {status}: {out[-2000:]}")
    try:
        WaitFor("the program folder to go", lambda: not os.path.exists(inst.dir), timeout=120, interval=0.2)
    except HarnessError:
        raise CheckFailed(f"after the uninstall {inst.windowsDir} still holds {sorted(inst.Files())}")
    Check(not os.path.exists(inst.shortcut), f"the shortcut {inst.shortcut} is still there")
    Check(UninstallEntry(run, inst) is None, f"the uninstall entry is still in {inst.root}")


def KeptFiles(inst):
    """The player's files: name -> bytes."""
    kept = {}
    for path in glob.glob(os.path.join(inst.kept, "*")):
        with open(path, "rb") as f:
            kept[os.path.basename(path)] = f.read()
    return kept


def CaseForCurrentUser(run, args):
    inst = Installation(run.winePrefix, allUsers=False)
    entry = Install(run, args, inst, [])
    # The installed program as the shortcut starts it, by its Windows path, played as e2e.solve.
    run.args.program = inst.windowsDir + r"\Wendlow.exe"
    RunE2e.CaseSolveByDrags(run)
    record = os.path.join(inst.kept, "record.txt")
    WaitFor("the record of the solve", lambda: os.path.exists(record) and
            re.search(rb"^solved [1-9]", open(record, "rb").read(), re.M), timeout=30, interval=0.2)
    run.StopGame()
    before = KeptFiles(inst)
    Check("record.txt" in before, f"no record in {inst.kept}")
    Uninstall(run, inst, entry)
    after = KeptFiles(inst)
    Check(after == before, f"the uninstall changed the player's files: {sorted(before)} became {sorted(after)}")
    return f"installed in {inst.windowsDir}, solved there, removed; kept {', '.join(sorted(after))}"


def CaseForAllUsers(run, args):
    inst = Installation(run.winePrefix, allUsers=True)
    entry = Install(run, args, inst, ["/AllUsers"])
    Uninstall(run, inst, entry)
    return "installed and removed for all users"


def SetupShot(run, window):
    x, y, w, h = run.session.ClientGeometry(window)
    return run.session.Shoot().Region(x, y, w, h)


def PressOnPage(run, window, key, what):
    """A key on the setup's page, then the page as it changed and settled."""
    before = SetupShot(run, window)
    run.session.Key(key)
    WaitFor(what, lambda: SetupShot(run, window) != before, timeout=30, interval=0.2)
    run.session.WaitStill()


def CaseForAllUsersByThePages(run, args):
    """As an administrator meets the setup: the users page, Anyone chosen with its key, Next, the
    folder, Install, and Finish, which starts the installed game."""
    inst = Installation(run.winePrefix, allUsers=True)
    log = os.path.join(args.workdir, "setup-pages.log")
    setup = run.session.Spawn("setup", [run.wine, args.setup], env=run.ProgramEnv(keepGames=True), log=log)
    try:
        windows = run.session.FindWindows(r"^Wendlow Setup$", timeout=60)
        Check(windows, "no window titled Wendlow Setup")
        window = windows[0]
        WaitFor("the setup to get the focus", lambda: run.session.FocusedWindow() == window, timeout=10)
        run.session.WaitStill()
        PressOnPage(run, window, "alt+a", "Anyone chosen on the users page")
        PressOnPage(run, window, "Return", "the folder page")
        run.session.Key("Return")
        WaitFor("the all-users entry", lambda: UninstallEntry(run, inst), timeout=120, interval=0.5)
        WaitFor("the files", lambda: "Uninstall.exe" in inst.Files(), timeout=30, interval=0.2)
        Check(inst.Files() == ZipFiles(args.zip) | {"Uninstall.exe"},
              f"installed under {inst.windowsDir}: {sorted(inst.Files())}")
        Check(os.path.isfile(inst.shortcut), f"no shortcut in the common Start menu: {inst.shortcut}")
        Check(UninstallEntry(run, Installation(inst.prefix, False)) is None, "an entry under HKCU too")
        # The finish page, its Run box ticked: Finish starts the installed program.
        run.session.WaitStill()
        known = set(run.session.ClientList())
        run.session.Key("Return")
        WaitFor("the setup to end", lambda: setup.poll() is not None, timeout=30, interval=0.2)
        Check(setup.returncode == 0, f"the setup ended with {setup.returncode}")
        game = WaitFor("the game's window, from Finish",
                       lambda: [w for w in run.session.FindWindows(r"^Wendlow   V 1\.0$", timeout=2)
                                if w not in known], timeout=60, interval=0.5)
    finally:
        if setup.poll() is None:
            run.session.StopProcess(setup)
    return f"chosen for anyone, installed in {inst.windowsDir}, Finish opened window {game[0]}"


CASES = [("current_user", CaseForCurrentUser), ("all_users", CaseForAllUsers),
         ("all_users_by_the_pages", CaseForAllUsersByThePages)]


def Main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    for name in ("--setup", "--zip", "--wine", "--wineserver", "--wine-prefix", "--workdir"):
        parser.add_argument(name, required=True)
    parser.add_argument("--case", help="run only this case")
    args = parser.parse_args()
    for path in (args.setup, args.zip):
        if not os.path.isfile(path):
            print(f"FAILED: no {path}: scripts/build-windows.sh makes it", file=sys.stderr)
            return 1
    os.makedirs(args.workdir, exist_ok=True)
    # What RunE2e's run of a windows_ group takes.
    runArgs = argparse.Namespace(program=None, group="windows_installer", workdir=args.workdir, source_dir=None,
                                 case=None, wine=args.wine, wineserver=args.wineserver,
                                 wine_prefix=args.wine_prefix)
    failures = 0
    for name, case in CASES:
        if args.case and name != args.case:
            continue
        # Each case in a prefix of its own, copied from the prepared one: nothing installed yet.
        run = RunE2e.Run(runArgs)
        run.case = f"installer.{name}"
        started = time.monotonic()
        try:
            run.StartWine()
            run.session.Start()
            detail = case(run, args)
            print(f"PASS {run.case} ({time.monotonic() - started:.1f} s): {detail}")
        except (CheckFailed, HarnessError, subprocess.TimeoutExpired) as failure:
            failures += 1
            print(f"FAIL {run.case}: {failure}")
        finally:
            run.StopGame()
            run.StopWine()
            run.session.Close()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(Main())
