#!/usr/bin/env python3
"""Reads every #include "..." of the client against its layer table.

usage: check_layers.py [ROOT]   (ROOT: the source tree, default: this script's tree)

Each folder of ROOT/client may include itself and what its line of
client/layers.txt names; anything else is a back edge (or a feature reaching
another feature) and is printed. Exits 1 when there is any, or when a folder
or a source file has no place in the table.

It also reads how the hooks of client/state/hooks.h are used: a hook has one
owner, so one that is installed (assigned) in two folders is printed; and a
hook is the way from one folder to another, so one that its owner's own folder
calls is printed too, even when other folders call it as well (within a
folder, call directly). A hook that is a list (each feature adds its reaction)
may be added to from any folder; it is printed only when one folder alone
adds to it and calls it.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
HOOK = re.compile(r"^\s*std::function<.*>\s+(\w+);")
HOOK_LIST = re.compile(r"^\s*std::vector<std::function<.*>>\s+(\w+);")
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


def read_hooks(client):
    """The single hooks and the hook lists of the record, by name."""
    path = client / "state" / "hooks.h"
    if not path.exists():
        return set(), set()
    single, lists = set(), set()
    for line in path.read_text(encoding="utf-8").splitlines():
        if match := HOOK.match(line):
            single.add(match.group(1))
        elif match := HOOK_LIST.match(line):
            lists.add(match.group(1))
    return single, lists


def check_hooks(client, sources):
    single, lists = read_hooks(client)
    installed, called = {}, {}
    for path, folder in sources:
        text = path.read_text(encoding="utf-8")
        for name in single | lists:
            for match in re.finditer(rf"\.{name}\b(\s*=(?!=)|\.push_back\()?", text):
                (installed if match.group(1) else called).setdefault(name, set()).add(folder)
    faults = []
    for name in sorted(single):
        owners = installed.get(name, set())
        if len(owners) > 1:
            faults.append(f"hook {name} is installed in {', '.join(sorted(owners))}: one owner per hook")
    for name in sorted(single):
        owners, callers = installed.get(name, set()), called.get(name, set())
        if len(owners) == 1 and owners <= callers:
            faults.append(f"hook {name} is installed and called within {next(iter(owners))}: call directly there")
    for name in sorted(lists):
        owners, callers = installed.get(name, set()), called.get(name, set())
        if len(owners) == 1 and callers == owners:
            faults.append(f"hook {name} is installed and called only within {next(iter(owners))}: call directly")
    return faults


def check(root):
    client = root / "client"
    table = read_table(client / "layers.txt")
    faults = []
    sources = []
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
        if relative != pathlib.Path("state/hooks.h"):
            sources.append((path, folder))
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = folder_of(match.group(1))
            if target == folder or target in table[folder]:
                continue
            faults.append(f"client/{relative}:{number}: {folder} may not include {match.group(1)}")
    return faults + check_hooks(client, sources)


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    faults = check(root)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
