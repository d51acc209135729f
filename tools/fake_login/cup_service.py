"""A stand-in cup race server for trying the cup race window by hand.

CP1 gives the card of cup race 31, open for entries, for class-7 horses over
1600 m of turf with a fee of 5; CP3 takes one horse per member for that race
and charges the fee; CP5 lists the qualifying standings, the horses entered
here last. Anything else, or a second entry of the same horse, is refused
with "E".
"""
import threading

import stand_in

RACE_NO = "31"
FEE = "5"
STANDINGS = [
    ["ハヤテ", "馬主花子", "A", "疾風組", "120", "2-1-0", "3:12.4"],
    ["ミカゼ", "馬主次郎", "B", "", "95", "1-1-1", "3:13.0"],
]


class Cup:
    def __init__(self):
        self.lock = threading.Lock()
        self.entered = []

    def card(self):
        with self.lock:
            count = 12 + len(self.entered)
        return stand_in.message("CP1", RACE_NO, "1600", "R", "1", "7", "", "0", "0", "", "夏の記念カップ", count,
                                "6/1", "10:00", "6/20", "22:00", "6/27", "21:00", 100, 50, 30, 20, 10, FEE, "1")

    def answer(self, fields):
        code = fields[0]
        if code == "CP1":
            return self.card()
        if code == "CP3":
            race, horse = (fields[2], fields[4]) if len(fields) > 4 else ("", "")
            with self.lock:
                if race != RACE_NO or not horse.isdigit():
                    return stand_in.message("CP3", "E", "その記念レースは受付していません")
                if horse in self.entered:
                    return stand_in.message("CP3", "E", "その馬は既にエントリーしています")
                self.entered.append(horse)
            return stand_in.message("CP3", FEE)
        if code == "CP5":
            with self.lock:
                mine = [["登録馬" + h, "馬主太郎", "C", "", "0", "0-0-0", "0:00.0"] for h in self.entered]
            return stand_in.message("CP5", "0", *[f for row in STANDINGS + mine for f in row])
        return stand_in.message(code, "E", "unknown request")


def start():
    return stand_in.serve("cup", Cup().answer)
