"""A stand-in auction server for trying the auction window by hand.

BI1 lists two horses with the minutes left and how many bids each has drawn;
BI2 takes a bid of at least 300 on a listed horse and counts it; BI3 gives
the record of one finished auction. The open e-ticket auction: BI4 lists two
excellent horses with the highest bid on each, BI5 takes a bid above the
highest and makes the bidder the highest, BI6 gives the record of one
finished auction. The questionnaires share the server: V01
lists an open and a closed one, V02 and V03 count a yes or no vote on the open
one. Anything else is refused with "E".

The world's other members bid too: they have drawn bids on the first lot and
hold the second excellent horse, and whoever the member outbids there tops
the member's bid once, a little later.
"""
import threading
import time

import stand_in
import world

# Seconds before another member answers the member's open bid with a higher one.
OUTBID_DELAY = 20.0

LOTS = [
    ["101", "52", "2", "F", "470", "45", "60", "20", "210", "185", "88", "0", "1400", "1800", "3", "5"],
    ["102", "48", "1", "M", "492", "38", "52", "12", "205", "180", "95", "0", "1600", "2400", "1", "2"],
]
RECORD = [["7", "55", "3", "M", "480", "40", "58", "25", "212", "188", "90", "0", "1200", "1600", "4", "6", "3",
           "350", world.OTHERS[2]["name"]]]
# An excellent horse up to its bid state: number, name, points, class, age units,
# sex, weight, six abilities, spare, distances, body, head gear, spare.
SUPER_LOTS = [
    ["201", "サクラオーカン", "61", "7", "59", "F", "470", "45", "60", "20", "230", "190", "95", "0",
     "1600", "2400", "3", "5", "0"],
    ["202", "ミドリテイオー", "58", "6", "60", "M", "492", "38", "52", "12", "225", "185", "98", "0",
     "1200", "1800", "1", "2", "0"],
]
SUPER_RECORD = ["9", "アカネダイオー", "55", "5", "80", "M", "480", "40", "58", "25", "220", "188", "90", "0",
                "1400", "2000", "4", "6", "0", "7", world.OTHERS[2]["name"], "55", "2026/05/31", "21:15:00"]


class Auction:
    def __init__(self):
        self.lock = threading.Lock()
        self.bids = {lot[0]: 0 for lot in LOTS}
        self.bids[LOTS[0][0]] = len(world.OTHERS)
        self.votes = {"12": [0, 0]}
        # Per excellent horse: bid count, highest bidder, highest bid, date, time.
        self.super_bids = {lot[0]: [0, "", 10, "", ""] for lot in SUPER_LOTS}
        self.super_bids[SUPER_LOTS[1][0]] = [1, world.OTHERS[1]["name"], 15, "2026/06/01", "20:00:00"]
        self.rivals = {SUPER_LOTS[1][0]: world.OTHERS[1]["name"]}

    def outbid(self, horse, rival):
        time.sleep(OUTBID_DELAY)
        with self.lock:
            state = self.super_bids[horse]
            now = time.localtime()
            state[:] = [state[0] + 1, rival, state[2] + 1, time.strftime("%Y/%m/%d", now),
                        time.strftime("%H:%M:%S", now)]

    def super_bid(self, fields):
        user, horse, amount = (fields[2], fields[4], fields[5]) if len(fields) > 5 else ("", "", "")
        with self.lock:
            if horse not in self.super_bids:
                return stand_in.message("BI5", "E", "そのオークションは終了しました")
            state = self.super_bids[horse]
            try:
                value = float(amount)
            except ValueError:
                value = 0
            if value <= state[2]:
                return stand_in.message("BI5", "E", "現在の入札額より高い金額を入力してください")
            now = time.localtime()
            bidder = world.MEMBER["name"] if user == str(world.MEMBER["number"]) else "会員" + user
            state[:] = [state[0] + 1, bidder, int(value) if value.is_integer() else value,
                        time.strftime("%Y/%m/%d", now), time.strftime("%H:%M:%S", now)]
            rival = self.rivals.pop(horse, None)
            if rival:
                threading.Thread(target=self.outbid, args=(horse, rival), daemon=True).start()
            return stand_in.message("BI5", state[2], state[3], state[4])

    def answer(self, fields):
        code = fields[0]
        if code == "BI1":
            with self.lock:
                rows = [f for lot in LOTS for f in lot + [str(self.bids[lot[0]])]]
            return stand_in.message("BI1", "30", *rows)
        if code == "BI2":
            horse, amount = (fields[4], fields[5]) if len(fields) > 5 else ("", "")
            with self.lock:
                if horse not in self.bids:
                    return stand_in.message("BI2", "E", "そのオークションは終了しました")
                try:
                    if float(amount) < 300:
                        raise ValueError
                except ValueError:
                    return stand_in.message("BI2", "E", "入札額が正しくありません")
                self.bids[horse] += 1
            return stand_in.message("BI2", "0")
        if code == "BI3":
            return stand_in.message("BI3", "0", *[f for row in RECORD for f in row])
        if code == "BI4":
            with self.lock:
                rows = [f for lot in SUPER_LOTS for f in lot + self.super_bids[lot[0]]]
            return stand_in.message("BI4", "締切まであと3日", *rows)
        if code == "BI5":
            return self.super_bid(fields)
        if code == "BI6":
            return stand_in.message("BI6", "終了したオークション", *SUPER_RECORD)
        if code == "V01":
            with self.lock:
                yes, no = self.votes["12"]
            return stand_in.message("V01", "0", "12", "賞金の増額", "6/1", "6/30", yes, no, "0",
                                    "11", "新コース", "5/1", "5/31", 80, 20, "1")
        if code in ("V02", "V03"):
            number = fields[2] if len(fields) > 2 else ""
            with self.lock:
                if number not in self.votes:
                    return stand_in.message(code, "E", "このアンケートは終了しました")
                self.votes[number][0 if code == "V02" else 1] += 1
            return stand_in.message(code, "0")
        return stand_in.message(code, "E", "unknown request")


def start():
    return stand_in.serve("auction", Auction().answer)
