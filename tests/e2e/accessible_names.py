#!/usr/bin/python3
"""What a screen reader finds in the running program, read through AT-SPI.

    accessible_names.py PROGRAM_NAME EXPECTED_NAMES_FILE

Waits for the program on the accessibility bus, reads the whole tree of its
windows and fails (status 1) when a control a user can reach has no name,
when a box is named only by the title of the group it stands in, or when a
name the program is known by is missing (EXPECTED_NAMES_FILE: one
"role|name" a line). Prints every control it read, one a line.

A drop-down list is named on this platform by its current item, and told
by its label (the "labelled by" relation) or its description: for one, the
description stands in for the name.
"""

import sys
import time

import pyatspi

# The controls a user reaches, by their role's name in AT-SPI.
REACHABLE = {
    "push button", "toggle button", "check box", "radio button", "text", "password text", "combo box",
    "spin button", "page tab", "table", "menu item",
}
# Boxes: named by their label, never by their group.
BOXES = {"text", "password text", "combo box", "spin button"}


def find_program(name, seconds):
    end = time.time() + seconds
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        time.sleep(0.5)
    return None


def walk(node, path, group, found):
    role = node.getRoleName()
    name = node.name or ""
    if role == "combo box" and node.description:
        name = node.description
    here = f"{path}/{role} '{name}'"
    found.append((role, name, here, group))
    if role in ("table", "combo box"):
        return  # their cells and lists are theirs
    inner_group = name if role == "panel" and name else group
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, here, inner_group, found)


def main():
    program, expected_file = sys.argv[1], sys.argv[2]
    app = find_program(program, 30)
    if app is None:
        print(f"the program '{program}' never showed on the accessibility bus", file=sys.stderr)
        return 1
    found = []
    walk(app, "", "", found)
    problems = []
    for role, name, path, group in found:
        print(path)
        if role not in REACHABLE:
            continue
        if not name.strip():
            problems.append(f"no name: {path}")
        elif role in BOXES and group and name == group:
            problems.append(f"named only by its group: {path}")
    names = {(role, name) for role, name, _, _ in found}
    with open(expected_file, encoding="utf-8") as lines:
        for line in lines:
            line = line.rstrip("\n")
            if not line:
                continue
            role, name = line.split("|", 1)
            if (role, name) not in names:
                problems.append(f"missing: {role} '{name}'")
    reachable = sum(1 for role, _, _, _ in found if role in REACHABLE)
    print(f"{reachable} controls read", file=sys.stderr)
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems or reachable == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
