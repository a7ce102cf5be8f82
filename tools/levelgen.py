#!/usr/bin/env python3
"""Writes the campaign level scenes (content/scenes/Level N.json) from compact descriptions.

Each level is a small Python function that places walls, the character and its waypoints, the
controls and the hazards with the helpers below, and states its solution and hint order. Run it
from anywhere: `python3 tools/levelgen.py` rewrites every level and their build-list entries.
Coordinates are world units; the view is x in [-2.8, 2.8], y in [-5, 5].
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SCENES = os.path.join(ROOT, "content", "scenes")

THEMES = {
    "sky": ("@skyTop", "@skyBottom", "wall"),
    "dusk": ("@skyDuskTop", "@skyDuskBottom", "wall"),
    "night": ("@skyNightTop", "@skyNightBottom", "rock"),
    "cave": ("@caveTop", "@caveBottom", "rock"),
}
BAR_LAYER_RANGE = 0.2  # travel allowed across the pull direction
FLOOR = -2.5           # top of the usual ground


class Level:
    def __init__(self, number, theme):
        self.number = number
        self.theme = theme
        self.objects = []
        self.next_id = 1
        self.ways = []
        self.steps = []
        self.hints = []
        self.budget = 20.0
        self.player = None

    def add(self, obj):
        obj["id"] = self.next_id
        self.next_id += 1
        self.objects.append(obj)
        return obj["id"]

    # --- scenery -------------------------------------------------------------------------
    def background(self):
        top, bottom, _ = THEMES[self.theme]
        self.add({"name": "Camera Set-up", "components": [{"type": "CameraController"}]})
        self.add({"name": "Background", "transform": {"position": [0, 0, 5]},
                  "components": [{"type": "ShapeRenderer", "kind": 0, "size": [6.2, 10.4],
                                  "fillColor": bottom, "useGradient": True, "gradientColor": top,
                                  "gradientDirection": 0, "sortingLayerName": "Background"}]})
        if self.theme in ("sky", "dusk"):
            for x, y, s in ((-1.6, 3.3, 1.0), (1.5, 2.6, 0.8)):
                cloud = self.add({"name": "Cloud", "transform": {"position": [x, y, 4]}})
                for dx, dy, r in ((-0.35, 0, 0.3), (0, 0.12, 0.4), (0.38, 0, 0.28)):
                    self.add({"name": "Puff", "parent": cloud,
                              "transform": {"position": [dx * s, dy * s]},
                              "components": [{"type": "ShapeRenderer", "kind": 2, "radius": r * s,
                                              "fillColor": "#FFFFFFC8",
                                              "sortingLayerName": "Background", "sortingOrder": 1}]})

    def wall(self, x, y, w, h, name="Wall"):
        """A solid rounded block with a darker outline and a light top edge."""
        role = THEMES[self.theme][2]
        wid = self.add({"name": name, "layer": 9, "transform": {"position": [x, y]},
                        "components": [
                            {"type": "ShapeRenderer", "kind": 1, "size": [w, h],
                             "cornerRadius": min(0.18, h / 2, w / 2), "fillColor": "@" + role,
                             "outlineColor": "@" + role + "Outline", "outlineWidth": 0.06,
                             "shadow": True, "sortingLayerName": "Default"},
                            {"type": "BoxCollider2D", "size": [w, h]}]})
        self.add({"name": "Top", "parent": wid, "transform": {"position": [0, h / 2 - 0.07]},
                  "components": [{"type": "ShapeRenderer", "kind": 1,
                                  "size": [max(w - 0.16, 0.05), 0.08], "cornerRadius": 0.04,
                                  "fillColor": "@" + role + "Top", "sortingLayerName": "Default",
                                  "sortingOrder": 1}]})
        return wid

    def frame(self, floor=FLOOR):
        """Ground and side walls of a one-screen level."""
        self.wall(0, floor - 1.25, 5.9, 2.5, "Ground")
        self.wall(-2.95, 0.5, 0.4, 8.4, "Left Wall")
        self.wall(2.95, 0.5, 0.4, 8.4, "Right Wall")

    def chest(self, x, y):
        cid = self.add({"name": "Treasure", "transform": {"position": [x, y]}})
        self.add({"name": "Box", "parent": cid, "transform": {"position": [0, 0.25]},
                  "components": [{"type": "ShapeRenderer", "kind": 1, "size": [0.7, 0.5],
                                  "cornerRadius": 0.08, "fillColor": "@wall",
                                  "outlineColor": "@wallOutline", "outlineWidth": 0.05,
                                  "shadow": True, "sortingLayerName": "Props"}]})
        self.add({"name": "Gold", "parent": cid, "transform": {"position": [0, 0.56]},
                  "components": [{"type": "ShapeRenderer", "kind": 3, "size": [0.6, 0.26],
                                  "fillColor": "@treasure", "outlineColor": "@coinDark",
                                  "outlineWidth": 0.03, "sortingLayerName": "Props",
                                  "sortingOrder": 1}]})
        self.add({"name": "Band", "parent": cid, "transform": {"position": [0, 0.3]},
                  "components": [{"type": "ShapeRenderer", "kind": 0, "size": [0.12, 0.5],
                                  "fillColor": "@coin", "sortingLayerName": "Props",
                                  "sortingOrder": 2}]})

    # --- the character and its ways -------------------------------------------------------
    def way(self, x, y, right=True, stop=False, zone=(0.6, 2.4)):
        wid = self.add({"name": "BlockWay %d" % (len(self.ways) + 1), "prefab": "Level/BlockWay",
                        "transform": {"position": [x, y]},
                        "overrides": [{"components": {
                            "BoxCollider2D": {"size": list(zone), "offset": [0, zone[1] / 2 - 0.2]},
                            "BlockWay": {"isGoToRight": right, "needToMove": not stop}}}]})
        self.ways.append(wid)
        return wid

    def place_player(self, x, y):
        self.player = self.add({"name": "Player", "prefab": "Level/Player",
                                "transform": {"position": [x, y]}})

    def climb(self, x, y, height):
        return self.add({"name": "ClimbZone", "prefab": "Level/ClimbZone",
                         "transform": {"position": [x, y], "scale": [1, height / 3.0]}})

    # --- controls -------------------------------------------------------------------------
    def bar(self, x, y, pull, travel, name="Pin"):
        """A pin whose ring is at (x, y); it slides `travel` units towards `pull`."""
        rotation = {"left": 0, "right": 180, "up": -90, "down": 90}[pull]
        r = {"rangeX": BAR_LAYER_RANGE, "rangeMinusX": BAR_LAYER_RANGE,
             "rangeY": BAR_LAYER_RANGE, "rangeMinusY": BAR_LAYER_RANGE}
        r[{"left": "rangeMinusX", "right": "rangeX", "up": "rangeY", "down": "rangeMinusY"}[pull]] = travel
        return self.add({"name": name, "prefab": "Level/Bar",
                         "transform": {"position": [x, y], "rotation": rotation},
                         "overrides": [{"components": {"Bar": r}}]})

    def lock(self, bar_id, local_x):
        """A lock carried by a pin at `local_x` along its shaft (pin units)."""
        lid = self.add({"name": "Lock", "prefab": "Level/Lock", "parent": bar_id,
                        "transform": {"position": [local_x, 0]}})
        self.objects[-1]["overrides"] = [{"components": {"Lock": {"bar": bar_id}}}]
        for o in self.objects:
            if o["id"] == bar_id:
                o["overrides"][0]["components"]["Bar"]["barLock"] = lid
        return lid

    # --- hazards --------------------------------------------------------------------------
    def bomb(self, x, y, range_=None, rosin=False, name="Bomb"):
        comps = [{"type": "Rigidbody2D", "mass": 1, "gravityScale": 1},
                 {"type": "CircleCollider2D", "radius": 0.3},
                 {"type": "Bomb", "isRangeBomb": range_ is not None,
                  "range": range_ if range_ is not None else 2.0, "hasRosin": rosin}]
        bid = self.add({"name": name, "tag": "bomb", "layer": 11,
                        "transform": {"position": [x, y]}, "components": comps})
        self.bomb_art(bid)
        return bid

    def bomb_art(self, parent):
        self.add({"name": "Body", "parent": parent,
                  "components": [{"type": "ShapeRenderer", "kind": 2, "radius": 0.3,
                                  "fillColor": "@bomb", "useGradient": True,
                                  "gradientColor": "@bombHighlight", "gradientDirection": 2,
                                  "shadow": True, "sortingLayerName": "Hazards"}]})
        self.add({"name": "Cap", "parent": parent, "transform": {"position": [0.12, 0.26]},
                  "components": [{"type": "ShapeRenderer", "kind": 1, "size": [0.16, 0.12],
                                  "cornerRadius": 0.03, "fillColor": "@bombHighlight",
                                  "sortingLayerName": "Hazards", "sortingOrder": 1}]})
        self.add({"name": "Fuse", "parent": parent,
                  "components": [{"type": "ShapeRenderer", "kind": 7,
                                  "points": [[0.14, 0.3], [0.22, 0.42], [0.32, 0.44]],
                                  "lineWidth": 0.04, "fillColor": "@fuse",
                                  "sortingLayerName": "Hazards", "sortingOrder": 1}]})
        self.add({"name": "Spark", "parent": parent, "transform": {"position": [0.34, 0.45]},
                  "components": [{"type": "ShapeRenderer", "kind": 2, "radius": 0.07,
                                  "fillColor": "@spark", "sortingLayerName": "Hazards",
                                  "sortingOrder": 2}]})

    def stone(self, x, y, size=0.8):
        sid = self.add({"name": "Stone", "tag": "big stone", "layer": 0,
                        "transform": {"position": [x, y]},
                        "components": [{"type": "Rigidbody2D", "mass": 3, "gravityScale": 1},
                                       {"type": "BoxCollider2D", "size": [size, size]},
                                       {"type": "BigStone"},
                                       {"type": "ShapeRenderer", "kind": 1, "size": [size, size],
                                        "cornerRadius": 0.16, "fillColor": "@rock",
                                        "outlineColor": "@rockOutline", "outlineWidth": 0.06,
                                        "shadow": True, "sortingLayerName": "Props"}]})
        return sid

    # --- solution and hints ---------------------------------------------------------------
    def tap(self, target, hint=True):
        self.steps.append({"action": "tap", "target": target})
        if hint:
            self.hints.append(target)

    def wait(self, seconds):
        self.steps.append({"action": "wait", "seconds": seconds})

    def wait_stop(self):
        self.steps.append({"action": "waitStop"})

    def finish(self):
        if self.player is not None:
            for o in self.objects:
                if o["id"] == self.player:
                    o["overrides"] = [{"components": {"Player": {"listBlockWay": self.ways}}}]
        self.add({"name": "Hints", "components": [
            {"type": "HintController", "hintDatas": [{"control": h} for h in self.hints]}]})
        self.add({"name": "Solution", "components": [
            {"type": "LevelSolution", "steps": self.steps, "timeBudget": self.budget}]})
        return {"objects": self.objects}


# --- the campaign ---------------------------------------------------------------------------

def level_1():
    """One pin between the character and the treasure."""
    L = Level(1, "sky")
    L.background()
    L.frame()
    L.chest(2.1, FLOOR)
    L.wall(-0.6, 0.1, 4.0, 0.4, "Ledge")
    pin = L.bar(0.5, 0.65, "up", 2.7)
    L.place_player(-2.1, FLOOR)
    L.way(0.5, FLOOR)
    L.way(4.0, FLOOR)
    L.tap(pin)
    L.wait_stop()
    L.budget = 12
    return L


def level_2():
    """Two pins in order: the bomb must break the stone before the character comes near."""
    L = Level(2, "sky")
    L.background()
    L.frame()
    L.chest(2.45, FLOOR)
    holder = L.bar(1.0, 2.9, "left", 2.9, "Bomb Pin")
    L.bomb(2.0, 3.35, range_=3.2)
    L.stone(2.0, FLOOR + 0.4)
    gate = L.bar(1.0, 0.1, "up", 2.2, "Gate Pin")
    L.place_player(-2.3, FLOOR)
    L.way(1.0, FLOOR, zone=(0.6, 1.6))
    L.way(2.0, FLOOR, zone=(0.6, 1.6))
    L.way(4.3, FLOOR)
    L.tap(holder)
    L.wait(1.5)
    L.tap(gate)
    L.wait_stop()
    L.budget = 15
    return L


LEVELS = [level_1, level_2]


def all_levels():
    """The campaign in order: the levels above, then the ones in levels_a.py and levels_b.py."""
    import importlib
    levels = list(LEVELS)
    for module in ("levels_a", "levels_b"):
        try:
            levels += importlib.import_module(module).LEVELS
        except ModuleNotFoundError:
            pass
    return levels


def write_build_list(names):
    path = os.path.join(SCENES, "build.json")
    with open(path) as f:
        build = json.load(f)
    scenes = [s for s in build["scenes"] if not (s.startswith("Level ") and s[6:].isdigit())]
    # The screens keep their order (start-up scene first); the campaign follows them.
    ordered = scenes + names
    with open(path, "w") as f:
        json.dump({"scenes": ordered}, f)
        f.write("\n")


def main():
    names = []
    for make in all_levels():
        level = make()
        name = "Level %d" % level.number
        with open(os.path.join(SCENES, name + ".json"), "w") as f:
            json.dump(level.finish(), f, indent=1)
            f.write("\n")
        names.append(name)
    write_build_list(names)
    print("wrote %d levels" % len(names))


if __name__ == "__main__":
    main()
