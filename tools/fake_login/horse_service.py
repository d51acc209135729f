"""A stand-in horse trading server for trying the stable by hand.

It answers renaming (H02), buying (H03), selling (H04), improving (H05) and
breeding (H06). Bought and bred horses get new numbers from 1001 on; a sale
pays 300 (units of 10,000 yen) into the member's money, which starts as the
stand-in login's. Started by fake_login_server.py, which hands its port to
the client in the login reply.
"""
import itertools
import socketserver
import threading

import stand_in
from stand_in import FIELD, END, message

# Abilities of a new horse by distance type 1..5: stamina, shortest and longest distance.
BANDS = {1: (75, 950, 1150), 2: (85, 1250, 1450), 3: (95, 1550, 1750), 4: (105, 1850, 2050), 5: (115, 2150, 2350)}


class Stable:
    """The member's money and the names of the horses it has heard of."""

    def __init__(self):
        self.lock = threading.Lock()
        self.ids = itertools.count(1001)
        self.money = 1234.5
        self.names = {101: "テストホース1", 102: "テストホース2"}

    def new_horse(self, distance_type, colour, gear):
        stamina, shortest, longest = BANDS.get(distance_type, BANDS[3])
        with self.lock:
            number = next(self.ids)
            sex = "M" if number % 2 else "F"
        return [number, 0, 0, 40, sex, "幼年期", 5, 480, 50, 50, 0, "546605", 205, 190, stamina,
                distance_type, longest, shortest, 5, 5, colour, gear, 1000]

    def answer(self, fields):
        code = fields[0]
        if code == "H02" and len(fields) >= 9:
            with self.lock:
                self.names[to_int(fields[4])] = fields[5]
            return message("H02", "OK")
        if code == "H03" and len(fields) >= 7:
            horse = self.new_horse(to_int(fields[4], 3), to_int(fields[5], 1), to_int(fields[6], 1))
            with self.lock:
                self.money -= 1000
            return message("H03", "OK", *horse)
        if code == "H04" and len(fields) >= 5:
            with self.lock:
                self.money += 300
                money = self.money
            return message("H04", money, fields[4])
        if code == "H05" and len(fields) >= 6:
            return message("H05", "OK")
        if code == "H06" and len(fields) >= 6:
            horse = self.new_horse(3, 1, 1)
            with self.lock:
                parents = [self.names.get(to_int(fields[n]), "") for n in (4, 5)]
            return message("H06", "OK", *horse, *parents)
        return message(code, "E", "受け付けられません")


def to_int(text, default=0):
    try:
        return int(text)
    except ValueError:
        return default


class Handler(socketserver.BaseRequestHandler):
    def handle(self):
        for fields in stand_in.messages(self.request):
            self.request.sendall(self.server.stable.answer(fields).encode("cp932"))
            return


def start():
    return stand_in.start("horse", Handler, stable=Stable())
