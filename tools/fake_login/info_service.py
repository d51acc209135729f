"""A stand-in information server for trying the records windows by hand.

It answers the ranking requests (TR1 to TR7, TR9 to TR15, MT1 to MT11) from
the world's owners, horses and groups as they stand (standings.py), the
course records (TF1) from seed records and the races the world has run, the
race results of every racecourse (RH1 lists, RH2 details): the races run as
they were run, and twelve made-up races from before on each racecourse, and
the profile requests (U01 to U04) of the stand-in member-group world, and the
stable's refresh (H01) with the member's horses as they stand. Started
by fake_login_server.py, which hands its port to the client in the login reply.
"""
import datetime

import group_service
import race_day
import stand_in
import standings
import world
from stand_in import FIELD

RANKING_CODES = [f"TR{n}" for n in range(1, 16) if n != 8] + [f"MT{n}" for n in range(1, 12)]
RACES_PER_LIST = 12
FINISHERS = 14
DISTANCES = [1000, 1200, 1400, 1600, 1800, 2000, 2200, 2400]
# Classes of the seed course records: GⅠ, the open races of the race of the day, B2.
RECORD_CLASSES = (8, 9, 3)

# What the last column of each ranking measures, and the key it is ranked by (best first). The
# MT codes rank this season, the TR codes the whole career; the two codes of a pair share one layout.
HORSE_RANKINGS = {"TR1": "prize", "TR2": "graded", "MT1": "graded", "TR12": "points"}
OWNER_RANKINGS = {"TR3": "record", "MT2": "record", "TR4": "unplaced", "MT3": "unplaced", "TR5": "money",
                  "TR7": "graded", "MT4": "graded", "TR11": "rate", "MT7": "rate", "TR14": "jockey",
                  "MT9": "jockey"}
GROUP_RANKINGS = {"TR6": "members", "TR9": "record", "MT5": "record", "TR10": "graded", "MT6": "graded",
                  "TR13": "rate", "MT8": "rate", "TR15": "jockey", "MT10": "jockey"}


def message(code, *fields):
    return code + FIELD + "".join(str(f) + FIELD for f in fields)


def amount(value):
    return world.money_text(value)


def measure(kind, row, season):
    """(what the ranking's last column shows, the key it is ranked by) of one owner, horse or group."""
    firsts = standings.counters(row["season" if season else "total"])
    if kind == "record" or kind == "members":
        return standings.record_text(row, season), firsts[3:]
    if kind == "graded":
        return standings.graded_text(row, season), firsts[:3]
    if kind == "unplaced":
        unplaced = row["season_unplaced" if season else "total_unplaced"]
        return unplaced, unplaced
    if kind == "rate":
        rate = standings.win_rate(row, season)
        return f"{rate:.1f}", rate
    if kind == "jockey":
        points = row["season_points" if season else "points"]
        return points, points
    if kind == "money":
        return amount(row["money"]), row["money"]
    if kind == "prize":
        return amount(row["prize"]), row["prize"]
    return row["point"], row["point"]  # a horse's points


def ranked(rows, key):
    return sorted(rows, key=key, reverse=True)


def ranking_rows(code):
    """The rows of a ranking, best first, in the columns of its own layout."""
    season = code.startswith("MT")
    if code == "MT11":
        return [[g["name"], g["leader"]["name"], len(g["members"]), g["web"], g["message"]]
                for g in ranked(standings.groups(), lambda g: len(g["members"]))]
    if code in HORSE_RANKINGS:
        kind = HORSE_RANKINGS[code]
        return [[h["name"], h["owner"]["name"], h["owner"]["rank"], h["owner"]["group"], measure(kind, h, season)[0]]
                for h in ranked(standings.horses(), lambda h: measure(kind, h, season)[1])]
    if code in GROUP_RANKINGS:
        kind = GROUP_RANKINGS[code]
        order = (lambda g: len(g["members"])) if kind == "members" else (lambda g: measure(kind, g, season)[1])
        return [[g["name"], g["leader"]["name"], g["leader"]["rank"], len(g["members"]), measure(kind, g, season)[0]]
                for g in ranked(standings.groups(), order)]
    kind = OWNER_RANKINGS[code]
    return [[o["name"], o["rank"], o["group"], o["horses"], measure(kind, o, season)[0]]
            for o in ranked(standings.owners(), lambda o: measure(kind, o, season)[1])]


def ranking(code):
    fields = ["0"] + [field for row in ranking_rows(code) for field in row]
    return message(code, *fields)


def seed_time(distance, surface, race_class):
    """The seed record of a course: about 17.5 m a second on turf, dirt and the lower classes slower."""
    return distance * 57 + (surface - 1) * 1500 + {8: 0, 9: 300}.get(race_class, 900)


def seed_record(distance, surface, race_class):
    base = seed_time(distance, surface, race_class)
    count = min(6, distance // 200)
    sections = [base // count] * count + [0] * (6 - count)
    return [race_class, distance, "", surface, base, *sections, f"馬主{distance % 7}", f"レコード{distance // 100}",
            1 + distance % 6, 1 + distance % 8, 1 + (distance // 200) % 40, "", (distance // 200) % 19 + 1,
            distance * 10 + surface, 57, ""]


def run_record(run):
    """The course record the winner of a race run sets: its time, the race's section times, the winner's
    horse, owner, colours and carried weight, and where it was run."""
    race = run["race"]
    gate = race["results"][0][0]
    horse, owner, _ = run["runners"][gate]
    _, _, _, _, body, gear, silks, _ = race["start"][gate - 1]
    return [race_day.RACE_CLASS, race_day.DISTANCE // 10, "", race_day.SURFACE, race["results"][gate - 1][2],
            *race.get("sections", [0] * 6), owner or "AI", horse or "AI馬", body, gear, silks, "",
            race_day.RACECOURSE, run["number"], race["runners"][gate][0], ""]


def records():
    """The course records by (class, distance, surface): the seed records, each replaced by the fastest race
    run on its course that beat it with a time."""
    found = {}
    for distance in DISTANCES:
        for surface in (1, 2):
            for race_class in RECORD_CLASSES:
                found[(race_class, distance, surface)] = seed_record(distance, surface, race_class)
    for run in reversed(list(race_day.FINISHED)):
        record = run_record(run)
        key = (record[0], record[1], record[3])
        # A winner without a time (a race called off with nobody past the line) sets no record.
        if record[4] > 0 and (key not in found or record[4] < found[key][4]):
            found[key] = record
    return found


def card_record(race_class, distance, surface):
    """What a race card shows of its course's record: the time, the six section times, the horse and the
    owner, as the records window lists them."""
    record = records()[(race_class, distance, surface)]
    return [record[4], *record[5:11], record[12], record[11]]


def course_records():
    """The records window's list (TF1): every course record, by distance, surface and class."""
    listed = records()
    fields = ["0"]
    for key in sorted(listed, key=lambda k: (k[1], k[2], RECORD_CLASSES.index(k[0]) if k[0] in RECORD_CLASSES
                                             else len(RECORD_CLASSES))):
        fields += listed[key]
    return message("TF1", *fields)


# The finish order of a race run before this world, gate by place: the first three are the gates its
# list row pays out on, and every gate finishes once.
PAST_ORDER = [3, 5, 9] + [gate for gate in range(1, FINISHERS + 1) if gate not in (3, 5, 9)]


def past_race(race_no):
    """(distance, surface, class, finishing times by place) of a race run before this world: slower
    than every seed record of its course, the runners a few lengths apart, a dead heat for first in
    every third race."""
    distance = DISTANCES[race_no % len(DISTANCES)]
    surface, race_class = 1 + race_no % 2, race_no % 9
    winner = seed_time(distance, surface, 3) + 300 + race_no * 37 % 1200
    times = [winner + (0 if race_no % 3 == 0 and place == 2 else (place - 1) * 150) for place in range(1, FINISHERS + 1)]
    return distance, surface, race_class, times


def race_row(racecourse, race_no):
    distance, surface, race_class, times = past_race(race_no)
    count = min(6, distance // 200)
    sections = [times[0] // count] * count + [0] * (6 - count)
    row = [race_no, distance, "", surface, race_class, "", 0, 500, f"記念{racecourse}", "",
           "12/14", f"{10 + race_no % 12}:00", times[0]] + sections
    row += [1200 + race_no, 800, 400]                          # bet totals
    row += [3.4, 12.5 if race_no % 3 == 0 else 0, 0]           # win pay-outs
    row += [1.2, 2.5, 3.1, 0, 0]                               # place pay-outs
    row += [15.2, 0, 0]                                        # quinella pay-outs
    row += [3, "", "", ""]                                     # first gate, unused
    row += [5, 9, 0, 0]                                        # gates of rows 2 to 5
    row += [3, 5, 0, 0, 0, 0]                                  # quinella gates
    return row


def margin(distance, winner_time, behind_ms):
    """The distance covered in behind_ms at the race's average speed, in tenths of a metre."""
    return round(behind_ms * distance * 10 / winner_time)


def race_number(racecourse, k):
    return racecourse * 1000 + k


def run_row(run):
    """The list row of a race the world has run, with the engine's times and the race's pay-outs."""
    race = run["race"]
    block = race_day.betting_block(race)
    places = [row[0] for row in race["results"]]
    winner_time = race["results"][places[0] - 1][2]
    row = [run["number"], race_day.DISTANCE // 10, "", race_day.SURFACE, race_day.RACE_CLASS, "", 0, 500, "スタンドイン記念", "",
           datetime.date.today().strftime("%m/%d"), run["time"], winner_time] + race.get("sections", [0] * 6)
    row += block[0:3] + block[3:6] + block[6:11] + [block[13], 0, 0]
    row += [places[0], "", "", ""] + places[1:3] + [0, 0] + block[11:13] + [0, 0, 0, 0]
    return row


def run_detail(run):
    """The fourteen finishers of a race the world has run, by place, each with its own time and margin."""
    race = run["race"]
    fields = ["0"]
    for place, row in enumerate(race["results"], 1):
        gate = row[0]
        _, style, time, gap = race["results"][gate - 1]
        horse, owner, group = run["runners"][gate]
        fields += ["", gate, horse, owner, group, time, gap, race["runners"][gate][0], style, "",
                   race_day.WIN_ODDS[gate - 1]]
    return message("RH2", *fields)


def finished(racecourse, race_no):
    return next((run for run in race_day.FINISHED if racecourse == race_day.RACECOURSE and run["number"] == race_no),
                None)


def result_list(racecourse, race_no):
    if not 1 <= racecourse <= 20:
        return message("RH1", "E", "競馬場がありません！")
    if finished(racecourse, race_no):
        return message("RH1", "0", *run_row(finished(racecourse, race_no)))
    runs = race_day.FINISHED if racecourse == race_day.RACECOURSE and not race_no else []
    numbers = [race_no] if race_no else [race_number(racecourse, k) for k in range(RACES_PER_LIST, 0, -1)]
    fields = ["0"]
    for run in runs:
        fields += run_row(run)
    for n in numbers:
        fields += race_row(racecourse, n)
    return message("RH1", *fields)


def result_detail(racecourse, race_no):
    if finished(racecourse, race_no):
        return run_detail(finished(racecourse, race_no))
    if race_no <= 0:
        return message("RH2", "E", "レースがありません！")
    distance, _, _, times = past_race(race_no)
    fields = ["0"]
    for place in range(1, FINISHERS + 1):
        gate = PAST_ORDER[place - 1]
        owner = "" if place == FINISHERS else f"馬主{place}"
        behind = times[place] - times[place - 1] if place < FINISHERS else 0
        fields += ["", gate, "" if place == FINISHERS else f"出走馬{place}", owner, f"組織{place % 4}",
                   times[place - 1], margin(distance, times[0], behind), 52 + place % 7, 1 + place % 4, "",
                   2.0 + place]
    return message("RH2", *fields)


def number(text):
    try:
        return int(text)
    except ValueError:
        return 0


def reply(text):
    fields = text.split(FIELD)
    code = fields[0]
    if code in group_service.PROFILE_CODES:
        return group_service.answer_info(fields)
    if code == "H01":
        return message("H01", *world.horse_list())
    if code in RANKING_CODES:
        return ranking(code)
    if code == "TF1":
        return course_records()
    if code in ("RH1", "RH2"):
        racecourse, race_no = (number(f) for f in (fields + ["", "", ""])[2:4])
        return result_list(racecourse, race_no) if code == "RH1" else result_detail(racecourse, race_no)
    return None


def answer(fields):
    text = reply(FIELD.join(fields))
    return text if fields[0] in group_service.PROFILE_CODES else stand_in.ended(text)


def start():
    return stand_in.serve("info", answer)
