"""Campaign levels 3-9: a lock, climbing, a stop, range and chained bombs, a countdown, a saw.

Each function lays out one level with the helpers of levelgen.Level and states its solution and
hint order. Every level is blocked at its first waypoint when it loads, so nothing moves until the
player acts, and each one has a tempting wrong order that kills the character (named in the
function's docstring).
"""
from levelgen import FLOOR, Level


# --- placers for the devices this module uses ------------------------------------------------

def saw(L, x, y, speed=None, name="Saw"):
    """A chain saw that rises from (x, y) as soon as no pin touches it, with a rail to show it."""
    L.add({"name": name + " Rail", "transform": {"position": [x, 0, 1]},
           "components": [{"type": "ShapeRenderer", "kind": 7,
                           "points": [[0, y - 0.3], [0, 5.2]], "lineWidth": 0.08,
                           "fillColor": "@sawDark", "sortingLayerName": "Props",
                           "sortingOrder": -1}]})
    obj = {"name": name, "prefab": "Hazards/ChainSaw", "transform": {"position": [x, y]}}
    if speed is not None:
        obj["overrides"] = [{"components": {"ChainSaw": {"speed": speed}}}]
    return L.add(obj)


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
    return L.way(2.75, -4.45, zone=(0.3, 0.3))


def gate(L, x, top=0.6, travel=2.2, name="Gate Pin"):
    """An upright pin standing on the ground at x, pulled up by its ring at `top`."""
    return L.bar(x, top, "up", travel, name)


# --- the levels -----------------------------------------------------------------------------

def level_3():
    """A lock: the gate pin is locked by a pin lying across its lock, and a bomb must clear the
    stone first. Wrong order: lock pin, gate pin, bomb pin -- the character waits beside the
    stone and the blast reaches it."""
    L = Level(3, "sky")
    L.background()
    L.frame()
    L.chest(2.45, FLOOR)
    holder = L.bar(1.0, 2.9, "left", 2.9, "Bomb Pin")
    L.bomb(2.0, 3.35, range_=3.2)
    L.stone(2.0, FLOOR + 0.4)
    keeper = L.bar(-1.85, -0.7, "left", 1.0, "Lock Pin")
    gate_pin = gate(L, 1.0, top=0.55)
    L.lock(gate_pin, 1.25)
    L.place_player(-2.3, FLOOR)
    L.way(1.0, FLOOR, zone=(0.6, 1.6))
    L.way(2.0, FLOOR, zone=(0.6, 1.6))
    treasure_way(L)
    L.tap(holder)
    L.wait(1.5)
    L.tap(keeper)
    L.wait(0.4)
    L.tap(gate_pin)
    L.wait_stop()
    L.budget = 16
    return L


def level_4():
    """Climbing: the character walks off a cliff onto a rope and climbs down to the treasure;
    a bomb must first clear the stone at the foot of the rope. Wrong order: gate pin, then bomb
    pin -- the character waits at the foot of the rope and the blast reaches it."""
    L = Level(4, "cave")
    L.background()
    L.frame()
    L.wall(-1.075, -1.0, 3.35, 3.0, "Cliff")
    L.chest(2.4, FLOOR)
    holder = L.bar(2.5, 3.0, "right", 2.9, "Bomb Pin")
    L.bomb(1.7, 3.45, range_=2.0)
    L.stone(1.7, FLOOR + 0.4)
    gate_pin = gate(L, -0.9, top=3.6)
    L.climb(1.4, -0.025, 2.65)
    L.place_player(-2.4, 0.5)
    L.way(-0.9, 0.5, zone=(0.6, 1.6))
    # The next ways lie below the ground so that they are reached on the rope and on landing.
    L.way(0.8, -3.5, zone=(0.4, 0.4))
    L.way(1.7, FLOOR, zone=(0.6, 1.6))
    L.way(1.5, -4.2, zone=(0.4, 0.4))
    L.tap(holder)
    L.wait(1.5)
    L.tap(gate_pin)
    L.wait_stop()
    L.budget = 16
    return L


def level_5():
    """A stop: the character walks left to a safe spot, stops and waits; then the second pin
    drops the bomb on the stone behind it and it turns back to the treasure. Wrong order: bomb
    pin first -- the character still stands next to the stone."""
    L = Level(5, "dusk")
    L.background()
    L.frame()
    L.chest(2.45, FLOOR)
    gate_pin = gate(L, -2.3)
    holder = L.bar(1.0, 2.4, "left", 2.9, "Bomb Pin")
    L.bomb(1.8, 2.85, range_=1.5)
    L.stone(1.8, FLOOR + 0.4)
    L.place_player(0.9, FLOOR)
    L.way(-2.3, FLOOR, right=False, zone=(0.6, 1.6))
    L.way(-1.0, FLOOR, right=False, stop=True)
    L.way(1.8, FLOOR, zone=(0.6, 1.6))
    treasure_way(L)
    L.tap(gate_pin)
    L.wait_stop()
    L.tap(holder)
    L.wait_stop()
    L.budget = 16
    return L


def level_6():
    """A range bomb: one blast on the first stone also breaks the second one it never touches,
    but only while the character is far away. Wrong order: gate pin, then bomb pin -- the
    character waits behind the gate and is caught in the blast."""
    L = Level(6, "night")
    L.background()
    L.frame()
    L.chest(2.5, FLOOR)
    holder = L.bar(0.2, 3.4, "left", 2.9, "Bomb Pin")
    L.bomb(1.1, 3.85, range_=2.7)
    L.stone(1.1, FLOOR + 0.4)
    L.stone(2.15, FLOOR + 0.4)
    gate_pin = gate(L, 0.5)
    L.place_player(-2.4, FLOOR)
    L.way(0.5, FLOOR, zone=(0.3, 1.6))
    L.way(1.1, FLOOR, zone=(0.6, 1.6))
    L.way(2.15, FLOOR, zone=(0.6, 1.6))
    treasure_way(L)
    L.tap(holder)
    L.wait(1.8)
    L.tap(gate_pin)
    L.wait_stop()
    L.budget = 16
    return L


def level_7():
    """A chain of bombs: a rosin bomb dropped on the bomb resting over the stone sets it off,
    and that blast breaks the stone. Wrong order: gate pin, then bomb pin -- the character waits
    behind the gate and the second blast reaches it."""
    L = Level(7, "cave")
    L.background()
    L.frame()
    L.chest(2.45, FLOOR)
    L.wall(1.2, -1.0, 0.7, 0.2, "Shelf")
    L.bomb(1.2, -0.6, range_=3.0, name="Shelf Bomb")
    L.stone(1.2, FLOOR + 0.4)
    holder = L.bar(0.6, 3.4, "left", 2.9, "Bomb Pin")
    L.bomb(1.2, 3.85, rosin=True, name="Rosin Bomb")
    gate_pin = gate(L, 0.5)
    L.place_player(-2.4, FLOOR)
    L.way(0.5, FLOOR, zone=(0.4, 1.6))
    L.way(1.2, FLOOR, zone=(0.6, 1.6))
    treasure_way(L)
    L.tap(holder)
    L.wait(2.0)
    L.tap(gate_pin)
    L.wait_stop()
    L.budget = 16
    return L


def level_8():
    """A countdown bomb: dropped onto the laser's housing it destroys the laser when its time
    runs out; only then may the character cross the beam. Wrong order: gate pin first -- the
    character walks into the beam."""
    L = Level(8, "dusk")
    L.background()
    L.frame()
    L.chest(2.45, FLOOR)
    L.wall(0.9, 2.1, 1.0, 0.5, "Housing")
    laser(L, 0.9, 1.6, "down")
    holder = L.bar(0.3, 3.9, "left", 2.9, "Bomb Pin")
    time_bomb(L, 0.9, 4.3, 7)
    gate_pin = gate(L, -0.6)
    L.place_player(-2.4, FLOOR)
    L.way(-0.6, FLOOR, zone=(0.6, 1.6))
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
    L = Level(9, "night")
    L.background()
    L.frame()
    L.chest(2.45, FLOOR)
    saw(L, 0.9, -1.45, speed=1.2)
    low = L.bar(2.45, -1.3, "right", 2.6, "Low Pin")
    high = L.bar(1.95, -1.0, "right", 3.0, "High Pin")
    gate_pin = gate(L, -1.4)
    L.place_player(-2.4, FLOOR)
    L.way(-1.4, FLOOR, zone=(0.4, 1.2))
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
