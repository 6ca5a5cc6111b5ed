#!/usr/bin/env python3
"""Installs the Debian package into a scratch root with dpkg, checks what it installed, starts
the installed program the way the applications menu does and has it compute one fee, then removes
the package and checks that nothing is left.

    check_installed_package.py PACKAGE ROOT EXPECTED_FILES RUNNER GRABBER

Runs under xvfb-run: the program opens a real window on that X server and is driven with xdotool.
The fee label it draws must equal, pixel for pixel, the label that the automation runner (RUNNER)
draws for the same input on the headless display; GRABBER writes an X window's pixels as a PNG.
"""

import os
import shlex
import shutil
import struct
import subprocess
import sys
import time
import zlib

PACKAGE, ROOT, EXPECTED_FILES, RUNNER, GRABBER = sys.argv[1:6]
WORK = ROOT + ".work"

# 1000 W for 60 minutes at the preset 26 yen per kWh: "26.00円".
INPUT = [("key", "Tab"), ("type", "1000"), ("key", "Tab"), ("type", "60"), ("key", "Return")]
FEE_CONTROL = 1005


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def run(*command, **options):
    result = subprocess.run(command, capture_output=True, text=True, **options)
    if result.returncode != 0:
        fail(f"{shlex.join(command)} ended with {result.returncode}:\n{result.stdout}{result.stderr}")
    return result.stdout


def dpkg(*arguments):
    # No maintainer scripts run (the package has none), so a user can do this without root. The
    # scratch root has no other package, so dependencies are left to apt's check below. The last
    # path filter wins: this one overrides a system's exclusions (slim images drop manuals).
    return run("dpkg", f"--root={ROOT}", f"--log={WORK}/dpkg.log", "--force-not-root",
               "--force-depends", "--path-include=*", *arguments)


def installed_files():
    listed = run("dpkg-query", f"--root={ROOT}", "-L", "quorvane").split("\n")
    return sorted(p for p in listed if p and not os.path.isdir(ROOT + p))


def read_png(path):
    """The image of a PNG file as written by the project's own writer (8-bit RGBA, unfiltered
    rows): (width, height, rows of bytes)."""
    with open(path, "rb") as file:
        data = file.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(f"{path} is not a PNG file")
    position, compressed, width, height = 8, b"", 0, 0
    while position < len(data):
        (length,) = struct.unpack(">I", data[position:position + 4])
        kind = data[position + 4:position + 8]
        body = data[position + 8:position + 8 + length]
        position += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if (depth, colour) != (8, 6):
                fail(f"{path}: not 8-bit RGBA")
        elif kind == b"IDAT":
            compressed += body
    raw = zlib.decompress(compressed)
    stride = 4 * width + 1
    rows = [raw[y * stride + 1:(y + 1) * stride] for y in range(height)]
    if any(raw[y * stride] != 0 for y in range(height)):
        fail(f"{path}: filtered rows")
    return width, height, rows


def crop(image, x, y, width, height):
    _, _, rows = image
    return [row[4 * x:4 * (x + width)] for row in rows[y:y + height]]


def check_icons():
    """The theme's icons: 16 and 32 pixels as drawn, 64 and 128 the 32-pixel image with each
    pixel repeated, so without blurred edges."""
    def icon(side):
        image = read_png(f"{ROOT}/usr/share/icons/hicolor/{side}x{side}/apps/quorvane.png")
        if image[:2] != (side, side):
            fail(f"the {side}-pixel icon is {image[0]} x {image[1]}")
        return image[2]

    icon(16)
    base = icon(32)
    for side in (64, 128):
        factor = side // 32
        enlarged = [b"".join(row[4 * (x // factor):4 * (x // factor) + 4] for x in range(side))
                    for row in base for _ in range(factor)]
        if icon(side) != enlarged:
            fail(f"the {side}-pixel icon is not the 32-pixel one enlarged {factor} times")


def reference_label():
    """The fee label as the automation runner draws it for INPUT, and where it lies in the
    calculator's window: (pixels, x, y, width, height)."""
    shot = f"{WORK}/reference.png"
    script = "".join(f"{command} {argument}\n" for command, argument in INPUT)
    script += f"print text {FEE_CONTROL}\nprint rect 0\nprint rect {FEE_CONTROL}\nshot {shot}\n"
    lines = run(RUNNER, input=script).split("\n")
    if lines[0] != "26.00円":
        fail(f"the runner computed {lines[0]!r}")
    window = [int(v) for v in lines[1].split()]
    label = [int(v) for v in lines[2].split()]
    pixels = crop(read_png(shot), *label)
    return pixels, label[0] - window[0], label[1] - window[1], label[2], label[3]


def desktop_entry_command():
    """The installed desktop entry's Exec line, as the applications menu would run it."""
    entry = f"{ROOT}/usr/share/applications/quorvane.desktop"
    with open(entry, encoding="utf-8") as file:
        for line in file:
            if line.startswith("Exec="):
                return shlex.split(line[len("Exec="):].strip())
    fail(f"{entry} has no Exec line")


def xdotool(*arguments):
    run("xdotool", *arguments)
    time.sleep(0.3)  # Let the program take and draw the input.


def compute_one_fee():
    """Starts the installed program from its desktop entry, computes the fee, compares the
    label with the reference and closes the window: the exit status must be 2."""
    pixels, x, y, width, height = reference_label()
    environment = dict(os.environ, PATH=f"{ROOT}/usr/bin:{os.environ['PATH']}")
    with open(f"{WORK}/program.stderr", "w") as errors:
        program = subprocess.Popen(desktop_entry_command(), env=environment, stderr=errors)
    try:
        run("xdotool", "search", "--sync", "--onlyvisible", "--name", "^Quorvane$", timeout=20)
        time.sleep(0.3)  # Let the first frame be presented.
        for command, argument in INPUT:
            xdotool(command, argument)
        grabbed = f"{WORK}/installed.png"
        run(GRABBER, "Quorvane", grabbed)
        if crop(read_png(grabbed), x, y, width, height) != pixels:
            fail(f"the installed program's fee label differs from the reference: see {grabbed}")
        xdotool("key", "alt+F4")
        status = program.wait(timeout=20)
        if status != 2:
            fail(f"the installed program ended with {status}, not 2")
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


def main():
    shutil.rmtree(ROOT, ignore_errors=True)
    shutil.rmtree(WORK, ignore_errors=True)
    for folder in ("var/lib/dpkg/info", "var/lib/dpkg/updates"):
        os.makedirs(f"{ROOT}/{folder}")
    os.makedirs(WORK)
    open(f"{ROOT}/var/lib/dpkg/status", "w").close()

    # apt accepts the package and finds its dependencies among what this machine has.
    if "Inst quorvane " not in run("apt-get", "install", "--simulate", os.path.abspath(PACKAGE)):
        fail("apt-get would not install the package")

    dpkg("--install", PACKAGE)
    with open(EXPECTED_FILES) as file:
        expected = sorted(line.strip() for line in file if line.strip())
    actual = installed_files()
    if actual != expected:
        missing = sorted(set(expected) - set(actual))
        extra = sorted(set(actual) - set(expected))
        fail(f"installed files differ: missing {missing}, unexpected {extra}")
    depends = run("dpkg-query", f"--root={ROOT}", "-W", "-f=${Depends}", "quorvane")
    for needed in ("fonts-ipafont-mincho", "fonts-ipafont-gothic", "libsdl2-2.0-0"):
        if needed not in depends:
            fail(f"the package does not depend on {needed}: {depends}")
    check_icons()

    compute_one_fee()

    dpkg("--purge", "quorvane")
    left = [os.path.join(folder, name)[len(ROOT):] for folder, _, names in os.walk(ROOT)
            for name in names if not os.path.join(folder, name).startswith(f"{ROOT}/var/lib/dpkg")]
    if left or os.listdir(ROOT) != ["var"]:
        fail(f"left after removal: {left or os.listdir(ROOT)}")
    print("installed, computed 26.00円 through the desktop entry, removed")


main()
