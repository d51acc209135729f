"""A stand-in cup race server for trying the cup race window by hand.

CP1 gives the card of cup race 31, open for entries, for class-7 horses over
1600 m of turf with a fee of 5; CP3 takes a horse of the world's member for
that race, charges the fee from the member's money and names the cup on the
horse's record (the stable's cup line); CP5 lists the
qualifying standings: the other members' horses, then the member's entered
horses. Anything else, or a second entry of the same horse, is refused with "E".
"""
import stand_in
import standings
import world

RACE_NO = "31"
TITLE = "夏の記念カップ"
FEE = "5"
# The other members' horses in the qualifying: owner number, points, race record, total time.
QUALIFIERS = [(m["number"], 120 - 25 * k, f"{2 - k}-1-0", f"3:1{2 + k}.4") for k, m in enumerate(world.OTHERS[:2])]


def entered():
    return [h for h in world.HORSES.values() if str(h["cup_race"]) == RACE_NO]


def standings_rows():
    """The qualifying standings: the other members' horses, then the member's entered horses, each with its
    owner's rank as the rankings give it."""
    ranks = {o["number"]: o["rank"] for o in standings.owners()}
    rows = []
    with world.LOCK:
        for number, points, record, time in QUALIFIERS:
            other = world.other(number)
            rows.append([other["horse"], other["name"], ranks[number], other["group"], points, record, time])
        member = world.MEMBER
        rows += [[h["name"], member["name"], ranks[member["number"]], world.group_of(member["number"]), h["cup_points"],
                  h["cup_record"], "0:00.0"] for h in entered()]
    return rows


class Cup:
    def card(self):
        with world.LOCK:
            count = 12 + len(entered())
        return stand_in.message("CP1", RACE_NO, "1600", "R", "1", "7", "", "0", "0", "", TITLE, count,
                                "6/1", "10:00", "6/20", "22:00", "6/27", "21:00", 100, 50, 30, 20, 10, FEE, "1")

    def answer(self, fields):
        code = fields[0]
        if code == "CP1":
            return self.card()
        if code == "CP3":
            race, horse = (fields[2], fields[4]) if len(fields) > 4 else ("", "")
            with world.LOCK:
                mine = world.owned(horse)
                if race != RACE_NO or mine is None:
                    return stand_in.message("CP3", "E", "その記念レースは受付していません")
                if mine["cup_race"] or mine["entry_race"]:
                    return stand_in.message("CP3", "E", "その馬は既にエントリーしています")
                if not world.pay(int(FEE)):
                    return stand_in.message("CP3", "E", "所持金が足りません！")
                # The stable's cup line names the cup, with the horse's qualifying points and record in it.
                mine.update(cup_race=int(RACE_NO), cup_text=TITLE, cup_points=0, cup_record="0-0-0")
            return stand_in.message("CP3", FEE)
        if code == "CP5":
            return stand_in.message("CP5", "0", *[f for row in standings_rows() for f in row])
        return stand_in.message(code, "E", "unknown request")


def start():
    return stand_in.serve("cup", Cup().answer)
