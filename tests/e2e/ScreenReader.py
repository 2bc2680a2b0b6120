# SPDX-License-Identifier: GPL-3.0-or-later
"""ScreenReader.py: Debian's Orca on the test's own session and accessibility bus, speaking
through speech-dispatcher's dummy output module; what it would say is read from its log."""

import os
import re
import shutil
import signal

from XSession import HarnessError, WaitFor

ORCA = "/usr/bin/orca"
# "12:00:01.5 - SPEECH OUTPUT: 'Block O B push button.' {voice settings}", or [{...}] after it
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(?: ?[\[{].*| .*)?$")


class Orca:
    def __init__(self, session, workdir, name):
        self.session = session
        self.workdir = workdir
        # Orca's debug log, kept for each case under its name.
        self.log = os.path.join(workdir, f"{name}.orca-debug.txt")
        self.proc = None
        self.read = 0  # lines of speech already handed out
        self.runtime = None

    def Start(self):
        if not os.path.exists(ORCA) or shutil.which("speech-dispatcher") is None:
            raise HarnessError("orca and speech-dispatcher are not installed (scripts/deps.sh installs them)")
        home = os.path.join(self.workdir, "orca-home")
        config = os.path.join(home, "config")
        runtime = self.runtime = os.path.join(home, "runtime")
        for folder in (os.path.join(config, "speech-dispatcher"), runtime, os.path.join(home, "speechd-log")):
            os.makedirs(folder, exist_ok=True)
        os.chmod(runtime, 0o700)
        # Speech goes nowhere: the dummy module only says that it has no voice, to ALSA's null
        # device.
        with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w") as f:
            f.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\nAudioOutputMethod "alsa"\n'
                    f'LogDir "{os.path.join(home, "speechd-log")}"\n')
        with open(os.path.join(home, ".asoundrc"), "w") as f:
            f.write("pcm.!default { type null }\n")
        env = dict(self.session.env, HOME=home, XDG_CONFIG_HOME=config, XDG_RUNTIME_DIR=runtime,
                   XDG_DATA_HOME=os.path.join(home, "data"), GTK_USE_PORTAL="0")
        if os.path.exists(self.log):
            os.remove(self.log)
        launcher = os.path.join(os.path.dirname(os.path.abspath(__file__)), "OrcaLaunch.py")
        self.proc = self.session.Spawn(
            "orca", ["/usr/bin/python3", "-B", launcher, self.log, "--replace",
                     f"--user-prefs={os.path.join(home, 'prefs')}"],
            env=env, log=os.path.join(self.workdir, "orca.log"))
        # Orca greets the user once it listens.
        self.WaitSpoken("Orca's greeting", lambda text: "Screen reader on" in text, timeout=60)

    def Lines(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as f:
                return [m.group(1) for m in map(SPOKEN.search, f) if m]
        except FileNotFoundError:
            return []

    def Take(self):
        """What Orca spoke since the last Take, in order."""
        lines = self.Lines()
        new, self.read = lines[self.read:], len(lines)
        return new

    def WaitSpoken(self, what, matches, timeout=20):
        """Waits until a line spoken since the last Take matches; returns every line spoken up to
        and including it, which Take then hands out no more."""
        def Found():
            lines = self.Lines()
            for i in range(self.read, len(lines)):
                if matches(lines[i]):
                    return lines[self.read:i + 1], i + 1
            if self.proc.poll() is not None:
                raise HarnessError(f"orca exited ({self.proc.returncode}); see orca.log")
            return None

        try:
            spoken, self.read = WaitFor(f"Orca to speak {what}", Found, timeout, interval=0.1)
        except HarnessError as err:
            raise HarnessError(f"{err}; it spoke {self.Lines()[self.read:]}")
        return spoken

    def Stop(self):
        if self.proc is not None:
            self.session.StopProcess(self.proc)
            self.proc = None
        # Orca started speech-dispatcher, which leaves its session on its own and ends a few
        # seconds after its last client; it is ended at once.
        pidFile = os.path.join(self.runtime or "", "speech-dispatcher", "pid", "speech-dispatcher.pid")
        try:
            with open(pidFile) as f:
                os.kill(int(f.read().strip()), signal.SIGTERM)
        except (OSError, ValueError):
            pass
