"""Challenge levels ("Level Turn Base N"): every pin pulled costs a move. The character must reach
the key, which flies to the padlock of the door before the treasure; when the moves run out the
laser over the key switches on and breaks it. levelgen.py imports LEVELS from here.

Layout: two chambers stacked over the screen. The key waits in the upper chamber on a pin (or on
the floor of the lower one in the first levels); the character walks the lower floor. A pin with
a wall or another bar within 1 unit ahead of its ring refuses to move in this mode (and costs
nothing), so every pin here points into open space. Waypoints:
the gates, a way 2 units past the key (so the character stops on the key while the door is shut),
the door (tagged "lock", a blocker), the treasure. Decoy pins hold nothing: pulling one wastes a
move, and with a tight budget that lets the laser break the key.
"""
from levelgen import CEILING, FAR, FLOOR, GATE_ZONE, Level
from levels_time import slide_gate

SHELF_Y = 1.7       # top of the shelf between the chambers (a lifted gate stays below it)
KEY_PIN_Y = 1.77    # the pin the key rests on, in the gap of the shelf
# A decoy pin's ring under the left shelf, pulled right: in this mode a pin with a wall or a bar
# within 1 unit ahead of its ring refuses to move, so it points into the open gap.
DECOY = (-0.4, 1.05)
DOOR_X = 1.35
START_X = -2.3


def key(L, x, y, door, padlock):
    """The key (tag "turnBaseKey"): a dynamic body that falls when its pin is pulled. Collected, it
    flies to the padlock and the door disappears; broken, it bursts into three fragments."""
    kid = L.add({"name": "Key", "tag": "turnBaseKey", "layer": 0,
                 "transform": {"position": [x, y], "scale": [1.35, 1.35]}})
    L.shape(kid, "Bow", (-0.2, 0), layer="Props", order=3, kind=6, radius=0.17, lineWidth=0.09,
            fillColor="@key", outlineColor="@coinDark", outlineWidth=0.03)
    L.shape(kid, "Shaft", (0.12, 0), layer="Props", order=3, kind=1, size=[0.44, 0.1],
            cornerRadius=0.04, fillColor="@key", outlineColor="@coinDark", outlineWidth=0.03)
    for i, dx in enumerate((0.22, 0.32)):
        L.shape(kid, "Tooth %d" % (i + 1), (dx, -0.09), layer="Props", order=3, kind=0,
                size=[0.06, 0.12], fillColor="@key")
    parts = []
    for i, (dx, w) in enumerate(((-0.2, 0.3), (0.05, 0.2), (0.28, 0.18))):
        pid = L.add({"name": "Fragment %d" % (i + 1), "parent": kid, "active": False, "layer": 0,
                     "transform": {"position": [dx, 0]},
                     "components": [{"type": "Rigidbody2D", "mass": 0.1, "gravityScale": 1},
                                    {"type": "BoxCollider2D", "size": [w, 0.1]},
                                    {"type": "ShapeRenderer", "kind": 1, "size": [w, 0.1],
                                     "cornerRadius": 0.04, "fillColor": "@key",
                                     "outlineColor": "@coinDark", "outlineWidth": 0.02,
                                     "sortingLayerName": "Props", "sortingOrder": 3}]})
        parts.append(pid)
    sparkle = L.add({"name": "Unlock Sparkle", "parent": kid, "active": False,
                     "components": [{"type": "ParticleSystem", "playOnAwake": False, "duration": 0.3,
                                     "burstCount": 30, "rateOverTime": 0, "startLifetime": 0.8,
                                     "startSpeed": 3.0, "speedSpread": 1.0, "spreadAngle": 180,
                                     "startSize": 0.14, "endSize": 0.02, "startColor": "@key",
                                     "endColor": "#FFFFFF00", "maxParticles": 40,
                                     "sortingLayerName": "Effects"}]})
    for o in L.objects:
        if o["id"] == kid:
            o["components"] = [
                {"type": "Rigidbody2D", "mass": 0.5, "gravityScale": 1, "freezeRotation": True},
                {"type": "BoxCollider2D", "size": [0.62, 0.34]},
                {"type": "KeyTurnBase", "locker": padlock, "keyParts": parts, "completePs": sparkle,
                 "onComplete": [{"target": door, "method": "SetActive", "argument": False}]}]
    return kid


def door(L, x, floor=FLOOR):
    """A barred door from the floor up to the shelf, tagged "lock" so that it blocks its waypoint;
    its padlock is where the key flies. Returns (door, padlock)."""
    h = SHELF_Y - 0.2 - floor
    did = L.add({"name": "Door", "tag": "lock", "layer": 9,
                 "transform": {"position": [x, floor + h / 2]},
                 "components": [{"type": "BoxCollider2D", "size": [0.34, h]},
                                {"type": "ShapeRenderer", "kind": 1, "size": [0.34, h],
                                 "cornerRadius": 0.06, "fillColor": "@rock", "useGradient": True,
                                 "gradientColor": "@rockTop", "outlineColor": "@rockOutline",
                                 "outlineWidth": 0.05, "shadow": True, "sortingLayerName": "Props"}]})
    for i in range(3):
        L.shape(did, "Bar %d" % (i + 1), (0, -h / 2 + 0.5 + i * 0.9), layer="Props", order=1, kind=1,
                size=[0.4, 0.1], cornerRadius=0.04, fillColor="@rockOutline")
    padlock = L.add({"name": "Padlock", "parent": did, "transform": {"position": [-0.05, 0.1]}})
    L.shape(padlock, "Shackle", (0, 0.2), layer="Props", order=2, kind=6, radius=0.17, lineWidth=0.07,
            startAngle=0, arcDegrees=180, fillColor="@rockOutline")
    L.shape(padlock, "Body", (0, 0), layer="Props", order=3, kind=1, size=[0.46, 0.38],
            cornerRadius=0.08, fillColor="@key", outlineColor="@coinDark", outlineWidth=0.04)
    L.shape(padlock, "Keyhole", (0, -0.02), layer="Props", order=4, kind=2, radius=0.06,
            fillColor="@rockOutline")
    return did, padlock


def laser(L, x, y, facing):
    """A laser that starts switched off (its dark housing shows where it will fire); the move
    counter switches it on."""
    L.shape(None, "Laser Housing", (x, y + 0.08), layer="Hazards", order=1, kind=1, size=[0.38, 0.5],
            cornerRadius=0.08, fillColor="@rock", outlineColor="@rockOutline", outlineWidth=0.03)
    L.shape(None, "Laser Eye", (x, y - 0.14), layer="Hazards", order=2, kind=2, radius=0.08,
            fillColor="@laser")
    return L.add({"name": "Laser", "prefab": "Hazards/Laser", "active": False,
                  "transform": {"position": [x, y], "rotation": facing}})


def counter(L, turn, beam, key_id, x=-1.9, y=2.15):
    """The move counter plate in the upper chamber's corner, with the out-of-moves overlay."""
    cid = L.add({"name": "Move Counter", "transform": {"position": [x, y]}})
    L.shape(cid, "Plate", (0, 0), layer="Foreground", order=0, kind=1, size=[1.3, 0.95],
            cornerRadius=0.2, fillColor="#FFFFFFE6", outlineColor="@moveCounterLabel",
            outlineWidth=0.05, shadow=True)
    value = L.add({"name": "Value", "parent": cid,
                   "components": [{"type": "TextMesh", "text": "", "fontSize": 0.34, "bold": True,
                                   "textColor": "@moveCounterValue", "sortingLayerName": "Foreground",
                                   "sortingOrder": 1}]})
    overlay = L.add({"name": "Warning Overlay", "active": False, "transform": {"position": [0, 0, -1]},
                     "components": [{"type": "ShapeRenderer", "kind": 0, "size": [6.2, 10.4],
                                     "fillColor": "#FF2D3D30", "sortingLayerName": "Foreground",
                                     "sortingOrder": -1}]})
    for o in L.objects:
        if o["id"] == cid:
            o["components"] = [{"type": "Animator", "controllerName": "TurnCounter"},
                               {"type": "TurnBaseCounter", "turn": turn, "turnText": value,
                                "laser": beam, "overlay": overlay, "keyTurnBase": key_id,
                                "animator": cid}]
    return cid


def chamber(L):
    """Lower chamber (the character's floor) under an upper one; the shelf between them ends
    where the key's pin spans the gap."""
    L.background()
    L.frame()
    L.wall(-1.65, SHELF_Y - 0.2, 2.2, 0.4, "Shelf")
    L.wall(2.3, SHELF_Y - 0.2, 1.1, 0.4, "Shelf")


def build(number, gates, key_x, key_on_pin, decoy, spare, cue=None):
    """One challenge: `gates` x positions of the gate pins, the key at key_x (on a pin in the gap
    of the shelf, or on the lower floor), an optional decoy pin, and `spare` moves above the
    solution's count."""
    if decoy:
        key_x = max(key_x, 0.3)  # the key falls clear of the decoy's ring
    L = Level(number)
    chamber(L)
    L.props((-2.0, 0.9))
    L.chest(2.2, FLOOR)
    did, padlock = door(L, DOOR_X)
    key_y = KEY_PIN_Y + 0.12 + 0.24 if key_on_pin else FLOOR + 0.24
    kid = key(L, key_x, key_y, did, padlock)
    beam = laser(L, key_x, CEILING - 0.22, -90)
    taps = []
    if key_on_pin:
        taps.append(L.bar(key_x + 1.05, KEY_PIN_Y, "right", 1.8, "Key Pin", short=True))
    gate_steps = []  # (control, drag point or None)
    xs = []
    for i, g in enumerate(gates):
        if isinstance(g, tuple):
            gate_steps.append(slide_gate(L, g[1]))
            xs.append(g[1])
        else:
            gate_steps.append((L.gate(g, name="Gate Pin %d" % (i + 1)), None))
            xs.append(g)
    if decoy:
        L.bar(DECOY[0], DECOY[1], "right", 0.9, "Decoy Pin", short=True)
    L.place_player(START_X, FLOOR)
    for x in xs:
        L.way(x, FLOOR, zone=GATE_ZONE)
    L.way(key_x + 2.0, FLOOR, zone=(0.2, 0.4))
    L.way(DOOR_X, FLOOR, zone=(0.6, 2.4))
    L.way(FAR, FLOOR)
    steps = [(t, None) for t in taps] + gate_steps
    for control, to in steps:
        if to is None:
            L.tap(control)
        else:
            L.steps.append({"action": "drag", "target": control, "to": list(to)})
            L.hints.append(control)
        L.wait(0.6)
    L.wait_stop()
    counter(L, len(steps) + spare, beam, kid)
    if cue:
        L.cue(cue, y=0.2)
    L.budget = 16 + 2 * len(steps)
    return L


# (gates, key x, key on a pin, decoy pin, spare moves)
SPECS = [
    ([-1.0], 0.1, False, False, 1),
    ([-1.2], 0.3, True, False, 1),
    ([-1.4, -0.6], 0.2, False, False, 1),
    ([-1.0], 0.3, True, True, 0),
    ([-1.3], 0.0, True, False, 0),
    ([-1.5, ("slide", -0.7)], 0.3, True, False, 0),
    ([-1.1], 0.2, True, True, 0),
    ([-1.4, -0.5], 0.25, True, True, 0),
    ([-1.2], 0.3, False, True, 0),
    ([("slide", -1.6), -0.8], 0.3, True, False, 0),
    ([-1.0], 0.2, True, True, 0),
    ([-1.6, -1.0, -0.4], 0.3, False, False, 1),
    ([-1.3, -0.6], 0.2, True, True, 0),
    ([-1.5], 0.2, True, True, 0),
    ([-1.6, ("slide", -1.0), -0.4], 0.3, True, False, 0),
    ([-1.2, -0.5], 0.25, True, True, 0),
    ([-1.4], 0.3, True, True, 0),
    ([("slide", -1.6), -1.0, ("slide", -0.4)], 0.2, True, True, 0),
    ([-1.5, -0.8], 0.2, True, True, 0),
    ([("slide", -1.6), ("slide", -1.0), -0.4], 0.3, True, True, 0),
]
CUES = {1: "Every pin costs a move!", 2: "Drop the key to the hero", 4: "Spare your moves",
        6: "A slide costs a move too"}


def make(number):
    gates, kx, on_pin, decoy, spare = SPECS[number - 1]
    return lambda: build(number, gates, kx, on_pin, decoy, spare, CUES.get(number))


LEVELS = [make(n) for n in range(1, len(SPECS) + 1)]
