"""Campaign levels 3-9: a lock, climbing, a stop, range and chained bombs, a countdown, a saw.

Each function lays out one level with the helpers of levelgen.Level and states its solution and
hint order. Every level is blocked at its first waypoint when it loads, so nothing moves until the
player acts, and each one has a tempting wrong order that kills the character (named in the
function's docstring).
"""
from levelgen import CHEST_X, FAR, FLOOR, GATE_ZONE, INNER, PIN_Y, TOP_BOMB, Level
from rooms import LEDGE, LEDGE_END, landing_puff, landing_way, upper_room, walk_to_treasure


# --- placers for the devices this module uses ------------------------------------------------

def saw(L, x, y, speed=None, top=1.9, name="Saw"):
    """A chain saw that rises from (x, y) to `top` as soon as no pin touches it, on a rail."""
    L.add({"name": name + " Rail", "transform": {"position": [x, 0, 1]},
           "components": [{"type": "ShapeRenderer", "kind": 7,
                           "points": [[0, y - 0.3], [0, 3.0]], "lineWidth": 0.08,
                           "fillColor": "@sawDark", "sortingLayerName": "Props",
                           "sortingOrder": -1}]})
    fields = {"yDestination": top}
    if speed is not None:
        fields["speed"] = speed
    return L.add({"name": name, "prefab": "Hazards/ChainSaw", "transform": {"position": [x, y]},
                  "overrides": [{"components": {"ChainSaw": fields}}]})


def time_bomb(L, x, y, seconds, name="Countdown Bomb"):
    """A countdown bomb that goes off `seconds` - 1 s after the level starts."""
    return L.add({"name": name, "prefab": "Hazards/TimeBomb", "transform": {"position": [x, y]},
                  "overrides": [{"components": {"TimeBomb": {"time": seconds}}}]})


def laser(L, x, y, facing, name="Laser"):
    """A laser emitter at (x, y) firing towards `facing` ("left", "right", "up", "down")."""
    rotation = {"right": 0, "left": 180, "up": 90, "down": -90}[facing]
    return L.add({"name": name, "prefab": "Hazards/Laser",
                  "transform": {"position": [x, y], "rotation": rotation}})


def treasure_way(L):
    """The last waypoint, deep under the ground on the right: the character, walking right on
    the ground, comes within reach of it (and wins) as it arrives at the treasure."""
    return L.way(2.75, FLOOR - 1.95, zone=(0.3, 0.3))


def bomb_pin(L, name="Bomb Pin"):
    """The usual pin holding a bomb up: ring on the right, pulled out through the right edge."""
    return L.bar(2.4, PIN_Y, "right", 2.6, name, short=True)


def climb_zone(L, x, bottom, top):
    """A ladder at x from `top` down to the floor; its trigger lies right of the ladder so that
    the character takes hold of it where the ladder is drawn, and ends a body height above the
    floor so that it lets go on landing."""
    L.add({"name": "ClimbZone", "tag": "ClimbZone", "layer": 2,
           "transform": {"position": [x, (bottom + top) / 2]},
           "components": [{"type": "BoxCollider2D", "isTrigger": True, "size": [0.8, top - bottom],
                           "offset": [0.7, 0]}]})
    lid = L.add({"name": "Ladder", "transform": {"position": [x, 0]}})
    y0, y1 = FLOOR, top + 0.5
    for dx in (-0.32, 0.32):
        L.shape(lid, "Rail", (dx, 0), layer="Default", order=3, kind=7,
                points=[[0, y0], [0, y1]], lineWidth=0.09, fillColor="@woodDark")
    y = y0 + 0.3
    while y < y1:
        L.shape(lid, "Rung", (0, y), layer="Default", order=3, kind=7,
                points=[[-0.32, 0], [0.32, 0]], lineWidth=0.07, fillColor="@wood")
        y += 0.4


# --- the levels -----------------------------------------------------------------------------

def level_3():
    """A lock: the gate pin is locked by a pin lying across its lock, and a bomb must clear the
    stone first. Wrong order: lock pin, gate pin, bomb pin -- the character waits beside the
    stone and the blast reaches it."""
    L = Level(3)
    gate_pin = upper_room(L, cue="Locked! Free the lock first")
    holder = bomb_pin(L)
    L.bomb(1.45, TOP_BOMB, range_=2.9)
    L.stone(1.45, FLOOR + 0.4)
    # The lock sits at the gate's top, the lock pin just over the character's head.
    keeper = L.bar(-2.4, LEDGE + 1.6, "left", 2.0, "Lock Pin", short=True)
    L.lock(gate_pin, 1.95)
    landing_way(L)
    L.way(1.45, FLOOR, zone=(0.6, 1.6))
    walk_to_treasure(L, chest_x=2.3)
    L.tap(holder)
    L.wait(1.5)
    L.tap(keeper)
    L.wait(0.4)
    L.tap(gate_pin)
    L.wait_stop()
    L.budget = 16
    return L


def level_4():
    """Climbing: the character walks off the ledge onto a ladder and climbs down to the treasure;
    a bomb must first clear the stone at the foot of the ladder. Wrong order: gate pin, then bomb
    pin -- the character waits at the foot of the ladder and the blast reaches it."""
    L = Level(4)
    gate_pin = upper_room(L, cue="Climb down the ladder")
    ladder = LEDGE_END + 0.35
    L.chest(2.25, FLOOR)
    holder = bomb_pin(L)
    L.bomb(1.45, TOP_BOMB, range_=2.0)
    L.stone(1.45, FLOOR + 0.4)
    climb_zone(L, ladder, FLOOR + 1.6, LEDGE + 0.3)
    # The ladder's foot lies below the ground, out of reach while the character still climbs:
    # it is reached on landing, so the walk on to the stone starts on foot.
    L.way(ladder, FLOOR - 1.85, zone=(0.3, 0.3))
    L.way(1.45, FLOOR, zone=(0.6, 1.6))
    L.way(FAR, FLOOR)
    L.tap(holder)
    L.wait(1.5)
    L.tap(gate_pin)
    L.wait_stop()
    L.budget = 18
    return L


def level_5():
    """A stop: the character starts on the ledge beside a stone, walks left to a safe spot, stops
    and waits; then the second pin drops the bomb on the stone behind it and it turns back, off
    the ledge's end and down to the treasure. Wrong order: bomb pin first -- the character still
    stands next to the stone."""
    L = Level(5)
    L.background()
    L.frame()
    L.wall((-INNER + 1.4) / 2, LEDGE - 0.2, 1.4 + INNER, 0.4, "Ledge")
    L.props((-1.8, -0.6, 0.8))
    L.add({"name": "Cue", "transform": {"position": [-0.4, -1.3]},
           "components": [{"type": "TextMesh", "text": "The hero waits at a safe spot", "fontSize": 0.22,
                           "textColor": "@cueText", "bold": True, "outlineColor": "@cueBack",
                           "outlineWidth": 0.04, "sortingLayerName": "Foreground"}]})
    L.chest(2.2, FLOOR)
    gate_pin = L.bar(-0.5, LEDGE - 0.5, "down", 1.95, "Gate Pin", short=True)
    # Raised a little so that the character stands under the pin's shaft.
    holder = L.bar(2.4, PIN_Y + 0.05, "right", 2.6, "Bomb Pin", short=True)
    L.bomb(0.95, TOP_BOMB + 0.05, range_=1.3)
    L.stone(0.95, LEDGE + 0.4)
    L.place_player(0.2, LEDGE)
    L.way(-0.5, LEDGE, right=False, zone=GATE_ZONE)
    # Far off on the left: the character walks until it is 2 units from it, then stops.
    L.way(-3.2, LEDGE, right=False)
    L.way(-1.2, LEDGE, right=False, stop=True)
    L.way(0.95, LEDGE, zone=(0.6, 1.6))
    landing_puff(L, 2.3)
    L.way(FAR, FLOOR, zone=(0.4, 0.8))
    L.tap(gate_pin)
    L.wait(1.0)
    L.wait_stop()
    L.tap(holder)
    L.wait_stop()
    L.budget = 16
    return L


def flat_stop(blast=1.3, walk=1.0):
    """The stop on one floor, kept for the validator's broken fixture: with a small blast and no
    time for the walk either order of its pins wins."""
    L = Level(5)
    L.background()
    L.frame()
    L.props((-1.4, 0.3))
    L.chest(2.25, FLOOR)
    gate_pin = L.gate(-2.2)
    holder = bomb_pin(L)
    L.bomb(1.45, TOP_BOMB, range_=blast)
    L.stone(1.45, FLOOR + 0.4)
    L.cue("The hero waits at a safe spot")
    L.place_player(0.7, FLOOR)
    L.way(-2.2, FLOOR, right=False, zone=GATE_ZONE)
    L.way(-1.0, FLOOR, right=False, stop=True)
    L.way(1.45, FLOOR, zone=(0.6, 1.6))
    treasure_way(L)
    L.tap(gate_pin)
    if walk > 0:
        L.wait(walk)
    L.wait_stop()
    L.tap(holder)
    L.wait_stop()
    L.budget = 16
    return L


def level_6():
    """A range bomb: one blast on the first stone also breaks the second one it never touches,
    but only while the character is far away. Wrong order: gate pin, then bomb pin -- the
    character waits beside the stones and is caught in the blast."""
    L = Level(6)
    gate_pin = upper_room(L)
    L.chest(2.3, FLOOR)
    holder = bomb_pin(L)
    L.bomb(1.3, TOP_BOMB, range_=2.5)
    L.stone(1.3, FLOOR + 0.3, size=0.6)
    L.stone(1.95, FLOOR + 0.3, size=0.6)
    landing_puff(L)
    landing_way(L)
    L.way(1.3, FLOOR, zone=(0.5, 1.6))
    L.way(1.95, FLOOR, zone=(0.5, 1.6))
    treasure_way(L)
    L.tap(holder)
    L.wait(3.0)
    L.tap(gate_pin)
    L.wait_stop()
    L.budget = 16
    return L


def level_7():
    """A chain of bombs: a rosin bomb dropped on the bomb resting over the stone sets it off,
    and that blast breaks the stone. Wrong order: gate pin, then bomb pin -- the character waits
    beside the stone and the second blast reaches it."""
    L = Level(7)
    # A short ledge: the character comes down well clear of the shelf.
    gate_pin = upper_room(L, ledge_end=-0.8)
    L.chest(2.3, FLOOR)
    # The shelf hangs low enough that its bomb's blast reaches the stone but not the ledge.
    L.wall(1.6, -1.3, 0.8, 0.2, "Shelf")
    L.bomb(1.6, -1.2 + 0.33, range_=2.5, name="Shelf Bomb")
    L.stone(1.6, FLOOR + 0.4)
    holder = bomb_pin(L)
    L.bomb(1.6, TOP_BOMB, rosin=True, name="Rosin Bomb")
    landing_puff(L)
    landing_way(L, -0.8)
    L.way(1.6, FLOOR, zone=(0.6, 1.6))
    treasure_way(L)
    L.tap(holder)
    L.wait(3.0)
    L.tap(gate_pin)
    L.wait_stop()
    L.budget = 16
    return L


def level_8():
    """A countdown bomb: dropped onto the laser's housing it destroys the laser when its time
    runs out; only then may the character cross the beam. Wrong order: gate pin first -- the
    character walks into the beam."""
    L = Level(8)
    gate_pin = upper_room(L, cue="Wait for the countdown")
    L.chest(2.3, FLOOR)
    L.wall(1.6, 0.9, 1.0, 0.5, "Housing")
    laser(L, 1.6, 0.4, "down")
    holder = bomb_pin(L)
    time_bomb(L, 1.6, PIN_Y + 0.12 + 0.3, 7)
    landing_puff(L)
    treasure_way(L)
    L.tap(holder)
    L.wait(6.5)
    L.tap(gate_pin)
    L.wait_stop()
    L.budget = 20
    return L


def level_9():
    """A rising saw held by two pins: both must let it go, and it must rise clear before the
    character walks through. Wrong order: gate pin first -- the character walks into the saw."""
    L = Level(9)
    gate_pin = upper_room(L)
    L.chest(2.3, FLOOR)
    saw(L, 1.4, FLOOR + 1.2, speed=1.2)
    low = L.bar(2.4, FLOOR + 1.2 + 0.65, "right", 2.6, "Low Pin", short=True)
    high = L.bar(2.4, FLOOR + 1.2 + 1.0, "right", 2.6, "High Pin", short=True)
    landing_puff(L)
    treasure_way(L)
    L.tap(low)
    L.wait(0.4)
    L.tap(high)
    L.wait(1.5)
    L.tap(gate_pin)
    L.wait_stop()
    L.budget = 16
    return L


LEVELS = [level_3, level_4, level_5, level_6, level_7, level_8, level_9]
