"""The stand-in race card and racing services: the race of the day (race_day.py)
on every racecourse.

The card service answers the race card (RA1), the rider change (RA4) and the
pre-race comments (RA5, RA5A). The racing service takes the entry (RA2, which
charges the entry fee) and its confirmation (RA3), and on a join (RA6) opens
the waiting room, brings a late entrant in (RA8), counts down (RA9) to the
race's start time, starts the race (RA10), streams it frame by frame as the
race engine ran it (RA12) and sends the results (RA16) on the same
connection; RA7 leaves.
The viewing service opens the spectator stand (VE1) and shows the same race
to a spectator (RA11, RA13, RA17) from its start time; VE2 leaves.
start() runs them on 127.0.0.1 in the background and returns the directory
entries the login reply hands to the client.
"""
import datetime
import socketserver
import threading
import time

import race_day
import stand_in
import standings
import world
from race_day import OWN_ROW
from stand_in import message

# Seconds the stream waits between its pushes, scaled (0 pushes the whole race at once).
PACE = 1.0
TICK_SECONDS = race_day.TICK_SECONDS
COUNTDOWN = 5


def owner_title(owner):
    """Points, cup wins, GⅠ, GⅡ and GⅢ wins and wins of an owner, as the card shows them."""
    g1, g2, g3, firsts = standings.counters(owner["total"])[:4]
    return [owner["points"], 0, g1, g2, g3, firsts]


def entry(row):
    """The 22 fields of runner `row` as the card stands."""
    horse_name, owner, number = race_day.runner(row)
    weight, style = race_day.the_race()["runners"][row]  # as the engine will run it
    if row == OWN_ROW and number:
        with world.LOCK:
            day, horse = dict(race_day.DAY), race_day.entered_horse()
            rider_no, rider = day["rider"]
            return [number, "127.0.0.1" if day["standby"] else "", owner, rider_no, rider, *owner_title(world.MEMBER),
                    world.group_of(number), horse_name, style, weight,
                    day["tip"], horse["recent"], horse["total"], horse["total_unplaced"], horse["season"],
                    horse["season_unplaced"], 1 if day["standby"] else 0]
    if number:
        m = world.other(number)
        stable = m["stable"]
        return [number, m["address"], owner, 0, "", *owner_title(dict(m, **stable)), m["group"], horse_name, style,
                weight, "よろしく", "2-1-4", stable["total"], stable["total_unplaced"], stable["season"],
                stable["season_unplaced"], 2]
    return [0, "", "", 0, "", 0, 0, 0, 0, 0, 0, "", "", style, weight, "", "", "", 0, "", 0, 0]


def header():
    return [race_day.RACECOURSE, race_day.DAY["race"], "スタンドイン記念", race_day.RACE_CLASS, "", 0, 0,
            race_day.DISTANCE, "S", 1, race_day.FEE, race_day.start_text(),
            61500, 12100, 23800, 35600, 0, 0, 0, 63000, "ハヤテオー", "案内係"]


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
        with world.LOCK:
            race_day.DAY["rider"] = (int(fields[3]) if fields[3].isdigit() else 0, fields[4])
        return message("RA4", 1, OWN_ROW)
    if code in ("RA5", "RA5A") and len(fields) > 3:
        with world.LOCK:
            race_day.DAY["tip"] = fields[3]
        return message(code, 1, OWN_ROW)
    return None


def race_stream(send, spectator=False):
    """What the racing server pushes after a join: the field filling, the countdown, the race as the
    engine ran it and its results, from the race's start time; a spectator sees the start, the race and
    the results only."""
    if not spectator:
        time.sleep(1.5 * PACE)
        send(message("RA8", 1, 9, *entry(9)))
        wait_for_start(COUNTDOWN)
        for left in range(COUNTDOWN, 0, -1):
            send(message("RA9", left))
            time.sleep(PACE)
    else:
        wait_for_start(0)
    race = race_day.the_race()
    start = [value for gate in race["start"] for value in gate]
    own = race["own"][OWN_ROW]
    if spectator:
        send(message("RA11", *start))
    else:
        send(message("RA10", *start, *own))
    ticks = race["ticks"]
    if spectator:  # one step a message, without the own runner's speed and stamina
        for tick in ticks:
            send(message("RA13", *tick[:42]))
            time.sleep(TICK_SECONDS * PACE)
    else:  # two steps a message, with the own runner's speed and stamina after the last
        for k in range(0, len(ticks), 2):
            pair = ticks[k:k + 2]
            speed_at = 42 + 2 * (OWN_ROW - 1)
            steps = [value for tick in pair for value in tick[:42]]
            send(message("RA12", len(pair), *steps, *pair[-1][speed_at:speed_at + 2]))
            time.sleep(len(pair) * TICK_SECONDS * PACE)
    prize, old, new, horse = race_day.settle(race)
    rows, bets = race_day.result_rows(race), race_day.betting_block(race)
    if spectator:
        send(message("RA17", *rows, *bets, 0))
    else:
        own_fields = race_day.after_race_fields(horse) if horse else []
        if own_fields:
            own_fields[0] = prize  # the horse adds the race's prize to what it has earned
        send(message("RA16", *rows, prize, *bets, *old, *new, 0, *own_fields))


def wait_for_start(seconds_before):
    """Sleeps (scaled by PACE) until that many seconds before the open race's start."""
    time.sleep(max(0.0, race_day.seconds_to_start() - seconds_before) * PACE)


def racing_reply(fields, send, session):
    code = fields[0]
    if code == "RA2" and len(fields) > 5:
        with world.LOCK:
            horse = world.owned(fields[5])
            if not horse or horse["entry_race"] or horse["cup_race"]:
                return message("RA2", "E", "その馬は登録できません！")
            if race_day.DAY["horse"]:
                return message("RA2", "E", "既に登録されています！")
            if race_day.seconds_to_start() <= 0:
                return message("RA2", "E", "このレースの出走登録は締め切りました！")
            if not world.pay(race_day.FEE):
                return message("RA2", "E", "所持金が足りません！")
            horse["entry_course"], horse["entry_race"] = race_day.RACECOURSE, race_day.DAY["race"]
            race_day.DAY.update(horse=horse["id"], standby=False, tip="", rider=(0, ""), run=None)
        return message("RA2", 1, OWN_ROW, *entry(OWN_ROW))
    if code == "RA3":
        with world.LOCK:
            if not race_day.DAY["horse"]:
                return message("RA3", "E", "登録がありません！")
            race_day.DAY["standby"] = True
        return message("RA3", 1, OWN_ROW, "127.0.0.1")
    if code == "RA6":
        if session.get("stream"):
            return None
        if not race_day.DAY["horse"]:
            return message("RA6", "E", "登録がありません！")
        session["stream"] = threading.Thread(target=race_stream, args=(send,), daemon=True)
        send(message("RA6", *header(), *entries(), now_text()))
        session["stream"].start()
        return None
    return None


def viewer_reply(fields, send, session):
    if fields[0] != "VE1" or session.get("stream"):
        return None
    session["stream"] = threading.Thread(target=race_stream, args=(send, True), daemon=True)
    send(message("VE1", *header(), *entries(), now_text()))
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
