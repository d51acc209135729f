"""The one world every stand-in service shares: the member's record (money,
e-tickets, horses, group, entries, bets), the other members who live in the
lobby, and the faults asked for on the command line.

Every service reads and changes this state under LOCK, so money moved by one
service shows the same in every other. Names follow the game's own rules:
horse names are 2 to 9 full-width katakana, owner names at most 10 bytes,
group names at most 16 bytes (world_names_test checks them against the
client's own checks).
"""
import datetime
import itertools
import os
import threading

LOCK = threading.RLock()

MEMBER = {"number": 12345, "name": "馬主太郎", "money": 1234.5, "coins": 40, "silk": 7,
          "email": "taro@example.com", "password": None, "paid": 1,
          # The member's career as an owner before this world: owner points, and places as the
          # horse records count them (GⅠ, GⅡ, GⅢ wins, firsts to fourths); the races run add to it.
          "points": 320, "season_points": 45, "total": "01000260221509", "total_unplaced": 40,
          "season": "00000106030201", "season_unplaced": 5}

# The fields of an owned horse in the order the owned-horse replies send them.
HORSE_KEYS = ["id", "name", "entry_course", "entry_race", "cup_race", "cup_points", "cup_record", "cup_text",
              "point", "class", "age", "sex", "growth", "peak_age", "weight", "start", "cornering", "breeding",
              "spurt", "max", "basic", "stamina", "style", "band", "max_distance", "min_distance", "land1", "land2",
              "colour", "gear", "price", "prize", "cup_wins", "cup_places", "total", "total_unplaced", "season",
              "season_unplaced", "recent", "comment", "sire", "dam", "status"]

# Horse states as the stable reads them: never raced, raced, grown up, improved, kept for breeding.
FRESH, RACED, MATURE, IMPROVED, BREEDING = 0, 1, 2, 3, 8


def new_record(**values):
    horse = {key: 0 for key in HORSE_KEYS}
    horse.update(cup_record="", cup_text="", total="00000000000000", season="00000000000000", recent="",
                 comment="", sire="", dam="")
    horse.update(values)
    return horse


# Two mature horses drawn the way the race engine draws its computer horses: a
# sprinter (1000 m and 1200 m) and a miler (1600 m and 1800 m), a colt and a
# filly, so the stable can improve and breed them.
START_HORSES = [
    dict(id=101, name="カゼノオウジ", point=50, **{"class": 7}, age=72, sex="M", growth="031230156000", peak_age=5,
         weight=530, start=76, cornering=64, breeding=3577, spurt="735706", max=208, basic=193, stamina=79, style=2,
         band=1, max_distance=1200, min_distance=1000, land1=5, land2=4, colour=2, gear=3, price=1000, prize=12.5,
         sire="ハヤテオー", dam="ミナミカゼ", status=MATURE),
    dict(id=102, name="ハナノサクラ", point=50, **{"class": 7}, age=80, sex="F", growth="021025186500", peak_age=5,
         weight=500, start=68, cornering=57, breeding=1466, spurt="546605", max=206, basic=191, stamina=99, style=3,
         band=3, max_distance=1780, min_distance=1550, land1=5, land2=5, colour=5, gear=7, price=1000, prize=12.5,
         sire="ゴールドラン", dam="シロガネ", status=MATURE),
]

HORSES = {h["id"]: new_record(**h) for h in START_HORSES}
_horse_ids = itertools.count(1001)

# The other members: they sit in the lobby, chat and send direct messages from
# their own loopback address, bid in the auctions and run horses in the races.
# Each keeps what the rankings and its profile show of it: money, owner points,
# silks, its group's web page when it leads one, and the one horse it manages
# and runs (changed by the races it runs), whose record is its record as an owner.
OTHERS = [
    {"number": 90001, "name": "案内係", "address": "127.0.0.2", "horse": "ハヤテオー", "group": "疾風組",
     "money": 8650.0, "silk": 3, "points": 950, "season_points": 210, "web": "www.example.com/hayate",
     "stable": dict(sex="M", age=120, point=92, prize=2840.0, total="01020609050403", total_unplaced=12, season="00000201010100",
                    season_unplaced=3)},
    {"number": 90002, "name": "馬好き", "address": "127.0.0.3", "horse": "シロガネ", "group": "疾風組",
     "money": 1960.5, "silk": 12, "points": 410, "season_points": 60, "web": "",
     "stable": dict(sex="F", age=100, point=71, prize=615.5, total="00010203040206", total_unplaced=9, season="00000101000101",
                    season_unplaced=2)},
    {"number": 90003, "name": "花子", "address": "127.0.0.4", "horse": "ユウヒ", "group": "",
     "money": 320.0, "silk": 25, "points": 90, "season_points": 30, "web": "",
     "stable": dict(sex="F", age=60, point=45, prize=37.5, total="00000000010102", total_unplaced=4, season="00000000010101",
                    season_unplaced=1)},
]

# What the world's clock brings about (a race whose start has passed is run), done before each
# request is answered, so every service answers from the world as it stands by the clock.
CLOCK_EVENTS = []

GROUP = {"value": None}  # the member's group once founded: {"name", "leader", "members", "fund", ...}

# Faults asked for: service name -> "refuse", "late" or "drop".
FAULTS = {}
LATE_SECONDS = 8

# The race engine's frame printer (tools/race_sim/race_frames), by default the one beside the programs.
RACE_FRAMES = os.environ.get("MARVANE_RACE_FRAMES") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "build", "bin", "race_frames")


def clock_text():
    """The world's time of day as its servers send it, for the client to set its clock by."""
    return datetime.datetime.now().strftime("%H:%M:%S")


def horse_fields(horse):
    return [horse[key] for key in HORSE_KEYS]


def horse_list():
    """The member's horses as the owned-horse lists send them: the count, then each horse's fields."""
    with LOCK:
        return [len(HORSES), *[field for horse in HORSES.values() for field in horse_fields(horse)]]


def owned(horse_id):
    """The member's horse of that ID (a number or its text), or None."""
    try:
        return HORSES.get(int(horse_id))
    except (TypeError, ValueError):
        return None


def add_horse(**values):
    with LOCK:
        number = next(_horse_ids)
        HORSES[number] = new_record(id=number, **values)
        return HORSES[number]


def pay(amount):
    """Takes amount from the member's money; False (and nothing taken) when it is not there."""
    with LOCK:
        if amount > MEMBER["money"]:
            return False
        MEMBER["money"] -= amount
        return True


def money_text(value=None):
    value = MEMBER["money"] if value is None else value
    return f"{value:g}" if value != int(value) else str(int(value))


def other(number):
    return next((m for m in OTHERS if str(m["number"]) == str(number)), None)


def group_of(number):
    """The name of the group the owner of that member number belongs to, "" for none."""
    with LOCK:
        if str(number) == str(MEMBER["number"]):
            return GROUP["value"]["name"] if GROUP["value"] else ""
        scripted = other(number)
        return scripted["group"] if scripted else ""


def names():
    """Every name the world hands the client, by the kind of check the game gives it."""
    found = [("owner", MEMBER["name"])] + [("owner", m["name"]) for m in OTHERS]
    found += [("horse", h["name"]) for h in HORSES.values()] + [("horse", m["horse"]) for m in OTHERS]
    found += [("horse", h[key]) for h in HORSES.values() for key in ("sire", "dam") if h[key]]
    found += [("group", m["group"]) for m in OTHERS if m["group"]]
    return found
