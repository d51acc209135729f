"""A stand-in horse trading server for trying the stable by hand.

It answers renaming (H02), buying (H03), selling (H04), improving (H05) and
breeding (H06) on the world's member (world.py): a bought horse costs its
price, a sale pays 300 (units of 10,000 yen), an improvement takes one
e-ticket and moves a grown-up horse's parts by its steps, and breeding takes a grown-up colt and filly
of the stable. Bought and bred horses get new numbers from 1001 on and stay
young and nameless until the member names them. Started by
fake_login_server.py, which hands its port to the client in the login reply.
"""
import socketserver

import stand_in
import world
from stand_in import message

# Abilities of a new horse by distance type 1..5: stamina, shortest and longest distance.
BANDS = {1: (75, 950, 1150), 2: (85, 1250, 1450), 3: (95, 1550, 1750), 4: (105, 1850, 2050), 5: (115, 2150, 2350)}
# The parts an improvement step moves, by their code digit: the horse's key and one step.
PARTS = {1: ("weight", 10), 2: ("start", 3), 3: ("cornering", 3), 4: ("basic", 1), 5: ("max", 1), 6: ("stamina", 2),
         7: ("min_distance", 10), 8: ("max_distance", 10)}
MAX_STEPS = 3
PRICE = 1000
SALE = 300
# The new-horse layout of the purchase and birth replies.
NEW_HORSE_KEYS = ["id", "point", "class", "age", "sex", "growth", "peak_age", "weight", "start", "cornering",
                  "breeding", "spurt", "max", "basic", "stamina", "band", "max_distance", "min_distance", "land1",
                  "land2", "colour", "gear", "price"]


def new_horse(distance_type, colour, gear, **parents):
    stamina, shortest, longest = BANDS.get(distance_type, BANDS[3])
    horse = world.add_horse(name="", point=0, age=40, sex="M", growth="幼年期", peak_age=5, weight=480, start=50,
                            cornering=50, breeding=0, spurt="546605", max=205, basic=190, stamina=stamina,
                            style=1, band=distance_type, max_distance=longest, min_distance=shortest, land1=5,
                            land2=5, colour=colour, gear=gear, price=PRICE, status=world.FRESH, **parents)
    horse["class"] = 0
    horse["sex"] = "M" if horse["id"] % 2 else "F"
    return [horse[key] for key in NEW_HORSE_KEYS]


def part_bounds(part, distance_type):
    """The range a part may reach; weight, start and cornering are bounded alike for every horse."""
    t = 1 if part <= 3 else distance_type
    return {1: (407, 588), 2: (1, 99), 3: (1, 99), 4: (191 - t, 196 - t), 5: (206 - t, 211 - t),
            6: (61 + 10 * t, 70 + 10 * t), 7: (600 + 300 * t, 700 + 300 * t), 8: (800 + 300 * t, 900 + 300 * t)}[part]


def improved(horse, codes):
    """The horse's parts after the steps ("4A6R": basic speed up, stamina down), or None when a step
    is no step, there are too many, or one moves nothing. A step stops at the end of its part's range,
    as the stable's slider does (a value already outside stays where it is, as the slider keeps it)."""
    if not codes or len(codes) % 2 or len(codes) > 2 * MAX_STEPS:
        return None
    values = {}
    for digit, way in zip(codes[::2], codes[1::2]):
        if not digit.isdigit() or int(digit) not in PARTS or way not in "AR":
            return None
        part = int(digit)
        key, step = PARTS[part]
        low, high = part_bounds(part, horse["band"])
        now = values.get(key, horse[key])
        value = min(max(now + step if way == "A" else now - step, min(low, now)), max(high, now))
        if value == now:
            return None
        values[key] = value
    return values


def grown(horse, sex):
    return horse is not None and horse["sex"] == sex and horse["status"] >= world.MATURE


def answer(fields):
    code = fields[0]
    horse = world.owned(fields[4]) if len(fields) > 4 else None
    with world.LOCK:
        if code == "H02" and len(fields) >= 9 and horse:
            horse.update(name=fields[5], style=to_int(fields[6], horse["style"]),
                         gear=to_int(fields[7], horse["gear"]), comment=fields[8])
            if horse["status"] == world.FRESH:
                horse["status"] = world.RACED
            return message("H02", "OK")
        if code == "H03" and len(fields) >= 7:
            if not world.pay(PRICE):
                return message("H03", "E", "所持金が足りません！")
            return message("H03", "OK", *new_horse(to_int(fields[4], 3), to_int(fields[5], 1), to_int(fields[6], 1)))
        if code == "H04" and horse and not horse["entry_race"]:
            del world.HORSES[horse["id"]]
            world.MEMBER["money"] += SALE
            return message("H04", world.money_text(), horse["id"])
        if code == "H05" and len(fields) >= 6 and horse:
            values = improved(horse, fields[5])
            if horse["status"] != world.MATURE or world.MEMBER["coins"] < 1 or values is None:
                return message("H05", "E", "改良できません！")
            world.MEMBER["coins"] -= 1
            horse.update(values)
            horse["status"] = world.IMPROVED
            return message("H05", "OK")
        sire, dam = ([world.owned(f) for f in fields[4:6]] + [None, None])[:2]
        if code == "H06" and grown(sire, "M") and grown(dam, "F"):
            foal = new_horse(3, 1, 1, sire=sire["name"], dam=dam["name"])
            return message("H06", "OK", *foal, sire["name"], dam["name"])
    return message(code, "E", "受け付けられません")


def to_int(text, default=0):
    try:
        return int(text)
    except ValueError:
        return default


class Handler(socketserver.BaseRequestHandler):
    def handle(self):
        for fields in stand_in.messages(self.request):
            self.request.sendall(answer(fields).encode("cp932", errors="replace"))
            return


def start():
    return stand_in.start("horse", Handler)
