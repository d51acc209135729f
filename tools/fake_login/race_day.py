"""The race of the day that the race card, racing, viewing and betting services
share: who runs in it, the race itself as the race engine runs it (a seeded
race of tools/race_sim/race_frames, run tick by tick while the rider's orders
come in), and what it changes in the world once it is over (the member's
horse, prize money, bets).

One race is open at a time. It starts LEAD seconds after it is first shown
(by its card, its betting board, the waiting room or the stand), and every one
of them shows that one start time. The member may enter one horse (row
OWN_ROW), which runs on the member's orders only, as an entrant's horse on a
practice course: unridden it keeps its starting speed. The other members run
their horses in their own rows, paced by the engine like its computer horses,
which fill the other rows. The race runs from its start time whether or not
anybody rides or watches it; once it is over, its result is settled once and
the next race opens.
"""
import datetime
import math
import subprocess
import threading
from time import monotonic, sleep

import world
from stand_in import message

RACECOURSE = 5
OWN_ROW = 3
OTHER_ROWS = {1: 0, 5: 1, 9: 2}  # row -> index into world.OTHERS
DISTANCE = 10000  # tenths of a metre
SURFACE = 1  # turf
RACE_CLASS = 9
FEE = 20
# Prize of the own horse by place, units of 10,000 yen.
PRIZES = {1: 500, 2: 200, 3: 125, 4: 75, 5: 50}
WIN_ODDS = [round(1.8 + i * 1.7, 1) for i in range(14)]
PLACE_ODDS = [(round(1.1 + i * 0.3, 1), round(1.4 + i * 0.5, 1)) for i in range(14)]
PAIRS = [(a, b) for a in range(1, 15) for b in range(a + 1, 15)]
QUINELLA_ODDS = [round(4.0 + n * 1.3, 1) for n in range(len(PAIRS))]
# What the other members have bet on each race, units of 10,000 yen: win, place and quinella. The pools
# the board shows and the results carry are these with the member's own bets added.
OTHERS_POOLS = (5320, 4110, 8760)
# Seconds of the wall clock between two ticks of the race (201 ms of race time each): as on a practice
# course, the pace at which the client plays the streamed steps back.
FRAME_SECONDS = 0.130
ORDERS_A_TICK = 4  # a rider's orders the engine keeps for one tick; a flood goes no further
STYLE_CHANGE_END = 2000  # a running style may change once, in the first 200 m (tenths of a metre)

# Seconds from the moment a race is first shown to its start.
LEAD = 120

# What the servers of a racecourse without a race today say to a member who asks for its race, and to one who
# acts on an entry or bets the member cannot have there.
NO_RACE = "本日のレースはありません！"
NOT_ENTERED = "登録がありません！"

DAY = {"race": 7, "seed": 7, "horse": 0, "standby": False, "tip": "", "rider": (0, ""), "bets": [], "run": None,
       "start": None}
# The races run so far, newest first: {"number", "race", "runners": {gate: (horse, owner, group)}, "time"}.
FINISHED = []
_running = threading.Lock()


class RaceError(Exception):
    pass


def each_racecourse(name, serve_here, serve_elsewhere):
    """A service with a server of its own for each racecourse, as the login's directory names them: the race of
    the day's racecourse's under the service's name, and one answering for every other racecourse, which has no
    race today, as name1 to name20 but the race's. Both are started by the service's name, so a fault asked for
    the service holds for each racecourse."""
    here = serve_here()
    elsewhere = serve_elsewhere()[name]
    return {**here, **{f"{name}{r}": elsewhere for r in range(1, 21) if r != RACECOURSE}}


def refusing_each(refusals):
    """The answer of a server without a race today: each request code named is refused with its text."""

    def answer(fields):
        refusal = refusals.get(fields[0])
        return None if refusal is None else message(fields[0], "E", refusal)

    return answer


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


def engine_command(seed):
    return [world.RACE_FRAMES, "--seed", str(seed), "--distance", str(DISTANCE // 10), "--class", str(RACE_CLASS)]


def read_record(race, line):
    """Files one line of the engine's output in the race; returns its kind ("" for none)."""
    if not line.strip():
        return ""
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
    return kind


def new_race():
    return {"start": [], "own": {}, "runners": {}, "ticks": [], "results": []}


def check_engine():
    if not world.RACE_FRAMES:
        raise RaceError("the race engine's frame printer (race_frames) was not given")


def run_engine(seed, members):
    """The race as the engine runs it without a rider's order: {"start": 14 x 8 values, "own": {gate: 15 values},
    "runners": {gate: (kg, style)}, "ticks": [14 x 3 + 14 x 2 values], "results": 14 x (placed, style, time, gap),
    "sections": 6 values}."""
    check_engine()
    stdin = "".join(engine_line(gate, horse) for gate, horse in members.items())
    done = subprocess.run(engine_command(seed), input=stdin, capture_output=True, text=True, check=True)
    race = new_race()
    for line in done.stdout.splitlines():
        read_record(race, line)
    return race


class WallClock:
    """Lets each tick of a race go once its frame is due: the n-th one n x FRAME_SECONDS after the race's
    start, scaled by `pace` (0 lets every tick go at once). A race begun late catches up at once."""

    def __init__(self, pace, seconds_to_start=0.0):
        self.pace, self.started = pace, monotonic() + seconds_to_start * pace

    def until(self, tick):
        delay = self.started + tick * FRAME_SECONDS * self.pace - monotonic()
        if delay > 0:
            sleep(delay)

    def due(self):
        """How many ticks are due by now."""
        if self.pace <= 0:
            return math.inf
        return max(0, math.floor((monotonic() - self.started) / (FRAME_SECONDS * self.pace)))


class Race(dict):
    """One race as the engine runs it, with the keys of run_engine; "ticks" grows while it runs and
    "results" and "sections" come at its end. The field is fixed when it is made; begin() runs the race
    tick by tick on a clock, and the member who rides the own horse (ride()) gives orders in between,
    which the engine carries out at its next tick."""

    def __init__(self, seed, members, key=None):
        super().__init__(new_race())
        check_engine()
        self.key = key
        self.ridden = tuple(members)  # the rows of members' horses, which run on their riders' orders
        self.changed = threading.Condition()
        self.words = []  # the rider's orders and style change for the next tick
        self.heard = 0  # the rider's words taken, for those who wait on them
        self.rider = None  # (address, send) of the member riding the own horse
        self.styled = False
        self.running = self.over = False
        self.clock = None
        self.engine = subprocess.Popen(engine_command(seed), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                       text=True)
        self.engine.stdin.write("".join(engine_line(gate, horse) for gate, horse in members.items()) + "go\n")
        self.engine.stdin.flush()
        for _ in range(3 * 14):
            read_record(self, self.engine.stdout.readline())
        if len(self["start"]) != 14 or len(self["own"]) != 14 or len(self["runners"]) != 14:
            self.close()
            raise RaceError("the race engine did not start the race")

    def close(self):
        """Ends a race that will not be run."""
        if not self.running:
            self.end_engine()

    def end_engine(self):
        self.engine.kill()
        self.engine.wait()
        self.engine.stdin.close()
        self.engine.stdout.close()

    def begin(self, clock):
        """Runs the race, once, on the clock."""
        with self.changed:
            if self.running:
                return
            self.running, self.clock = True, clock
        threading.Thread(target=self.run, args=(clock,), daemon=True).start()

    def catch_up(self, timeout):
        """Waits until the race, begun, has run every tick due by its clock, or is over."""
        with self.changed:
            self.changed.wait_for(lambda: self.over or len(self["ticks"]) >= self.clock.due(), timeout)

    def run(self, clock):
        engine = self.engine
        try:
            tick = 0
            while True:
                tick += 1
                clock.until(tick)
                with self.changed:
                    words, self.words = self.words, []
                engine.stdin.write("".join(words) + "tick\n")
                engine.stdin.flush()
                line = engine.stdout.readline()
                with self.changed:
                    kind = read_record(self, line) if line else ""
                    self.changed.notify_all()
                if kind != "tick":
                    break
            # Over: the rest of the results and the section times follow.
            for line in engine.stdout:
                read_record(self, line)
        except (OSError, ValueError):
            pass  # an engine that failed ends the race without results
        finally:
            self.end_engine()
            with self.changed:
                self.over = True
                self.changed.notify_all()

    def complete(self):
        return len(self["results"]) == 14 and "sections" in self

    def follow(self, sent, count):
        """The next ticks after the first `sent`, up to `count` of them, once they have been run; none once
        the race is over."""
        with self.changed:
            self.changed.wait_for(lambda: len(self["ticks"]) >= sent + count or self.over)
            return self["ticks"][sent:sent + count]

    def ride(self, address, send):
        """The member at the address rides the own horse; its confirmations go by send."""
        with self.changed:
            self.rider = (address, send)

    def rides_from(self, address):
        """True when the own horse's rider is at the address."""
        rider = self.rider
        return rider is not None and rider[0] == address

    def riding(self, address, gate):
        """True while the race runs and the own horse's rider at the address names its gate."""
        return (self.running and not self.over and self.rides_from(address) and gate == str(OWN_ROW)
                and OWN_ROW in self.ridden)

    def take(self, word):
        self.words.append(word)
        self.heard += 1
        self.changed.notify_all()

    def order(self, address, gate, order):
        """A riding order (RA14), carried out at the next tick."""
        with self.changed:
            if self.riding(address, gate) and order in ("1", "2", "3", "4", "5") and len(self.words) < ORDERS_A_TICK:
                self.take(f"order {gate} {order}\n")

    def change_style(self, address, gate, style):
        """A running-style change (RA15): once a race, in its first 200 m; the confirmation goes to the rider."""
        with self.changed:
            ticks = self["ticks"]
            position = ticks[-1][3 * (OWN_ROW - 1)] if ticks else self["start"][OWN_ROW - 1][1]
            if (not self.riding(address, gate) or self.styled or style not in ("1", "2", "3", "4")
                    or position > STYLE_CHANGE_END):
                return
            self.styled = True
            self.take(f"style {gate} {style}\n")
            send = self.rider[1]
        send(message("RA15", style))

    def wait_heard(self, count, timeout):
        """True once the rider's words taken number at least count (for the services' tests)."""
        with self.changed:
            return self.changed.wait_for(lambda: self.heard >= count, timeout)


def the_race():
    """The open race with its field as it stands, made once and kept until the field changes or the race
    is settled."""
    with _running:
        with world.LOCK:
            horse = entered_horse()
            members = {OWN_ROW: dict(horse)} if horse else {}
            seed, number, run = DAY["seed"], DAY["race"], DAY["run"]
        key = (number, horse["id"] if horse else 0)
        if run is None or run.key != key:
            if run is not None:
                run.close()
            run = Race(seed, members, key)
            with world.LOCK:
                DAY["run"] = run
        return run


def running():
    """The race being run, or None."""
    with world.LOCK:
        run = DAY["run"]
    return run if run is not None and run.running else None


def start_at():
    """When the open race starts: fixed the first time anyone is shown the race."""
    with world.LOCK:
        if DAY["start"] is None:
            DAY["start"] = datetime.datetime.now().replace(microsecond=0) + datetime.timedelta(seconds=LEAD)
        return DAY["start"]


def start_text():
    return start_at().strftime("%H:%M:%S")


def seconds_until(moment):
    return (moment - datetime.datetime.now()).total_seconds()


def seconds_to_start():
    return seconds_until(start_at())


def open_for_bets(number):
    """True while bets on race `number` are taken: it is the open race and it has not started."""
    with world.LOCK:
        return str(number) == str(DAY["race"]) and seconds_to_start() > 0


def has_started():
    """True once the open race has been shown and its start time has passed."""
    with world.LOCK:
        return DAY["start"] is not None and seconds_to_start() <= 0


def place_of(race, gate):
    return next(place for place, row in enumerate(race["results"], 1) if row[0] == gate)


def result_rows(race):
    """Row i: the runner placed i-th, then runner i's own style, time, margin and win odds."""
    rows = []
    for i, (placed, style, time, gap) in enumerate(race["results"]):
        rows += [placed, style, time, gap, WIN_ODDS[i]]
    return rows


def pools(bets):
    """The win, place and quinella pools of a race with the member's bets on it."""
    return [total + sum(amount for kind, _, amount in bets if kind == pool)
            for total, pool in zip(OTHERS_POOLS, ("win", "place", "quinella"))]


def betting_block(race):
    """The pools the race closed with and what it pays out."""
    first, second, third = (race["results"][k][0] for k in range(3))
    pair = tuple(sorted((first, second)))
    return [*race["pools"], WIN_ODDS[first - 1], 0, 0, PLACE_ODDS[first - 1][0], PLACE_ODDS[second - 1][0],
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
        race["pools"] = pools(DAY["bets"])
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
