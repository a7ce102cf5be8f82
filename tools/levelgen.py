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
    # sky colours, wall role, far layer, near layer
    "sky": ("@skyTop", "@skyBottom", "wall", "@hillFar", "@hillNear"),
    "dusk": ("@skyDuskTop", "@skyDuskBottom", "wall", "@duskFar", "@duskNear"),
    "night": ("@skyNightTop", "@skyNightBottom", "rock", "@nightFar", "@nightNear"),
    "cave": ("@caveTop", "@caveBottom", "rock", "@caveFar", "@caveNear"),
}
# Themes by group of three levels, in campaign order.
GROUP_THEMES = ["sky", "cave", "dusk", "night", "sky"]
BAR_LAYER_RANGE = 0.2  # travel allowed across the pull direction
# The play field between the HUD bands (the validator reads the bands from the gameplay screen):
# y from -3.89 to 2.85 at the default camera. Levels keep their objects inside it.
FLOOR = -3.3           # top of the usual ground
CEILING = 2.8          # underside of the rock ceiling
INNER = 2.75           # inner faces of the side walls
GATE_RING = 2.05       # a gate's ring above its floor (a short pin reaches down to the floor)
GATE_TRAVEL = 1.8      # lifts a gate's foot just clear of the character's head
GATE_ZONE = (0.6, 1.75)  # a gate's waypoint zone: the character walks once the foot clears its head
PIN_Y = 1.85           # the usual height of a pin that holds a bomb up
TOP_BOMB = PIN_Y + 0.12 + 0.33  # a bomb resting on such a pin
CHEST_X = 2.15         # the treasure stands against the right wall
FAR = 4.3              # the last waypoint, off screen on the right: reached at x 2.3


def theme_of(number):
    return GROUP_THEMES[(number - 1) // 3 % len(GROUP_THEMES)]


class Level:
    def __init__(self, number, theme=None):
        self.number = number
        self.theme = theme_of(number)
        self.objects = []
        self.next_id = 1
        self.ways = []
        self.steps = []
        self.hints = []
        self.budget = 20.0
        self.order_free = False  # the pulls may come in any order (the validator skips the reverse run)
        self.player = None

    def add(self, obj):
        obj["id"] = self.next_id
        self.next_id += 1
        self.objects.append(obj)
        return obj["id"]

    def shape(self, parent, name, pos, layer="Background", order=0, **shape):
        comp = {"type": "ShapeRenderer", "sortingLayerName": layer, "sortingOrder": order}
        comp.update(shape)
        obj = {"name": name, "transform": {"position": list(pos)}, "components": [comp]}
        if parent is not None:
            obj["parent"] = parent
        return self.add(obj)

    # --- scenery -------------------------------------------------------------------------
    def background(self):
        """Sky or cave gradient, a far layer and a near layer of the theme, and a few props."""
        top, bottom, _, far, near = THEMES[self.theme]
        self.add({"name": "Camera Set-up", "components": [{"type": "CameraController"}]})
        self.add({"name": "Background", "transform": {"position": [0, 0, 5]},
                  "components": [{"type": "ShapeRenderer", "kind": 0, "size": [6.2, 10.4],
                                  "fillColor": bottom, "useGradient": True, "gradientColor": top,
                                  "gradientDirection": 0, "sortingLayerName": "Background"}]})
        depth = self.add({"name": "Far Layer", "transform": {"position": [0, 0, 4]}})
        if self.theme == "sky":
            self.shape(depth, "Sun", (1.7, 2.0), order=1, kind=2, radius=0.45, fillColor="@sun")
            for x, y, sc in ((-1.6, 1.9, 1.0), (1.2, 0.9, 0.8)):
                cloud = self.add({"name": "Cloud", "parent": depth, "transform": {"position": [x, y]}})
                for dx, dy, r in ((-0.35, 0, 0.3), (0, 0.12, 0.4), (0.38, 0, 0.28)):
                    self.shape(cloud, "Puff", (dx * sc, dy * sc), order=2, kind=2, radius=r * sc,
                               fillColor="#FFFFFFC8")
        elif self.theme == "dusk":
            self.shape(depth, "Sun", (-1.2, -0.6), order=1, kind=2, radius=0.8, fillColor="@sun")
        elif self.theme == "night":
            self.shape(depth, "Moon", (1.6, 1.9), order=1, kind=2, radius=0.4, fillColor="@moon")
            for i, (x, y) in enumerate(((-2.2, 2.3), (-1.3, 1.6), (-0.4, 2.4), (0.5, 1.2), (2.3, 1.0),
                                        (-2.0, 0.4), (1.0, 2.5), (-0.9, 0.9))):
                self.shape(depth, "Star", (x, y), order=1, kind=2, radius=0.035 + 0.01 * (i % 3),
                           fillColor="@starDot")
        else:
            for x, h in ((-2.0, 0.9), (-0.9, 0.6), (0.4, 1.1), (1.6, 0.7)):
                self.shape(depth, "Stalactite", (x, CEILING - h / 2 + 0.05), order=1, kind=5,
                           points=[[-0.22, h / 2], [0.22, h / 2], [0, -h / 2]], fillColor=far)
        # Far hills (or rock) behind the puzzle, then a darker near layer in front of them.
        self.shape(depth, "Far Hills", (0, FLOOR + 0.1), order=3, kind=5, fillColor=far,
                   points=[[-3.2, -0.2], [-3.2, 1.4], [-2.2, 2.3], [-1.1, 1.3], [0.1, 2.6], [1.3, 1.5],
                           [2.3, 2.2], [3.2, 1.2], [3.2, -0.2]])
        near_layer = self.add({"name": "Near Layer", "transform": {"position": [0, 0, 3]}})
        self.shape(near_layer, "Near Hills", (0, FLOOR + 0.05), order=4, kind=5, fillColor=near,
                   points=[[-3.2, -0.1], [-3.2, 0.7], [-2.3, 1.1], [-1.4, 0.5], [-0.3, 0.9],
                           [0.8, 0.4], [1.9, 1.0], [3.2, 0.5], [3.2, -0.1]])

    def props(self, spots=(-1.6, 0.1, 1.4)):
        """Small props on the ground in front of the near layer: tufts outside, crystals in caves."""
        for x in spots:
            if self.theme == "cave":
                self.shape(None, "Crystal", (x, FLOOR + 0.16), layer="Default", order=2, kind=5,
                           points=[[-0.1, -0.16], [0, 0.2], [0.1, -0.16]], fillColor="@crystal",
                           outlineColor="@crystalDark", outlineWidth=0.03)
            else:
                self.shape(None, "Tuft", (x, FLOOR + 0.08), layer="Default", order=2, kind=5,
                           points=[[-0.16, -0.08], [-0.1, 0.14], [-0.03, 0.0], [0.03, 0.18],
                                   [0.09, 0.0], [0.16, 0.12], [0.18, -0.08]],
                           fillColor="@grass", outlineColor="@grassDark", outlineWidth=0.02)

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
        if self.theme in ("sky", "dusk") and w > 0.6 and name in ("Ground", "Ledge", "Cliff", "Shelf"):
            self.add({"name": "Grass", "parent": wid, "transform": {"position": [0, h / 2 - 0.02]},
                      "components": [{"type": "ShapeRenderer", "kind": 1,
                                      "size": [w - 0.04, 0.12], "cornerRadius": 0.06,
                                      "fillColor": "@grass", "outlineColor": "@grassDark",
                                      "outlineWidth": 0.03, "sortingLayerName": "Default",
                                      "sortingOrder": 2}]})
        return wid

    def frame(self, floor=FLOOR, ground=True):
        """The chamber of a one-screen level: ground, side walls and the rock ceiling."""
        if ground:
            self.wall(0, floor - 1.3, 5.9, 2.6, "Ground")
        self.sides()

    def sides(self):
        self.wall(-2.95, (FLOOR + 5.4) / 2, 0.4, 5.4 - FLOOR, "Left Wall")
        self.wall(2.95, (FLOOR + 5.4) / 2, 0.4, 5.4 - FLOOR, "Right Wall")
        self.wall(0, (CEILING + 5.6) / 2, 6.3, 5.6 - CEILING, "Ceiling")

    def chest(self, x, y):
        """The treasure: a chest that opens onto a pile of gold when the character arrives."""
        cid = self.add({"name": "Treasure", "transform": {"position": [x, y]}})
        gold = self.add({"name": "Gold", "parent": cid, "transform": {"position": [0, 0.62]}})
        for dx, dy, r in ((-0.22, 0, 0.16), (0.2, 0.0, 0.15), (0, 0.1, 0.19), (-0.08, 0.26, 0.13),
                          (0.12, 0.22, 0.12)):
            self.shape(gold, "Coin", (dx, dy), layer="Props", order=1, kind=2, radius=r,
                       fillColor="@coin", outlineColor="@coinDark", outlineWidth=0.03)
        self.shape(gold, "Gem", (0.02, 0.4), layer="Props", order=2, kind=5,
                   points=[[-0.08, 0], [0, 0.1], [0.08, 0], [0, -0.1]], fillColor="@gem")
        self.shape(cid, "Box", (0, 0.27), layer="Props", order=3, kind=1, size=[0.9, 0.54],
                   cornerRadius=0.08, fillColor="@chest", outlineColor="@chestDark", outlineWidth=0.05,
                   shadow=True)
        self.shape(cid, "Band", (0, 0.27), layer="Props", order=4, kind=0, size=[0.9, 0.08],
                   fillColor="@chestBand")
        closed = self.shape(cid, "Lid", (0, 0.64), layer="Props", order=4, kind=1, size=[0.94, 0.26],
                            cornerRadius=0.1, fillColor="@chest", outlineColor="@chestDark",
                            outlineWidth=0.05)
        self.shape(closed, "Clasp", (0, -0.1), layer="Props", order=5, kind=1, size=[0.16, 0.18],
                   cornerRadius=0.04, fillColor="@chestBand", outlineColor="@chestDark",
                   outlineWidth=0.03)
        opened = self.add({"name": "Open Lid", "parent": cid,
                           "transform": {"position": [0, 0.98], "rotation": 0}})
        self.shape(opened, "Inside", (0, 0), layer="Props", order=0, kind=1, size=[0.94, 0.62],
                   cornerRadius=0.1, fillColor="@chestInside", outlineColor="@chestDark",
                   outlineWidth=0.05)
        self.shape(opened, "Rim", (0, 0.26), layer="Props", order=0, kind=0, size=[0.94, 0.08],
                   fillColor="@chestBand")
        confetti = self.add({"name": "Confetti", "parent": cid, "transform": {"position": [0, 0.7]},
                             "components": [{"type": "ParticleSystem", "playOnAwake": False,
                                             "duration": 0.4, "burstCount": 110, "rateOverTime": 0,
                                             "startLifetime": 2.0, "lifetimeSpread": 0.5,
                                             "startSpeed": 8.0, "speedSpread": 3.0,
                                             "directionAngle": 90, "spreadAngle": 100,
                                             "gravity": [0, -5], "drag": 1.6,
                                             "startSize": 0.3, "endSize": 0.24,
                                             "shape": 1, "shapeSize": [0.9, 0.2],
                                             "angularSpeed": 600, "startColor": "@confetti",
                                             "endColor": "@confettiEnd",
                                             "palette": ["@confettiRed", "@confettiYellow", "@confettiBlue",
                                                         "@confettiGreen", "@confettiPurple"],
                                             "maxParticles": 120, "sortingLayerName": "Effects"}]})
        for o in self.objects:
            if o["id"] == cid:
                o["components"] = [{"type": "TreasureChest", "closedLid": closed, "openLid": opened,
                                    "gold": gold, "confetti": confetti}]
        return cid

    def cue(self, text, y=0.6):
        """A short line of text under the ceiling that names the level's new idea."""
        return self.add({"name": "Cue", "transform": {"position": [0, y]},
                         "components": [{"type": "TextMesh", "text": text, "fontSize": 0.28,
                                         "textColor": "@cueText", "bold": True, "outlineColor": "@cueBack",
                                         "outlineWidth": 0.04, "sortingLayerName": "Foreground"}]})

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
    def bar(self, x, y, pull, travel, name="Pin", short=False):
        """A pin whose ring is at (x, y); it slides `travel` units towards `pull`. The long pin
        reaches 3.05 units from its ring, the short one 2.05."""
        rotation = {"left": 0, "right": 180, "up": -90, "down": 90}[pull]
        r = {"rangeX": BAR_LAYER_RANGE, "rangeMinusX": BAR_LAYER_RANGE,
             "rangeY": BAR_LAYER_RANGE, "rangeMinusY": BAR_LAYER_RANGE}
        r[{"left": "rangeMinusX", "right": "rangeX", "up": "rangeY", "down": "rangeMinusY"}[pull]] = travel
        return self.add({"name": name, "prefab": "Level/BarShort" if short else "Level/Bar",
                         "transform": {"position": [x, y], "rotation": rotation},
                         "overrides": [{"components": {"Bar": r}}]})

    def gate(self, x, floor=FLOOR, name="Gate Pin"):
        """A short upright pin standing on `floor` at x; pulled, it hangs clear above the head."""
        return self.bar(x, floor + GATE_RING, "up", GATE_TRAVEL, name, short=True)

    def tutorial(self, bar_id, ring, text, text_at=None, stroke=1):
        """The first level's pointing hand on a pin's ring, with a line of text; it hides itself
        as soon as the pin is pulled. The hand strokes up (`stroke` 1) or down (-1)."""
        tid = self.add({"name": "Tutorial", "transform": {"position": [ring[0], ring[1]]},
                        "components": [{"type": "TutorialLevel1", "bar": bar_id}]})
        hand_root = self.add({"name": "HintHand", "parent": tid})
        hand = self.add({"name": "Hand", "parent": hand_root,
                         "transform": {"position": [0.25, -0.35 * stroke]}})
        target = self.add({"name": "Destination", "parent": hand_root,
                           "transform": {"position": [0.25, 0.45 * stroke]}})
        for o in self.objects:
            if o["id"] == hand_root:
                o["components"] = [{"type": "HintHand", "hand": hand, "destination": target}]
        self.shape(hand, "Finger", (-0.02, 0.18), layer="Effects", order=1, kind=4, size=[0.13, 0.36],
                   fillColor="#FFFFFF", outlineColor="@textDark", outlineWidth=0.03)
        self.shape(hand, "Palm", (0.06, -0.12), layer="Effects", order=2, kind=1, size=[0.34, 0.34],
                   cornerRadius=0.12, fillColor="#FFFFFF", outlineColor="@textDark", outlineWidth=0.03)
        at = text_at if text_at is not None else (-ring[0], 1.2)
        self.add({"name": "Tutorial Text", "parent": tid, "transform": {"position": list(at)},
                  "components": [{"type": "TextMesh", "text": text, "fontSize": 0.34, "bold": True,
                                  "textColor": "@cueText", "outlineColor": "@cueBack",
                                  "outlineWidth": 0.05, "sortingLayerName": "Effects"}]})
        return tid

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
        """A bomb (the template: flash, debris and smoke when it goes off) centred at (x, y)."""
        return self.add({"name": name, "prefab": "Hazards/Bomb", "transform": {"position": [x, y]},
                         "overrides": [{"components": {"Bomb": {
                             "isRangeBomb": range_ is not None,
                             "range": range_ if range_ is not None else 2.0, "hasRosin": rosin}}}]})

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
            # The timed chase's character is a PlayerTimeMode with its path follower.
            comps = {getattr(self, "player_type", "Player"): {"listBlockWay": self.ways}}
            comps.update(getattr(self, "player_extra", {}))
            for o in self.objects:
                if o["id"] == self.player:
                    o["overrides"] = [{"components": comps}]
        self.add({"name": "Hints", "components": [
            {"type": "HintController", "hintDatas": [{"control": h} for h in self.hints]}]})
        self.add({"name": "Solution", "components": [
            {"type": "LevelSolution", "steps": self.steps, "timeBudget": self.budget,
             **({"orderFree": True} if self.order_free else {})}]})
        return {"objects": self.objects}


# --- the campaign ---------------------------------------------------------------------------

def level_1():
    """One pin between the character and the treasure."""
    from rooms import GATE_X, LEDGE, upper_room, walk_to_treasure
    L = Level(1)
    pin = upper_room(L)
    L.props((1.0,))
    # The hand strokes down along the pin; its text goes above the pin's top (the position is
    # relative to the ring).
    L.tutorial(pin, (GATE_X, LEDGE - 0.5), "Tap the pin to pull it!", text_at=(1.6, 2.4), stroke=-1)
    walk_to_treasure(L)
    L.tap(pin)
    L.wait_stop()
    L.budget = 12
    return L


def level_2():
    """Two pins in order: the bomb must break the stone before the character comes near."""
    from rooms import landing_way, upper_room, walk_to_treasure
    L = Level(2)
    gate = upper_room(L)
    holder = L.bar(2.4, PIN_Y, "right", 2.6, "Bomb Pin", short=True)
    L.bomb(1.45, TOP_BOMB, range_=2.9)
    L.stone(1.45, FLOOR + 0.4)
    landing_way(L)
    L.way(1.45, FLOOR, zone=(0.6, 1.6))
    walk_to_treasure(L, chest_x=2.3)
    L.tap(holder)
    L.wait(3.0)
    L.tap(gate)
    L.wait_stop()
    L.budget = 15
    return L


LEVELS = [level_1, level_2]


def all_levels():
    """The campaign in order: the levels above, then the ones in levels_a.py, levels_b.py and
    levels_c.py."""
    import importlib
    levels = list(LEVELS)
    for module in ("levels_a", "levels_b", "levels_c"):
        try:
            levels += importlib.import_module(module).LEVELS
        except ModuleNotFoundError:
            pass
    return levels


def write_build_list(names):
    path = os.path.join(SCENES, "build.json")
    with open(path) as f:
        build = json.load(f)
    scenes = [s for s in build["scenes"] if not (s.startswith("Level ") and s.split()[-1].isdigit())]
    # The screens keep their order (start-up scene first); the campaign follows them.
    ordered = scenes + names
    with open(path, "w") as f:
        json.dump({"scenes": ordered}, f)
        f.write("\n")


# The special modes' levels: module, scene name prefix ("Level Time 1", "Level Turn Base 1").
MODE_MODULES = (("levels_time", "Level Time "), ("levels_turnbase", "Level Turn Base "))


def mode_levels():
    """Writes the timed-chase and challenge levels; returns their scene names in order."""
    import importlib
    names = []
    for module, prefix in MODE_MODULES:
        try:
            makers = importlib.import_module(module).LEVELS
        except ModuleNotFoundError:
            continue
        for make in makers:
            level = make()
            name = prefix + str(level.number)
            with open(os.path.join(SCENES, name + ".json"), "w") as f:
                json.dump(level.finish(), f, indent=1)
                f.write("\n")
            names.append(name)
    return names


FIXTURE = os.path.join(ROOT, "tests", "fixtures", "broken_levels", "scenes")


def broken_fixture():
    """Level 2 with its bomb raised under the top bar: the validator's play-field rule must fail
    on it and name the bomb (a ctest runs the validator on tests/fixtures/broken_levels)."""
    L = level_2()
    for o in L.objects:
        if o.get("name") == "Bomb":
            o["transform"]["position"][1] = CEILING + 0.2
    return L


def order_fixture():
    """Level 5 with a small blast and no time for the walk: its pins win in either order, which
    the validator must refuse (a level any order solves is no puzzle)."""
    from levels_a import flat_stop
    return flat_stop(blast=1.1, walk=0)


def main():
    for name, level in (("Level 1", broken_fixture()), ("Level 2", order_fixture())):
        with open(os.path.join(FIXTURE, name + ".json"), "w") as f:
            json.dump(level.finish(), f, indent=1)
            f.write("\n")
    names = []
    for make in all_levels():
        level = make()
        name = "Level %d" % level.number
        with open(os.path.join(SCENES, name + ".json"), "w") as f:
            json.dump(level.finish(), f, indent=1)
            f.write("\n")
        names.append(name)
    names += mode_levels()
    write_build_list(names)
    print("wrote %d levels" % len(names))


if __name__ == "__main__":
    main()
