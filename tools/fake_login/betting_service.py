"""The stand-in betting service: the board of the race of the day (race_day.py)
on its racecourse.

BE1 answers with the board of the open race, the race its card shows, with its
start time; BE2 takes the amounts sent from the member's money and keeps the
bets on the open race until it starts; BE3 pays out what the member's bets on
the races run so far have won. Every other racecourse has a betting server of
its own, with no race today and no bets of the member: it refuses the board
and bets ("本日のレースはありません！") and a payout. start() runs them on
127.0.0.1 in the background and returns the directory entries the login reply
hands to the client.
"""
import race_day
import stand_in
import world
from stand_in import FIELD


def board_fields():
    with world.LOCK:
        win, place, quinella = race_day.pools(race_day.DAY["bets"])
    fields = [race_day.DAY["race"], race_day.RACE_CLASS, "", "スタンドイン記念", race_day.DISTANCE, "S", 1,
              race_day.start_text(), win, place]
    for row in range(1, 15):
        horse, owner, number = race_day.runner(row)
        low, high = race_day.PLACE_ODDS[row - 1]
        fields += [horse, owner, number, race_day.WIN_ODDS[row - 1], f"{low}-{high}"]
    fields.append(quinella)
    fields += race_day.QUINELLA_ODDS
    fields.append(world.clock_text())
    return [str(f) for f in fields]


def placed_bets(fields):
    """The bets of a place-bets request's fields after the password: (kind, cells, amount) each."""
    bets, at = [], 0
    for kind, width in (("win", 2), ("place", 2), ("quinella", 3)):
        count = int(fields[at])
        at += 1
        for _ in range(count):
            cells = tuple(int(f) for f in fields[at:at + width - 1])
            amount = int(fields[at + width - 1])
            if amount <= 0 or not all(1 <= c <= 14 for c in cells):
                raise ValueError
            bets.append((kind, cells, amount))
            at += width
    return bets


def reply(request):
    fields = request.split(FIELD)
    code = fields[0]
    if code == "BE1":
        return "BE1" + FIELD + FIELD.join(board_fields()) + FIELD
    if code == "BE2":
        try:
            bets = placed_bets(fields[5:])
        except (ValueError, IndexError):
            return "BE2" + FIELD + "E" + FIELD + "投票内容が正しくありません！" + FIELD
        with world.LOCK:
            if not race_day.open_for_bets(fields[2]):
                return "BE2" + FIELD + "E" + FIELD + "このレースの投票は締め切りました！" + FIELD
            if not world.pay(sum(amount for _, _, amount in bets)):
                return "BE2" + FIELD + "E" + FIELD + "所持金が足りません！" + FIELD
            race_day.DAY["bets"] += bets
            money = world.money_text()
        return "BE2" + FIELD + FIELD.join(board_fields() + [money]) + FIELD
    if code == "BE3":
        with world.LOCK:
            paid = world.MEMBER.pop("winnings", 0.0)
            world.MEMBER["money"] += paid
            money = world.money_text()
        return "BE3" + FIELD + money + FIELD + world.money_text(paid) + FIELD
    return None


# What the betting server of a racecourse without a race today answers.
ELSEWHERE = {"BE1": race_day.NO_RACE, "BE2": race_day.NO_RACE, "BE3": "払戻金はありません！"}


def start():
    def board(fields):
        return stand_in.ended(reply(FIELD.join(fields)))

    return race_day.each_racecourse("bet", lambda: stand_in.serve("bet", board),
                                    lambda: stand_in.serve("bet", race_day.refusing_each(ELSEWHERE)))
