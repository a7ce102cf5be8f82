"""Campaign levels 10-15: the laser, the spike traps and the sewer pipe, then two levels that mix
them. levelgen.py imports LEVELS from here; each entry builds one Level.

Layout notes: the character counts a waypoint as reached 2 units before it and then checks the
next one, so a gate pin sits in the zone of the way after the one the character walks to.
"""
from levelgen import Level, FLOOR

FAR = 4.3  # the last waypoint, off screen to the right: reaching x 2.3 wins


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


def pit_ground(L, left, right, depth):
    """Ground with a pit from x `left` to `right`, `depth` below the floor, plus the side walls."""
    inner_l, inner_r = -2.95, 2.95
    L.wall((inner_l + left) / 2, FLOOR - 1.25, left - inner_l, 2.5, "Ground")
    L.wall((right + inner_r) / 2, FLOOR - 1.25, inner_r - right, 2.5, "Ground")
    bottom = FLOOR - depth
    L.wall((left + right) / 2, (bottom - 5.0) / 2, right - left, bottom + 5.0, "Pit Floor")
    L.wall(-2.95, 0.5, 0.4, 8.4, "Left Wall")
    L.wall(2.95, 0.5, 0.4, 8.4, "Right Wall")
    return bottom


def gate(L, x, name="Gate Pin"):
    """A pin standing on the floor at x, pulled up out of the character's way."""
    return L.bar(x, FLOOR + 3.05, "up", 2.6, name)


def level_10():
    """A laser shines down on the path; a pin shields it and must stay until the character is past.
    Pulling the shield first lets the beam reach the floor and the character walks into it."""
    L = Level(10, "night")
    L.background()
    L.frame()
    L.chest(2.3, FLOOR)
    L.wall(-0.5, 4.45, 1.0, 0.5, "Ceiling Rock")
    laser(L, -0.5, 4.0, -90)
    L.bar(2.3, 1.2, "right", 0.8, "Shield Pin")
    g = gate(L, -1.5)
    L.place_player(-2.3, FLOOR)
    L.way(-1.5, FLOOR)
    L.way(FAR, FLOOR)
    L.tap(g)
    L.wait_stop()
    L.budget = 12
    return L


def level_11():
    """Spikes lie at the bottom of a pit and a pin bridges it: the gate opens the way, the bridge
    must stay. Pulling the bridge first drops the character onto the spikes."""
    L = Level(11, "dusk")
    L.background()
    bottom = pit_ground(L, -1.0, -0.2, 1.2)
    spikes(L, -0.6, bottom, 0.8)
    L.chest(2.3, FLOOR)
    L.bar(1.8, FLOOR - 0.12, "right", 1.3, "Bridge Pin")
    g = gate(L, -1.7)
    L.place_player(-2.3, FLOOR)
    L.way(-1.7, FLOOR)
    L.way(FAR, FLOOR)
    L.tap(g)
    L.wait_stop()
    L.budget = 12
    return L


def level_12():
    """Spike jaws wait in a pit; a stone held above it folds them and fills the pit.
    Opening the gate before dropping the stone sends the character into the jaws."""
    L = Level(12, "cave")
    L.background()
    bottom = pit_ground(L, 0.0, 0.9, 0.78)
    trap2(L, 0.45, bottom)
    L.chest(2.3, FLOOR)
    holder = L.bar(2.4, 1.4, "right", 1.7, "Stone Pin")
    L.stone(0.45, 1.4 + 0.12 + 0.41)
    g = gate(L, -1.3)
    L.place_player(-2.3, FLOOR)
    L.way(-1.3, FLOOR)
    L.way(FAR, FLOOR)
    L.tap(holder)
    L.wait(2.5)
    L.tap(g)
    L.wait_stop()
    L.budget = 16
    return L


def level_13():
    """A bomb falls through a sewer pipe onto the stone that blocks the way. It must go while the
    character is still behind the gate: waiting at the stone, the character is caught in the blast."""
    L = Level(13, "sky")
    L.background()
    L.frame()
    L.chest(2.4, FLOOR)
    L.wall(1.7, 0.95, 1.3, 0.7, "Pipe Rock")
    pipe(L, 1.6, 1.6)
    holder = L.bar(-0.3, 3.8, "left", 1.6, "Bomb Pin")
    L.bomb(1.6, 3.8 + 0.12 + 0.31, range_=2.0)
    L.stone(1.6, FLOOR + 0.41)
    g = gate(L, -1.3)
    L.place_player(-2.3, FLOOR)
    L.way(-1.3, FLOOR)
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
    L = Level(14, "night")
    L.background()
    bottom = pit_ground(L, -0.4, 0.5, 0.78)
    trap2(L, 0.05, bottom)
    L.chest(1.9, FLOOR)
    laser(L, 2.45, FLOOR + 0.6, 180)
    L.wall(2.35, 1.35, 0.8, 0.7, "Pipe Rock")
    pipe(L, 2.4, 2.0)
    bomb_pin = L.bar(-0.3, 3.8, "left", 0.9, "Bomb Pin")
    L.bomb(2.4, 3.8 + 0.12 + 0.31)
    stone_pin = L.bar(2.0, 0.3, "right", 1.6, "Stone Pin")
    L.stone(0.05, 0.3 + 0.12 + 0.41)
    g = gate(L, -1.3)
    L.place_player(-2.3, FLOOR)
    L.way(-1.3, FLOOR)
    L.way(FAR, FLOOR)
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
    L = Level(15, "cave")
    L.background()
    bottom = pit_ground(L, -0.6, 0.3, 0.78)
    trap2(L, -0.15, bottom)
    L.chest(2.35, FLOOR)
    L.wall(-0.4, 4.45, 1.0, 0.5, "Ceiling Rock")
    laser(L, -0.4, 4.0, -90)
    L.bar(2.4, 2.6, "right", 0.6, "Shield Pin")
    g = gate(L, -1.4)
    holder = L.bar(1.6, -0.6, "right", 1.7, "Stone Pin")
    L.lock(g, (FLOOR + 3.05) - (-0.6))
    L.stone(-0.15, -0.6 + 0.12 + 0.41)
    L.place_player(-2.3, FLOOR)
    L.way(-1.4, FLOOR)
    L.way(FAR, FLOOR)
    L.tap(holder)
    L.wait(2.5)
    L.tap(g)
    L.wait_stop()
    L.budget = 16
    return L


LEVELS = [level_10, level_11, level_12, level_13, level_14, level_15]
