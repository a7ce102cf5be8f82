"""Campaign levels 16-40: the creatures (bug, bat, hedgehog, drops, mushroom) and the physical props
(stone pourer, pool, spring, lift, plank bridge) one at a time, then mixed with the devices and with
the slide bars, rotating bars, dials, the tutorials and a two-screen level.

Most levels are two storeys: the character starts on a ledge in the upper half behind a gate and,
once the gate opens, walks right off the ledge into the room below and on to the treasure. What
waits in that room must be dealt with first; opening the gate early is the wrong order that loses.
"""
import json
import os

from levelgen import CEILING, FAR, FLOOR, GATE_ZONE, INNER, PIN_Y, ROOT, TOP_BOMB, Level
from levels_b import laser, pit_ground, spikes
from rooms import landing_puff, upper_room, walk_to_treasure

# --- creatures and props --------------------------------------------------------------------

def bug_patrol(L, x, to_x, y=FLOOR, speed=1.2, name="Bug"):
    v = speed if to_x > x else -speed
    return L.add({"name": name, "prefab": "Creatures/BugPatrol", "transform": {"position": [x, y]},
                  "overrides": [{"components": {"BugPatrol": {"velocity": [v, 0], "endPosition": [to_x, y]}}}]})


def bug(L, x, y=FLOOR, vx=0.0, can_move=True, name="Bug"):
    return L.add({"name": name, "prefab": "Creatures/Bug", "transform": {"position": [x, y]},
                  "overrides": [{"components": {"Bug": {"velocity": [vx, 0], "canMoving": can_move}}}]})


def bat(L, points, name="Bat", speed=1.6):
    ids = [L.add({"name": name + " Point %d" % (i + 1), "transform": {"position": list(p)}})
           for i, p in enumerate(points)]
    return L.add({"name": name, "prefab": "Creatures/Bat", "transform": {"position": list(points[0])},
                  "overrides": [{"target": "Path", "components": {"MoveByPart": {"destinations": ids, "speed": speed}}}]})


def hedgehog(L, x, to_x=None, y=FLOOR, name="Hedgehog"):
    if to_x is None:
        return L.add({"name": name, "prefab": "Creatures/Hedgehog", "transform": {"position": [x, y]}})
    # A patrol sets off along its -x axis: turn it round to start towards the right.
    t = {"position": [x, y]}
    if to_x > x:
        t["scale"] = [-1, 1]
        t["rotation"] = 0
    return L.add({"name": name, "prefab": "Creatures/HedgehogPatrol", "transform": t,
                  "overrides": [{"components": {"HedgehogPatrol": {"endPosition": [to_x, y]}}}]})


def mushroom(L, x, y):
    return L.add({"name": "Mushroom", "prefab": "Creatures/Mushroom", "transform": {"position": [x, y]}})


def rosin_holder(L, x, y):
    return L.add({"name": "RosinHolder", "prefab": "Creatures/RosinHolder", "transform": {"position": [x, y]}})


def spring(L, x, y, bomb_force=None, name="Spring"):
    entries = [{"tag": "bomb", "velocity": list(bomb_force)}] if bomb_force else []
    return L.add({"name": name, "prefab": "Props/Spring", "transform": {"position": [x, y]},
                  "overrides": [{"components": {"Springs2": {"bumbForceByTags": entries}}}]})


def generator(L, x, y):
    return L.add({"name": "StoneGenerator", "prefab": "Props/StoneGenerator", "transform": {"position": [x, y]}})


def locked_lift(L, x, y, top, lock, speed=1.5, name="Lift"):
    """A lift standing at y that rises to `top` once `lock` is gone, and stays there."""
    return L.add({"name": name, "prefab": "Props/Lift", "transform": {"position": [x, y]},
                  "overrides": [{"components": {
                      "Elevator": None,
                  }}]}) if False else L.add({
        "name": name, "layer": 9, "transform": {"position": [x, y]},
        "components": [{"type": "Rigidbody2D", "bodyType": 1, "gravityScale": 0},
                       {"type": "BoxCollider2D", "size": [1.3, 0.22]},
                       {"type": "LockedElevator", "speed": speed, "yDestination": top, "delayEachTurn": 60,
                        "lockObject": lock, "isMoveUp": False},
                       {"type": "ShapeRenderer", "sortingLayerName": "Props", "sortingOrder": 2, "kind": 1,
                        "size": [1.34, 0.24], "cornerRadius": 0.08, "fillColor": "@wood", "useGradient": True,
                        "gradientColor": "@woodLight", "outlineColor": "@woodDark", "outlineWidth": 0.05,
                        "shadow": True}]})


def lift(L, x, y, bottom, speed=1.0, wait=1.0, name="Lift"):
    return L.add({"name": name, "prefab": "Props/Lift", "transform": {"position": [x, y]},
                  "overrides": [{"components": {"Elevator": {"speed": speed, "yDestination": bottom,
                                                             "delayEachTurn": wait}}}]})


def plank_bridge(L, left, right, y, name="Bridge"):
    """A plank bridge from x `left` to `right` with its top at y: two halves of planks hinged to
    the banks and to each other; a big stone or a saw breaks it and the halves swing down."""
    w = right - left
    bid = L.add({"name": name, "transform": {"position": [(left + right) / 2, y - 0.1]},
                 "components": [{"type": "BoxCollider2D", "size": [w, 0.2]}, {"type": "Bridge2"}]})
    n = 4
    pw = w / n
    planks = []
    for i in range(n):
        cx = left + pw * (i + 0.5)
        pid = L.add({"name": "Plank %d" % (i + 1), "parent": bid, "layer": 0,
                     "transform": {"position": [cx - (left + right) / 2, 0]},
                     "components": [{"type": "Rigidbody2D", "bodyType": 2, "mass": 0.5, "angularDrag": 1.5},
                                    {"type": "BoxCollider2D", "size": [pw * 0.92, 0.1]},
                                    {"type": "ShapeRenderer", "sortingLayerName": "Props", "sortingOrder": 1,
                                     "kind": 1, "size": [pw * 0.94, 0.2], "cornerRadius": 0.05, "fillColor": "@wood",
                                     "useGradient": True, "gradientColor": "@woodLight",
                                     "outlineColor": "@woodDark", "outlineWidth": 0.04, "shadow": True}]})
        planks.append(pid)
    for i, pid in enumerate(planks):
        left_half = i < n // 2
        joint = {"type": "HingeJoint2D", "anchor": [-pw / 2 if left_half else pw / 2, 0]}
        if i not in (0, n - 1):
            joint["connectedBody"] = planks[i - 1] if left_half else planks[i + 1]
        for o in L.objects:
            if o["id"] == pid:
                o["components"].append(joint)
    # Ropes from the banks to show where the halves hang.
    for x in (left, right):
        L.shape(None, "Post", (x, y + 0.15), layer="Props", order=2, kind=1, size=[0.12, 0.5],
                cornerRadius=0.04, fillColor="@woodDark")
    return bid


def pool(L, left, right, floor, depth, stones=12, lack=3, stone_y=-1.0, name="Pool"):
    """A pit from x `left` to `right` below `floor`, `stones` water stones held above it on a pin
    inside a bin; the pool turns to land once all but `lack` of them have fallen in. Returns the
    pin holding the stones and the blocker that keeps the character off the pool until then."""
    cx, w = (left + right) / 2, right - left
    bottom = floor - depth
    # The land reaches a little over both banks and stands a hair higher, so the character steps
    # up onto it instead of catching on the corner where two boxes meet.
    land = L.add({"name": "Land", "active": False, "layer": 9, "transform": {"position": [cx, floor - 0.17]},
                  "components": [{"type": "BoxCollider2D", "size": [w + 0.3, 0.4]},
                                 {"type": "ShapeRenderer", "sortingLayerName": "Default", "sortingOrder": 3,
                                  "kind": 1, "size": [w, 0.14], "offset": [0, 0.13], "cornerRadius": 0.06,
                                  "fillColor": "@rockTop", "outlineColor": "@rockOutline", "outlineWidth": 0.03}]})
    fake = L.add({"name": "Fake Zone", "tag": "bar", "layer": 8, "transform": {"position": [left - 0.05, floor + 0.6]},
                  "components": [{"type": "Rigidbody2D", "bodyType": 1, "gravityScale": 0},
                                 {"type": "BoxCollider2D", "size": [0.1, 1.2]}]})
    mask = L.add({"name": "Pool Mask", "active": False, "transform": {"position": [cx, (floor + bottom) / 2]},
                  "components": [{"type": "SpriteMask", "size": [w, depth]}]})
    pid = L.add({"name": name, "transform": {"position": [cx, (floor + bottom) / 2]},
                 "components": [{"type": "BoxCollider2D", "size": [w, depth + 0.3], "offset": [0, 0.15],
                                 "isTrigger": True},
                                {"type": "StoneWater", "land": land, "fakeZone": fake, "mask": mask,
                                 "lackStoneCount": lack},
                                {"type": "ShapeRenderer", "sortingLayerName": "Background", "sortingOrder": 6,
                                 "kind": 0, "size": [w, depth], "fillColor": "@water", "useGradient": True,
                                 "gradientColor": "@waterDark", "gradientDirection": 0}]})
    # The bin above the pool and its stones.
    L.wall(left - 0.05, stone_y + 0.45, 0.1, 0.9, "Bin")
    L.wall(right + 0.05, stone_y + 0.45, 0.1, 0.9, "Bin")
    holder = L.bar(2.4, stone_y - 0.12, "right", 3.3, "Stone Pin")
    per_row = max(1, int(w / 0.42))
    for i in range(stones):
        row, col = divmod(i, per_row)
        sx = left + 0.22 + col * (w - 0.44) / max(1, per_row - 1)
        L.add({"name": "Water Stone", "prefab": "Props/WaterStone", "parent": pid,
               "transform": {"position": [sx - cx, stone_y + 0.22 + row * 0.4 - (floor + bottom) / 2],
                             "rotation": (i * 37) % 360}})
    return holder, fake


# --- controls placed piece by piece ---------------------------------------------------------

REF_FIELDS = {"head", "tail", "bar", "barSprite", "fakeZone", "animator", "rotateBar", "hint", "leftLock",
              "rightLock", "parent", "targets"}


def inline(L, prefab, position, rotation=0, name=None):
    """Copies a control's template into the level object by object, so that the solution and the
    hints can name its handles. Returns {template object name: level id}."""
    with open(os.path.join(ROOT, "content", "prefabs", prefab + ".json")) as f:
        objects = json.load(f)["objects"]
    ids = {}
    for o in objects:
        ids[o["id"]] = L.next_id + len(ids)
    names = {}
    for o in objects:
        copy = json.loads(json.dumps(o))
        copy.pop("id")
        if "parent" in copy:
            copy["parent"] = ids[copy["parent"]]
        else:
            copy["transform"] = {"position": list(position), "rotation": rotation}
            if name:
                copy["name"] = name
        for c in copy.get("components", []):
            for k, v in list(c.items()):
                if k not in REF_FIELDS or c["type"] == "Rigidbody2D":
                    continue
                if isinstance(v, int) and not isinstance(v, bool):
                    c[k] = ids[v]
                elif isinstance(v, list) and all(isinstance(x, int) for x in v):
                    c[k] = [ids[x] for x in v]
        new_id = L.add(copy)
        assert new_id == ids[o["id"]]
        names.setdefault(o["name"], new_id)
    return names


def rotate_bar(L, pivot, angle, name="Rotating Bar"):
    """A rotating bar 2 units long from its pivot end (the template's Head) at `angle` degrees."""
    return inline(L, "Level/RotateBar", pivot, angle, name)


def peg(L, x, y):
    return L.add({"name": "Stick", "prefab": "Level/Stick", "transform": {"position": [x, y]}})


def slide_bar(L, centre, angle=0, name="Slide Bar"):
    return inline(L, "Level/SlideBar", centre, angle, name)


def dial(L, x, y, name="Dial"):
    return inline(L, "Level/Rotator", (x, y), 0, name)


def drag(L, target, to):
    L.steps.append({"action": "drag", "target": target, "to": list(to)})
    L.hints.append(target)


def rotate_tutorial(L, handle, at, text):
    """The hand that shows the drag of a rotating bar's free end, with a line of text."""
    tid = L.add({"name": "Rotate Tutorial", "transform": {"position": list(at)}})
    hand = L.add({"name": "Hand", "parent": tid})
    trail = L.add({"name": "Trail", "parent": hand, "transform": {"position": [-0.02, 0.36]},
                   "components": [{"type": "TrailRenderer", "time": -1, "width": 0.12, "endWidth": 0.0,
                                   "trailColor": "#FFFFFFC0", "sortingLayerName": "Effects"}]})
    L.shape(hand, "Finger", (-0.02, 0.18), layer="Effects", order=1, kind=4, size=[0.13, 0.36],
            fillColor="#FFFFFF", outlineColor="@textDark", outlineWidth=0.03)
    L.shape(hand, "Palm", (0.06, -0.12), layer="Effects", order=2, kind=1, size=[0.34, 0.34],
            cornerRadius=0.12, fillColor="#FFFFFF", outlineColor="@textDark", outlineWidth=0.03)
    for o in L.objects:
        if o["id"] == tid:
            o["components"] = [{"type": "Animator", "controllerName": "Tutorial"},
                               {"type": "TutorialRotateBar", "headRotateBar": handle, "handSprite": hand,
                                "trail": trail, "animator": tid}]
    L.add({"name": "Tutorial Text", "transform": {"position": [-1.2, -1.3]},
           "components": [{"type": "TextMesh", "text": text, "fontSize": 0.19, "bold": True, "textColor": "@cueText",
                           "outlineColor": "@cueBack", "outlineWidth": 0.04, "sortingLayerName": "Effects"}]})
    return tid


# --- the levels -----------------------------------------------------------------------------

def level_16():
    """A bug: it patrols the room below. Drop the bomb in its way first; opening the gate first
    drops the character onto the bug."""
    L = Level(16)
    gate = upper_room(L, cue="Bugs bite! Bomb it first")
    bug_patrol(L, 0.9, 2.0)
    holder = L.bar(2.4, PIN_Y, "right", 2.6, "Bomb Pin", short=True)
    L.bomb(1.45, TOP_BOMB, range_=1.4)
    walk_to_treasure(L)
    L.tap(holder)
    L.wait(3.0)
    L.tap(gate)
    L.wait_stop()
    L.budget = 16
    return L


def level_17():
    """A bat: it flies a loop low over the floor. A bomb dropped into its loop takes it; opening the
    gate first drops the character into the bat's path."""
    L = Level(17)
    gate = upper_room(L, cue="Bats fly! Bomb the bat")
    bat(L, [(0.8, -2.75), (2.2, -2.2)])
    holder = L.bar(2.4, PIN_Y, "right", 2.6, "Bomb Pin", short=True)
    L.bomb(1.5, TOP_BOMB, range_=1.6)
    walk_to_treasure(L)
    L.tap(holder)
    L.wait(4.0)
    L.tap(gate)
    L.wait_stop()
    L.budget = 18
    return L


def level_18():
    """A hedgehog: its quills prick. A bomb takes it and its quills fly off; wait until they have
    gone before the character comes down."""
    L = Level(18)
    gate = upper_room(L, cue="Quills fly when it pops")
    awning(L)
    hedgehog(L, 2.0, 0.9)
    holder = L.bar(2.4, PIN_Y, "right", 2.6, "Bomb Pin", short=True)
    L.bomb(1.45, TOP_BOMB, range_=1.4)
    walk_to_treasure(L)
    L.tap(holder)
    L.wait(4.0)
    L.tap(gate)
    L.wait_stop()
    L.budget = 18
    return L


def level_19():
    """Drops: sticky drops hang low over the way. A rosin bomb dropped onto them makes every drop
    fall; walking in under the hanging drops kills."""
    L = Level(19)
    gate = upper_room(L, cue="Shake the drops down")
    hanging_drops(L, 1.75, -0.9)
    holder = L.bar(2.4, PIN_Y, "right", 2.6, "Bomb Pin", short=True)
    L.bomb(1.75, TOP_BOMB, rosin=True, name="Rosin Bomb")
    walk_to_treasure(L)
    L.tap(holder)
    L.wait(4.0)
    L.tap(gate)
    L.wait_stop()
    L.budget = 18
    return L


def hanging_drops(L, x, y):
    """Drops hanging on a rope from the ceiling, across the character's fall into the room."""
    L.shape(None, "Rope", (x, 0), layer="Props", order=0, kind=7, points=[[0, y + 0.5], [0, CEILING]],
            lineWidth=0.05, fillColor="@woodDark")
    return rosin_holder(L, x, y)


def level_20():
    """The mushroom: drop it on the ledge and the character, eating it, turns invisible and the
    bug below lets it pass. Opening the gate first meets the bug."""
    L = Level(20)
    gate = upper_room(L, cue="Eat the mushroom: bugs miss you")
    bug_patrol(L, 0.7, 2.0, speed=1.4)
    holder = L.bar(0.55, 2.0, "right", 2.6, "Mushroom Pin", short=True)
    mushroom(L, -0.3, 2.12)
    walk_to_treasure(L)
    L.tap(holder)
    L.wait(1.5)
    L.tap(gate)
    L.wait_stop()
    L.budget = 16
    return L


def level_21():
    """The stone pourer: stones pour into a hopper whose floor is a pin. Leave it! Open the gate
    only; pulling the hopper pin rains stones on the way."""
    L = Level(21)
    gate = upper_room(L, cue="Keep the stones in")
    L.wall(0.42, 2.35, 0.12, 0.9, "Hopper")
    L.bar(2.4, 1.9, "right", 2.6, "Hopper Pin", short=True)
    generator(L, 1.55, 2.2)
    walk_to_treasure(L)
    L.tap(gate)
    L.wait_stop()
    L.budget = 14
    return L


def level_22():
    """A pool: stones fill it until it holds the character. Drop the stones, then go. The pool
    takes the character's weight whenever it is full, so the order is free (an introduction)."""
    L = Level(22)
    L.order_free = True
    gate = upper_room(L, ground=False, cue="Fill the pool with stones")
    pit_ground(L, 0.75, 1.75, 0.8, floor=FLOOR)
    holder, fake = pool(L, 0.75, 1.75, FLOOR, 0.8, stones=12, lack=5, stone_y=-1.3)
    L.way(1.25, FLOOR, zone=(1.6, 1.6))
    walk_to_treasure(L)
    L.tap(holder)
    L.wait(3.0)
    L.tap(gate)
    L.wait_stop()
    L.budget = 18
    return L


def level_23():
    """A spring: the bomb bounces off it onto the bug where the character lands."""
    L = Level(23)
    gate = upper_room(L, cue="Bounce the bomb")
    spring(L, 0.5, FLOOR, bomb_force=(50, 300))
    holder = L.bar(2.4, -0.6, "right", 2.6, "Bomb Pin", short=True)
    L.bomb(0.5, -0.6 + 0.12 + 0.33, range_=1.2)
    bug(L, 1.8)
    walk_to_treasure(L)
    L.tap(holder)
    L.wait(3.5)
    L.tap(gate)
    L.wait_stop()
    L.budget = 18
    return L


def level_24():
    """A locked lift: it lies at the bottom of a spike pit until the stone that locks it is gone,
    then rises and bridges the pit. Opening the gate first drops the character onto the spikes."""
    L = Level(24)
    gate = upper_room(L, ground=False, cue="Free the lift")
    bottom = pit_ground(L, 0.8, 2.0, 1.2, floor=FLOOR)
    spikes(L, 1.4, bottom, 1.1)
    L.wall(1.9, -0.9, 1.4, 0.3, "Shelf")
    lock = L.stone(1.9, -0.75 + 0.4)
    holder = L.bar(2.4, PIN_Y, "right", 2.6, "Bomb Pin", short=True)
    L.bomb(1.9, TOP_BOMB, range_=1.0)
    locked_lift(L, 1.4, bottom + 0.5, FLOOR - 0.11, lock)
    L.chest(2.3, FLOOR)
    landing_puff(L)
    L.way(FAR, FLOOR, zone=(0.4, 0.8))
    L.tap(holder)
    L.wait(3.5)
    L.tap(gate)
    L.wait_stop()
    L.budget = 18
    return L


def level_25():
    """A plank bridge over spikes catches the character below. Leave the stone above it where it
    is: dropped, it breaks the bridge and the character falls onto the spikes."""
    L = Level(25)
    gate = upper_room(L, ground=False, cue="Save the bridge")
    bottom = pit_ground(L, 1.2, 2.75, 1.0, floor=FLOOR)
    spikes(L, 1.97, bottom, 1.5)
    plank_bridge(L, 1.2, 2.75, FLOOR)
    L.bar(2.4, 1.95, "right", 2.6, "Stone Pin", short=True)
    L.stone(1.9, 1.95 + 0.12 + 0.3, size=0.6)
    L.chest(0.6, FLOOR)
    landing_puff(L, 2.0)
    L.way(FAR, FLOOR, zone=(0.4, 0.8))
    L.tap(gate)
    L.wait_stop()
    L.budget = 14
    return L


def level_26():
    """A slide bar: drag it aside and the bomb it carries drops on the bug below."""
    L = Level(26)
    gate = upper_room(L, cue="Drag the slide bar")
    bug_patrol(L, 1.3, 2.3)
    bar = slide_bar(L, (1.6, 1.85))
    L.bomb(2.1, 1.85 + 0.15 + 0.33, range_=1.4)
    walk_to_treasure(L)
    # The bar follows a sixth of the finger's travel.
    drag(L, bar["Bar"], (-2.0, 1.85))
    L.wait(3.5)
    L.tap(gate)
    L.wait_stop()
    L.budget = 18
    return L


def level_27():
    """A rotating bar carries the bomb: turn its free end down onto the peg and the bomb rolls off
    onto the bug. A hand shows the drag."""
    L = Level(27)
    gate = upper_room(L)
    bug_patrol(L, 1.3, 2.3)
    bar = rotate_bar(L, (2.5, 1.85), 180)
    peg(L, 1.9, -0.06)
    L.bomb(1.1, 1.85 + 0.13 + 0.33, range_=1.3)
    # The hand's stroke runs up and to the right; turned, it runs from the free end to the peg.
    rotate_tutorial(L, bar["Tail"], (0.5, 1.85), "Drag the end to the peg")
    for o in L.objects:
        if o.get("name") == "Rotate Tutorial":
            o["transform"]["rotation"] = -99
    walk_to_treasure(L)
    drag(L, bar["Tail"], (1.9, -0.06))
    L.wait(3.5)
    L.tap(gate)
    L.wait_stop()
    L.budget = 18
    return L


def awning(L):
    """A rock roof over the character's start: flying quills that hit the ceiling fall on it."""
    L.wall(-2.05, 2.05, 1.5, 0.25, "Awning")


def level_28():
    """A dial: turn it a quarter and its arm lets the bomb drop onto the bug."""
    L = Level(28)
    gate = upper_room(L, cue="Turn the dial")
    bug_patrol(L, 1.2, 2.3)
    d = dial(L, 0.75, 1.4)
    arm = L.add({"name": "Arm", "parent": d["Rotator"], "layer": 8, "tag": "bar",
                 "transform": {"position": [1.3, 0]},
                 "components": [{"type": "Rigidbody2D", "bodyType": 1, "gravityScale": 0},
                                {"type": "BoxCollider2D", "size": [1.0, 0.2]},
                                {"type": "ShapeRenderer", "sortingLayerName": "Props", "sortingOrder": 3, "kind": 1,
                                 "size": [1.1, 0.22], "cornerRadius": 0.08, "fillColor": "@pinGold",
                                 "outlineColor": "@pinOutline", "outlineWidth": 0.04, "shadow": True}]})
    L.bomb(2.05, 1.4 + 0.11 + 0.33, range_=1.4)
    walk_to_treasure(L)
    # A moment for the opening transition: a dial turns only while no screen covers it.
    L.wait(1.0)
    drag(L, d["Rotator"], (0.75, 0.7))
    L.wait(4.0)
    L.tap(gate)
    L.wait_stop()
    L.budget = 20
    return L


def level_29():
    """Two screens: on the first the bug is bombed before the character walks to the edge; on the
    second, far below, the pool must be filled before it walks on."""
    L = Level(29)
    gate = upper_room(L, cue="Two rooms: bomb, then fill")
    bug_patrol(L, 0.9, 2.0)
    holder = L.bar(2.4, PIN_Y, "right", 2.6, "Bomb Pin", short=True)
    L.bomb(1.45, TOP_BOMB, range_=1.4)
    landing_puff(L)
    edge = L.way(FAR, FLOOR, zone=(0.4, 0.8))
    # The second screen, 10 units below.
    dy = -10.0
    L.wall(0, FLOOR + dy - 1.3 + 0.0, 0.1, 0.1, "Marker") if False else None
    left_ground = L.wall((-2.95 + 0.0) / 2, FLOOR + dy - 1.3, 2.95, 2.6, "Ground")
    L.wall((1.2 + 2.95) / 2, FLOOR + dy - 1.3, 2.95 - 1.2, 2.6, "Ground")
    L.wall(0.6, FLOOR + dy - 0.8 - 2.5, 1.2, 5.0, "Pit Floor")
    L.wall(-2.95, dy + (FLOOR + 5.4) / 2, 0.4, 5.4 - FLOOR, "Left Wall")
    L.wall(2.95, dy + (FLOOR + 5.4) / 2, 0.4, 5.4 - FLOOR, "Right Wall")
    L.wall(0, dy + (CEILING + 5.6) / 2, 6.3, 5.6 - CEILING, "Ceiling")
    L.add({"name": "Background 2", "transform": {"position": [0, dy, 5]},
           "components": [{"type": "ShapeRenderer", "kind": 0, "size": [6.2, 10.4], "fillColor": "@caveBottom",
                           "useGradient": True, "gradientColor": "@caveTop", "gradientDirection": 0,
                           "sortingLayerName": "Background"}]})
    stones, fake = pool(L, 0.0, 1.2, FLOOR + dy, 0.8, stones=9, lack=3, stone_y=-1.3 + dy)
    L.way(0.6, FLOOR + dy, zone=(1.6, 1.6))
    L.chest(2.15, FLOOR + dy)
    L.way(FAR, FLOOR + dy, zone=(0.4, 0.8))
    start2 = L.add({"name": "Start 2", "transform": {"position": [-2.25, FLOOR + dy]}})
    cam2 = L.add({"name": "Camera 2", "transform": {"position": [0, dy, -10]}})
    L.add({"name": "MultiMap", "components": [{"type": "MultiMapController", "player": L.player,
                                                 "switchMapBlock": [edge], "newPosition": [start2],
                                                 "newCameraPosition": [cam2]}]})
    L.tap(holder)
    L.wait(3.0)
    L.tap(gate)
    L.wait_stop()
    L.tap(stones)
    L.wait(4.0)
    L.wait_stop()
    L.budget = 30
    return L


def bomb_pin_drop(L, x, range_=1.4, rosin=False):
    """The usual pin on the right holding a bomb at x high in the room; returns the pin."""
    holder = L.bar(2.4, PIN_Y, "right", 2.6, "Bomb Pin", short=True)
    L.bomb(x, TOP_BOMB, range_=None if rosin else range_, rosin=rosin, name="Rosin Bomb" if rosin else "Bomb")
    return holder


def level_30():
    """Spring and bug: the bomb drops onto the spring, which throws it into the bug's way."""
    L = Level(30)
    gate = upper_room(L, cue="Bounce the bomb at the bug")
    spring(L, 0.5, FLOOR, bomb_force=(50, 300))
    holder = L.bar(2.4, -0.6, "right", 2.6, "Bomb Pin", short=True)
    L.bomb(0.5, -0.6 + 0.12 + 0.33, range_=1.2)
    bug_patrol(L, 1.5, 2.3)
    walk_to_treasure(L)
    L.tap(holder)
    L.wait(4.0)
    L.tap(gate)
    L.wait_stop()
    L.budget = 18
    return L


def level_31():
    """Pool and bug: bomb the bug on the far bank, fill the pool, then go."""
    L = Level(31)
    gate = upper_room(L, ground=False, cue="Bomb, fill, go")
    pit_ground(L, 0.55, 1.55, 0.8, floor=FLOOR)
    stones, fake = pool(L, 0.55, 1.55, FLOOR, 0.8, stones=12, lack=6, stone_y=-1.3)
    L.way(1.05, FLOOR, zone=(1.6, 1.6))
    bug_patrol(L, 1.9, 2.45, speed=0.8)
    holder = L.bar(2.4, PIN_Y, "right", 2.6, "Bomb Pin", short=True)
    L.bomb(2.2, TOP_BOMB, range_=1.3)
    walk_to_treasure(L)
    L.tap(holder)
    L.wait(3.0)
    L.tap(stones)
    L.wait(4.0)
    L.tap(gate)
    L.wait_stop()
    L.budget = 22
    return L


def level_32():
    """Mushroom and bat: eaten, the mushroom hides the character from the bat below."""
    L = Level(32)
    gate = upper_room(L, cue="Hide from the bat")
    bat(L, [(0.9, -2.7), (2.2, -2.0)])
    holder = L.bar(0.55, 2.0, "right", 2.6, "Mushroom Pin", short=True)
    mushroom(L, -0.3, 2.12)
    walk_to_treasure(L)
    L.tap(holder)
    L.wait(1.5)
    L.tap(gate)
    L.wait_stop()
    L.budget = 16
    return L


def level_33():
    """Drops and bug: the rosin bomb shakes the drops down, and they fall on the bug below; wait
    for both before the character comes down through them."""
    L = Level(33)
    gate = upper_room(L, cue="Drops squash bugs too")
    hanging_drops(L, 1.75, -0.9)
    bug(L, 1.75)
    holder = L.bar(2.4, PIN_Y, "right", 2.6, "Bomb Pin", short=True)
    L.bomb(1.75, TOP_BOMB, rosin=True, name="Rosin Bomb")
    walk_to_treasure(L)
    L.tap(holder)
    L.wait(4.5)
    L.tap(gate)
    L.wait_stop()
    L.budget = 20
    return L


def level_34():
    """Locked lift and bug: one range blast breaks the lift's lock and takes the bug on the far
    bank; the lift rises over the spikes."""
    L = Level(34)
    gate = upper_room(L, ground=False, cue="One blast for two")
    bottom = pit_ground(L, 0.6, 1.8, 1.2, floor=FLOOR)
    spikes(L, 1.2, bottom, 1.1)
    L.wall(2.1, -0.9, 1.2, 0.3, "Shelf")
    lock = L.stone(2.1, -0.75 + 0.4, size=0.6)
    holder = L.bar(2.4, PIN_Y, "right", 2.6, "Bomb Pin", short=True)
    L.bomb(2.1, TOP_BOMB, range_=3.2)
    bug_patrol(L, 2.0, 2.45, speed=0.6)
    locked_lift(L, 1.2, bottom + 0.5, FLOOR - 0.11, lock)
    L.chest(2.3, FLOOR)
    landing_puff(L)
    L.way(FAR, FLOOR, zone=(0.4, 0.8))
    L.tap(holder)
    L.wait(3.5)
    L.tap(gate)
    L.wait_stop()
    L.budget = 18
    return L


def level_35():
    """Slide bar and bat: slide the bar and its bomb drops into the bat's loop."""
    L = Level(35)
    gate = upper_room(L, cue="Slide, then go")
    bat(L, [(1.1, -2.9), (2.4, -2.7)])
    bar = slide_bar(L, (1.6, 1.85))
    L.bomb(2.1, 1.85 + 0.15 + 0.33, range_=1.6)
    walk_to_treasure(L)
    drag(L, bar["Bar"], (-2.0, 1.85))
    L.wait(4.5)
    L.tap(gate)
    L.wait_stop()
    L.budget = 20
    return L


def level_36():
    """Rotating bar and bat: turn the bar down to its peg; the bomb rolls off into the bat's loop."""
    L = Level(36)
    gate = upper_room(L, cue="Turn the bar")
    bat(L, [(1.1, -2.9), (2.4, -2.7)])
    bar = rotate_bar(L, (2.5, 1.85), 180)
    peg(L, 1.9, -0.06)
    L.bomb(1.1, 1.85 + 0.13 + 0.33, range_=1.3)
    walk_to_treasure(L)
    drag(L, bar["Tail"], (1.9, -0.06))
    L.wait(4.0)
    L.tap(gate)
    L.wait_stop()
    L.budget = 20
    return L


def level_37():
    """Dial and drops: the dial lets the rosin bomb drop onto the drops' stone."""
    L = Level(37)
    gate = upper_room(L, cue="Turn, drop, wait")
    L.wall(1.95, -1.2, 1.3, 0.3, "Shelf")
    rosin_holder(L, 1.95, -1.8)
    L.stone(1.95, -1.05 + 0.4)
    d = dial(L, 0.75, 1.4)
    L.add({"name": "Arm", "parent": d["Rotator"], "layer": 8, "tag": "bar", "transform": {"position": [1.3, 0]},
           "components": [{"type": "Rigidbody2D", "bodyType": 1, "gravityScale": 0},
                          {"type": "BoxCollider2D", "size": [1.0, 0.2]},
                          {"type": "ShapeRenderer", "sortingLayerName": "Props", "sortingOrder": 3, "kind": 1,
                           "size": [1.1, 0.22], "cornerRadius": 0.08, "fillColor": "@pinGold",
                           "outlineColor": "@pinOutline", "outlineWidth": 0.04, "shadow": True}]})
    L.bomb(1.95, 1.4 + 0.11 + 0.33, rosin=True, name="Rosin Bomb")
    walk_to_treasure(L)
    # A moment for the opening transition: a dial turns only while no screen covers it.
    L.wait(1.0)
    drag(L, d["Rotator"], (0.75, 0.7))
    L.wait(6.0)
    L.tap(gate)
    L.wait_stop()
    L.budget = 22
    return L


def level_38():
    """Stone pourer and bug: keep the hopper shut and bomb the bug; the hopper pin rains stones."""
    L = Level(38)
    gate = upper_room(L, cue="Leave the hopper, bomb the bug")
    L.wall(0.42, 2.35, 0.12, 0.9, "Hopper")
    L.bar(2.4, 1.9, "right", 2.6, "Hopper Pin", short=True)
    generator(L, 1.55, 2.2)
    bug_patrol(L, 1.0, 2.0)
    holder = L.bar(2.4, 0.9, "right", 2.6, "Bomb Pin", short=True)
    L.bomb(1.2, 0.9 + 0.12 + 0.33, range_=1.4)
    walk_to_treasure(L)
    L.tap(holder)
    L.wait(3.5)
    L.tap(gate)
    L.wait_stop()
    L.budget = 18
    return L


def level_39():
    """Bridge and bat: bomb the bat over the spike pit, but keep the bridge's stone up."""
    L = Level(39)
    gate = upper_room(L, ground=False, cue="Mind the bridge")
    bottom = pit_ground(L, 1.2, 2.75, 1.0, floor=FLOOR)
    spikes(L, 1.97, bottom, 1.5)
    plank_bridge(L, 1.2, 2.75, FLOOR)
    L.bar(2.4, 2.0, "right", 2.6, "Stone Pin", short=True)
    L.stone(1.9, 2.0 + 0.12 + 0.25, size=0.5)
    bat(L, [(0.4, -2.75), (1.1, -2.2)], speed=1.2)
    holder = L.bar(2.4, 1.0, "right", 2.6, "Bomb Pin", short=True)
    L.bomb(0.75, 1.0 + 0.12 + 0.33, range_=1.2)
    L.chest(0.3, FLOOR)
    landing_puff(L, 2.0)
    L.way(FAR, FLOOR, zone=(0.4, 0.8))
    L.tap(holder)
    L.wait(4.5)
    L.tap(gate)
    L.wait_stop()
    L.budget = 20
    return L


def level_40():
    """Everything: a bomb for the hedgehog on the far bank, the pool filled, then the gate."""
    L = Level(40)
    gate = upper_room(L, ground=False, cue="All together")
    awning(L)
    pit_ground(L, 0.55, 1.45, 0.8, floor=FLOOR)
    stones, fake = pool(L, 0.55, 1.45, FLOOR, 0.8, stones=10, lack=5, stone_y=-1.3)
    L.way(1.0, FLOOR, zone=(1.4, 1.6))
    hedgehog(L, 2.05)
    holder = L.bar(2.4, PIN_Y, "right", 2.6, "Bomb Pin", short=True)
    L.bomb(2.05, TOP_BOMB, range_=1.0)
    walk_to_treasure(L)
    L.tap(holder)
    L.wait(2.0)
    L.tap(stones)
    L.wait(3.0)
    L.tap(gate)
    L.wait_stop()
    L.budget = 24
    return L


LEVELS = [level_16, level_17, level_18, level_19, level_20, level_21, level_22, level_23, level_24, level_25, level_26, level_27, level_28, level_29,
          level_30, level_31, level_32, level_33, level_34, level_35, level_36, level_37, level_38, level_39,
          level_40]
