#!/usr/bin/python3
"""Runs Orca (/usr/bin/orca, with the same arguments) so that its debug log is written a line at a
time. Orca opens the log block-buffered, so that an utterance would reach the file only kilobytes
later; the scenario reads each step's speech when it is spoken.

Usage: orca_line_buffered.py ORCA_ARGUMENTS... --debug-file FILE
"""

import builtins
import runpy
import sys

log_path = sys.argv[sys.argv.index("--debug-file") + 1]
system_open = builtins.open


def open_log_line_buffered(file, mode="r", *args, **kwargs):
    if file == log_path and "w" in mode and not args:
        kwargs["buffering"] = 1
    return system_open(file, mode, *args, **kwargs)


builtins.open = open_log_line_buffered
sys.argv[0] = "/usr/bin/orca"
runpy.run_path("/usr/bin/orca", run_name="__main__")
