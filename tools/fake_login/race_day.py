"""The race of the day that the race card, racing, viewing and betting services
share: who runs in it, the race itself as the race engine runs it (a seeded
race of tools/race_sim/race_frames), and what it changes in the world once it
is over (the member's horse, prize money, bets).

One race is open at a time. It starts LEAD seconds after it is first shown
(by its card, its betting board, the waiting room or the stand), and every one
of them shows that one start time. The member may enter one horse (row
OWN_ROW); the other members run their horses in their own rows; the rest are
the engine's computer horses. When the race has been run (ridden or watched,
whichever ends first, or by itself once its start has passed and it would be
over), its result is settled once and the next race opens.
"""
import datetime
import subprocess
import threading

import world

RACECOURSE = 5
OWN_ROW = 3
OTHER_ROWS = {1: 0, 5: 1, 9: 2}  # row -> index into world.OTHERS
DISTANCE = 10000  # tenths of a metre
RACE_CLASS = 9
FEE = 20
# Prize of the own horse by place, units of 10,000 yen.
PRIZES = {1: 500, 2: 200, 3: 125, 4: 75, 5: 50}
WIN_ODDS = [round(1.8 + i * 1.7, 1) for i in range(14)]
PLACE_ODDS = [(round(1.1 + i * 0.3, 1), round(1.4 + i * 0.5, 1)) for i in range(14)]
PAIRS = [(a, b) for a in range(1, 15) for b in range(a + 1, 15)]
QUINELLA_ODDS = [round(4.0 + n * 1.3, 1) for n in range(len(PAIRS))]

# Seconds from the moment a race is first shown to its start.
LEAD = 120
TICK_SECONDS = 0.201

DAY = {"race": 7, "seed": 7, "horse": 0, "standby": False, "tip": "", "rider": (0, ""), "bets": [], "run": None,
       "start": None}
# The races run so far, newest first: {"number", "race", "runners": {gate: (horse, owner, group)}, "time"}.
FINISHED = []
_running = threading.Lock()


class RaceError(Exception):
    pass


def entered_horse():
    return world.HORSES.get(DAY["horse"]) if DAY["horse"] else None


def runner(row):
    """(horse name, owner name, owner number) of the row; empty texts and 0 for a computer horse."""
    with world.LOCK:
        if row == OWN_ROW and entered_horse():
            return entered_horse()["name"], world.MEMBER["name"], world.MEMBER["number"]
    if row in OTHER_ROWS:
        m = world.OTHERS[OTHER_ROWS[row]]
        return m["horse"], m["name"], m["number"]
    return "", "", 0


def engine_line(gate, horse):
    keys = {"class": "class", "age": "age", "sex": "sex", "growth": "growth", "weight": "weight", "start": "start",
            "cornering": "cornering", "breeding": "breeding", "spurt": "spurt", "max": "max", "basic": "basic",
            "stamina": "stamina", "style": "style", "band": "band", "maxdist": "max_distance",
            "mindist": "min_distance", "land1": "land1", "land2": "land2", "body": "colour", "gear": "gear",
            "point": "point"}
    return f"{gate} " + " ".join(f"{k}={horse[v]}" for k, v in keys.items()) + "\n"


def run_engine(seed, members):
    """The race as the engine runs it: {"start": 14 x 8 values, "own": {gate: 15 values},
    "ticks": [14 x 3 + 14 x 2 values], "results": 14 x (placed, style, time, gap)}."""
    if not world.RACE_FRAMES:
        raise RaceError("the race engine's frame printer (race_frames) was not given")
    stdin = "".join(engine_line(gate, horse) for gate, horse in members.items())
    done = subprocess.run([world.RACE_FRAMES, "--seed", str(seed), "--distance", str(DISTANCE // 10),
                           "--class", str(RACE_CLASS)], input=stdin, capture_output=True, text=True, check=True)
    race = {"start": [], "own": {}, "runners": {}, "ticks": [], "results": []}
    for line in done.stdout.splitlines():
        kind, *values = line.split()
        numbers = [int(v) for v in values]
        if kind == "start":
            race["start"].append(numbers)
        elif kind == "own":
            race["own"][numbers[0]] = numbers[1:]
        elif kind == "runner":
            race["runners"][numbers[0]] = numbers[1:]
        elif kind == "tick":
            race["ticks"].append(numbers)
        elif kind == "result":
            race["results"].append(numbers)
        elif kind == "sections":
            race["sections"] = numbers
    return race


def the_race():
    """The open race with its field as it stands, run once by the engine and kept until the field changes
    or the race is settled."""
    with _running:
        with world.LOCK:
            horse = entered_horse()
            members = {OWN_ROW: dict(horse)} if horse else {}
            seed, number, run = DAY["seed"], DAY["race"], DAY["run"]
        key = (number, horse["id"] if horse else 0)
        if run is None or run["key"] != key:
            run = run_engine(seed, members)
            run.update(number=number, key=key)
            with world.LOCK:
                DAY["run"] = run
        return run


def start_at():
    """When the open race starts: fixed the first time anyone is shown the race."""
    with world.LOCK:
        if DAY["start"] is None:
            DAY["start"] = datetime.datetime.now().replace(microsecond=0) + datetime.timedelta(seconds=LEAD)
        return DAY["start"]


def start_text():
    return start_at().strftime("%H:%M:%S")


def seconds_to_start():
    return (start_at() - datetime.datetime.now()).total_seconds()


def open_for_bets(number):
    """True while bets on race `number` are taken: it is the open race and it has not started."""
    with world.LOCK:
        return str(number) == str(DAY["race"]) and seconds_to_start() > 0


def catch_up():
    """Runs the open race by itself when its start has passed long enough for it to be over, as the
    racing server runs it whether or not anybody rides or watches; a race still being streamed
    ends the same way, so settling it here first changes nothing of what it shows."""
    with world.LOCK:
        if DAY["start"] is None or seconds_to_start() > 0:
            return
    race = the_race()
    if -seconds_to_start() >= len(race["ticks"]) * TICK_SECONDS:
        settle(race)


world.CLOCK_EVENTS.append(catch_up)


def place_of(race, gate):
    return next(place for place, row in enumerate(race["results"], 1) if row[0] == gate)


def result_rows(race):
    """Row i: the runner placed i-th, then runner i's own style, time, margin and win odds."""
    rows = []
    for i, (placed, style, time, gap) in enumerate(race["results"]):
        rows += [placed, style, time, gap, WIN_ODDS[i]]
    return rows


def betting_block(race):
    first, second, third = (race["results"][k][0] for k in range(3))
    pair = tuple(sorted((first, second)))
    return [1200, 800, 600, WIN_ODDS[first - 1], 0, 0, PLACE_ODDS[first - 1][0], PLACE_ODDS[second - 1][0],
            PLACE_ODDS[third - 1][0], 0, 0, pair[0], pair[1], QUINELLA_ODDS[PAIRS.index(pair)], 0, 0, 0, 0, 0, 0]


def winnings(race, bets):
    """What the bets of the race pay: win on the winner, place on the first three, quinella on the first two."""
    first, second, third = (race["results"][k][0] for k in range(3))
    pair = tuple(sorted((first, second)))
    total = 0.0
    for kind, cells, amount in bets:
        if kind == "win" and cells == (first,):
            total += amount * WIN_ODDS[first - 1]
        elif kind == "place" and cells[0] in (first, second, third):
            total += amount * PLACE_ODDS[cells[0] - 1][0]
        elif kind == "quinella" and tuple(sorted(cells)) == pair:
            total += amount * QUINELLA_ODDS[PAIRS.index(pair)]
    return round(total, 1)


def count_place(record, place):
    """The record text with the place counted: seven two-digit counters (GⅠ, GⅡ, GⅢ, 1st to 4th)."""
    counters = [int(record[k:k + 2] or 0) for k in range(0, 14, 2)]
    counters[2 + place] = min(99, counters[2 + place] + 1)
    return "".join(f"{c:02d}" for c in counters)


def settle(race):
    """Applies a finished race to the world once; returns what the rider's result reports:
    (prize, old class, old point, new class, new point, horse after the race or None)."""
    with world.LOCK:
        if race.get("settled"):
            return race["settled"]
        horse = entered_horse()
        prize, old, new, after = 0, (0, 0), (0, 0), None
        if horse:
            place = place_of(race, OWN_ROW)
            prize = PRIZES.get(place, 0)
            old = (horse["class"], horse["point"])
            horse["point"] += max(0, 6 - place)
            new = (horse["class"], horse["point"])
            horse["prize"] = round(horse["prize"] + prize, 1)
            horse["recent"] = "-".join(([str(place)] + [p for p in horse["recent"].split("-") if p])[:5])
            count_in(horse, place)
            count_in(world.MEMBER, place)
            # A race makes a fresh horse a raced one; growing up and age are the calendar's business.
            if horse["status"] == world.FRESH:
                horse["status"] = world.RACED
            horse["entry_course"] = horse["entry_race"] = 0
            world.MEMBER["money"] += prize
            after = dict(horse)
        world.MEMBER.setdefault("winnings", 0.0)
        world.MEMBER["winnings"] += winnings(race, DAY["bets"])
        race["settled"] = (prize, old, new, after)
        for row, index in OTHER_ROWS.items():
            count_race(world.OTHERS[index], place_of(race, row))
        runners = {}
        for gate in range(1, 15):
            horse_name, owner, number = runner(gate)
            runners[gate] = (horse_name, owner, world.group_of(number))
        FINISHED.insert(0, {"number": DAY["race"], "race": race, "runners": runners,
                            "time": start_at().strftime("%H:%M")})
        DAY.update(race=DAY["race"] + 1, seed=DAY["seed"] + 1, horse=0, standby=False, tip="", rider=(0, ""),
                   bets=[], run=None, start=None)
        return race["settled"]


def count_in(holder, place):
    """Counts a place into the career and season records of a horse or an owner."""
    if place <= 4:
        for record in ("total", "season"):
            holder[record] = count_place(holder[record], place)
    else:
        holder["total_unplaced"] += 1
        holder["season_unplaced"] += 1


def count_race(member, place):
    """A scripted member's horse has run: its record, points and prize, and the member's money."""
    stable, prize = member["stable"], PRIZES.get(place, 0)
    stable["point"] += max(0, 6 - place)
    stable["prize"] = round(stable["prize"] + prize, 1)
    member["money"] += prize
    count_in(stable, place)


def after_race_fields(horse):
    """The 17 fields of the own horse a rider's result carries."""
    keys = ["prize", "max", "basic", "max_distance", "min_distance", "stamina", "weight", "start", "cornering",
            "breeding", "age", "recent", "total", "total_unplaced", "season", "season_unplaced", "status"]
    return [horse[k] for k in keys]
