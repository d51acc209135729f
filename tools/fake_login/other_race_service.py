"""The stand-in entry server of the races of other lobbies: three races on
every racecourse.

It answers the race list (OR1), a race's detail (OR2), a registration (OR3,
with a horse ID, or without one on the cup racecourse) and its cancellation
(OR4). Race 1 is open to every horse, race 2 to GⅡ horses (both of the
world's starting horses), race 3 to class B2 horses only (neither). Each race
starts with other members' entries; the member may hold one entry a race with
a horse of the world's stable, and pays the race's fee for it (paid back on
cancellation).
start() runs it on 127.0.0.1 in the background and returns its directory entry.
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

_lock = threading.Lock()
_entries = {race: list(OTHERS[:race]) for race in RACES}


def race_number(text):
    try:
        number = int(text)
    except ValueError:
        return None
    return number if number in RACES else None


def listing():
    fields = ["1"]
    with _lock:
        for race, (cls, mark, low, high, metres, course, surface, start, _, _) in RACES.items():
            fields += [race, cls, mark, low, high, metres, course, surface, start, len(_entries[race])]
    return message("OR1", *fields)


def detail(race):
    cls, mark, low, high, metres, course, surface, _, title, fee = RACES[race]
    prizes = [fee * 50, fee * 20, fee * 10, fee * 8, fee * 6, fee * 4]
    with _lock:
        entries = [field for entry in _entries[race] for field in entry]
        count = len(_entries[race])
    return message("OR2", cls, mark, title, low, high, metres, course, surface, *prizes, fee, "", count, *entries)


def register(horse, race):
    fee = RACES[race][9]
    with _lock, world.LOCK:
        entries = _entries[race]
        if any(entry[2] == MEMBER for entry in entries):
            return message("OR3", "E", "既に登録されています！")
        if len(entries) >= ROWS:
            return message("OR3", "E", "このレースの申し込みは締め切りました！")
        if not world.pay(fee):
            return message("OR3", "E", "所持金が足りません！")
        name = world.HORSES[int(horse)]["name"] if horse else "カップホース"
        entries.append((horse, name, MEMBER, world.MEMBER["name"]))
    return message("OR3", "1")


def cancel(race):
    with _lock, world.LOCK:
        kept = [entry for entry in _entries[race] if entry[2] != MEMBER]
        if len(kept) == len(_entries[race]):
            return message("OR4", "E", "登録がありません！")
        _entries[race] = kept
        world.MEMBER["money"] += RACES[race][9]
    return message("OR4", "1")


def answer(fields):
    code, rest = fields[0], fields[1:-1]  # the last element is what follows the last separator
    if code == "OR1":
        return listing()
    if code == "OR2" and len(rest) >= 2 and race_number(rest[1]):
        return detail(race_number(rest[1]))
    if code == "OR3" and len(rest) in (5, 4) and race_number(rest[-1]):
        horse = rest[3] if len(rest) == 5 else ""
        if horse and world.owned(horse) is None:
            return message("OR3", "E", "その馬は登録できません！")
        return register(horse, race_number(rest[-1]))
    if code == "OR4" and len(rest) == 4 and race_number(rest[-1]):
        return cancel(race_number(rest[-1]))
    if code in ("OR1", "OR2", "OR3", "OR4"):
        return message(code, "E", "レースがありません！")
    return None


def start():
    return stand_in.serve("other", answer)
