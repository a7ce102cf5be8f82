#!/usr/bin/env python3
"""Writes the city-building content: the islands configuration, the house, decoration and special
building templates (layered vector art, each rung richer than the last), their upgrade icons, the
city screen templates and the "CityBuilder" scene.

    python3 tools/citygen.py                  # from the repository root
    python3 tools/citygen.py --demo-data DIR  # a data folder with a city in progress
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
ISLANDS = 3
SPOTS = 4
ISLAND_GAP = 8.0  # world units between island centres
SPOT_POS = [(-1.25, 0.7), (1.25, 0.7), (-1.25, -1.75), (1.25, -1.75)]
SPECIAL_POS = (0.0, 2.35)
STYLE = [  # per island: roof, wall, trim colour roles; house tints per spot
    {"roof": "@cityRoofRed", "roofDark": "@cityRoofRedDark", "wall": "@cityWallCream"},
    {"roof": "@cityRoofBlue", "roofDark": "@cityRoofBlueDark", "wall": "@cityWallSand"},
    {"roof": "@cityRoofPurple", "roofDark": "@cityRoofPurpleDark", "wall": "@cityWallRose"},
]
TINTS = ["#FFFFFF", "#FFF4E6", "#EEF6FF", "#F3FFEA"]
SPECIAL = ["Lighthouse", "Castle", "Stadium"]


def write(rel, doc):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


class Doc:
    """Objects of one scene or template file, with ids handed out in order."""

    def __init__(self):
        self.objects = []
        self.next = 1

    def add(self, name, parent=None, pos=None, components=None, active=True, scale=None, rotation=None,
            prefab=None, overrides=None):
        o = {"id": self.next, "name": name}
        self.next += 1
        if parent is not None:
            o["parent"] = parent
        if not active:
            o["active"] = False
        t = {}
        if pos is not None:
            t["position"] = list(pos)
        if scale is not None:
            t["scale"] = scale
        if rotation is not None:
            t["rotation"] = rotation
        if t:
            o["transform"] = t
        if prefab:
            o["prefab"] = prefab
        if overrides:
            o["overrides"] = overrides
        o["components"] = components or []
        self.objects.append(o)
        return o["id"]

    def comp(self, oid, component):
        for o in self.objects:
            if o["id"] == oid:
                o["components"].append(component)
                return
        raise KeyError(oid)

    def json(self):
        return {"objects": self.objects}


def shape(kind, color, size=None, radius=None, points=None, offset=None, outline=None, ow=0.0, corner=None,
          layer="Default", order=0, gradient=None, arc=None, start=None, line=None, shadow=False):
    kinds = {"rect": 0, "round": 1, "circle": 2, "ellipse": 3, "capsule": 4, "poly": 5, "ring": 6, "line": 7}
    s = {"type": "ShapeRenderer", "kind": kinds[kind], "fillColor": color, "sortingLayerName": layer,
         "sortingOrder": order}
    if size is not None:
        s["size"] = list(size)
    if radius is not None:
        s["radius"] = radius
    if points is not None:
        s["points"] = [list(p) for p in points]
    if offset is not None:
        s["offset"] = list(offset)
    if outline:
        s["outlineColor"] = outline
        s["outlineWidth"] = ow or 0.04
    if corner is not None:
        s["cornerRadius"] = corner
    if gradient:
        s["useGradient"] = True
        s["gradientColor"] = gradient
    if arc is not None:
        s["arcDegrees"] = arc
    if start is not None:
        s["startAngle"] = start
    if line is not None:
        s["lineWidth"] = line
    if shadow:
        s["shadow"] = True
    return s


def text_mesh(text, size, color="@textLight", outline="@textOutline", ow=0.03, layer="Effects", order=30):
    return {"type": "TextMesh", "text": text, "fontSize": size, "textColor": color, "outlineWidth": ow,
            "outlineColor": outline, "sortingLayerName": layer, "sortingOrder": order}


# ---------------------------------------------------------------- configuration

def config():
    islands = []
    for i in range(ISLANDS):
        mult = [1, 2, 4][i]
        lvl = [0, 3, 6][i]
        spots = []
        for s in range(SPOTS):
            houses = []
            for k, (price, reward, stars) in enumerate([(100, 10, 3), (250, 20, 4), (500, 35, 5), (900, 55, 6),
                                                        (1500, 80, 8)]):
                houses.append({"ObjectUpgradeType": 0, "UpgradePurchaseType": 0,
                               "UpgradePrefab": "Island%d_%d" % (i, k + 1),
                               "UnlockLevel": 1 + lvl + max(0, k - 1), "CoinsPrice": price * mult + 20 * s,
                               "StarsReward": stars, "CoinsReward": reward * mult})
            decos = []
            for k, (price, stars) in enumerate([(80, 2), (200, 3), (400, 4)]):
                rv = (k == 2 and s % 2 == 1)  # every other spot's last decoration is paid by a video
                decos.append({"ObjectUpgradeType": 1, "UpgradePurchaseType": 1 if rv else 0,
                              "UpgradePrefab": "Garden%d" % i, "UnlockLevel": 1 + lvl + k,
                              "CoinsPrice": 0 if rv else price * mult, "StarsReward": stars,
                              "CoinsReward": 0})
            spots.append({"HouseUpgrades": houses, "DecorationUpgrades": decos})
        special = {"HouseUpgrades": [], "DecorationUpgrades": [
            {"ObjectUpgradeType": 1, "UpgradePurchaseType": 2, "UpgradePrefab": "SpecialBuildings/" + SPECIAL[i],
             "UnlockLevel": [5, 10, 15][i], "CoinsPrice": 0, "StarsReward": 15, "CoinsReward": 0}]}
        islands.append({"LevelsForNextIsland": [10, 20, 30][i], "BuildingSpotsData": spots,
                        "SpecialBuildingSpotData": special})
    return {"StarsForLevel1": 10, "StarsForLevel2": 25, "StarsForLevel3": 45, "BaseStarsNeededBeforeLevel10": 5,
            "BaseStarsNeededAfterLevel10": 10, "RewardMinutesInterval": 5, "Islands": islands}


# ---------------------------------------------------------------- houses

def window(d, parent, x, y, w=0.2, h=0.22, lit=False):
    d.add("Window", parent, pos=(x, y, 0), components=[
        shape("round", "@cityWindowLit" if lit else "@cityWindow", size=(w, h), corner=0.04, outline="@cityTrim",
              ow=0.03)])


def roof(d, parent, style, w, base, h):
    d.add("Roof", parent, components=[
        shape("poly", style["roof"], points=[(-w / 2 - 0.1, base), (w / 2 + 0.1, base), (0, base + h)],
              outline=style["roofDark"], ow=0.05)])


def house(i, rung):
    """Rung 1 a hut, 2 a cottage, 3 a house, 4 a two-storey house, 5 a mansion with a tower."""
    st = STYLE[i]
    d = Doc()
    root = d.add("House", components=[{"type": "HouseUpgrade",
                                       "UpgradeIcon": "UpgradeIcons/Houses/Island%d/%d" % (i, rung)}])
    w, h = [(0.8, 0.55), (1.0, 0.7), (1.2, 0.8), (1.25, 1.25), (1.45, 1.4)][rung - 1]
    d.add("Shadow", root, components=[shape("ellipse", "@shadow", size=(w + 0.4, 0.3), offset=(0, 0.02))])
    if rung == 5:  # side wing and tower behind the main body
        d.add("Wing", root, components=[shape("rect", st["wall"], size=(0.55, 0.9), offset=(-0.85, 0.45),
                                              outline="@cityTrim", ow=0.04)])
        d.add("Tower", root, components=[shape("rect", st["wall"], size=(0.45, 1.75), offset=(0.62, 0.87),
                                               outline="@cityTrim", ow=0.04)])
        d.add("Tower Roof", root, components=[shape("poly", st["roof"], points=[(0.32, 1.75), (0.92, 1.75),
                                                                                (0.62, 2.15)],
                                                     outline=st["roofDark"], ow=0.05)])
        d.add("Flag Pole", root, components=[shape("line", "@cityTrim", points=[(0.62, 2.15), (0.62, 2.4)],
                                                   line=0.04)])
        d.add("Flag", root, components=[shape("poly", "@cityFlag", points=[(0.62, 2.4), (0.92, 2.32),
                                                                           (0.62, 2.24)])])
        window(d, root, 0.62, 1.45, 0.18, 0.22, lit=True)
    if rung >= 2:
        d.add("Chimney", root, components=[shape("rect", "@cityBrick", size=(0.14, 0.35),
                                                 offset=(w * 0.28, h + 0.3), outline="@cityTrim", ow=0.03)])
    d.add("Walls", root, components=[shape("rect", st["wall"], size=(w, h), offset=(0, h / 2),
                                           outline="@cityTrim", ow=0.04, gradient="@cityWallLight")])
    if rung == 1:  # a hut: a door in a plain body under a low roof
        roof(d, root, st, w, h, 0.45)
    else:
        roof(d, root, st, w, h, 0.5 + 0.05 * rung)
    d.add("Door", root, components=[shape("round", "@cityDoor", size=(0.2, 0.32), offset=(0, 0.16), corner=0.06,
                                          outline="@cityTrim", ow=0.03)])
    if rung == 2:
        window(d, root, -0.3, 0.42)
    if rung == 3:
        window(d, root, -0.38, 0.45)
        window(d, root, 0.38, 0.45, lit=True)
        d.add("Flower Box", root, components=[shape("round", "@cityFlowerPink", size=(0.28, 0.08),
                                                    offset=(-0.38, 0.3), corner=0.03)])
    if rung >= 4:
        for x in (-0.4, 0.4):
            window(d, root, x, 0.42, lit=x > 0)
            window(d, root, x, h - 0.3, lit=x < 0)
        window(d, root, 0, h - 0.3)
        d.add("Balcony", root, components=[shape("rect", "@cityTrim", size=(0.6, 0.05), offset=(0, h - 0.52))])
    if rung == 5:
        for x in (-0.85,):
            window(d, root, x, 0.5)
        d.add("Steps", root, components=[shape("rect", "@cityStone", size=(0.4, 0.06), offset=(0, 0.0))])
    return d.json()


def garden(i):
    """Three groups: fence and bushes; trees and flowers; a fountain and lamp posts."""
    d = Doc()
    root = d.add("Garden", components=[])
    g1, g2, g3 = [], [], []
    for x in (-0.78, 0.78):
        g1.append(d.add("Bush", root, pos=(x, -0.05, -0.01), active=False, components=[
            shape("circle", "@cityBush", radius=0.16, outline="@cityBushDark", ow=0.03)]))
    g1.append(d.add("Fence", root, pos=(0, -0.35, -0.04), active=False, components=[
        shape("rect", "@cityFence", size=(1.7, 0.06), offset=(0, 0.1)),
        ]))
    for x in (-0.8, -0.45, 0.45, 0.8):
        g1.append(d.add("Picket", root, pos=(x, -0.28, -0.04), active=False, components=[
            shape("round", "@cityFence", size=(0.06, 0.22), corner=0.02)]))
    for x, y in ((-0.95, 0.45), (0.95, 0.45)):
        t = d.add("Tree", root, pos=(x, y, 0.05), active=False, components=[
            shape("rect", "@cityTrunk", size=(0.08, 0.35), offset=(0, 0.17))])
        d.add("Crown", t, components=[shape("circle", "@cityLeaves", radius=0.26, offset=(0, 0.5),
                                            outline="@cityBushDark", ow=0.03)])
        g2.append(t)
    for x in (-0.3, -0.15, 0.15, 0.3):
        g2.append(d.add("Flower", root, pos=(x, -0.22, -0.03), active=False, components=[
            shape("circle", "@cityFlowerPink" if x < 0 else "@cityFlowerYellow", radius=0.05)]))
    f = d.add("Fountain", root, pos=(0.62, -0.52, -0.06), active=False, components=[
        shape("ellipse", "@cityStone", size=(0.42, 0.16), outline="@cityTrim", ow=0.02)])
    d.add("Water", f, components=[shape("ellipse", "@cityWater", size=(0.3, 0.09), offset=(0, 0.01))])
    d.add("Jet", f, components=[shape("capsule", "@cityWaterLight", size=(0.05, 0.22), offset=(0, 0.12))])
    g3.append(f)
    for x in (-0.62,):
        lamp = d.add("Lamp", root, pos=(x, -0.5, -0.06), active=False, components=[
            shape("rect", "@cityTrim", size=(0.04, 0.45), offset=(0, 0.22))])
        d.add("Light", lamp, components=[shape("circle", "@cityWindowLit", radius=0.07, offset=(0, 0.47))])
        g3.append(lamp)
    g3.append(d.add("Bench", root, pos=(-0.25, -0.55, -0.06), active=False, components=[
        shape("round", "@cityDoor", size=(0.3, 0.07), corner=0.02)]))
    d.comp(root, {"type": "DecorationUpgrade", "_upgradeObjectsLvl1": g1, "_upgradeObjectsLvl2": g2,
                  "_upgradeObjectsLvl3": g3})
    return d.json()


def special(i):
    """Drawn at 1/0.3 of its size: the template stands at a scale of 0.3."""
    d = Doc()
    k = 1 / 0.3
    root = d.add(SPECIAL[i], scale=0.3, components=[])

    def part(name, s):
        # scale the shape's geometry into the template's units
        for key in ("size", "offset"):
            if key in s:
                s[key] = [v * k for v in s[key]]
        if "points" in s:
            s["points"] = [[x * k, y * k] for x, y in s["points"]]
        if "radius" in s:
            s["radius"] *= k
        if "outlineWidth" in s:
            s["outlineWidth"] *= k
        if "lineWidth" in s:
            s["lineWidth"] *= k
        d.add(name, root, components=[s])

    part("Shadow", shape("ellipse", "@shadow", size=(1.9, 0.35)))
    if i == 0:
        part("Tower", shape("poly", "@cityWallCream", points=[(-0.4, 0), (0.4, 0), (0.25, 1.9), (-0.25, 1.9)],
                            outline="@cityTrim", ow=0.04))
        for y in (0.45, 1.25):
            part("Stripe", shape("poly", "@cityRoofRed", points=[(-0.37, y), (0.37, y), (0.33, y + 0.3),
                                                                  (-0.33, y + 0.3)]))
        part("Lamp Room", shape("round", "@cityWindowLit", size=(0.45, 0.35), offset=(0, 2.05), corner=0.06,
                                outline="@cityTrim", ow=0.04))
        part("Cap", shape("poly", "@cityRoofRedDark", points=[(-0.32, 2.22), (0.32, 2.22), (0, 2.55)]))
        part("Beam", shape("poly", "@cityBeam", points=[(0.2, 2.1), (1.4, 2.35), (1.4, 1.85)]))
    elif i == 1:
        for x in (-0.75, 0.75):
            part("Turret", shape("rect", "@cityStone", size=(0.4, 1.5), offset=(x, 0.75), outline="@cityTrim",
                                 ow=0.04))
            part("Turret Roof", shape("poly", "@cityRoofBlue", points=[(x - 0.28, 1.5), (x + 0.28, 1.5),
                                                                       (x, 2.05)], outline="@cityRoofBlueDark",
                                      ow=0.04))
        part("Keep", shape("rect", "@cityStone", size=(1.1, 1.15), offset=(0, 0.58), outline="@cityTrim", ow=0.04,
                           gradient="@cityStoneLight"))
        for x in (-0.4, -0.13, 0.13, 0.4):
            part("Merlon", shape("rect", "@cityStone", size=(0.16, 0.16), offset=(x, 1.23), outline="@cityTrim",
                                 ow=0.03))
        part("Gate", shape("round", "@cityDoor", size=(0.36, 0.55), offset=(0, 0.27), corner=0.16,
                           outline="@cityTrim", ow=0.04))
        part("Banner", shape("poly", "@cityFlag", points=[(0, 1.3), (0, 1.8), (0.35, 1.65)]))
    else:
        part("Bowl", shape("ellipse", "@cityWallRose", size=(2.0, 0.9), offset=(0, 0.45), outline="@cityTrim",
                           ow=0.04))
        part("Field", shape("ellipse", "@cityGrass", size=(1.4, 0.5), offset=(0, 0.6)))
        part("Rim", shape("ring", "@cityRoofPurple", radius=0.1, offset=(0, 0.9), line=0.05))
        for x in (-0.9, 0.9):
            part("Mast", shape("rect", "@cityTrim", size=(0.06, 1.4), offset=(x, 1.0)))
            part("Floodlight", shape("round", "@cityWindowLit", size=(0.3, 0.14), offset=(x, 1.72), corner=0.03))
        part("Sign", shape("round", "@cityRoofPurple", size=(0.9, 0.25), offset=(0, 1.15), corner=0.08,
                           outline="@cityRoofPurpleDark", ow=0.03))
    return d.json()


# ---------------------------------------------------------------- icons (UI templates)

def rt(size=(100, 100), pos=(0, 0), amin=(0.5, 0.5), amax=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "sizeDelta": list(size),
            "anchoredPosition": list(pos), "pivot": list(pivot)}


def image(color, shape_=0, corner=0, sprite=None, sprite_color=None, outline=None, ow=0, gradient=None,
          raycast=True, fill=None):
    im = {"type": "Image", "color": color, "shape": shape_, "cornerRadius": corner}
    if sprite:
        im["sprite"] = sprite
        im["spriteColor"] = sprite_color or "@uiIcon"
    if outline:
        im["outlineColor"] = outline
        im["outlineWidth"] = ow
    if gradient:
        im["gradient"] = True
        im["color2"] = gradient
    if not raycast:
        im["raycastTarget"] = False
    if fill:
        im.update(fill)
    return im


def ui_text(text, size, color="@textLight", outline=True, align=None):
    t = {"type": "Text", "text": text, "fontSize": size, "color": color}
    if outline:
        t["outlineWidth"] = 5
        t["outlineColor"] = "@textOutline"
    if align is not None:
        t["alignment"] = align
    return t


def house_icon(i, rung):
    st = STYLE[i]
    d = Doc()
    root = d.add("Icon", components=[rt((150, 150))])
    w = 40 + 14 * rung
    h = 30 + (rung >= 4) * 30 + 6 * rung
    d.add("Walls", root, components=[rt((w, h), (0, -40 + h / 2)), image(st["wall"], 0, outline="@cityTrim",
                                                                          ow=4, raycast=False)])
    d.add("Roof", root, components=[rt((w + 20, 34 + 3 * rung), (0, -40 + h + 14)),
                                    image(st["roof"], 1, corner=14, outline=st["roofDark"], ow=4, raycast=False)])
    d.add("Door", root, components=[rt((14, 24), (0, -28)), image("@cityDoor", 1, corner=5, raycast=False)])
    for k in range(min(rung - 1, 4)):
        x = -w / 2 + 12 + (k % 2) * (w - 24)
        y = -12 + (k // 2) * 28
        d.add("Window", root, components=[rt((12, 12), (x, y)), image("@cityWindowLit", 0, raycast=False)])
    d.add("Rung", root, components=[rt((150, 40), (0, -62)), ui_text(str(rung), 30)])
    return d.json()


def deco_icon(i, n):
    d = Doc()
    root = d.add("Icon", components=[rt((150, 150))])
    d.add("Lawn", root, components=[rt((120, 40), (0, -40)), image("@cityGrass", 3, raycast=False)])
    if n >= 1:
        for x in (-40, 40):
            d.add("Bush", root, components=[rt((34, 34), (x, -26)), image("@cityBush", 2, raycast=False)])
    if n >= 2:
        d.add("Tree", root, components=[rt((56, 56), (-22, 10)), image("@cityLeaves", 2, raycast=False)])
    if n >= 3:
        d.add("Fountain", root, components=[rt((44, 22), (26, -20)), image("@cityWater", 3, raycast=False)])
    d.add("Rung", root, components=[rt((150, 40), (0, -62)), ui_text(str(n), 30)])
    return d.json()


def special_icon():
    d = Doc()
    root = d.add("Icon", components=[rt((150, 150))])
    d.add("Tower", root, components=[rt((40, 90), (0, -10)), image("@cityWallCream", 0, outline="@cityTrim", ow=4,
                                                                    raycast=False)])
    d.add("Top", root, components=[rt((50, 30), (0, 45)), image("@cityRoofRed", 1, corner=12, raycast=False)])
    d.add("Star", root, components=[rt((60, 60), (36, 40)), image("#FFFFFF", 5, sprite="star",
                                                                  sprite_color="@star", raycast=False)])
    return d.json()


# ---------------------------------------------------------------- spots

def spot(d, island_root, i, s, z):
    x, y = SPOT_POS[s]
    root = d.add("Spot %d" % (s + 1), island_root, pos=(x, y, z), components=[])
    d.add("Lot", root, pos=(0, 0, 0.02), components=[
        shape("ellipse", "@cityDirt", size=(1.9, 0.75), outline="@cityDirtDark", ow=0.04)])
    frame = d.add("Frame", root, pos=(0, 0, 0.015), components=[
        shape("ring", "@cityFrame", radius=0.5, line=0.05)], scale=[1.8, 0.7])
    holder = d.add("House Placeholder", root, pos=(0, 0.05, 0))
    particles = d.add("Particles", root, pos=(0, 0.4, -0.5), components=[{
        "type": "ParticleSystem", "playOnAwake": False, "loop": False, "duration": 0.6, "burstCount": 24,
        "startLifetime": 0.8, "startSpeed": 2.4, "speedSpread": 1, "spreadAngle": 160, "directionAngle": 90,
        "gravity": [0, -4], "startSize": 0.12, "endSize": 0.02, "startColor": "@star", "endColor": "@coinShine",
        "sortingLayerName": "Effects", "sortingOrder": 5}])
    timer = d.add("Timer", root, pos=(0, 1.5, -1), active=False, components=[
        {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.42}])
    d.add("Back", timer, components=[shape("circle", "@cityTimerBack", radius=0.36, layer="Effects", order=10,
                                           outline="@textOutline", ow=0.04)])
    fill = d.add("Fill", timer, components=[shape("ring", "@coin", radius=0.34, line=0.08, start=90,
                                                  arc=0, layer="Effects", order=11)])
    reward = d.add("Reward", timer, pos=(0, 0.06, 0), components=[text_mesh("+0", 0.22, "@coin")])
    d.add("Coin", timer, pos=(0, -0.16, 0), components=[shape("circle", "@coin", radius=0.08, layer="Effects",
                                                              order=12, outline="@coinDark", ow=0.02)])
    holder_text = d.add("Time", timer, pos=(0, -0.55, 0), components=[
        shape("round", "@cityTimerBack", size=(0.95, 0.28), corner=0.12, layer="Effects", order=10)])
    time_text = d.add("Text", holder_text, components=[text_mesh("00:05:00", 0.19)])
    attention = d.add("Ready", timer, pos=(0.3, 0.3, 0), active=False, components=[
        shape("circle", "@uiBadge", radius=0.13, layer="Effects", order=13, outline="#FFFFFF", ow=0.03),
        {"type": "BadgeAnimation", "_delay": 2}])
    d.add("Mark", attention, components=[text_mesh("!", 0.2, order=31)])
    d.comp(timer, {"type": "BuildingSpotRewardTimerUI", "_timerText": time_text, "_rewardText": reward,
                   "_fillImage": fill, "_attentionBadge": attention})
    new_badge = d.add("New Building", root, pos=(0, 0.75, -1), active=False, components=[
        shape("circle", "@uiButtonGreen", radius=0.25, layer="Effects", order=10, outline="#FFFFFF", ow=0.04),
        {"type": "BadgeAnimation", "_delay": 3}])
    d.add("Plus", new_badge, components=[text_mesh("+", 0.4, order=31)])
    up_badge = d.add("Upgrade Ready", root, pos=(0.75, 1.0, -1), active=False, components=[
        shape("circle", "@uiButtonGreen", radius=0.17, layer="Effects", order=10, outline="#FFFFFF", ow=0.03),
        {"type": "BadgeAnimation", "_delay": 3}])
    d.add("Arrow", up_badge, components=[shape("poly", "#FFFFFF", points=[(-0.09, -0.02), (0.09, -0.02),
                                                                          (0, 0.1)], layer="Effects", order=11),
                                         ])
    d.comp(root, {"type": "BoxCollider2D", "isTrigger": True, "size": [2.0, 2.2], "offset": [0, 0.8]})
    d.comp(root, {"type": "BuildingSpot", "_upgradeReadyBadge": up_badge, "_newBuildingReadyBadge": new_badge,
                  "_houseIconsFolderName": "Island%d" % i, "_decorationIconsFolderName": "Island%d" % i,
                  "_zoomCameraOffset": [0, y - 1.2, 1.6], "_rewardTimerUI": timer, "_particlesHolder": particles,
                  "_housePositionPlaceholder": holder, "_frame": frame, "_timerUIOffset": 0.35,
                  "_houseMaterial": TINTS[s]})
    return root


def special_spot(d, island_root, i):
    x, y = SPECIAL_POS
    root = d.add("Special Building", island_root, pos=(x, y, 0.5), components=[])
    d.add("Lot", root, pos=(0, 0, 0.02), components=[
        shape("ellipse", "@cityStone", size=(2.2, 0.8), outline="@cityTrim", ow=0.04)])
    frame = d.add("Frame", root, pos=(0, 0, 0.015), components=[shape("ring", "@cityFrame", radius=0.5, line=0.05)],
                  scale=[2.0, 0.72])
    particles = d.add("Particles", root, pos=(0, 0.8, -0.5), components=[{
        "type": "ParticleSystem", "playOnAwake": False, "loop": False, "duration": 0.8, "burstCount": 40,
        "startLifetime": 1.0, "startSpeed": 3, "speedSpread": 1, "spreadAngle": 180, "gravity": [0, -3],
        "startSize": 0.14, "endSize": 0.02, "startColor": "@star", "endColor": "@confettiBlue",
        "sortingLayerName": "Effects", "sortingOrder": 5}])
    new_badge = d.add("New Building", root, pos=(0, 0.9, -1), active=False, components=[
        shape("circle", "@uiButtonOrange", radius=0.27, layer="Effects", order=10, outline="#FFFFFF", ow=0.04),
        {"type": "BadgeAnimation", "_delay": 3}])
    d.add("Star", new_badge, components=[text_mesh("\u2605", 0.34, "@star", order=31)])
    up_badge = d.add("Upgrade Ready", root, pos=(0.9, 1.1, -1), active=False, components=[
        shape("circle", "@uiButtonGreen", radius=0.17, layer="Effects", order=10, outline="#FFFFFF", ow=0.03)])
    d.comp(root, {"type": "BoxCollider2D", "isTrigger": True, "size": [2.3, 2.0], "offset": [0, 0.7]})
    d.comp(root, {"type": "SpecialBuildingSpot", "_upgradeReadyBadge": up_badge, "_newBuildingReadyBadge": new_badge,
                  "_houseIconsFolderName": "", "_decorationIconsFolderName": "", "_zoomCameraOffset": [0, y - 1.4, 1.2],
                  "_particlesHolder": particles, "_frame": frame, "_zoomOutCameraXPositionOffset": 0})
    return root


# ---------------------------------------------------------------- scenery

def walker(d, parent, name, pos, body, hat, yaw):
    w = d.add(name, parent, pos=pos, components=[{"type": "Animator", "controllerName": "Walker"}])
    side = d.add("Body", w, components=[])
    d.add("Legs", side, components=[shape("round", "@cityTrim", size=(0.16, 0.2), offset=(0, 0.1), corner=0.04)])
    d.add("Torso", side, components=[shape("round", body, size=(0.24, 0.26), offset=(0, 0.32), corner=0.08,
                                           outline="@cityTrim", ow=0.02)])
    d.add("Head", side, components=[shape("circle", "@citySkin", radius=0.1, offset=(0, 0.54))])
    d.add("Nose", side, components=[shape("circle", "@citySkin", radius=0.035, offset=(0.1, 0.53))])
    d.add("Hat", side, components=[shape("round", hat, size=(0.26, 0.07), offset=(0.02, 0.63), corner=0.03)])
    front = d.add("Front", w, active=False, components=[])
    d.add("Legs", front, components=[shape("round", "@cityTrim", size=(0.2, 0.2), offset=(0, 0.1), corner=0.04)])
    d.add("Torso", front, components=[shape("round", body, size=(0.3, 0.26), offset=(0, 0.32), corner=0.08)])
    d.add("Head", front, components=[shape("circle", "@citySkin", radius=0.1, offset=(0, 0.54))])
    d.add("Eyes", front, components=[shape("rect", "@textOutline", size=(0.1, 0.025), offset=(0, 0.56))])
    back = d.add("Back", w, active=False, components=[])
    d.add("Legs", back, components=[shape("round", "@cityTrim", size=(0.2, 0.2), offset=(0, 0.1), corner=0.04)])
    d.add("Torso", back, components=[shape("round", body, size=(0.3, 0.26), offset=(0, 0.32), corner=0.08)])
    d.add("Head", back, components=[shape("circle", hat, radius=0.105, offset=(0, 0.54))])
    d.comp(w, {"type": "YawFacing", "yaw": yaw, "_sidePose": side, "_frontPose": front, "_backPose": back})
    return w


def car(d, parent, name, pos, body, yaw, siren=False):
    c = d.add(name, parent, pos=pos, components=[])
    side = d.add("Side", c, components=[])
    d.add("Body", side, components=[shape("round", body, size=(0.7, 0.24), offset=(0, 0.2), corner=0.08,
                                          outline="@cityTrim", ow=0.03)])
    d.add("Cabin", side, components=[shape("round", "@cityWindow", size=(0.36, 0.18), offset=(-0.02, 0.38),
                                           corner=0.06, outline="@cityTrim", ow=0.03)])
    for x in (-0.22, 0.22):
        d.add("Wheel", side, components=[shape("circle", "@textOutline", radius=0.08, offset=(x, 0.08))])
    if siren:
        d.add("Siren", side, components=[shape("round", "@confettiBlue", size=(0.12, 0.06), offset=(0, 0.5),
                                               corner=0.02)])
    front = d.add("Front", c, active=False, components=[])
    d.add("Body", front, components=[shape("round", body, size=(0.42, 0.26), offset=(0, 0.2), corner=0.08,
                                           outline="@cityTrim", ow=0.03)])
    d.add("Glass", front, components=[shape("round", "@cityWindow", size=(0.3, 0.14), offset=(0, 0.36),
                                            corner=0.05)])
    for x in (-0.12, 0.12):
        d.add("Light", front, components=[shape("circle", "@cityWindowLit", radius=0.035, offset=(x, 0.16))])
    back = d.add("Back", c, active=False, components=[])
    d.add("Body", back, components=[shape("round", body, size=(0.42, 0.26), offset=(0, 0.2), corner=0.08,
                                          outline="@cityTrim", ow=0.03)])
    for x in (-0.12, 0.12):
        d.add("Tail Light", back, components=[shape("circle", "@uiBadge", radius=0.035, offset=(x, 0.16))])
    d.comp(c, {"type": "YawFacing", "yaw": yaw, "_sidePose": side, "_frontPose": front, "_backPose": back})
    return c


def helicopter(d, parent, pos):
    h = d.add("Helicopter", parent, pos=pos, components=[])
    side = d.add("Side", h, components=[])
    d.add("Tail", side, components=[shape("rect", "@cityRoofRed", size=(0.5, 0.07), offset=(-0.4, 0.02))])
    d.add("Body", side, components=[shape("ellipse", "@cityRoofRed", size=(0.55, 0.32), outline="@cityTrim",
                                          ow=0.03)])
    d.add("Glass", side, components=[shape("ellipse", "@cityWindow", size=(0.22, 0.16), offset=(0.13, 0.03))])
    d.add("Skid", side, components=[shape("rect", "@cityTrim", size=(0.5, 0.03), offset=(0, -0.2))])
    rotor = d.add("Rotor", side, pos=(0, 0.2, 0), components=[shape("round", "@cityTrim", size=(0.9, 0.04),
                                                                    corner=0.02)])
    d.comp(h, {"type": "YawFacing", "yaw": 0, "_sidePose": side})
    return h, rotor


def mill(d, parent, pos):
    m = d.add("Mill", parent, pos=pos, components=[])
    d.add("Tower", m, components=[shape("poly", "@cityWallCream", points=[(-0.25, 0), (0.25, 0), (0.15, 0.95),
                                                                          (-0.15, 0.95)], outline="@cityTrim",
                                        ow=0.03)])
    d.add("Cap", m, components=[shape("poly", "@cityRoofRed", points=[(-0.2, 0.95), (0.2, 0.95), (0, 1.2)])])
    sails = d.add("Sails", m, pos=(0, 0.95, -0.01), components=[{"type": "MillController"}])
    for k in range(3):  # three sails: a turn of 359 degrees per step reads as a gentle turn
        d.add("Sail", sails, rotation=k * 120, components=[
            shape("poly", "@cityFence", points=[(-0.05, 0.05), (0.05, 0.05), (0.1, 0.6), (-0.1, 0.6)],
                  outline="@cityTrim", ow=0.02)])
    d.add("Hub", sails, components=[shape("circle", "@cityTrim", radius=0.05)])
    return m


def island_body(d, parent, i):
    d.add("Cliff", parent, pos=(0, -0.6, 2), components=[
        shape("ellipse", "@cityCliff", size=(7.2, 6.6), offset=(0, -0.35), gradient="@cityCliffLight",
              outline="@cityCliffDark", ow=0.06)])
    d.add("Grass", parent, pos=(0, -0.3, 1.9), components=[
        shape("ellipse", "@cityGrass", size=(7.0, 6.2), gradient="@cityGrassLight", outline="@cityGrassDark",
              ow=0.05)])
    d.add("Road", parent, pos=(0, -0.45, 1.8), components=[
        shape("poly", "@cityRoad", points=[(-3.4, -0.87), (3.4, 0.31), (3.4, 0.87), (-3.4, -0.31)],
              outline="@cityRoadDark", ow=0.03)])
    d.add("Path", parent, pos=(0, 1.1, 1.81), components=[
        shape("round", "@cityRoad", size=(0.45, 2.4), corner=0.2)])
    d.add("Front Path", parent, pos=(0, -2.0, 1.81), components=[
        shape("round", "@cityRoad", size=(0.45, 2.4), corner=0.2)])
    for x in (-2.6, -1.7, -0.8, 0.1, 1.0, 1.9):
        d.add("Stripe", parent, pos=(x + 0.3, -0.45 + (x + 0.3) * 0.174, 1.79), rotation=9.9,
              components=[shape("rect", "#FFFFFF", size=(0.35, 0.05))])
    for x, y in ((-3.0, 1.4), (2.9, 1.6), (-2.7, -2.7), (2.6, -2.9)):
        t = d.add("Tree", parent, pos=(x, y, 0.1 * y), components=[shape("rect", "@cityTrunk", size=(0.1, 0.4),
                                                                           offset=(0, 0.2))])
        d.add("Crown", t, components=[shape("circle", "@cityLeaves", radius=0.32, offset=(0, 0.58),
                                            outline="@cityBushDark", ow=0.03)])


def scene():
    d = Doc()
    holder = d.add("Camera Holder", pos=(0, 0, 0), components=[])
    cam = d.add("Main Camera", holder, pos=(0, 0, -10), components=[{"type": "Camera", "orthographicSize": 5,
                                                                     "backgroundColor": "@citySea"}])
    d.objects[-1]["tag"] = "MainCamera"
    d.comp(holder, {"type": "IslandScroller", "_cameraHolder": holder, "_bordersOffset": 1,
                    "_borders": {"MinBorder": -0.5, "MaxBorder": ISLAND_GAP * (ISLANDS - 1) + 0.5}})
    d.comp(holder, {"type": "Tessel.CityBuildingModule.CameraController", "_cameraTransform": cam,
                    "_zoomXPositionOffset": 0})
    d.add("Sea", pos=(ISLAND_GAP, 0, 10), components=[
        shape("rect", "@citySea", size=(ISLAND_GAP * ISLANDS + 12, 14), gradient="@citySeaLight",
              layer="Background")])
    for k in range(14):
        x = -4 + k * 1.9
        y = [3.9, -4.1, 4.3, -3.6][k % 4]
        d.add("Wave", pos=(x, y, 9), components=[shape("capsule", "@citySeaLight", size=(0.7, 0.08),
                                                       layer="Background", order=1)])
    islands, env = [], {}
    for i in range(ISLANDS):
        root = d.add("Island %d" % (i + 1), pos=(i * ISLAND_GAP, 0, 0), components=[{"type": "Island"}])
        island_body(d, root, i)
        special_id = special_spot(d, root, i)
        spots = [spot(d, root, i, s, 0.1 * SPOT_POS[s][1]) for s in range(SPOTS)]
        sign = d.add("Next Island Sign", root, pos=(2.35, -3.0, -0.3), components=[])
        d.add("Post", sign, components=[shape("rect", "@cityTrunk", size=(0.1, 0.9), offset=(0, 0.45))])
        d.add("Board", sign, components=[shape("round", "@cityFence", size=(0.95, 0.55), offset=(0, 0.95),
                                               corner=0.08, outline="@cityTrim", ow=0.03)])
        sign_text = d.add("Text", sign, pos=(0, 0.95, -0.01), components=[
            text_mesh("0/10\nLEVEL", 0.15, "@textDark", "@cityFence", 0.0, "Default", 5)])
        d.comp(sign, {"type": "NextIslandSign", "_text": sign_text, "_levelsAmountToNextIsland": 10})
        islands.append({"NextIslandSign": sign, "SpecialBuildingSpot": special_id, "BuildingSpots": spots})
        mill(d, root, (-2.1 if i != 1 else 2.1, 2.05, 0.2))
        if i == 0:
            c = car(d, root, "Car", (2.3, -0.2, -0.02), "@uiButtonOrange", 180)
            cp = d.add("Car Point", root, pos=(-2.3, -1.0, -0.1))
            h, rotor = helicopter(d, root, (-2.4, 3.5, -2))
            hp = d.add("Heli Point", root, pos=(2.4, 3.2, -2))
            dj = walker(d, root, "DJ", (-1.6, -2.75, -0.28), "@uiButtonPurple", "@textOutline", 90)
            mx = walker(d, root, "Mexico", (1.5, -2.8, -0.28), "@uiButtonRed", "@coin", 270)
            d.add("Ambience", root, components=[{"type": "FirstIslandEnvironment", "_helicopter": h, "_car": c,
                                                  "_carPoint": cp, "_heliPoint": hp}])
            d.add("Pair", root, components=[{"type": "PairCharactersController", "_animatorDj": dj,
                                             "_animatorMexico": mx, "firstDjPos": [-0.3, -2.75, -0.28],
                                             "secondDjPos": [-0.3, -3.15, -0.32], "endMexicoPos": [0.35, -2.8, -0.28]}])
            env["rotor"] = rotor
        if i == 1:
            end = d.add("Police End", root, pos=(-2.3, -1.0, -0.1))
            pc = car(d, root, "Police", (2.3, -0.2, -0.02), "@uiButtonBlue", 270, siren=True)
            d.comp(pc, {"type": "PoliceController", "endPoint": end})
            tend = d.add("Thief End", root, pos=(0.0, 1.5, 0.15))
            th = walker(d, root, "Thief", (0.0, -2.8, -0.28), "@textOutline", "@textOutline", 0)
            d.comp(th, {"type": "ThiefController", "endPoint": tend})
        if i == 2:
            for k, (x, y) in enumerate(((-1.6, 3.2), (1.5, 3.55))):
                d.add("Firework", root, pos=(x, y, -3), components=[{
                    "type": "ParticleSystem", "playOnAwake": True, "loop": True, "duration": 2.5 + k,
                    "burstCount": 48, "startLifetime": 1.2, "startSpeed": 1.9, "speedSpread": 0.3,
                    "spreadAngle": 360, "gravity": [0, -0.8], "startSize": 0.17, "endSize": 0.05,
                    "startColor": "@confettiRed" if k == 0 else "@confettiYellow", "endColor": "@confettiPurple",
                    "sortingLayerName": "Effects"}, {"type": "FireworkSound"}])
            walker(d, root, "Visitor", (-0.1, -2.8, -0.28), "@uiButtonGreen", "@uiRibbon", 180)
    if "rotor" in env:
        d.comp(env["rotor"], {"type": "MillController"})
    ui = city_ui(d)
    controller = d.add("Building Module Controller", components=[{
        "type": "BuildingModuleController", "_islands": islands, "_cameraController": holder,
        "_islandScroller": holder, "_initializeWithTestData": False, "_mainUIController": ui,
        "_backgroundSound": "music_city"}])
    del controller
    d.add("Top Canvas", prefab="Popups/TopCanvas")
    sound = d.add("Sound Controller", components=[])
    fx = d.add("Effects", sound, components=[{"type": "AudioSource", "playOnAwake": False, "loop": False}])
    fx2 = d.add("Effects Back-up", sound, components=[{"type": "AudioSource", "playOnAwake": False, "loop": False}])
    music = d.add("Music", sound, components=[{"type": "AudioSource", "playOnAwake": False, "loop": True,
                                               "clip": "music_city"}])
    d.comp(sound, {"type": "SoundController", "EffectsSource": fx, "BackUpEffectSource": fx2, "MusicSource": music,
                   "maximuBGMVolume": 0.25, "buttonSound": "button_tap", "addCoin": "coin",
                   "backMainSound": "music_city"})
    return d.json()


# ---------------------------------------------------------------- city screen

def button(d, parent, name, size, pos, color, dark, amin=(0.5, 0.5), amax=(0.5, 0.5), rewarded=False,
           tessel=True, active=True):
    b = d.add(name, parent, active=active, components=[
        rt(size, pos, amin, amax), image(color, 1, 44, outline=dark, ow=6, gradient=dark),
    ])
    if tessel:
        d.comp(b, {"type": "ButtonTessel", "transition": 1, "targetGraphic": b, "IsRewarded": rewarded})
    else:
        d.comp(b, {"type": "Button", "transition": 1, "targetGraphic": b})
    return b


def flight(d, parent, name, icon, color, finish, count=6, active=True):
    """A flight effect spanning the overlay, its pieces and fly points as its children."""
    root = d.add(name, parent, active=active, components=[rt((0, 0), (0, 0), (0, 0), (1, 1))])
    start = d.add("Start", root, components=[rt((10, 10), (0, -300))])
    first = d.add("First", root, components=[rt((10, 10), (0, -150))])
    end = d.add("Finish", root, components=[rt((10, 10), finish)])
    pieces = []
    for k in range(count):
        pieces.append(d.add("Piece", root, active=False, components=[
            rt((70, 70), (0, -300)), image("#FFFFFF", 5, sprite=icon, sprite_color=color, raycast=False)]))
    d.comp(root, {"type": "CollectCoinsAnimation", "_coins": pieces, "_startPos": start, "_firstFlyPoint": first,
                  "_finishFlyPoint": end, "_animStartSound": "coin", "_animProgressSound": "progress_tick",
                  "_hopSpread": 40})
    return root


def city_ui(d):
    canvas = d.add("City Canvas", components=[{"type": "Canvas", "sortingOrder": 5},
                                              rt((0, 0), (0, 0), (0, 0), (1, 1))])
    top = d.add("Top Bar", canvas, components=[rt((0, 190), (0, -95), (0, 1), (1, 1)),
                                               image("@uiTopBar", 0, raycast=True)])
    coins = d.add("Coins", top, components=[rt((300, 96), (180, -95), (0, 1), (0, 1)),
                                            image("@uiCoinCounterBack", 4, 48, raycast=False)])
    d.add("Icon", coins, components=[rt((80, 80), (-100, 0)), image("@coin", 2, outline="@coinDark", ow=6,
                                                                    raycast=False)])
    coin_text = d.add("Text", coins, components=[rt((200, 80), (30, 0)), ui_text("0", 52)])
    stars = d.add("Star Bar", top, components=[rt((480, 60), (-330, -95), (1, 1), (1, 1))])
    d.add("Back", stars, components=[rt((0, 0), (0, 0), (0, 0), (1, 1)), image("@uiBarBack", 4, 30,
                                                                               raycast=False)])
    fill = d.add("Fill", stars, components=[rt((0, 0), (0, 0), (0, 0), (0.5, 1)), image("@star", 4, 30,
                                                                                         raycast=False)])
    d.comp(stars, {"type": "Slider", "interactable": False, "fillRect": fill, "value": 0})
    star_text = d.add("Text", stars, components=[rt((400, 60), (20, 0)), ui_text("0/10", 40)])
    level = d.add("Level", stars, components=[rt((120, 120), (-250, 0)), image("#FFFFFF", 5, sprite="star",
                                                                               sprite_color="@star",
                                                                               raycast=False)])
    level_text = d.add("Text", level, components=[rt((120, 120), (0, -4)), ui_text("1", 48)])
    d.add("Title", top, components=[rt((300, 40), (0, -170), (0.5, 1), (0.5, 1)), ui_text("CITY LEVEL", 30)])
    home = button(d, canvas, "Home Button", (170, 170), (130, 140), "@uiButtonBlue", "@uiButtonBlueDark",
                  (0, 0), (0, 0), tessel=False)
    d.add("Icon", home, components=[rt((100, 100)), image("#FFFFFF", 5, sprite="home", raycast=False)])
    play = button(d, canvas, "Back To Play", (300, 150), (-190, 130), "@uiButtonGreen", "@uiButtonGreenDark",
                  (1, 0), (1, 0), tessel=False)
    d.add("Label", play, components=[rt((280, 120)), ui_text("PLAY", 56)])
    collect = button(d, canvas, "Collect All", (420, 150), (0, 330), "@uiButtonPurple", "@uiButtonPurpleDark",
                     (0.5, 0), (0.5, 0), active=False)
    d.add("Video", collect, components=[rt((80, 80), (-140, 0)), image("#FFFFFF", 5, sprite="video",
                                                                       raycast=False)])
    d.add("Label", collect, components=[rt((200, 60), (30, 28)), ui_text("COLLECT x2", 34)])
    d.add("Coin", collect, components=[rt((44, 44), (-20, -30)), image("@coin", 2, raycast=False)])
    collect_text = d.add("Amount", collect, components=[rt((200, 60), (70, -30)), ui_text("0", 42)])
    all_flight = flight(d, canvas, "Collect All Flight", "coin", "@coin", (-360, 865), 10)
    house_flight = flight(d, canvas, "Spot Coin Flight", "coin", "@coin", (-360, 865), 5, active=False)
    star_flight = flight(d, canvas, "Star Flight", "star", "@star", (130, 865), 5, active=False)
    panel = upgrade_panel(d)
    screen = d.add("City Screen", components=[])
    d.comp(screen, {
        "type": "MainUIController", "_starsSlider": stars, "_coinsCntText": coin_text, "_starsCntText": star_text,
        "_levelNumberText": level_text, "_homeButton": home, "_returnToGameplayButton": play,
        "_fillTweenSpeed": 1.5, "_collectAllCoins": collect, "_coinsFromSpots": collect_text, "_upgradeUi": panel,
        "_coinsAnimation": all_flight, "_coinsAnimationHouse": house_flight, "_starsAnimation": star_flight})
    return screen


def upgrade_panel(d):
    canvas = d.add("Upgrade Canvas", components=[{"type": "Canvas", "sortingOrder": 20, "enabled": False},
                                                 rt((0, 0), (0, 0), (0, 0), (1, 1)),
                                                 {"type": "CanvasGroup", "alpha": 0}])
    d.add("Shade", canvas, components=[rt((0, 0), (0, 0), (0, 0), (1, 0.42)), image("@uiShade", 0)])
    panel = d.add("Panel", canvas, components=[rt((1000, 760), (0, 420), (0.5, 0), (0.5, 0)),
                                               image("@uiPanel", 1, 48, outline="@uiPanelOutline", ow=8)])
    ribbon = d.add("Ribbon", panel, components=[rt((560, 110), (0, 380)), image("@uiRibbon", 1, 30,
                                                                                outline="@uiRibbonDark", ow=6)])
    d.add("Title", ribbon, components=[rt((520, 100)), ui_text("UPGRADE", 58)])
    close = button(d, panel, "Close", (110, 110), (470, 360), "@uiButtonRed", "@uiButtonRedDark", tessel=False)
    d.add("Icon", close, components=[rt((70, 70)), image("#FFFFFF", 5, sprite="close", raycast=False)])
    holder = d.add("Items", panel, components=[rt((940, 640), (0, -30)),
                                               {"type": "LayoutGroup", "axis": 1, "spacing": 24}])
    item = upgrade_item(d, panel)
    controller = d.add("Upgrade Panel", canvas, components=[{
        "type": "UpgradeUIController", "_canvas": canvas, "_canvasGroup": canvas, "_upgradeUiItemPrefab": item,
        "_upgradeUiItemHolder": holder, "_exitButton": close}])
    return controller


def upgrade_item(d, parent):
    item = d.add("Item Template", parent, active=False, components=[rt((920, 290)),
                                                                   image("@uiPanelInner", 1, 30,
                                                                         outline="@uiPanelOutline", ow=5)])
    back = item
    icon_back = d.add("Icon Back", item, components=[rt((200, 200), (-340, 10)), image("#FFFFFF", 1, 30,
                                                                                      raycast=False)])
    icon = d.add("Icon", icon_back, components=[rt((150, 150))])
    attention = d.add("Attention", icon_back, active=False, components=[
        rt((56, 56), (80, 80)), image("@uiBadge", 2, outline="#FFFFFF", ow=5, raycast=False),
        {"type": "BadgeAnimation", "_delay": 2}])
    d.add("Mark", attention, components=[rt((56, 56)), ui_text("!", 40)])
    progress = d.add("Progress", item, components=[rt((300, 40), (-60, 100))])
    d.add("Back", progress, components=[rt((0, 0), (0, 0), (0, 0), (1, 1)), image("@uiBarBack", 4, 20,
                                                                                  raycast=False)])
    pfill = d.add("Fill", progress, components=[rt((0, 0), (0, 0), (0, 0), (0.5, 1)), image("@uiBarFill", 4, 20,
                                                                                            raycast=False)])
    d.comp(progress, {"type": "Slider", "interactable": False, "fillRect": pfill})
    ptext = d.add("Text", progress, components=[rt((300, 40)), ui_text("0/5", 30)])
    special_text = d.add("Special Text", item, active=False, components=[rt((420, 50), (-10, 40)),
                                                                         ui_text("OPEN WITH LEVELS", 30,
                                                                                 "@textDark", False)])
    levels = d.add("Levels", item, active=False, components=[rt((300, 40), (-60, -95))])
    d.add("Back", levels, components=[rt((0, 0), (0, 0), (0, 0), (1, 1)), image("@uiBarBack", 4, 20,
                                                                                raycast=False)])
    lfill = d.add("Fill", levels, components=[rt((0, 0), (0, 0), (0, 0), (0.5, 1)), image("@uiButtonBlue", 4, 20,
                                                                                          raycast=False)])
    d.comp(levels, {"type": "Slider", "interactable": False, "fillRect": lfill})
    ltext = d.add("Text", levels, components=[rt((300, 40)), ui_text("0/5", 30)])
    coins_row = d.add("Coin Reward", item, components=[rt((280, 50), (-90, 40))])
    d.add("Label", coins_row, components=[rt((180, 50), (-60, 0)), ui_text("+", 34, "@textDark", False)])
    d.add("Coin", coins_row, components=[rt((40, 40), (-10, 0)), image("@coin", 2, raycast=False)])
    coins_amount = d.add("Amount", coins_row, components=[rt((140, 50), (70, 0)), ui_text("0", 34, "@textDark",
                                                                                         False)])
    d.add("Per", coins_row, components=[rt((120, 50), (170, 0)), ui_text("/5 min", 26, "@textMuted", False)])
    stars_row = d.add("Star Reward", item, components=[rt((200, 50), (-110, -30))])
    d.add("Star", stars_row, components=[rt((46, 46), (-60, 0)), image("#FFFFFF", 5, sprite="star",
                                                                        sprite_color="@star", raycast=False)])
    stars_amount = d.add("Amount", stars_row, components=[rt((120, 50), (10, 0)), ui_text("0", 34, "@textDark",
                                                                                         False)])
    buy = button(d, item, "Buy", (280, 130), (300, -10), "@uiButtonGreen", "@uiButtonGreenDark")
    coin_mark = d.add("Coin Mark", buy, active=False, components=[rt((50, 50), (-80, 0)), image("@coin", 2,
                                                                                                raycast=False)])
    rv_mark = d.add("Video Mark", buy, active=False, components=[rt((70, 70), (-80, 0)),
                                                                 image("#FFFFFF", 5, sprite="video",
                                                                       raycast=False)])
    price = d.add("Price", buy, components=[rt((170, 80), (30, 0)), ui_text("0", 46)])
    lock = d.add("Level To Unlock", item, active=False, components=[rt((280, 130), (300, -10)),
                                                                     image("@uiButtonGrey", 1, 40,
                                                                           outline="@uiButtonGreyDark", ow=5)])
    d.add("Label", lock, components=[rt((200, 60), (-30, 30)), ui_text("CITY LVL", 30)])
    star = d.add("Star", lock, active=False, components=[rt((80, 80), (80, -10)),
                                                         image("#FFFFFF", 5, sprite="star", sprite_color="@star",
                                                               raycast=False)])
    star_text = d.add("Text", star, components=[rt((80, 80)), ui_text("2", 36)])
    owned = d.add("Owned", item, active=False, components=[rt((280, 100), (300, -10)), ui_text("OWNED", 50,
                                                                                              "@uiButtonGreenDark",
                                                                                              False)])
    d.comp(item, {"type": "UpgradeUIItem", "_progressText": ptext, "_progressSlider": progress,
                  "_levelToUnlock": lock, "_star": star, "_starText": star_text, "_priceText": price,
                  "_coinsParent": coins_row, "_coinsAmountText": coins_amount, "_starsParent": stars_row,
                  "_starsAmountText": stars_amount, "_purchaseButton": buy, "_coinsUpgrade": coin_mark,
                  "_rvUpgrade": rv_mark, "_ownedText": owned, "_maxUpgradeBack": "@cityMaxBack",
                  "_background": back, "_upgradeIcon": icon, "_attentionObject": attention,
                  "_specialBuildText": special_text, "_specialLevelsCompleteSlider": levels,
                  "_specialLevelsCompleteText": ltext, "_upgradeSound": "unlock"})
    return item


# ---------------------------------------------------------------- entry points and intro

def city_entry():
    """The home screen's city button (a template placed once in "Main Menu")."""
    d = Doc()
    root = d.add("City Entry", components=[rt((170, 170), (-130, -580), (1, 1), (1, 1)),
                                           image("@uiButtonGreen", 1, 44, outline="@uiButtonGreenDark", ow=6,
                                                 gradient="@uiButtonGreenDark")])
    d.comp(root, {"type": "Button", "transition": 1, "targetGraphic": root})
    d.add("Icon", root, components=[rt((100, 100), (0, 0)), image("#FFFFFF", 5, sprite="building",
                                                                   raycast=False)])
    d.add("Label", root, components=[rt((170, 50), (0, -92)), ui_text("CITY", 38)])
    new = d.add("Open", root, active=False, components=[rt((64, 64), (64, 64)),
                                                        image("@uiButtonGreen", 2, outline="#FFFFFF", ow=5,
                                                              sprite="play", raycast=False)])
    soon = d.add("Coming Soon", root, active=False, components=[rt((170, 170)), image("@uiButtonGrey", 1, 44,
                                                                                      outline="@uiButtonGreyDark",
                                                                                      ow=6)])
    d.comp(soon, {"type": "Button", "transition": 1, "targetGraphic": soon})
    d.add("Lock", soon, components=[rt((70, 70), (0, 22)), image("#FFFFFF", 5, sprite="lock", raycast=False)])
    tip = d.add("Tip", soon, components=[rt((150, 50), (0, -44)), ui_text("0/4 lvl", 30)])
    d.comp(soon, {"type": "BuildingComingSoon", "wiigle": soon, "tipText": tip})
    badge = d.add("Badge", root, active=False, components=[rt((56, 56), (-64, 64)),
                                                           image("@uiBadge", 2, outline="#FFFFFF", ow=5,
                                                                 raycast=False)])
    d.add("Mark", badge, components=[rt((56, 56)), ui_text("!", 40)])
    d.comp(root, {"type": "TestBuildingModule"})
    d.comp(root, {"type": "BuildingModuleTrigger", "comingSoon": soon, "activationIcon": new})
    d.comp(root, {"type": "BuildingModuleActionChecker", "_actionAvailableanimationBadge": badge})
    return d.json()


def intro():
    """The one-time city popup after a win (a template placed once in "GUI")."""
    d = Doc()
    root = d.add("City Intro", active=False, components=[{"type": "Canvas", "sortingOrder": 40},
                                           rt((0, 0), (0, 0), (0, 0), (1, 1))])
    window = d.add("Window", root, active=False, components=[rt((0, 0), (0, 0), (0, 0), (1, 1))])
    d.add("Shade", window, components=[rt((0, 0), (0, 0), (0, 0), (1, 1)), image("@uiPopupShade", 0)])
    panel = d.add("Panel", window, components=[rt((900, 900), (0, 0)), image("@uiPanel", 1, 48,
                                                                           outline="@uiPanelOutline", ow=8)])
    ribbon = d.add("Ribbon", panel, components=[rt((620, 120), (0, 440)), image("@uiRibbon", 1, 30,
                                                                                outline="@uiRibbonDark", ow=6)])
    d.add("Title", ribbon, components=[rt((600, 110)), ui_text("YOUR CITY", 60)])
    d.add("Picture", panel, components=[rt((300, 300), (0, 130)), image("#FFFFFF", 5, sprite="building",
                                                                        sprite_color="@uiButtonBlue",
                                                                        raycast=False)])
    d.add("Body", panel, components=[rt((800, 160), (0, -110)),
                                     ui_text("Spend your coins on houses,\nearn stars and collect rewards!", 42,
                                             "@textDark", False)])
    play = button(d, panel, "Play", (360, 140), (160, -330), "@uiButtonGreen", "@uiButtonGreenDark",
                  tessel=False)
    d.add("Label", play, components=[rt((340, 120)), ui_text("BUILD", 56)])
    later = button(d, panel, "Later", (300, 140), (-190, -330), "@uiButtonGrey", "@uiButtonGreyDark",
                   tessel=False)
    d.add("Label", later, components=[rt((280, 120)), ui_text("LATER", 50)])
    d.comp(window, {"type": "HostBuildingView", "play": play, "later": later})
    d.comp(root, {"type": "BuildingModuleIntro", "startWindow": window})
    return d.json()


def demo_data(folder):
    """A data folder with a city in progress on the first island (for the README picture)."""
    prefs = {"COIN_V2": {"i": 2350}, "HIGHEST_LEVEL_V2": {"i": 12}, "building_module_level_num": {"i": 3},
             "building_module_stars_num": {"i": 30}, "island_0_special_building_spot_purchased": {"i": 1}}
    for spot, (house_level, deco) in enumerate([(4, 2), (2, 1), (3, 0)]):
        key = "island_0_building_spot_%d_" % spot
        prefs[key + "building_level"] = {"i": house_level}
        prefs[key + "decoration_level"] = {"i": deco}
        prefs[key + "current_reward"] = {"i": [10, 20, 35, 55, 80][house_level]}
        prefs[key + "reward_timer"] = {"s": "\"2026-01-01T00:00:00.0000000Z\""}
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "prefs.json"), "w") as f:
        json.dump(prefs, f, indent=1)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--demo-data":
        demo_data(sys.argv[2])
        return
    write("resources/Configs/BuildingModuleConfig.json", config())
    for i in range(ISLANDS):
        for rung in range(1, 6):
            write("prefabs/Houses/Island%d_%d.json" % (i, rung), house(i, rung))
            write("prefabs/UpgradeIcons/Houses/Island%d/%d.json" % (i, rung), house_icon(i, rung))
        write("prefabs/Decorations/Garden%d.json" % i, garden(i))
        for n in range(1, 4):
            write("prefabs/UpgradeIcons/Decorations/Island%d/%d.json" % (i, n), deco_icon(i, n))
        write("prefabs/SpecialBuildings/%s.json" % SPECIAL[i], special(i))
    write("prefabs/UpgradeIcons/SpecialBuilding.json", special_icon())
    write("prefabs/City/CityEntry.json", city_entry())
    write("prefabs/City/BuildingModuleIntro.json", intro())
    write("scenes/CityBuilder.json", scene())


if __name__ == "__main__":
    main()
