#!/usr/bin/python3
"""What a blind user hears from Quorvane when the screen reader is turned on after the program
started: the program starts with the setting off and no accessibility bus running; then the
setting is turned on and Orca starts (which starts the accessibility bus and turns its IsEnabled
on), as GNOME's Super+Alt+S does; from then on Orca must say what it says when it was on from the
start: the active window and the focus as it starts, then each step of STEPS.

Usage: orca_late_scenario.py QUORVANE_EXECUTABLE LOG_FOLDER ORCA_PREFS_FOLDER

Runs as orca_scenario.py does (run_orca.sh with ORCA_SCENARIO=orca_late_scenario.py) and reports
each step the same way.

With IDLE_SECONDS set in the environment, it takes no step: it prints the processor ticks over
that many seconds of the program idle and watching the bus, beside a second program that watches
nothing (NO_AT_BRIDGE=1) in the same span: with no accessibility bus; with one started but the
screen reader off; and with Orca started, the first program's bridge loaded then.
"""

import os
import subprocess
import sys
import time

from orca_scenario import (OrcaLog, Step, listen, press, said_in_order, scenario_main,
                           start_orca, stop, stop_speech_dispatcher, ticks)

WINDOW_S = 30.0
SETTING = ["org.gnome.desktop.a11y.applications", "screen-reader-enabled"]

# What Orca says as it starts, after its own welcome.
STARTED = Step("Orca started", [], ["Screen reader on", "Quorvane", "OK"])
STEPS = [
    Step("Tab", ["Tab"], ["消費電力(W)"]),
    Step("type 1000", ["type:1000"], ["1", "0", "0", "0"]),
    Step("Tab, type 60", ["Tab", "type:60"], ["利用時間(分)", "6", "0"]),
    Step("Return", ["Return"], ["26.00円"]),
]


def screen_reader_setting(on):
    subprocess.run(["gsettings", "set"] + SETTING + ["true" if on else "false"], check=True)


def start_accessibility_bus():
    """Starts the accessibility bus as a desktop does on demand, without a screen reader."""
    subprocess.run(["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path",
                    "/org/a11y/bus", "--method", "org.a11y.Bus.GetAddress"],
                   stdout=subprocess.DEVNULL, check=True)


def wait_for_window(program):
    """Waits until the program's dialog is on the screen."""
    end = time.monotonic() + WINDOW_S
    while subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Quorvane$"],
                         stdout=subprocess.DEVNULL).returncode != 0:
        if program.poll() is not None or time.monotonic() > end:
            raise RuntimeError("the program's window did not appear")
        time.sleep(0.2)


def idle_side_by_side(watched, unwatched, seconds, what):
    before = [ticks(watched.pid), ticks(unwatched.pid)]
    time.sleep(seconds)
    hz = os.sysconf("SC_CLK_TCK")
    for name, process, start in [("watched", watched, before[0]),
                                 ("unwatched", unwatched, before[1])]:
        used = ticks(process.pid) - start
        print("%-9s %-24s %d ticks in %d s (%.2f%% of a core)"
              % (name, what, used, seconds, 100.0 * used / hz / seconds), flush=True)


def measure_watched(executable, folder, prefs, seconds):
    watched = subprocess.Popen([executable])
    unwatched = subprocess.Popen([executable], env=dict(os.environ, NO_AT_BRIDGE="1"))
    orca = None
    try:
        wait_for_window(watched)
        time.sleep(2)
        idle_side_by_side(watched, unwatched, seconds, "no accessibility bus")
        start_accessibility_bus()
        time.sleep(2)
        idle_side_by_side(watched, unwatched, seconds, "accessibility bus, off")
        screen_reader_setting(True)
        orca, _ = start_orca(os.path.join(folder, "orca-debug.log"), prefs)
        time.sleep(2)
        idle_side_by_side(watched, unwatched, seconds, "Orca started later")
    finally:
        stop(watched)
        stop(unwatched)
        if orca:
            stop(orca)
        stop_speech_dispatcher()
    return 0


def run(executable, folder, prefs):
    screen_reader_setting(False)
    idle_seconds = int(os.environ.get("IDLE_SECONDS", "0"))
    if idle_seconds > 0:
        return measure_watched(executable, folder, prefs, idle_seconds)
    program = subprocess.Popen([executable])
    orca = None
    failed = 0
    try:
        wait_for_window(program)
        screen_reader_setting(True)
        orca, log = start_orca(os.path.join(folder, "orca-debug.log"), prefs)
        with open(os.path.join(folder, "speech-late.txt"), "w", encoding="utf-8") as out:
            for step in [STARTED] + STEPS:
                press(step.keys)
                # Orca's start was listened to while it started: its speech is read anew.
                heard = OrcaLog(log.path).new_speech() if step is STARTED else listen(log)
                ok = said_in_order(heard, step.words)
                failed += 0 if ok else 1
                line = "%-4s %-22s %s" % ("ok" if ok else "FAIL", step.what,
                                          " | ".join(heard) or "(silent)")
                print(line, flush=True)
                out.write(line + "\n")
        if program.poll() is not None:
            print("FAILED: the program ended with status %d" % program.returncode)
            failed += 1
    finally:
        stop(program)
        if orca:
            stop(orca)
        stop_speech_dispatcher()
    return failed


if __name__ == "__main__":
    sys.exit(scenario_main(run, __doc__))
