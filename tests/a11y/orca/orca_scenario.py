#!/usr/bin/python3
"""What a blind user hears from Quorvane through Orca: keys pressed with xdotool, speech read
from Orca's debug log.

Usage: orca_scenario.py QUORVANE_EXECUTABLE LOG_FOLDER ORCA_PREFS_FOLDER

Runs inside a D-Bus session on an X server with a window manager (see run_orca.sh). Starts Orca
with its debug log in LOG_FOLDER/orca-debug.log, waits until it runs, starts the program and then
takes each step of STEPS: presses its keys, waits until Orca has said what it says for them, and
checks that the speech holds the step's expected words, in order. Every step runs even after one
fails; one line per step says what Orca said (LOG_FOLDER/speech.txt keeps the same), and the exit
status is 1 when a step failed.

With IDLE_SECONDS set in the environment, it takes no step: once Orca has announced the program,
it prints the program's processor ticks over that many seconds while both sit idle.
"""

import os
import re
import signal
import subprocess
import sys
import time

ORCA_START_S = 60.0
# A step's speech has ended when Orca has been quiet this long after saying something; a step
# that stays silent for SILENT_S is silent.
QUIET_S = 1.5
SILENT_S = 6.0
# Orca's log line of an utterance: the text in quotes, then its voice (a list of voices for
# flat review's text); a text of several lines goes on in lines indented under the time stamp.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'(?= ?\[?\{| voice=|\n)", re.S)
CONTINUATION = re.compile(r"\n {18}")


class Step:
    """Keys for xdotool (`key` chords, or `type:TEXT`), and the words Orca must say for them, in
    order; each word is looked for after the one before, in the same utterance or a later one."""

    def __init__(self, what, keys, words):
        self.what = what
        self.keys = keys
        self.words = words


STEPS = [
    Step("start", [], ["Quorvane", "OK"]),
    Step("Tab", ["Tab"], ["消費電力(W)"]),
    Step("type 1000", ["type:1000"], ["1", "0", "0", "0"]),
    Step("Tab, type 60", ["Tab", "type:60"], ["利用時間(分)", "6", "0"]),
    Step("Shift+Tab", ["shift+Tab"], ["消費電力(W)", "1000"]),
    Step("Return", ["Return"], ["26.00円"]),
    Step("Alt+Space", ["alt+space"], ["移動"]),
    Step("Down", ["Down"], ["最小化"]),
    Step("Down", ["Down"], ["閉じる"]),
    Step("Down", ["Down"], ["バージョン情報"]),
    Step("A", ["a"], ["バージョン情報 Quorvane", "Quorvane Version 1.0", "Copyright"]),
    Step("Escape", ["Escape"], ["消費電力(W)"]),
    Step("F1", ["F1"], ["Quorvane"]),
    Step("Return", ["Return"], ["消費電力(W)"]),
    Step("KP_Enter (Where Am I)", ["KP_Enter"], ["消費電力(W)", "1000"]),
]
# The steps that every display runs (see run_orca_wayland.sh).
MAIN_STEP_COUNT = len(STEPS)


class StepWithout(Step):
    """A step whose speech must also leave out each of `absent`."""

    def __init__(self, what, keys, words, absent):
        super().__init__(what, keys, words)
        self.absent = absent


# Editing, the system menu and the About box, each spoken as Orca speaks GTK 3's, in the price
# field ("26") with the other two fields filled.
STEPS += [
    StepWithout("Tab, Tab", ["Tab", "Tab"], ["1kWhあたりの値段(円)", "26"], ["unselected"]),
    # The other fields keep their selections out of sight: Orca must not read them.
    StepWithout("KP_Enter (Where Am I)", ["KP_Enter"], ["1kWhあたりの値段(円)", "26"],
                ["1000", "60"]),
    Step("End", ["End"], ["unselected"]),
    # GTK's entries: "26 selected" or "entire document selected", as Orca finds the cause.
    Step("Ctrl+A", ["ctrl+a"], ["selected"]),
    Step("Ctrl+C", ["ctrl+c"], []),
    Step("type 3", ["type:3"], ["Selection deleted"]),
    # xdotool presses and releases Ctrl+V at once.
    Step("Ctrl+V", ["ctrl+v"], ["Pasted contents from clipboard"]),
    Step("Shift+Left", ["shift+Left"], ["6", "selected"]),
    Step("Alt+Space", ["alt+space"], ["menu", "移動"]),
    Step("A", ["a"], ["バージョン情報 Quorvane"]),
    Step("KP_Insert+KP_Enter (title)", ["KP_Insert+KP_Enter"], ["バージョン情報 Quorvane"]),
    # Flat review from OK up to the box's first line (KP_8 and KP_7 without Num Lock).
    StepWithout("KP_Up, KP_Home, KP_Home (flat review)", ["KP_Up", "KP_Home", "KP_Home"],
                ["Quorvane Version 1.0"], ["icon"]),
    Step("KP_Subtract", ["KP_Subtract"], ["dash", "Leaving flat review"]),
    Step("Escape", ["Escape"], ["1kWhあたりの値段(円)"]),
]


class OrcaLog:
    def __init__(self, path):
        self.path = path
        self.offset = 0

    def new_speech(self):
        """The utterances logged since the last call."""
        try:
            with open(self.path, "rb") as log:
                log.seek(self.offset)
                chunk = log.read()
        except FileNotFoundError:
            return []
        # Only whole lines: the rest is read next time. Bytes, not text: the log holds key events'
        # raw characters, which a text reader would count differently.
        end = chunk.rfind(b"\n") + 1
        self.offset += end
        text = chunk[:end].decode("utf-8", errors="replace")
        return [CONTINUATION.sub(" ", said) for said in SPEECH.findall(text)]

    def contains(self, text):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                return text in log.read()
        except FileNotFoundError:
            return False


def listen(log):
    """Everything Orca says until it has been quiet for QUIET_S (or silent for SILENT_S)."""
    heard = []
    start = last = time.monotonic()
    while True:
        time.sleep(0.1)
        now = time.monotonic()
        said = log.new_speech()
        if said:
            heard.extend(said)
            last = now
        if heard and now - last >= QUIET_S:
            return heard
        if not heard and now - start >= SILENT_S:
            return heard


def said_in_order(heard, words):
    utterance, offset = 0, 0
    for word in words:
        while utterance < len(heard) and heard[utterance].find(word, offset) < 0:
            utterance, offset = utterance + 1, 0
        if utterance == len(heard):
            return False
        offset = heard[utterance].find(word, offset) + len(word)
    return True


def press(keys):
    for key in keys:
        if key.startswith("type:"):
            for char in key[len("type:"):]:
                subprocess.run(["xdotool", "type", "--delay", "0", char], check=True)
                time.sleep(0.4)
        else:
            subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)
            time.sleep(0.3)


def press_with_wtype(keys):
    """As press, on the Wayland display, through one virtual keyboard for all keys of a step:
    keys sent before a new virtual keyboard's key map is taken are lost, and the keyboard focus
    leaves the window when the keyboard goes, so it stays a while after the last key."""
    command = ["wtype", "-s", "200"]
    for key in keys:
        if key.startswith("type:"):
            for char in key[len("type:"):]:
                command += ["-d", "30", char, "-s", "400"]
            continue
        *modifiers, name = key.split("+")
        for modifier in modifiers:
            command += ["-M", modifier]
        command += ["-k", name]
        for modifier in reversed(modifiers):
            command += ["-m", modifier]
        command += ["-s", "300"]
    environment = dict(os.environ, WAYLAND_DISPLAY=os.environ["QUORVANE_WAYLAND_DISPLAY"])
    subprocess.run(command + ["-s", "1500"], check=True, env=environment)


if os.environ.get("QUORVANE_WAYLAND_DISPLAY"):
    press = press_with_wtype
    # wtype gives each key a key code of its own key map, which Orca does not find in the X
    # display's: Orca's keypad commands (Where Am I) do not reach it by key code. The rest of
    # the main steps run as on X11.
    STEPS = [step for step in STEPS[:MAIN_STEP_COUNT] if not step.keys or
             not any(key.startswith("KP_") for key in step.keys)]


def start_orca(log_path, prefs):
    # A log left by an earlier run would be read as this one's.
    if os.path.exists(log_path):
        os.remove(log_path)
    launcher = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca_line_buffered.py")
    # Orca says on its standard output why it does not start (another Orca of the same user runs).
    output = open(os.path.join(os.path.dirname(log_path), "orca-output.txt"), "w")
    orca = subprocess.Popen([launcher, "--debug", "-u", prefs, "--debug-file", log_path],
                            stdout=output, stderr=subprocess.STDOUT)
    log = OrcaLog(log_path)
    end = time.monotonic() + ORCA_START_S
    # Orca has registered its listeners once it says its own welcome.
    while not log.contains("SPEECH OUTPUT:"):
        if orca.poll() is not None or time.monotonic() > end:
            raise RuntimeError("Orca did not start (see %s and %s)" % (log_path, output.name))
        time.sleep(0.2)
    listen(log)
    return orca, log


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def stop_speech_dispatcher():
    """Orca started speech-dispatcher, which outlives it; its pid file names it."""
    pid_file = os.path.join(os.environ.get("XDG_RUNTIME_DIR", ""), "speech-dispatcher", "pid",
                            "speech-dispatcher.pid")
    try:
        with open(pid_file) as f:
            os.kill(int(f.read().strip()), signal.SIGTERM)
    except (OSError, ValueError):
        pass


def ticks(pid):
    """The process's user and system time so far, in clock ticks."""
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def measure_idle(program, log, seconds):
    listen(log)
    before = ticks(program.pid)
    time.sleep(seconds)
    used = ticks(program.pid) - before
    print("orca     %d ticks in %d s (%.2f%% of a core)"
          % (used, seconds, 100.0 * used / os.sysconf("SC_CLK_TCK") / seconds), flush=True)


def run(executable, folder, prefs):
    orca, log = start_orca(os.path.join(folder, "orca-debug.log"), prefs)
    # The pointer rests where the X server put it, in the middle of the screen, over the place
    # where the system menu opens: a resting pointer must not take the keyboard's highlight.
    program = subprocess.Popen([executable])
    failed = 0
    try:
        idle_seconds = int(os.environ.get("IDLE_SECONDS", "0"))
        if idle_seconds > 0:
            measure_idle(program, log, idle_seconds)
            return 0
        with open(os.path.join(folder, "speech.txt"), "w", encoding="utf-8") as out:
            for step in STEPS:
                press(step.keys)
                heard = listen(log)
                ok = said_in_order(heard, step.words)
                ok = ok and not any(word in said for said in heard
                                    for word in getattr(step, "absent", []))
                failed += 0 if ok else 1
                line = "%-4s %-22s %s" % ("ok" if ok else "FAIL", step.what,
                                          " | ".join(heard)
                                          or "(silent)")
                print(line, flush=True)
                out.write(line + "\n")
        if program.poll() is not None:
            print("FAILED: the program ended with status %d" % program.returncode)
            failed += 1
    finally:
        stop(program)
        stop(orca)
        stop_speech_dispatcher()
    return failed


def scenario_main(run, usage):
    """Runs a scenario, run(executable, folder, prefs), from the command line: the exit status is 0
    when every step was heard, 1 when one was not or the scenario failed, 2 for a wrong command
    line (with `usage`)."""
    if len(sys.argv) != 4:
        print(usage, file=sys.stderr)
        return 2
    try:
        failed = run(*sys.argv[1:])
    except RuntimeError as error:
        print("FAILED: %s" % error, file=sys.stderr)
        return 1
    if failed:
        print("FAILED: %d step(s) without the expected speech" % failed, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(scenario_main(run, __doc__))
