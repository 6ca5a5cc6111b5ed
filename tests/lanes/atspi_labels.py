#!/usr/bin/python3
"""Prints the names of the labels in the windows of the accessible application "Quorvane", one a
line, as a screen reader reads them (the calculator's fee label among them). Exit status 1 when
no such application is on the accessibility bus."""

import sys

import pyatspi


def main():
    for application in pyatspi.Registry.getDesktop(0):
        if application is None or application.name != "Quorvane":
            continue
        labels = pyatspi.findAllDescendants(
            application, lambda node: node is not None and node.getRole() == pyatspi.ROLE_LABEL)
        for label in labels:
            print(label.name.replace("\n", " "))
        return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
