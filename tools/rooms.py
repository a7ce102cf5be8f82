"""The two-storey room most campaign levels share: the character starts on a ledge in the upper
half behind a gate pin and, once the gate opens, walks right off the ledge into the room below
and on to the treasure."""
from levelgen import FAR, FLOOR, GATE_ZONE, INNER

LEDGE = 0.3        # top of the upper ledge
LEDGE_END = -0.2   # its right end: the character drops off here
LANDING = 0.35     # where it lands below
GATE_X = -1.0      # the way the gate pin blocks on the ledge


def upper_room(L, ground=True, ledge_end=LEDGE_END, cue=None, props=True):
    """Background, the chamber, the ledge the character starts on and its gate; returns the gate."""
    L.background()
    L.frame(ground=ground)
    left = -INNER
    L.wall((left + ledge_end) / 2, LEDGE - 0.2, ledge_end - left, 0.4, "Ledge")
    if props:
        L.props((-1.0,))
    if cue:
        # Under the ledge, where the room is empty.
        L.add({"name": "Cue", "transform": {"position": [-1.2, -1.3]},
               "components": [{"type": "TextMesh", "text": cue, "fontSize": 0.19, "textColor": "@cueText",
                               "bold": True, "outlineColor": "@cueBack", "outlineWidth": 0.04,
                               "sortingLayerName": "Foreground"}]})
    # An upright pin with its ring under the ledge, pulled down through it (a gate pulled up
    # would reach the HUD band from up here).
    gate = L.bar(GATE_X, LEDGE - 0.5, "down", 1.95, "Gate Pin", short=True)
    L.place_player(-2.25, LEDGE)
    L.way(GATE_X, LEDGE, zone=GATE_ZONE)
    return gate


def landing_puff(L, x=LANDING, y=FLOOR):
    return L.add({"name": "FallSmoke", "prefab": "Props/FallSmoke", "transform": {"position": [x, y]}})


def walk_to_treasure(L, chest=True, floor=FLOOR, chest_x=2.15):
    if chest:
        L.chest(chest_x, floor)
    landing_puff(L, y=floor)
    # Off screen on the right; its zone stays low so pins pulled out that way never close it.
    L.way(FAR, floor, zone=(0.4, 0.8))


def landing_way(L, ledge_end=LEDGE_END):
    """A way the character reaches just after it walks off the ledge: it stops there and drops
    straight down instead of flying on over what lies below, and waits on the floor when the
    next way is blocked. Points on the ledge stay more than 2 units from it."""
    return L.way(ledge_end + 0.6, LEDGE - 2.0, zone=(0.3, 0.3))
