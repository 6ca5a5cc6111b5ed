#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_access into fuzz/corpus/access/: one file per kind of call that a
screen reader or a magnifier makes, so that fuzzing starts from inputs that reach every part.

libFuzzer's FuzzedDataProvider takes strings from the front of an input and numbers from its
back, so a seed is its strings in order followed by its numbers in reverse order.
Usage: make_seeds.py  (run from anywhere; rewrites the folder's files)
"""

import pathlib

# Node indexes of the calculator's tree: the application, the dialog, then its controls in dialog
# order.
DIALOG, OK, POWER_LABEL, POWER, FEE = 1, 2, 3, 4, 10
# Calls of fuzz_access.cpp's call_once.
READ, LOCATE, SELECT, EDIT, COMPONENT, ACTION, OBJECT, FEE_TEXT = 1, 2, 3, 4, 5, 6, 7, 8


class Seed:
    def __init__(self):
        self.front = bytearray()
        self.back = bytearray()  # The numbers' bytes in the order the provider reads them.

    def number(self, value, size, low):
        """A value of `size` bytes read as ConsumeIntegralInRange(low, ...) reads it."""
        raw = value - low
        self.back += raw.to_bytes(size, "big")  # The provider reads the high byte first.

    def small(self, value):
        self.number(value, 1, 0)

    def gint(self, value):
        self.number(value, 4, -(2**31))

    def string(self, text):
        self.front += text.replace(b"\\", b"\\\\") + b"\\x"  # A backslash and another byte end it.

    def call(self, call, node):
        self.small(call)
        self.small(node)

    def bytes(self):
        return bytes(self.front) + bytes(reversed(self.back))


def edit(seed, op, text, a=0, b=-1):
    seed.call(EDIT, POWER)
    seed.gint(a)
    seed.gint(b)
    seed.string(text)
    seed.small(op)


def read(seed, node, offset, boundary, op=1):
    seed.call(READ, node)
    seed.gint(offset)
    seed.small(boundary)
    seed.small(boundary)
    seed.small(op)


def locate(seed, node, coords, a, b, op):
    seed.call(LOCATE, node)
    seed.small(coords)
    seed.gint(a)
    seed.gint(b)
    seed.small(op)


def seeds():
    out = {}
    s = Seed()
    edit(s, 0, b"12", a=0, b=1000000)
    out["insert_past_the_string"] = s
    s = Seed()
    edit(s, 0, b"12", a=-1, b=2**31 - 1)
    out["insert_largest_length_at_a_negative_position"] = s
    s = Seed()
    edit(s, 1, b"1000")
    read(s, POWER, 4, 5)  # The line at the caret.
    read(s, POWER, 2, 0, op=2)  # The character before.
    out["read_the_field_by_line_and_character"] = s
    s = Seed()
    edit(s, 1, b"1234567890123456789012345678901234567890")
    locate(s, POWER, 0, 39, 0, 0)  # A character's box on the screen.
    locate(s, POWER, 1, 60, 12, 2)  # The character at a window point.
    locate(s, POWER, 0, 30, 2, 1)  # A reversed range.
    out["locate_characters_of_a_scrolled_field"] = s
    s = Seed()
    edit(s, 1, b"1234")
    edit(s, 3, b"", a=1, b=3)  # Copy.
    edit(s, 4, b"", a=0, b=2)  # Cut.
    edit(s, 5, b"", a=4)  # Paste.
    out["copy_cut_and_paste"] = s
    s = Seed()
    s.call(FEE_TEXT, FEE)
    s.string(b"Failed to launch help. The file is gone. Try again later.")
    read(s, FEE, 30, 5)
    read(s, FEE, 30, 3, op=3)
    locate(s, FEE, 0, 40, 0, 0)
    out["read_a_wrapped_label"] = s
    s = Seed()
    s.call(COMPONENT, POWER_LABEL)
    s.small(0)
    s.gint(0)
    s.gint(0)
    s.small(1)  # grab_focus.
    s.call(ACTION, OK)
    s.gint(0)
    s.small(1)  # do_action.
    s.call(OBJECT, DIALOG)
    s.gint(3)
    out["focus_click_and_walk_the_tree"] = s
    return out


def main():
    folder = pathlib.Path(__file__).resolve().parents[1] / "corpus" / "access"
    folder.mkdir(parents=True, exist_ok=True)
    for name, seed in seeds().items():
        (folder / name).write_bytes(seed.bytes())


if __name__ == "__main__":
    main()
