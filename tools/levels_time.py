"""Timed-chase levels ("Level Time N"): the character rides its authored path as soon as its way
is open, and the centipede comes in from the left along its own path behind it. Pins that keep
the character waiting too long let the centipede catch it. levelgen.py imports LEVELS from here.

Layout: two chambers stacked over the screen. The centipede enters the upper one from the right,
crawls along the shelves, drops down the shaft by the left wall behind the character and chases
it along the lower floor, where gate pins and sliding gates stand. The character counts a waypoint
as reached 2 units before it, so it waits 2 units short of a closed gate; its path ends within 2
units of the last waypoint.
"""
from levelgen import CEILING, FAR, FLOOR, GATE_ZONE, Level

SHELF_Y = 1.7       # top of the shelves between the chambers
SHAFT_X = -2.4      # where the centipede drops to the lower floor
START_X = -1.55
PATH_END_X = 2.45
RIDE = 0.36         # the centipede's path runs this high above the ground it crawls on


def path(L, name, points):
    """An authored Bezier path through `points` (straight segments: handles on the chords)."""
    pts = [list(points[0])]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        pts += [[x0 + (x1 - x0) / 3, y0 + (y1 - y0) / 3], [x0 + 2 * (x1 - x0) / 3, y0 + 2 * (y1 - y0) / 3],
                [x1, y1]]
    return L.add({"name": name, "components": [{"type": "BezierPath", "points": pts}]})


def centipede(L, track, start, segments, chase, slow, behind=(1, 0), on_end=None):
    """The chaser: a head riding `track` from `start`, `segments` body parts trailing it one unit
    apart towards `behind` (the way it came from)."""
    root = L.add({"name": "Centipede"})
    hx, hy = start
    head = L.add({"name": "Centipede Head", "parent": root, "layer": 12,
                  "transform": {"position": [hx, hy]}})
    # The path runs through the middle of the body; the rig's feet are RIDE below it.
    rig = L.add({"name": "Skeleton", "parent": head,
                 "transform": {"position": [0, -RIDE], "scale": [2.4, 2.4, 1]},
                 "components": [{"type": "SkeletonAnimation", "skeletonDataName": "Creature",
                                 "initialSkin": "Basic", "initialAnimation": "Run", "loop": True},
                                {"type": "SkeletonRenderer", "sortingLayerName": "Hazards",
                                 "sortingOrder": 10}]})
    # Jaw and feelers ride on the rig (drawn at its 2.4 scale), so they turn upright with it.
    k = 1 / 2.4
    sprites = [L.shape(rig, "Jaw", (0.3 * k, -0.08 * k), layer="Hazards", order=11, kind=5,
                       points=[[0, 0.08 * k], [0.2 * k, 0], [0, -0.08 * k]], fillColor="@creatureGreenDark")]
    for i, dy in enumerate((0.18, -0.02)):
        sprites.append(L.shape(rig, "Antenna %d" % (i + 1), (0.1 * k, (0.42 + dy / 4) * k), layer="Hazards",
                               order=9, kind=7, points=[[0, 0], [0.22 * k, (0.16 + dy) * k]],
                               lineWidth=0.04 * k, fillColor="@creatureGreenDark"))
    bodies = []
    leader = head
    for i in range(segments):
        seg = L.add({"name": "Centipede Body %d" % (i + 1), "parent": root, "layer": 12,
                     "transform": {"position": [hx + behind[0] * (i + 1), hy + behind[1] * (i + 1)]}})
        parts = [L.shape(seg, "Shell", (0, 0), layer="Hazards", order=8 - i % 2, kind=2, radius=0.36,
                         fillColor="@creatureGreen", useGradient=True, gradientColor="@creatureGreenDark",
                         gradientDirection=2, outlineColor="@creatureGreenDark", outlineWidth=0.05,
                         shadow=True)]
        for j, dx in enumerate((-0.2, 0.2)):
            parts.append(L.shape(seg, "Leg %d" % (j + 1), (dx, -RIDE + 0.05), layer="Hazards", order=7,
                                 kind=4, size=[0.1, 0.26], fillColor="@creatureGreenDark"))
        parts.append(L.shape(seg, "Spot", (0.05, 0.12), layer="Hazards", order=9, kind=2, radius=0.1,
                             fillColor="@creaturePurple"))
        bodies.append((seg, leader, parts))
        leader = seg
    ids = [b[0] for b in bodies]
    for n, (seg, lead, parts) in enumerate(bodies):
        follower = ids[n + 1] if n + 1 < len(ids) else None
        for o in L.objects:
            if o["id"] == seg:
                o["components"] = [{"type": "CircleCollider2D", "radius": 0.34,
                                    "isTrigger": True},
                                   {"type": "CentipedeCollider"},
                                   {"type": "CentipedeBody", "Leader": lead, "Follower": follower,
                                    "spriteParts": parts}]
    follower = {"type": "PathFollower", "pathCreators": [track], "onlyOnePath": not on_end,
                "endOfPathInstruction": 2, "speed": chase, "playOnAwake": True}
    if on_end:
        follower["onCompletePath"] = [on_end]
    for o in L.objects:
        if o["id"] == head:
            o["components"] = [{"type": "CircleCollider2D", "radius": 0.4,
                                "isTrigger": True},
                               follower,
                               {"type": "CentipedeCollider"},
                               {"type": "CentipedeHead", "pathFollower": head, "bodyParts": ids,
                                "spriteParts": sprites, "speedChase": chase, "speedNormal": slow,
                                "distanceFromMcToSlow": 2}]
    return head


def slide_gate(L, x, floor=FLOOR):
    """A sliding gate: a plank on an upright rail, down across the way; dragged up it clears the
    character's head. Returns the plank (the control) and the point to drag it to."""
    root = L.add({"name": "Slide Gate", "transform": {"position": [x, floor + 1.55], "rotation": 90}})
    L.shape(root, "Rail", (0, 0), layer="Props", order=0, kind=4, size=[3.5, 0.14], fillColor="@rockOutline")
    for end in (-1.68, 1.68):
        L.shape(root, "Rail End", (end, 0), layer="Props", order=1, kind=2, radius=0.1,
                fillColor="@rockOutline")
    low = L.add({"name": "Low Stop", "parent": root, "transform": {"position": [-1.0, 0]}})
    high = L.add({"name": "High Stop", "parent": root, "transform": {"position": [1.0, 0]}})
    plank = L.add({"name": "Slide Plank", "parent": root, "tag": "bar", "layer": 8,
                   "transform": {"position": [-1.0, 0]}})
    L.shape(plank, "Board", (0, 0), layer="Props", order=2, kind=1, size=[1.3, 0.34], cornerRadius=0.08,
            fillColor="@key", outlineColor="@coinDark", outlineWidth=0.04, shadow=True)
    L.shape(plank, "Grip", (0, 0), layer="Props", order=3, kind=2, radius=0.13, fillColor="#FFFFFF",
            outlineColor="@coinDark", outlineWidth=0.03)
    marker = L.add({"name": "Hint", "parent": plank, "active": False,
                    "components": [{"type": "ShapeRenderer", "kind": 6, "radius": 0.45, "lineWidth": 0.06,
                                    "fillColor": "@star", "sortingLayerName": "Effects"}]})
    for o in L.objects:
        if o["id"] == plank:
            o["components"] = [{"type": "BoxCollider2D", "size": [1.3, 0.34]},
                               {"type": "Rigidbody2D", "bodyType": 1, "gravityScale": 0},
                               {"type": "SlideBar", "leftLock": low, "rightLock": high, "speed": 60,
                                "hint": marker}]
    # At 60 frames per second a speed of 60 keeps the plank under the finger.
    return plank, (x, floor + 2.5)


def build(number, gates, waits, chase, slow, lead, segments=4, cue=None):
    """A chase: gates at `gates` (a number: a pin; ("slide", x): a sliding gate), opened in order,
    `waits` seconds before each; the centipede enters `lead` units right of the screen at
    `chase` speed, `slow` within 2 units of the character."""
    L = Level(number)
    L.background()
    L.frame()
    L.wall(-1.0, SHELF_Y - 0.2, 2.1, 0.4, "Shelf")
    L.wall(2.1, SHELF_Y - 0.2, 1.5, 0.4, "Shelf")
    L.props((-0.4, 0.6))
    L.chest(2.2, FLOOR)
    runner = path(L, "Hero Path", [(START_X, FLOOR), (PATH_END_X, FLOOR)])
    enter = (2.8 + lead, SHELF_Y + RIDE)
    chaser = path(L, "Centipede Path", [enter, (SHAFT_X, SHELF_Y + RIDE), (SHAFT_X, FLOOR + RIDE),
                                        (PATH_END_X + 0.3, FLOOR + RIDE)])
    centipede(L, chaser, enter, segments, chase, slow)
    controls = []
    xs = []
    for i, g in enumerate(gates):
        if isinstance(g, tuple):
            controls.append(("drag",) + slide_gate(L, g[1]))
            xs.append(g[1])
        else:
            controls.append(("tap", L.gate(g, name="Gate Pin %d" % (i + 1)), None))
            xs.append(g)
    L.player = L.add({"name": "Player", "prefab": "Level/PlayerTimeMode",
                      "transform": {"position": [START_X, FLOOR]}})
    L.player_type = "PlayerTimeMode"
    L.player_extra = {"PathFollower": {"pathCreators": [runner], "speed": 2.2}}
    for x in xs:
        L.way(x, FLOOR, zone=GATE_ZONE)
    L.way(FAR, FLOOR)
    for (action, control, to), w in zip(controls, waits):
        if w:
            L.wait(w)
        if action == "tap":
            L.tap(control)
        else:
            L.steps.append({"action": "drag", "target": control, "to": list(to)})
            L.hints.append(control)
    L.wait_stop()
    if cue:
        L.cue(cue, y=0.2)
    L.budget = 14
    return L


# (gates: pin x or ("slide", x), waits before each, chase speed, slow speed, entry beyond the screen)
SPECS = [
    ([-0.4], [0.5], 2.0, 1.0, 1.0),
    ([-0.6, 0.6], [0.3, 0.4], 2.2, 1.0, 1.0),
    ([("slide", -0.3)], [0.3], 2.2, 1.0, 0.5),
    ([-0.7, 0.5], [0, 0.8], 2.4, 1.1, 0.5),
    ([-0.8, 0.2, 1.2], [0, 0.3, 0.3], 2.4, 1.1, 0.5),
    ([("slide", -0.5), 0.8], [0.2, 0.3], 2.5, 1.2, 0.5),
    ([-0.4, ("slide", 0.9)], [0, 0.3], 2.6, 1.2, 0.3),
    ([-0.8, ("slide", 0.3), 1.3], [0, 0.2, 0.3], 2.6, 1.2, 0.3),
    ([("slide", -0.6), ("slide", 0.7)], [0, 0.2], 2.8, 1.3, 0.2),
    ([-0.8, 0.2, ("slide", 1.2)], [0, 0.2, 0.2], 2.8, 1.3, 0.2),
    ([("slide", -0.7), 0.3, 1.3], [0, 0.2, 0.2], 3.0, 1.4, 0.0),
    ([("slide", -0.8), ("slide", 0.2), ("slide", 1.2)], [0, 0.2, 0.2], 3.0, 1.4, 0.0),
]
CUES = {1: "Run! The centipede is coming!", 2: "Open the way fast", 3: "Slide the gate up"}


def make(number):
    gates, waits, chase, slow, lead = SPECS[number - 1]
    return lambda: build(number, gates, waits, chase, slow, lead, cue=CUES.get(number))


LEVELS = [make(n) for n in range(1, len(SPECS) + 1)]
