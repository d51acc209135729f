"""The stand-in betting service: one race board for every racecourse.

BE1 answers with the board, BE2 takes the amounts sent from the member's money
and answers with the board and the money left, BE3 pays out a fixed win.
start() runs it on 127.0.0.1 in the background and returns the directory
entries the login reply hands to the client.
"""
import datetime
import threading

import stand_in
from stand_in import FIELD, END

_lock = threading.Lock()
_money = [1234.5]  # units of 10,000 yen, as the login reply starts the member

HORSES = ["ハヤテオー", "ミナミカゼ", "ゴールドラン", "テストホース1", "シロガネ", "アカツキ", "ホシノヒカリ",
          "", "ユウヒ", "カゼノコ", "ツキミ", "ハナミチ", "イナズマ", "ヤマビコ"]
OWNERS = ["馬主一郎", "馬主二郎", "馬主三郎", "馬主太郎", "馬主五郎", "馬主六郎", "馬主七郎",
          "", "馬主九郎", "馬主十郎", "馬主十一", "馬主十二", "馬主十三", "馬主十四"]


def board_fields():
    now = datetime.datetime.now()
    start = now + datetime.timedelta(minutes=12)
    fields = ["3", "6", "", "ステイヤーズ記念", "18000", "R", "1", start.strftime("%H:%M:%S"), "5320", "4110"]
    for i in range(14):
        number = "12345" if i == 3 else ("0" if not OWNERS[i] else str(20000 + i))
        win = f"{1.8 + i * 1.7:.1f}"
        place = f"{1.1 + i * 0.3:.1f}-{1.4 + i * 0.5:.1f}"
        fields += [HORSES[i], OWNERS[i], number, win, place]
    fields.append("8760")
    fields += [f"{4.0 + n * 1.3:.1f}" for n in range(91)]
    fields.append(now.strftime("%H:%M:%S"))
    return fields


def placed_units(fields):
    """The sum of the amounts of a place-bets request's fields after the password."""
    total, at = 0, 0
    for width in (2, 2, 3):
        count = int(fields[at])
        at += 1
        for _ in range(count):
            total += int(fields[at + width - 1])
            at += width
    return total


def reply(request):
    fields = request.split(FIELD)
    code = fields[0]
    if code == "BE1":
        return "BE1" + FIELD + FIELD.join(board_fields()) + FIELD
    if code == "BE2":
        try:
            units = placed_units(fields[5:])
        except (ValueError, IndexError):
            return "BE2" + FIELD + "E" + FIELD + "投票内容が正しくありません！" + FIELD
        with _lock:
            if units > _money[0]:
                return "BE2" + FIELD + "E" + FIELD + "所持金が足りません！" + FIELD
            _money[0] -= units
            money = _money[0]
        return "BE2" + FIELD + FIELD.join(board_fields() + [f"{money:g}"]) + FIELD
    if code == "BE3":
        with _lock:
            _money[0] += 123
            money = _money[0]
        return "BE3" + FIELD + f"{money:g}" + FIELD + "123" + FIELD
    return None


def start():
    return stand_in.serve("bet", lambda fields: stand_in.ended(reply(FIELD.join(fields))))
