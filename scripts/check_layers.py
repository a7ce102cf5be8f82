#!/usr/bin/env python3
"""Fails when an include runs against the layer order of the game folders.

The order is PP_GAME_FOLDERS in cmake/Modules.cmake, lowest first. A file of src/game/<folder>
may include its own folder and the folders listed before it; src/platform includes nothing of
the game. Usage: check_layers.py [repository root]
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def game_folders(root):
    text = (root / "cmake" / "Modules.cmake").read_text()
    match = re.search(r"set\(PP_GAME_FOLDERS([^)]*)\)", text)
    if not match:
        sys.exit("check_layers: no PP_GAME_FOLDERS list in cmake/Modules.cmake")
    return match.group(1).split()


def sources(folder):
    return sorted(p for p in folder.rglob("*") if p.suffix in (".h", ".hpp", ".cpp", ".inl"))


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    order = game_folders(root)
    rank = {name: i for i, name in enumerate(order)}
    game = root / "src" / "game"
    errors = []
    on_disk = sorted(p.name for p in game.iterdir() if p.is_dir())
    for name in on_disk:
        if name not in rank:
            errors.append(f"src/game/{name}: folder missing from PP_GAME_FOLDERS")
    for name in order:
        for path in sources(game / name):
            for inc in INCLUDE.findall(path.read_text(errors="replace")):
                top = inc.split("/", 1)[0]
                if top == "game" or (top in rank and rank[top] > rank[name]):
                    errors.append(f"{path.relative_to(root)}: includes {inc} ({top} is above {name})")
    for path in sources(root / "src" / "platform"):
        for inc in INCLUDE.findall(path.read_text(errors="replace")):
            top = inc.split("/", 1)[0]
            if top == "game" or top in rank:
                errors.append(f"{path.relative_to(root)}: platform code includes game header {inc}")
    for line in errors:
        print(line)
    if errors:
        print(f"check_layers: {len(errors)} include(s) against the order {' < '.join(order)}")
        return 1
    print(f"check_layers: includes follow {' < '.join(order)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
