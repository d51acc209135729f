#!/usr/bin/env python3
"""Reads every #include "..." of the client against its layer table.

usage: check_layers.py [ROOT]   (ROOT: the source tree, default: this script's tree)

Each folder of ROOT/client may include itself and what its line of
client/layers.txt names; anything else is a back edge (or a feature reaching
another feature) and is printed. Exits 1 when there is any, or when a folder
or a source file has no place in the table.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
OUTSIDE = ("common", "platform", "race/engine")


def read_table(path):
    table = {}
    for line in path.read_text(encoding="utf-8").splitlines():
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        folder, _, below = line.partition(":")
        table[folder.strip()] = set(below.split())
    return table


def folder_of(include):
    parts = include.split("/")
    if parts[0] == "client" and len(parts) > 2:
        return parts[1]
    for outside in OUTSIDE:
        if include.startswith(outside + "/"):
            return outside
    return None


def check(root):
    client = root / "client"
    table = read_table(client / "layers.txt")
    faults = []
    for path in sorted(client.rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        relative = path.relative_to(client)
        if len(relative.parts) != 2:
            faults.append(f"client/{relative}: not in a folder of the layer table")
            continue
        folder = relative.parts[0]
        if folder not in table:
            faults.append(f"client/{relative}: folder {folder} is not in the layer table")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = folder_of(match.group(1))
            if target == folder or target in table[folder]:
                continue
            faults.append(f"client/{relative}:{number}: {folder} may not include {match.group(1)}")
    return faults


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    faults = check(root)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
