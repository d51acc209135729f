"""A stand-in information server for trying the records windows by hand.

It answers the ranking requests (TR1 to TR7, TR9 to TR15, MT1 to MT11), the
course records (TF1) and the race results of every racecourse (RH1 lists,
RH2 details) with made-up but consistent data, and the profile requests (U01
to U04) of the stand-in member-group world. Started by
fake_login_server.py, which hands its port to the client in the login reply.
"""
import datetime

import group_service
import race_day
import stand_in
import world
from stand_in import FIELD

RANKING_CODES = [f"TR{n}" for n in range(1, 16) if n != 8] + [f"MT{n}" for n in range(1, 12)]
RACES_PER_LIST = 12
FINISHERS = 14
DISTANCES = [1000, 1200, 1400, 1600, 1800, 2000, 2200, 2400]

# The columns of each ranking, as the records window lays them out: what each of
# the five fields of a row holds. The two codes of a pair share one layout.
HORSE_LAYOUT = {"TR1": "prize", "TR2": "graded", "MT1": "graded", "TR12": "points"}
OWNER_LAYOUT = {"TR3": "record", "MT2": "record", "TR4": "unplaced", "MT3": "unplaced", "TR5": "money",
                "TR7": "graded", "MT4": "graded", "TR11": "rate", "MT7": "rate"}
GROUP_LAYOUT = {"TR6": "record", "TR9": "record", "MT5": "record", "TR10": "graded", "MT6": "graded",
                "TR13": "rate", "MT8": "rate", "TR15": "jockey", "MT10": "jockey"}
JOCKEY_LAYOUT = {"TR14": "jockey", "MT9": "jockey"}


def message(code, *fields):
    return code + FIELD + "".join(str(f) + FIELD for f in fields)


def owners():
    with world.LOCK:
        member = [(world.MEMBER["name"], world.GROUP["value"]["name"] if world.GROUP["value"] else "",
                   world.MEMBER["rank"])]
    return [(m["name"], m["group"], m["rank"]) for m in world.OTHERS] + member


def measure(kind, rank):
    """The last column of a row ranked `rank`, falling as the rank rises."""
    wins = 40 - rank
    if kind in ("prize", "money"):
        return 100000 // rank
    if kind == "record":
        return f"{wins}-{rank + 3}-{rank + 5}-{rank * 2}"
    if kind == "graded":
        return f"GⅠ{max(0, 5 - rank)} GⅡ{max(0, 8 - rank)} GⅢ{max(0, 12 - rank)}"
    if kind == "unplaced":
        return 60 - rank
    if kind == "rate":
        return f"{60 - rank * 2:.1f}"
    if kind == "points":
        return 120 - rank
    return 5000 - rank * 150  # jockey points


def horses():
    """(horse, owner, owner's rank, owner's group) of every named horse of the world."""
    with world.LOCK:
        name, group, rank = owners()[-1]
        mine = [(h["name"], name, rank, group) for h in world.HORSES.values() if h["name"]]
    return mine + [(m["horse"], m["name"], m["rank"], m["group"]) for m in world.OTHERS]


def groups():
    """(group, leader, leader's rank, members) of every group of the world."""
    people = owners()
    names = sorted({g for _, g, _ in people if g})
    return [(g, *next((name, rank) for name, group, rank in people if group == g),
             sum(1 for _, group, _ in people if group == g)) for g in names]


def ranking_rows(code):
    """The rows of a ranking, best first, in the columns of its own layout."""
    if code == "MT11":
        return [[g, leader, count, f"www.example.com/group{k}", f"{g}へようこそ"]
                for k, (g, leader, _, count) in enumerate(groups(), 1)]
    if code in HORSE_LAYOUT:
        return [[horse, owner, rank, group, measure(HORSE_LAYOUT[code], k)]
                for k, (horse, owner, rank, group) in enumerate(horses(), 1)]
    if code in GROUP_LAYOUT:
        return [[g, leader, rank, count, measure(GROUP_LAYOUT[code], k)]
                for k, (g, leader, rank, count) in enumerate(groups(), 1)]
    kind = OWNER_LAYOUT.get(code) or JOCKEY_LAYOUT[code]
    return [[owner, rank, group, 2 + k, measure(kind, k)] for k, (owner, group, rank) in enumerate(owners(), 1)]


def ranking(code):
    fields = ["0"] + [field for row in ranking_rows(code) for field in row]
    return message(code, *fields)


def course_records():
    fields = ["0"]
    for distance in DISTANCES:
        for surface in (1, 2):
            for race_class in (8, 3):
                base = distance * 60 + surface * 900 + race_class * 100
                sections = [12000 + k * 100 for k in range(distance // 400)][:6]
                sections += [0] * (6 - len(sections))
                fields += [race_class, distance, "", surface, base] + sections
                fields += [f"馬主{distance % 7}", f"レコード{distance}", 1 + distance % 21, 1 + distance % 8,
                           1 + (distance // 200) % 40, "", (distance // 200) % 19 + 1, distance * 10 + surface,
                           57, ""]
    return message("TF1", *fields)


def race_row(racecourse, race_no):
    distance = DISTANCES[race_no % len(DISTANCES)]
    time = distance * 60 + race_no * 37
    sections = [12000 + (race_no * k) % 900 for k in range(1, 7)]
    row = [race_no, distance, "", 1 + race_no % 2, race_no % 9, "", 0, 500, f"記念{racecourse}", "",
           "12/14", f"{10 + race_no % 12}:00", time] + sections
    row += [1200 + race_no, 800, 400]                          # bet totals
    row += [3.4, 12.5 if race_no % 3 == 0 else 0, 0]           # win pay-outs
    row += [1.2, 2.5, 3.1, 0, 0]                               # place pay-outs
    row += [15.2, 0, 0]                                        # quinella pay-outs
    row += [3, "", "", ""]                                     # first gate, unused
    row += [5, 9, 0, 0]                                        # gates of rows 2 to 5
    row += [3, 5, 0, 0, 0, 0]                                  # quinella gates
    return row


def race_number(racecourse, k):
    return racecourse * 1000 + k


def run_row(run):
    """The list row of a race the world has run, with the engine's times and the race's pay-outs."""
    race = run["race"]
    block = race_day.betting_block(race)
    places = [row[0] for row in race["results"]]
    winner_time = race["results"][places[0] - 1][2]
    row = [run["number"], race_day.DISTANCE // 10, "", 1, race_day.RACE_CLASS, "", 0, 500, "スタンドイン記念", "",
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
        fields += ["", gate, horse, owner, group, time, gap, 55, style, "", race_day.WIN_ODDS[gate - 1]]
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
    base = DISTANCES[race_no % len(DISTANCES)] * 60 + race_no * 37
    fields = ["0"]
    for place in range(1, FINISHERS + 1):
        dead_heat = race_no % 3 == 0 and place == 2
        time = base + (0 if dead_heat else (place - 1) * 150)
        gate = [3, 5, 9][place - 1] if place <= 3 else place + 1 if place < 14 else 4
        owner = "" if place == FINISHERS else f"馬主{place}"
        fields += ["", gate, "" if place == FINISHERS else f"出走馬{place}", owner, f"組織{place % 4}", time,
                   0 if place == 1 and dead_heat else 165, 55 + place % 3, 1 + place % 4, "", 2.0 + place]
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
