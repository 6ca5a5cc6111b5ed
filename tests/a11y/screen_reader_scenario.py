#!/usr/bin/python3
"""What a blind user does with Quorvane, entirely through AT-SPI, as a screen reader would.

Usage: screen_reader_scenario.py QUORVANE_EXECUTABLE

Runs inside a D-Bus session on an X server (see run_scenario.sh). It turns the session's
accessibility on, as a screen reader does at its start, starts the program, and then:
finds the three fields by their names, sets power and minutes, invokes OK's action, reads the fee
from the fee label and checks that a name-change event announced it; opens the About box from the
system menu (Alt+Space, then the menu item's action), reads its texts and closes it with OK's
action; presses F1 and closes the help alert with its OK. Each step prints one line; the first
failure ends the run with status 1.
"""

import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

import pyatspi  # noqa: E402

TIMEOUT_S = 20.0
# Alt_L's key on the virtual X server's fixed default keyboard map; a held key needs its keycode.
ALT_L_KEYCODE = 64
SPACE_KEYSYM = 0x20
F1_KEYSYM = 0xFFBE


class Failure(Exception):
    pass


def step(text):
    print(text, flush=True)


def enable_accessibility():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, 5000, None)


def pump(seconds=0.05):
    """Lets queued AT-SPI events reach their listeners."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def wait_for(what, probe):
    end = time.monotonic() + TIMEOUT_S
    while time.monotonic() < end:
        try:
            found = probe()
        except GLib.Error:
            found = None
        if found:
            return found
        pump()
    raise Failure("timed out waiting for " + what)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "Quorvane":
            return app
    return None


def find(root, role, name=None):
    def matches(node):
        return node is not None and node.getRole() == role and (name is None or node.name == name)

    return pyatspi.findDescendant(root, matches, breadth_first=True)


def top_window(app, role):
    for window in app:
        if window is not None and window.getRole() == role:
            return window
    return None


def states(node):
    return node.getState()


def click(node):
    action = node.queryAction()
    if action.nActions < 1 or action.getName(0) != "click":
        raise Failure(node.name + " has no click action")
    action.doAction(0)


def alt_chord(keysym):
    """Holds Alt while a key goes down and up, as a user's chord."""
    Atspi.generate_keyboard_event(ALT_L_KEYCODE, None, Atspi.KeySynthType.PRESS)
    Atspi.generate_keyboard_event(keysym, None, Atspi.KeySynthType.SYM)
    Atspi.generate_keyboard_event(ALT_L_KEYCODE, None, Atspi.KeySynthType.RELEASE)


def label_text(node):
    text = node.queryText()
    return text.getText(0, -1)


def run(executable):
    enable_accessibility()
    step("accessibility enabled")
    program = subprocess.Popen([executable])
    try:
        scenario(program)
    finally:
        if program.poll() is None:
            program.terminate()
            program.wait(10)


def dump(node, depth=0):
    """The tree as the screen reader sees it, for a failure's report."""
    try:
        line = "%s%s %r" % ("  " * depth, node.getRoleName(), node.name)
        children = list(node)
    except GLib.Error as error:
        print("  " * depth + "unreadable: " + str(error), file=sys.stderr)
        return
    print(line, file=sys.stderr)
    for child in children:
        if child is not None:
            dump(child, depth + 1)


def scenario(program):
    app = wait_for("the application on the accessibility bus", application)
    try:
        steps(program, app)
    except Failure:
        dump(app)
        raise


def steps(program, app):
    calculator = wait_for("the calculator dialog", lambda: top_window(app, pyatspi.ROLE_DIALOG))
    step("application %r, dialog %r" % (app.name, calculator.name))

    # Listen first: the program hears of new listeners through the registry, after the
    # registration returns here, and sends only the events that someone listens to.
    announced = []

    def on_name(event):
        announced.append(event.source.name)

    pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
    inserted = []
    pyatspi.Registry.registerEventListener(lambda e: inserted.append(e.any_data),
                                           "object:text-changed:insert")

    fields = {}
    for name in ("消費電力(W)", "利用時間(分)", "1kWhあたりの値段(円)"):
        field = wait_for("field " + name, lambda n=name: find(calculator, pyatspi.ROLE_ENTRY, n))
        label = None
        for relation in field.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                label = relation.getTarget(0)
        if label is None or label.name != name:
            raise Failure("field %s is not labelled by its label" % name)
        if not states(field).contains(pyatspi.STATE_EDITABLE):
            raise Failure("field %s is not editable" % name)
        fields[name] = field
    step("found the three fields by name")

    price = label_text(fields["1kWhあたりの値段(円)"])
    if price != "26":
        raise Failure("the price field reads %r" % price)

    fields["消費電力(W)"].queryEditableText().setTextContents("1000")
    fields["利用時間(分)"].queryEditableText().setTextContents("60")
    for name, expected in (("消費電力(W)", "1000"), ("利用時間(分)", "60")):
        got = label_text(fields[name])
        if got != expected:
            raise Failure("field %s reads %r after setting it" % (name, got))
    wait_for("the text-inserted event of the power field", lambda: "1000" in inserted)
    step("set power 1000 and minutes 60")

    ok = find(calculator, pyatspi.ROLE_PUSH_BUTTON, "OK")
    if not states(ok).contains(pyatspi.STATE_IS_DEFAULT):
        raise Failure("OK is not the default button")
    click(ok)
    fee = wait_for("the fee", lambda: find(calculator, pyatspi.ROLE_LABEL, "26.00円"))
    wait_for("the event announcing the fee", lambda: "26.00円" in announced)
    step("fee label reads %r, announced by a name change" % fee.name)

    alt_chord(SPACE_KEYSYM)
    menu = wait_for("the system menu", lambda: top_window(app, pyatspi.ROLE_MENU))
    about_item = wait_for("the About entry",
                          lambda: find(menu, pyatspi.ROLE_MENU_ITEM, "バージョン情報 Quorvane(A)..."))
    click(about_item)
    about = wait_for("the About box",
                     lambda: find(app, pyatspi.ROLE_DIALOG, "バージョン情報 Quorvane"))
    texts = [label.name for label in pyatspi.findAllDescendants(
        about, lambda n: n is not None and n.getRole() == pyatspi.ROLE_LABEL)]
    if texts != ["Quorvane Version 1.0", "Copyright (C) 2026 Quorvane"]:
        raise Failure("the About box reads %r" % texts)
    if states(calculator).contains(pyatspi.STATE_ENABLED):
        raise Failure("the calculator takes input under the About box")
    step("About box reads %s" % " / ".join(texts))
    click(find(about, pyatspi.ROLE_PUSH_BUTTON, "OK"))
    wait_for("the About box to close",
             lambda: find(app, pyatspi.ROLE_DIALOG, "バージョン情報 Quorvane") is None
             and states(calculator).contains(pyatspi.STATE_ACTIVE))
    step("About box closed, calculator active again")

    Atspi.generate_keyboard_event(F1_KEYSYM, None, Atspi.KeySynthType.SYM)
    alert = wait_for("the help alert", lambda: top_window(app, pyatspi.ROLE_ALERT))
    message = find(alert, pyatspi.ROLE_LABEL)
    if message is None or not message.name:
        raise Failure("the alert has no text")
    step("alert %r: %s" % (alert.name, message.name.replace("\n", " ")))
    click(find(alert, pyatspi.ROLE_PUSH_BUTTON, "OK"))
    wait_for("the alert to close", lambda: top_window(app, pyatspi.ROLE_ALERT) is None
             and states(calculator).contains(pyatspi.STATE_ACTIVE))
    step("alert closed, calculator active again")

    if program.poll() is not None:
        raise Failure("the program ended with status %d" % program.returncode)
    step("scenario passed")


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        run(sys.argv[1])
    except Failure as failure:
        print("FAILED: " + str(failure), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
