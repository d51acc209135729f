"""The stand-in race card and racing services: one race day for every racecourse.

The card service answers the race card (RA1), the rider change (RA4) and the
pre-race comments (RA5, RA5A). The racing service takes the entry (RA2) and
its confirmation (RA3), and on a join (RA6) opens the waiting room, brings a
late entrant in (RA8), counts down (RA9), starts the race (RA10), streams it
(RA12) and sends the results (RA16) on the same connection; RA7 leaves.
The viewing service opens the spectator stand (VE1) and shows the same race
to a spectator (RA11, RA13, RA17); VE2 leaves.
start() runs them on 127.0.0.1 in the background and returns the directory
entries the login reply hands to the client.
"""
import datetime
import socketserver
import threading
import time

import stand_in
from stand_in import FIELD, message
MEMBER, MEMBER_NAME = 12345, "馬主太郎"
DISTANCE = 10000  # tenths of a metre
OWN_ROW = 3
# Seconds the stream waits between its pushes, scaled (0 pushes the whole race at once).
PACE = 1.0
# Seconds a spectator spends in the stand before the start, scaled like PACE.
SPECTATOR_WAIT = 8
# The login's horses by ID, as the stand-in login server numbers them.
HORSE_NAMES = {101: "テストホース1", 102: "テストホース2"}

_lock = threading.Lock()
_day = {"horse": "", "standby": False, "tip": "", "rider": (0, "")}

OTHERS = {1: ("21001", "馬主一郎", "ハヤテオー"), 5: ("21005", "馬主五郎", "シロガネ"),
          9: ("21009", "馬主九郎", "ユウヒ")}


def entry(row):
    """The 22 fields of runner `row` as the card stands."""
    with _lock:
        day = dict(_day)
    if row == OWN_ROW and day["horse"]:
        rider_no, rider = day["rider"]
        return [MEMBER, "127.0.0.1" if day["standby"] else "", MEMBER_NAME, rider_no, rider, 120, 0, 0, 0, 1, 8,
                "", day["horse"], 2, 55, day["tip"], "1-3-2", "00000102030000", 2, "00000001000000", 0,
                1 if day["standby"] else 0]
    if row in OTHERS:
        number, owner, horse = OTHERS[row]
        return [number, "127.0.0.1", owner, 0, "", 80, 0, 0, 1, 0, 12, "", horse, 1 + row % 4, 55,
                "よろしく", "2-1-4", "00000203010000", 5, "00000100000000", 1, 2]
    return [0, "", "", 0, "", 0, 0, 0, 0, 0, 0, "", "", 1 + row % 4, 55, "", "", "", 0, "", 0, 0]


def header(seconds_to_start=120, racecourse=5):
    start = datetime.datetime.now() + datetime.timedelta(seconds=seconds_to_start)
    return [racecourse, 7, "スタンドイン記念", 9, "", 0, 0, DISTANCE, "S", 1, 20, start.strftime("%H:%M:%S"),
            61500, 12100, 23800, 35600, 0, 0, 0, 63000, "ハヤテオー", "馬主一郎"]


def entries():
    fields = []
    for row in range(1, 15):
        fields += [1, row] + entry(row)
    return fields


def now_text():
    return datetime.datetime.now().strftime("%H:%M:%S")


def card_reply(fields):
    code = fields[0]
    if code == "RA1":
        return message("RA1", *header(), *entries(), 0, now_text())
    if code == "RA4" and len(fields) > 5:
        with _lock:
            _day["rider"] = (int(fields[3]) if fields[3].isdigit() else 0, fields[4])
        return message("RA4", 1, OWN_ROW)
    if code in ("RA5", "RA5A") and len(fields) > 3:
        with _lock:
            _day["tip"] = fields[3]
        return message(code, 1, OWN_ROW)
    return None


def race_stream(send, spectator=False):
    """What the racing server pushes after a join: the field filling, the countdown, the race and its results;
    a spectator sees the start, the race and the results only."""
    time.sleep((SPECTATOR_WAIT if spectator else 1.5) * PACE)
    if not spectator:
        send(message("RA8", 1, 9, *entry(9)))
        for left in range(5, 0, -1):
            send(message("RA9", left))
            time.sleep(PACE)
    start = []
    for gate in range(1, 15):
        start += [gate, 0, 21 + 30 * (gate - 1), 1, 1 + gate % 6, 1 + gate % 3, 1 + gate % 4, 1 + gate % 8]
    if spectator:
        send(message("RA11", *start))
    else:
        send(message("RA10", *start, *[160 + 5 * k for k in range(1, 12)], 180, 5000, 5000, 2))
    speeds = {gate: 150 + (gate * 7) % 23 for gate in range(1, 15)}
    position, step = {gate: 0 for gate in speeds}, 0
    while min(position.values()) < DISTANCE + 600:
        fields = [2]
        for _ in range(2):
            step += 1
            for gate in range(1, 15):
                position[gate] = min(position[gate] + speeds[gate], 32000)
                fields += [position[gate], 21 + 30 * (gate - 1), 1 + step % 12]
            if spectator:  # one step a message, without the own runner's speed and stamina
                send(message("RA13", *fields[-42:]))
        if not spectator:
            send(message("RA12", *fields, 180, max(0, 5000 - 20 * step)))
        time.sleep(0.25 * PACE)
    order = sorted(speeds, key=lambda gate: -speeds[gate])
    rows = []
    for place, gate in enumerate(order, 1):
        rows += [gate, 1 + gate % 4, 60000 + 400 * place, 0 if place == 1 else 55 * place, f"{1.5 + place:.1f}"]
    bets = [1200, 800, 600, 35, 0, 0, 12, 14, 18, 0, 0, order[0], order[1], 42, 0, 0, 0, 0, 0, 0]
    own = [100, 210, 195, 1600, 1000, 70, 480, 55, 66, 5000, 70, "1-3-2", "00000102030000", 2, "00000001000000",
           0, 1]
    if spectator:
        send(message("RA17", *rows, *bets, 1))
    else:
        send(message("RA16", *rows, 100, *bets, 9, 50, 9, 52, 0, *own))


def racing_reply(fields, send, session):
    code = fields[0]
    if code == "RA2" and len(fields) > 5:
        try:
            horse = HORSE_NAMES.get(int(fields[5]), "")
        except ValueError:
            horse = ""
        if not horse:
            return message("RA2", "E", "その馬は登録できません！")
        with _lock:
            _day.update(horse=horse, standby=False, tip="", rider=(0, ""))
        return message("RA2", 1, OWN_ROW, *entry(OWN_ROW))
    if code == "RA3":
        with _lock:
            if not _day["horse"]:
                return message("RA3", "E", "登録がありません！")
            _day["standby"] = True
        return message("RA3", 1, OWN_ROW, "127.0.0.1")
    if code == "RA6":
        if session.get("stream"):
            return None
        session["stream"] = threading.Thread(target=race_stream, args=(send,), daemon=True)
        # The start as the stream below keeps it: the late entrant, then the countdown.
        send(message("RA6", *header(int(6.5 * PACE) + 1), *entries(), now_text()))
        session["stream"].start()
        return None
    return None


def viewer_reply(fields, send, session):
    if fields[0] != "VE1" or session.get("stream"):
        return None
    session["stream"] = threading.Thread(target=race_stream, args=(send, True), daemon=True)
    send(message("VE1", *header(int(SPECTATOR_WAIT * PACE) + 1), *entries(), now_text()))
    session["stream"].start()
    return None


def handler_for(reply):
    class Handler(socketserver.BaseRequestHandler):
        def handle(self):
            session, lock = {}, threading.Lock()

            def send(text):
                with lock:
                    try:
                        self.request.sendall(text.encode("cp932", "replace"))
                    except OSError:
                        pass

            for fields in stand_in.messages(self.request):
                if fields[0] in ("RA7", "VE2"):
                    return
                answer = reply(fields, send, session)
                if answer is not None:
                    send(answer)

    return Handler


def start():
    card = stand_in.start("card", handler_for(lambda fields, send, session: card_reply(fields)))
    return {**card, **stand_in.start("racing", handler_for(racing_reply)),
            **stand_in.start("viewer", handler_for(viewer_reply))}
