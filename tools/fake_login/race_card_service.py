"""The stand-in race card, racing and viewing services: the race of the day
(race_day.py) on its racecourse.

The card service answers the race card (RA1), the rider change (RA4) and the
pre-race comments (RA5, RA5A). The racing service takes the entry (RA2, which
charges the entry fee) and its confirmation (RA3), and on a join (RA6) opens
the waiting room, brings a late entrant in (RA8), counts down (RA9) to the
race's start time, starts the race (RA10), runs it and streams it frame by
frame as the race engine runs it (RA12), and sends the results (RA16) on the
same connection; RA7 leaves. While the race runs, the member who joined rides
the own horse: the riding orders (RA14) and the one running-style change
(RA15, confirmed on the connection) come by UDP to the racing service's port
+ 1000 + 14 x racecourse + gate (the racing port of racecourse 1, the base the
client counts from), from the address that joined; a chat phrase (RM1) comes on the connection and
goes back to the rider to show. A race nobody joined or watched runs by
itself from its start time, unridden.
The viewing service opens the spectator stand (VE1) and shows the same race
to a spectator (RA11, RA13, RA17) from its start time; VE2 leaves.
Every other racecourse has a card, a racing and a viewing server of its own,
where no race is open today and the member has no entry: the card (RA1) and
the stand (VE1) are refused with "本日のレースはありません！", a rider change,
a comment (RA4, RA5, RA5A), a confirmation (RA3) and a join (RA6) with
"登録がありません！", and an entry (RA2) as closed, as a game server refuses a
member who is not in its race.
start() runs them on 127.0.0.1 in the background and returns the directory
entries the login reply hands to the client.
"""
import socket
import socketserver
import sys
import threading
import time

import info_service
import race_day
import stand_in
import standings
import world
from race_day import OWN_ROW
from stand_in import END, FIELD, message

# Seconds the stream waits between its pushes, scaled (0 pushes the whole race at once).
PACE = 1.0
# What lets the race's ticks go: the wall clock at PACE from the race's start, unless a test sets its own
# clock here.
RACE_CLOCK = None
# The longest chat phrase passed on to the rider.
CHAT_CHARACTERS = 64
# Seconds a request waits at most for a race that runs by itself to catch up with the clock.
CATCH_UP_SECONDS = 60
COUNTDOWN = 5
# Bytes of the order port's receive buffer: a few thousand datagrams, so a flood from elsewhere that comes
# while the service is busy does not push the rider's orders out.
ORDER_BUFFER = 4 * 1024 * 1024
# The race's standard time in ms, which its card shows beside the course record.
STANDARD_TIME = 63000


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
    """The race's header; the course record in it is the one the records window lists for the course."""
    time, *sections, horse, owner = info_service.card_record(race_day.RACE_CLASS, race_day.DISTANCE // 10,
                                                             race_day.SURFACE)
    return [race_day.RACECOURSE, race_day.DAY["race"], "スタンドイン記念", race_day.RACE_CLASS, "", 0, 0,
            race_day.DISTANCE, "S", race_day.SURFACE, race_day.FEE, race_day.start_text(),
            time, *sections, STANDARD_TIME, horse, owner]


def entries():
    fields = []
    for row in range(1, 15):
        fields += [1, row] + entry(row)
    return fields


def card_reply(fields):
    code = fields[0]
    if code == "RA1":
        return message("RA1", *header(), *entries(), 0, world.clock_text())
    if code == "RA4" and len(fields) > 5:
        with world.LOCK:
            race_day.DAY["rider"] = (int(fields[3]) if fields[3].isdigit() else 0, fields[4])
        return message("RA4", 1, OWN_ROW)
    if code in ("RA5", "RA5A") and len(fields) > 3:
        with world.LOCK:
            race_day.DAY["tip"] = fields[3]
        return message(code, 1, OWN_ROW)
    return None


def race_stream(send, race, starts, spectator=False, rider=None):
    """What the racing server pushes after a join: the field filling, the countdown to the race's start
    time, the race as the engine runs it from then on, ridden by the rider at that address, and its
    results; a spectator sees the start, the race and the results only. One who comes late joins the
    race where it stands."""
    if not spectator:
        time.sleep(min(1.5, max(0.0, race_day.seconds_until(starts) - COUNTDOWN)) * PACE)
        send(message("RA8", 1, 9, *entry(9)))
        for left in range(COUNTDOWN, 0, -1):
            wait_for(starts, left)
            if race_day.seconds_until(starts) > left - 1:
                send(message("RA9", left))
        # The race runs from its start message on, with the orders of the member who joined.
        race.ride(rider, send)
    wait_for(starts, 0)
    race.begin(race_clock(starts))
    start = [value for gate in race["start"] for value in gate]
    if spectator:
        send(message("RA11", *start))
    else:
        send(message("RA10", *start, *race["own"][OWN_ROW]))
    # A spectator gets one step a message, without speed and stamina; the rider two steps a message,
    # with the own runner's speed and stamina after the last.
    sent, speed_at = 0, 42 + 2 * (OWN_ROW - 1)
    while ticks := race.follow(sent, 1 if spectator else 2):
        sent += len(ticks)
        if spectator:
            send(message("RA13", *ticks[0][:42]))
        else:
            steps = [value for tick in ticks for value in tick[:42]]
            send(message("RA12", len(ticks), *steps, *ticks[-1][speed_at:speed_at + 2]))
    if not race.complete():
        return
    prize, old, new, horse = race_day.settle(race)
    rows, bets = race_day.result_rows(race), race_day.betting_block(race)
    if spectator:
        send(message("RA17", *rows, *bets, 0))
    else:
        own_fields = race_day.after_race_fields(horse) if horse else []
        if own_fields:
            own_fields[0] = prize  # the horse adds the race's prize to what it has earned
        send(message("RA16", *rows, prize, *bets, *old, *new, 0, *own_fields))


def wait_for(starts, seconds_before):
    """Sleeps (scaled by PACE) until that many seconds before the start time."""
    time.sleep(max(0.0, race_day.seconds_until(starts) - seconds_before) * PACE)


def race_clock(starts):
    """What lets a race's ticks go: the wall clock from its start time at PACE, unless a test set its own."""
    return RACE_CLOCK or race_day.WallClock(PACE, race_day.seconds_until(starts))


def run_by_the_clock():
    """Runs the open race once its start has passed, as a racing server runs it whether or not anybody
    rides or watches it: up to where it stands by now, and settled once it is over."""
    with world.LOCK:
        if not race_day.has_started():
            return
        number, starts = race_day.DAY["race"], race_day.start_at()
    race = race_day.the_race()
    if race.key[0] != number:
        return  # settled meanwhile
    race.begin(race_clock(starts))
    race.catch_up(CATCH_UP_SECONDS)
    if race.complete():
        race_day.settle(race)


world.CLOCK_EVENTS.append(run_by_the_clock)


def the_open_race():
    """The open race and its start time, for a stream that shows it."""
    race = race_day.the_race()
    return race, race_day.start_at()


def take_riders_word(race, data, address):
    """A riding order (RA14) or running-style change (RA15) that came by UDP: its lane, then its value."""
    for text in data.decode("cp932", errors="replace").split(END):
        fields = text.split(FIELD)
        if len(fields) < 3:
            continue
        code, gate, value = fields[:3]
        if code == "RA14":
            race.order(address, gate, value)
        elif code == "RA15":
            race.change_style(address, gate, value)


def serve_orders(sock):
    """Reads the order port. What does not come from the rider's address is passed over unread, so a flood
    from elsewhere is drained as fast as it comes."""
    while True:
        try:
            data, (address, _) = sock.recvfrom(4096)
        except OSError:
            return
        race = race_day.running()
        if race is not None and race.rides_from(address):
            take_riders_word(race, data, address)


def sized_for_floods(sock):
    """Gives the order port room for a flood that comes while the service is busy; the system may grant less
    than asked (net.core.rmem_max), which is said on the standard error."""
    sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, ORDER_BUFFER)
    if sock.getsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF) < ORDER_BUFFER and hasattr(socket, "SO_RCVBUFFORCE"):
        try:
            sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUFFORCE, ORDER_BUFFER)
        except PermissionError:
            pass  # only a privileged service may go past the system's bound
    granted = sock.getsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF)
    if granted < ORDER_BUFFER:
        print(f"the order port holds {granted} bytes, not {ORDER_BUFFER}: a flood may drop the rider's orders",
              file=sys.stderr, flush=True)


def order_port(base_port):
    """Where the client sends the own horse's orders: by racecourse 1's racing port, the racecourse and the
    gate."""
    return base_port + 1000 + 14 * race_day.RACECOURSE + OWN_ROW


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
            race_day.DAY.update(horse=horse["id"], standby=False, tip="", rider=(0, ""))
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
        session["stream"] = threading.Thread(target=race_stream,
                                             args=(send, *the_open_race(), False, session["address"]), daemon=True)
        send(message("RA6", *header(), *entries(), world.clock_text()))
        session["stream"].start()
        return None
    if code == "RM1" and len(fields) > 3:
        # A chat phrase of the rider, shown above the own horse on the rider's screen.
        race = race_day.running()
        if race and session.get("stream") and race.riding(session["address"], fields[1]) \
                and len(fields[2]) <= CHAT_CHARACTERS:
            return message("RM1", fields[1], fields[2])
    return None


def viewer_reply(fields, send, session):
    if fields[0] != "VE1" or session.get("stream"):
        return None
    session["stream"] = threading.Thread(target=race_stream, args=(send, *the_open_race(), True), daemon=True)
    send(message("VE1", *header(), *entries(), world.clock_text()))
    session["stream"].start()
    return None


def handler_for(reply):
    class Handler(socketserver.BaseRequestHandler):
        def handle(self):
            session, lock = {"address": self.client_address[0]}, threading.Lock()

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


# What the servers of a racecourse without a race today answer, by service.
ELSEWHERE = {
    "card": {"RA1": race_day.NO_RACE, "RA4": race_day.NOT_ENTERED, "RA5": race_day.NOT_ENTERED,
             "RA5A": race_day.NOT_ENTERED},
    "viewer": {"VE1": race_day.NO_RACE},
    "racing": {"RA2": "このレースの出走登録は締め切りました！", "RA3": race_day.NOT_ENTERED,
               "RA6": race_day.NOT_ENTERED},
}


def each_racecourse(name, reply):
    """The service's servers: reply answers at the race of the day's racecourse, the refusals at the others."""
    elsewhere = race_day.refusing_each(ELSEWHERE[name])
    return race_day.each_racecourse(name, lambda: stand_in.start(name, handler_for(reply)),
                                    lambda: stand_in.start(name, handler_for(lambda f, send, session: elsewhere(f))))


def start():
    card = each_racecourse("card", lambda fields, send, session: card_reply(fields))
    return {**card, **start_racing(), **each_racecourse("viewer", viewer_reply)}


def start_racing(attempts=20):
    """The racing servers, on ports whose order port is free for UDP as well."""
    for _ in range(attempts):
        ports = each_racecourse("racing", racing_reply)
        if world.FAULTS.get("racing") == "refuse":
            return ports
        orders = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        try:
            orders.bind(("127.0.0.1", order_port(ports["racing1"])))
        except OSError:
            orders.close()
            stand_in.stop(ports["racing"])
            stand_in.stop(ports["racing1"])
            continue
        sized_for_floods(orders)
        threading.Thread(target=serve_orders, args=(orders,), daemon=True).start()
        return ports
    raise OSError("no port for the racing service's orders")
