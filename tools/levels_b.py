"""Campaign levels 10-15: the laser, the spike traps and the sewer pipe, then two levels that mix
them. levelgen.py imports LEVELS from here; each entry builds one Level.

Layout notes: the character counts a waypoint as reached 2 units before it and then checks the
next one, so a gate pin sits in the zone of the way after the one the character walks to.
"""
from levelgen import CEILING, FAR, FLOOR, GATE_ZONE, PIN_Y, TOP_BOMB, Level

PIT_FLOOR = -3.0  # pit levels stand higher so that the pit's floor stays in the play field


def laser(L, x, y, facing):
    """A laser emitter at (x, y) firing towards `facing` (degrees, 0 = right, -90 = down)."""
    return L.add({"name": "Laser", "prefab": "Hazards/Laser",
                  "transform": {"position": [x, y], "rotation": facing}})


def spikes(L, x, y, width=1.0):
    """A spike strip (kills on touch) standing on y; `width` scales its 1-unit template."""
    return L.add({"name": "Spikes", "prefab": "Hazards/Spikes",
                  "transform": {"position": [x, y], "scale": [width, 1]}})


def trap2(L, x, y):
    """Spike jaws standing on y; a falling big stone folds them away."""
    return L.add({"name": "Trap2", "prefab": "Hazards/Trap2", "transform": {"position": [x, y]}})


def pipe(L, x, y):
    """A sewer pipe whose mouth is at (x, y); things that fall in come out 3 units below."""
    return L.add({"name": "SewerPipe", "prefab": "Hazards/SewerPipe",
                  "transform": {"position": [x, y]}})


def pit_ground(L, left, right, depth, floor=PIT_FLOOR):
    """Ground at `floor` with a pit from x `left` to `right`, `depth` below it, plus the chamber."""
    inner_l, inner_r = -2.95, 2.95
    L.wall((inner_l + left) / 2, floor - 1.3, left - inner_l, 2.6, "Ground")
    L.wall((right + inner_r) / 2, floor - 1.3, inner_r - right, 2.6, "Ground")
    bottom = floor - depth
    L.wall((left + right) / 2, (bottom - 5.0) / 2, right - left, bottom + 5.0, "Pit Floor")
    L.sides()
    return bottom


def level_10():
    """A laser shines down on the path; a pin shields it and must stay until the character is past.
    Pulling the shield first lets the beam reach the floor and the character walks into it."""
    L = Level(10)
    L.background()
    L.frame()
    L.props((-2.0, 0.6, 1.3))
    L.chest(2.2, FLOOR)
    laser(L, -0.5, CEILING - 0.45, -90)
    L.bar(1.4, 0.2, "right", 0.8, "Shield Pin", short=True)
    g = L.gate(-1.5)
    L.place_player(-2.2, FLOOR)
    L.way(-1.5, FLOOR, zone=GATE_ZONE)
    L.way(FAR, FLOOR)
    L.tap(g)
    L.wait_stop()
    L.budget = 12
    return L


def level_11():
    """Spikes lie at the bottom of a pit and a pin bridges it: the gate opens the way, the bridge
    must stay. Pulling the bridge first drops the character onto the spikes."""
    L = Level(11)
    L.background()
    bottom = pit_ground(L, -1.1, -0.1, 0.7)
    spikes(L, -0.6, bottom, 1.0)
    L.chest(2.2, PIT_FLOOR)
    L.bar(1.8, PIT_FLOOR - 0.12, "right", 1.3, "Bridge Pin")
    g = L.gate(-1.75, floor=PIT_FLOOR)
    L.place_player(-2.3, PIT_FLOOR)
    L.way(-1.75, PIT_FLOOR, zone=GATE_ZONE)
    L.way(FAR, PIT_FLOOR)
    L.tap(g)
    L.wait_stop()
    L.budget = 12
    return L


def level_12():
    """Spike jaws wait in a pit; a stone held above it folds them and fills the pit.
    Opening the gate before dropping the stone sends the character into the jaws."""
    L = Level(12)
    L.background()
    bottom = pit_ground(L, 0.0, 0.9, 0.78)
    trap2(L, 0.45, bottom)
    L.chest(2.2, PIT_FLOOR)
    holder = L.bar(2.4, 0.9, "right", 1.7, "Stone Pin")
    L.stone(0.45, 0.9 + 0.12 + 0.41)
    g = L.gate(-1.3, floor=PIT_FLOOR)
    L.place_player(-2.3, PIT_FLOOR)
    L.way(-1.3, PIT_FLOOR, zone=GATE_ZONE)
    L.way(FAR, PIT_FLOOR)
    L.tap(holder)
    L.wait(2.5)
    L.tap(g)
    L.wait_stop()
    L.budget = 16
    return L


def level_13():
    """A bomb falls through a sewer pipe onto the stone that blocks the way. It must go while the
    character is still behind the gate: waiting at the stone, the character is caught in the blast."""
    L = Level(13)
    L.background()
    L.frame()
    L.props((-2.0, 0.4))
    L.chest(2.25, FLOOR)
    L.wall(1.7, 0.15, 1.3, 0.7, "Pipe Rock")
    pipe(L, 1.6, 0.8)
    holder = L.bar(2.4, PIN_Y, "right", 2.6, "Bomb Pin", short=True)
    L.bomb(1.6, TOP_BOMB, range_=2.0)
    L.stone(1.6, FLOOR + 0.41)
    g = L.gate(-1.3)
    L.place_player(-2.3, FLOOR)
    L.way(-1.3, FLOOR, zone=GATE_ZONE)
    L.way(2.3, FLOOR, zone=(0.4, 0.6))
    L.way(1.6, FLOOR, zone=(0.6, 1.2))
    L.way(FAR, FLOOR)
    L.tap(holder)
    L.wait(3.0)
    L.tap(g)
    L.wait_stop()
    L.budget = 18
    return L


def level_14():
    """A laser on the right wall sweeps the floor and is stopped only by the gate; a spike pit lies
    before it. Drop the bomb through the pipe onto the emitter, fill the pit with the stone, then
    open the gate. Any other order loses."""
    L = Level(14)
    L.background()
    bottom = pit_ground(L, -0.4, 0.5, 0.78)
    trap2(L, 0.05, bottom)
    L.chest(1.8, PIT_FLOOR)
    laser(L, 2.45, PIT_FLOOR + 0.6, 180)
    L.wall(2.35, 0.85, 0.8, 0.7, "Pipe Rock")
    pipe(L, 2.4, 1.5)
    bomb_pin = L.bar(-0.4, PIN_Y, "left", 0.9, "Bomb Pin")
    L.bomb(2.4, TOP_BOMB)
    stone_pin = L.bar(2.0, -0.2, "right", 1.6, "Stone Pin")
    L.stone(0.05, -0.2 + 0.12 + 0.41)
    g = L.gate(-1.3, floor=PIT_FLOOR)
    L.place_player(-2.3, PIT_FLOOR)
    L.way(-1.3, PIT_FLOOR, zone=GATE_ZONE)
    L.way(FAR, PIT_FLOOR)
    L.tap(bomb_pin)
    L.wait(3.0)
    L.tap(stone_pin)
    L.wait(2.5)
    L.tap(g)
    L.wait_stop()
    L.budget = 22
    return L


def level_15():
    """Everything at once: a laser from the ceiling shielded by a pin, a spike pit filled by a
    stone whose pin also jams the gate's lock, and the gate. The stone goes first (the gate is
    locked until then), the shield must stay; pulling it before the character passes kills."""
    L = Level(15)
    L.background()
    bottom = pit_ground(L, -0.6, 0.3, 0.78)
    trap2(L, -0.15, bottom)
    L.chest(2.2, PIT_FLOOR)
    laser(L, -0.4, CEILING - 0.45, -90)
    L.bar(1.4, 0.9, "right", 0.6, "Shield Pin", short=True)
    g = L.gate(-1.4, floor=PIT_FLOOR)
    holder = L.bar(1.6, -1.2, "right", 1.7, "Stone Pin")
    L.lock(g, (PIT_FLOOR + 2.05) - (-1.2))
    L.stone(-0.15, -1.2 + 0.12 + 0.41)
    L.place_player(-2.3, PIT_FLOOR)
    L.way(-1.4, PIT_FLOOR, zone=GATE_ZONE)
    L.way(FAR, PIT_FLOOR)
    L.tap(holder)
    L.wait(2.5)
    L.tap(g)
    L.wait_stop()
    L.budget = 16
    return L


LEVELS = [level_10, level_11, level_12, level_13, level_14, level_15]
