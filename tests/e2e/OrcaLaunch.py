# SPDX-License-Identifier: GPL-3.0-or-later
"""OrcaLaunch.py: starts Debian's Orca with its debug log written line by line.

Orca opens its --debug-file with the default buffering and writes it in blocks; a test reads
what Orca speaks as it speaks, so the file is opened line-buffered. Orca itself runs unchanged.
Usage: OrcaLaunch.py DEBUG_FILE ORCA_ARGUMENTS...
"""

import builtins
import runpy
import sys

debugFile = sys.argv[1]
realOpen = builtins.open


def LineBuffered(file, mode="r", *args, **kwargs):
    if file == debugFile and "w" in mode:
        return realOpen(file, mode, buffering=1, encoding="utf-8", errors="replace")
    return realOpen(file, mode, *args, **kwargs)


builtins.open = LineBuffered
sys.argv = ["orca", f"--debug-file={debugFile}"] + sys.argv[2:]
runpy.run_path("/usr/bin/orca", run_name="__main__")
