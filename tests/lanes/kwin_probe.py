#!/usr/bin/python3
"""KWin's view of the windows, through its scripting and screenshot D-Bus interfaces.

Usage:
  kwin_probe.py windows          one line a window, bottom of the stack first: id, active (0 or
                                 1), full screen (0 or 1), the owner's id (transientFor; "-" for
                                 none), the frame's x, y, width and height in logical pixels, the
                                 resource class, then the caption; fields separated by tabs
  kwin_probe.py grab ID FILE     the window's content as a binary PPM at its logical size
  kwin_probe.py close ID         KWin's close request, as its title bar's close button sends it
  kwin_probe.py move ID X Y      moves the window's frame to (X, Y), as a drag of its title bar
  kwin_probe.py fullscreen ID    asks for the window to be shown full screen, as KWin's window
                                 menu and its key binding do

A script runs inside KWin (workspace.clientList()) and hands its answer back by calling this
process on the session bus. The screenshot interface writes raw pixels into a pipe.
"""

import json
import os
import sys
import tempfile

from gi.repository import Gio, GLib

PROBE_INTERFACE = "org.quorvane.LaneProbe"
PROBE_XML = """<node><interface name="%s"><method name="Report">
<arg type="s" direction="in"/></method></interface></node>""" % PROBE_INTERFACE
TIMEOUT_MS = 5000
# QImage::Format_ARGB32_Premultiplied and QImage::Format_ARGB32 and RGB32: 32-bit 0xAARRGGBB in
# native (little-endian) order.
ARGB32_FORMATS = (4, 5, 6)

FIND = """
function find(id) {
  var list = workspace.clientList();
  for (var i = 0; i < list.length; ++i)
    if (list[i].internalId.toString() == id) return list[i];
  return null;
}
"""

SCRIPTS = {
    "windows": """
// KWin tells windows with the same caption apart by a suffix (" <2>"), which is not the caption
// the program gave.
function normal(caption) { return caption.replace(/\\s*[\\u200e\\u2068\\u2069]*<\\d+>[\\u200e\\u2068\\u2069]*$/, ""); }
var list = workspace.clientList().slice();
list.sort(function (a, b) { return a.stackingOrder - b.stackingOrder; });
var out = [];
for (var i = 0; i < list.length; ++i) {
  var w = list[i], g = w.frameGeometry;
  out.push([w.internalId.toString(), w.active ? 1 : 0, w.fullScreen ? 1 : 0,
            w.transientFor ? w.transientFor.internalId.toString() : "-",
            g.x, g.y, g.width, g.height, w.resourceClass.toString(),
            normal(w.caption).replace(/\\t/g, " ")].join("\\t"));
}
report(out.join("\\n"));
""",
    "close": FIND + "var w = find(ARG0); if (w) w.closeWindow(); report(w ? 'ok' : 'none');",
    "move": FIND + """
var w = find(ARG0);
if (w) { var g = w.frameGeometry; w.frameGeometry = {x: ARG1, y: ARG2, width: g.width, height: g.height}; }
report(w ? 'ok' : 'none');
""",
    "fullscreen": FIND + "var w = find(ARG0); if (w) w.fullScreen = true; report(w ? 'ok' : 'none');",
}


def run_script(bus, body, arguments):
    """Runs `body` inside KWin with ARG0... bound to `arguments`; gives what it reported."""
    name = "org.quorvane.LaneProbe.p%d" % os.getpid()
    answers = []
    loop = GLib.MainLoop()

    def on_call(connection, sender, path, interface, method, parameters, invocation):
        answers.append(parameters.unpack()[0])
        invocation.return_value(None)
        loop.quit()

    interface = Gio.DBusNodeInfo.new_for_xml(PROBE_XML).interfaces[0]
    bus.register_object("/", interface, on_call, None, None)
    Gio.bus_own_name_on_connection(bus, name, Gio.BusNameOwnerFlags.NONE, None, None)
    prologue = "".join("var ARG%d = %s;\n" % (i, json.dumps(a)) for i, a in enumerate(arguments))
    prologue += ("function report(text) { callDBus(%s, '/', %s, 'Report', text); }\n"
                 % (json.dumps(name), json.dumps(PROBE_INTERFACE)))
    descriptor, path = tempfile.mkstemp(suffix=".js")
    try:
        os.write(descriptor, (prologue + body).encode())
        os.close(descriptor)
        os.chmod(path, 0o644)  # KWin runs as another user.
        scripting = ("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting")
        bus.call_sync(*scripting, "loadScript", GLib.Variant("(ss)", (path, name)), None,
                      Gio.DBusCallFlags.NONE, TIMEOUT_MS, None)
        bus.call_sync(*scripting, "start", None, None, Gio.DBusCallFlags.NONE, TIMEOUT_MS, None)
        GLib.timeout_add(TIMEOUT_MS, loop.quit)
        loop.run()
        bus.call_sync(*scripting, "unloadScript", GLib.Variant("(s)", (name,)), None,
                      Gio.DBusCallFlags.NONE, TIMEOUT_MS, None)
    finally:
        os.unlink(path)
    if not answers:
        raise RuntimeError("KWin ran no script")
    return answers[0]


def grab(bus, window, path):
    reader, writer = os.pipe()
    descriptors = Gio.UnixFDList.new()
    index = descriptors.append(writer)
    os.close(writer)
    options = {"include-decoration": GLib.Variant("b", False),
               "native-resolution": GLib.Variant("b", False)}
    result, _ = bus.call_with_unix_fd_list_sync(
        "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureWindow",
        GLib.Variant("(sa{sv}h)", (window, options, index)), None, Gio.DBusCallFlags.NONE,
        TIMEOUT_MS, descriptors, None)
    del descriptors  # Closes this process's copy of the pipe's end, so that reading ends.
    chunks = []
    while True:
        chunk = os.read(reader, 1 << 16)
        if not chunk:
            break
        chunks.append(chunk)
    os.close(reader)
    data = b"".join(chunks)
    meta = result.unpack()[0]
    width, height, stride = meta["width"], meta["height"], meta["stride"]
    if meta.get("format") not in ARGB32_FORMATS or len(data) < stride * height or width * 4 > stride:
        raise RuntimeError("unexpected screenshot %r with %d bytes" % (meta, len(data)))
    rgb = bytearray()
    for y in range(height):
        row = data[y * stride:y * stride + width * 4]
        # Little-endian 0xAARRGGBB is B, G, R, A in memory.
        rgb += bytes(b for i in range(0, len(row), 4) for b in (row[i + 2], row[i + 1], row[i]))
    with open(path, "wb") as out:
        out.write(b"P6 %d %d 255\n" % (width, height) + bytes(rgb))


def main(arguments):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    if arguments == ["windows"]:
        text = run_script(bus, SCRIPTS["windows"], [])
        print(text, end="\n" if text else "")
    elif len(arguments) == 3 and arguments[0] == "grab":
        grab(bus, arguments[1], arguments[2])
    elif len(arguments) == 2 and arguments[0] == "close":
        return 0 if run_script(bus, SCRIPTS["close"], arguments[1:]) == "ok" else 1
    elif len(arguments) == 2 and arguments[0] == "fullscreen":
        return 0 if run_script(bus, SCRIPTS["fullscreen"], arguments[1:]) == "ok" else 1
    elif len(arguments) == 4 and arguments[0] == "move":
        x, y = int(arguments[2]), int(arguments[3])
        return 0 if run_script(bus, SCRIPTS["move"], [arguments[1], x, y]) == "ok" else 1
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except (GLib.Error, RuntimeError, KeyError) as error:
        print("kwin_probe: %s" % error, file=sys.stderr)
        sys.exit(1)
