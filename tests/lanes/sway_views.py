#!/usr/bin/env python3
"""Lists the views of `swaymsg -t get_tree` (read from standard input), one a line:
con_id, floating (0 or 1), focused (0 or 1), full screen (0 or 1), the content's x, y, width and height in output
pixels, the app_id, then the title; fields separated by tabs. Also one line "output X Y W H" per output."""
import json
import sys


def walk(node, floating):
    if node.get("type") == "output" and node.get("name") != "__i3":
        r = node["rect"]
        print(f"output\t{r['x']}\t{r['y']}\t{r['width']}\t{r['height']}")
    if node.get("pid") is not None:
        r, w = node["rect"], node["window_rect"]
        print("\t".join(str(v) for v in (
            node["id"], int(floating), int(bool(node.get("focused"))),
            int(bool(node.get("fullscreen_mode"))),
            r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"],
            node.get("app_id") or "",
            (node.get("name") or "").replace("\t", " "))))
    for child in node.get("nodes", []):
        walk(child, floating)
    for child in node.get("floating_nodes", []):
        walk(child, True)


walk(json.load(sys.stdin), False)
