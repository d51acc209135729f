"""The stand-in entry servers of the races of other lobbies: three races on
every racecourse, one server a racecourse, as the login reply's directory
names them, so each knows the racecourse of the races it takes entries for.

Each answers the race list (OR1), a race's detail (OR2), a registration (OR3,
with a horse ID, or without one on the cup racecourse, where the horse
entered for the cup runs) and its cancellation (OR4). Race 1 is open to every
horse, race 2 to GⅡ horses (both of the world's starting horses), race 3 to
class B2 horses only (neither). Each race starts with other members' entries;
the member may hold one entry a race with a horse of the world's stable that
is entered nowhere else, and pays the race's fee for it (paid back on
cancellation). A registration marks the horse as entered for that racecourse
and race, as the stable shows it; a cancellation clears the mark.
start() runs them on 127.0.0.1 in the background and returns their directory
entries, "other1" to "other20".
"""
import threading

import stand_in
import world
from stand_in import message

MEMBER = str(world.MEMBER["number"])
ROWS = 19
# race: class, mark, points from, to, metres, course type, surface, start, title, fee
RACES = {
    1: (9, "", 0, 0, 1600, "R", 1, "13:00", "オープン特別", 10),
    2: (7, "", 0, 0, 2000, "R", 1, "13:30", "他ロビー記念", 30),
    3: (3, "", 40, 60, 1200, "S", 2, "14:00", "ダート条件戦", 5),
}
OTHERS = [(str(9000 + k), m["horse"], str(m["number"]), m["name"]) for k, m in enumerate(world.OTHERS, 1)]

RACECOURSES = range(1, 21)
CUP_RACECOURSE = 20

_lock = threading.Lock()
_entries = {(course, race): list(OTHERS[:race]) for course in RACECOURSES for race in RACES}


def race_number(text):
    try:
        number = int(text)
    except ValueError:
        return None
    return number if number in RACES else None


def listing(course):
    fields = ["1"]
    with _lock:
        for race, (cls, mark, low, high, metres, course_type, surface, start, _, _) in RACES.items():
            fields += [race, cls, mark, low, high, metres, course_type, surface, start, len(_entries[course, race])]
    return message("OR1", *fields)


def detail(course, race):
    cls, mark, low, high, metres, course_type, surface, _, title, fee = RACES[race]
    prizes = [fee * 50, fee * 20, fee * 10, fee * 8, fee * 6, fee * 4]
    with _lock:
        entries = [field for entry in _entries[course, race] for field in entry]
        count = len(_entries[course, race])
    return message("OR2", cls, mark, title, low, high, metres, course_type, surface, *prizes, fee, "", count,
                   *entries)


def runner(course, horse_id):
    """The member's horse that would run: the one named, or on the cup racecourse the first horse
    entered for the cup, as the reservation window picks it; None when there is none."""
    if course == CUP_RACECOURSE:
        return next((h for h in world.HORSES.values() if h["cup_race"] > 0), None)
    return world.owned(horse_id)


def register(course, horse_id, race):
    fee = RACES[race][9]
    with _lock, world.LOCK:
        entries, horse = _entries[course, race], runner(course, horse_id)
        if any(entry[2] == MEMBER for entry in entries):
            return message("OR3", "E", "既に登録されています！")
        if len(entries) >= ROWS:
            return message("OR3", "E", "このレースの申し込みは締め切りました！")
        if horse is None or horse["entry_race"]:
            return message("OR3", "E", "その馬は登録できません！")
        if not world.pay(fee):
            return message("OR3", "E", "所持金が足りません！")
        entries.append((str(horse["id"]), horse["name"], MEMBER, world.MEMBER["name"]))
        horse["entry_course"], horse["entry_race"] = course, race
    return message("OR3", "1")


def cancel(course, race):
    with _lock, world.LOCK:
        mine = [entry for entry in _entries[course, race] if entry[2] == MEMBER]
        if not mine:
            return message("OR4", "E", "登録がありません！")
        _entries[course, race] = [entry for entry in _entries[course, race] if entry[2] != MEMBER]
        world.MEMBER["money"] += RACES[race][9]
        horse = world.owned(mine[0][0])
        if horse and (horse["entry_course"], horse["entry_race"]) == (course, race):
            horse["entry_course"] = horse["entry_race"] = 0
    return message("OR4", "1")


def answer(course, fields):
    code, rest = fields[0], fields[1:-1]  # the last element is what follows the last separator
    if code == "OR1":
        return listing(course)
    if code == "OR2" and len(rest) >= 2 and race_number(rest[1]):
        return detail(course, race_number(rest[1]))
    if code == "OR3" and len(rest) in (5, 4) and race_number(rest[-1]):
        return register(course, rest[3] if len(rest) == 5 else "", race_number(rest[-1]))
    if code == "OR4" and len(rest) == 4 and race_number(rest[-1]):
        return cancel(course, race_number(rest[-1]))
    if code in ("OR1", "OR2", "OR3", "OR4"):
        return message(code, "E", "レースがありません！")
    return None


def start():
    return {f"other{course}": stand_in.serve("other", lambda fields, course=course: answer(course, fields))["other"]
            for course in RACECOURSES}
