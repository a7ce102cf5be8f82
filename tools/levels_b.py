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
    """A laser on the left wall of the room below shines along the floor; a pin shields it and
    must stay until the character is past. Pulling the shield first lets the beam across the
    floor and the character walks into it."""
    from rooms import upper_room, walk_to_treasure
    L = Level(10)
    g = upper_room(L, cue="Keep the laser covered")
    laser(L, -2.45, FLOOR + 0.5, 0)
    L.bar(-2.0, FLOOR + 2.05, "up", 1.1, "Shield Pin", short=True)
    walk_to_treasure(L)
    L.tap(g)
    L.wait_stop()
    L.budget = 12
    return L


def level_11():
    """Spikes lie at the bottom of a pit in the room below and a pin bridges it: the gate opens
    the way, the bridge must stay. Pulling the bridge first drops the character onto the spikes."""
    from rooms import upper_room, walk_to_treasure
    L = Level(11)
    g = upper_room(L, ground=False, cue="The pin is a bridge")
    bottom = pit_ground(L, 0.7, 1.7, 0.7)
    spikes(L, 1.2, bottom, 1.0)
    L.bar(2.4, PIT_FLOOR - 0.12, "right", 1.4, "Bridge Pin", short=True)
    walk_to_treasure(L, floor=PIT_FLOOR, chest_x=2.25)
    L.tap(g)
    L.wait_stop()
    L.budget = 12
    return L


def level_12():
    """Spike jaws wait in a pit; a stone held above it folds them and fills the pit.
    Opening the gate before dropping the stone sends the character into the jaws."""
    from rooms import upper_room, walk_to_treasure
    L = Level(12)
    g = upper_room(L, ground=False, cue="Fill the pit first")
    bottom = pit_ground(L, 0.9, 1.8, 0.78)
    trap2(L, 1.35, bottom)
    holder = L.bar(2.4, 0.9, "right", 1.7, "Stone Pin", short=True)
    L.stone(1.35, 0.9 + 0.12 + 0.41)
    walk_to_treasure(L, floor=PIT_FLOOR, chest_x=2.3)
    L.tap(holder)
    L.wait(2.5)
    L.tap(g)
    L.wait_stop()
    L.budget = 16
    return L


def level_13():
    """A bomb falls through a sewer pipe onto the stone that blocks the way. It must go while the
    character is still behind the gate: waiting at the stone, the character is caught in the blast."""
    from rooms import landing_way, upper_room, walk_to_treasure
    L = Level(13)
    g = upper_room(L, cue="Pipes carry bombs down")
    L.wall(1.5, 0.15, 1.3, 0.7, "Pipe Rock")
    pipe(L, 1.4, 0.8)
    holder = L.bar(2.4, PIN_Y, "right", 2.6, "Bomb Pin", short=True)
    L.bomb(1.4, TOP_BOMB, range_=2.0)
    L.stone(1.4, FLOOR + 0.41)
    landing_way(L)
    L.way(1.4, FLOOR, zone=(0.6, 1.2))
    walk_to_treasure(L, chest_x=2.3)
    L.tap(holder)
    L.wait(3.0)
    L.tap(g)
    L.wait_stop()
    L.budget = 18
    return L


def level_14():
    """A laser on the right wall sweeps the floor of the room below; a spike pit lies before it.
    Drop the bomb through the pipe onto the emitter, fill the pit with the stone, then open the
    gate. Any other order loses."""
    from rooms import upper_room, walk_to_treasure
    L = Level(14)
    g = upper_room(L, ground=False)
    bottom = pit_ground(L, 0.6, 1.5, 0.78)
    trap2(L, 1.05, bottom)
    laser(L, 2.4, PIT_FLOOR + 0.9, 180)
    # The beam ends on a rock under the ledge rather than on the far wall.
    L.wall(-2.4, PIT_FLOOR + 0.75, 0.5, 1.5, "Rock")
    L.wall(2.35, 0.85, 0.8, 0.7, "Pipe Rock")
    pipe(L, 2.4, 1.5)
    # A little higher than usual: pulled out left, the shaft passes over the character's head.
    bomb_pin = L.bar(0.5, PIN_Y + 0.05, "left", 0.6, "Bomb Pin", short=True)
    L.bomb(2.4, TOP_BOMB + 0.05)
    stone_pin = L.bar(2.4, -0.2, "right", 1.6, "Stone Pin", short=True)
    L.stone(1.05, -0.2 + 0.12 + 0.41)
    walk_to_treasure(L, floor=PIT_FLOOR, chest_x=2.05)
    L.tap(bomb_pin)
    L.wait(3.0)
    L.tap(stone_pin)
    L.wait(2.5)
    L.tap(g)
    L.wait_stop()
    L.budget = 22
    return L


def level_15():
    """Everything at once: a laser on the left wall of the room below shielded by a pin, a spike
    pit filled by a stone whose pin also jams the gate's lock, and the gate. The stone goes first
    (the gate is locked until then), the shield must stay; pulling it before the character passes
    kills."""
    from rooms import LEDGE, upper_room, walk_to_treasure
    L = Level(15)
    g = upper_room(L, ground=False)
    bottom = pit_ground(L, 0.9, 1.8, 0.78)
    trap2(L, 1.35, bottom)
    laser(L, -2.45, PIT_FLOOR + 0.5, 0)
    L.bar(-2.0, PIT_FLOOR + 2.05, "up", 1.1, "Shield Pin", short=True)
    # The stone pin runs just over the character's head, across the lock at the gate's top.
    holder = L.bar(-1.2, LEDGE + 1.6, "left", 3.3, "Stone Pin")
    L.lock(g, 1.95)
    L.stone(1.35, LEDGE + 1.6 + 0.12 + 0.31, size=0.6)
    walk_to_treasure(L, floor=PIT_FLOOR, chest_x=2.3)
    L.tap(holder)
    L.wait(2.5)
    L.tap(g)
    L.wait_stop()
    L.budget = 16
    return L


LEVELS = [level_10, level_11, level_12, level_13, level_14, level_15]
