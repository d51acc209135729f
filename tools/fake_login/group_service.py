"""Stand-in information and member-group services for trying the profiles and
member groups by hand.

The information service answers the profile requests (U01 to U04); the
member-group service founds and runs one group (UG1 to UG12) for the member
of the stand-in login, with the stand-in lobby's members as possible
recruits. A new group's fund is 0; a member who joins pays JOINING_FEE from
his money into it, and payments to members come out of it. start() runs the member-group service on 127.0.0.1 in the
background; the information service (info_service.py) answers the profile
requests through answer_info().
"""
import stand_in
import standings
import world
from stand_in import message

COIN_PRICE = 1000000  # money an e-ticket costs, in units of 10,000 yen
JOINING_FEE = 100  # what a recruited member pays into the group's fund, units of 10,000 yen


def amount(text):
    """A money amount as a request sends it (plain digits, at most one decimal point), or None."""
    text = text.strip()
    if not text or text.count(".") > 1 or not text.replace(".", "").isdigit():
        return None
    return float(text)


def error(code, text):
    return message(code, "E", text)


class World:
    """The world's member, group and other owners, under the world's lock."""

    def __init__(self):
        self.lock = world.LOCK
        self.member = world.MEMBER
        self.owners = {m["number"]: m["name"] for m in world.OTHERS}

    @property
    def group(self):  # {"name", "leader", "members": {number: name}, "fund", "slogan", "message", "web"}
        return world.GROUP["value"]

    @group.setter
    def group(self, value):
        world.GROUP["value"] = value

    def profile(self):
        m, own = self.member, standings.member()
        season = standings.results_row(m["season"], m["season_unplaced"], m["season_points"])
        return [own["rank"], own["group_no"], own["group"], own["role"], m["name"], m["email"], m["silk"], m["money"],
                m["coins"], 1, "1勝 3入賞", *own["results"], *season]

    def group_record(self):
        g = self.group
        own = next(row for row in standings.groups() if row["name"] == g["name"])
        return [1, g["name"], *group_fields(own), world.money_text(g["fund"]), g["slogan"], g["message"], g["web"]]

    def join(self, number):
        """A scripted member leaves his old group for the member's, paying his joining fee into the fund."""
        scripted = world.other(number)
        scripted["group"] = self.group["name"]
        paid = min(JOINING_FEE, scripted["money"])
        scripted["money"] -= paid
        self.group["fund"] += paid
        self.group["members"][number] = scripted["name"]

    def leave(self, number):
        world.other(number)["group"] = ""
        del self.group["members"][number]


WORLD = World()


def group_fields(group):
    """Leader, member count, cup wins and cup record, then the career and season result rows of a group."""
    rows = standings.results_row(group["total"], group["total_unplaced"], group["points"])
    rows += standings.results_row(group["season"], group["season_unplaced"], group["season_points"])
    return [group["leader"]["name"], len(group["members"]), 0, "0勝 0入賞", *rows]


def taken(name):
    """Whether a group of the world bears the name."""
    return any(other["group"] == name for other in world.OTHERS)


def horse_text(horse):
    """Sex and age of a horse as the profiles list it: 牡4, 牝3."""
    return ("牡" if horse["sex"] == "M" else "牝") + str(horse["age"] // 20)


def info_reply(code, f):
    m = WORLD.member
    if code == "U01":
        return message("U01", *WORLD.profile())
    if code == "U02" and len(f) >= 7:
        m.update(name=f[2], password=f[4], email=f[5], silk=int(f[6]) if f[6].isdigit() else m["silk"])
        return message("U02", m["silk"])
    if code == "U03":
        if m["money"] < COIN_PRICE:
            return error("U03", "資金が足りません。")
        m["money"] -= COIN_PRICE
        m["coins"] += 1
        return message("U03", "OK", m["money"], m["coins"])
    if code == "U04" and len(f) >= 2:
        owner = next((o for o in standings.owners() if str(o["number"]) == f[1]), None)
        if owner is None:
            return error(code, "その馬主は見つかりません。")
        horses = [h for h in standings.horses() if h["owner"]["number"] == owner["number"]]
        return message("U04", owner["rank"], owner["group"], "", owner["silk"], 0, "0勝 0入賞",
                       *standings.results_row(owner["total"], owner["total_unplaced"], owner["points"]),
                       *standings.results_row(owner["season"], owner["season_unplaced"], owner["season_points"]),
                       len(horses), *[x for h in horses for x in (h["name"], horse_text(h))])
    return error(code, "受け付けていません。")


def group_reply(code, f):
    g, m = WORLD.group, WORLD.member
    if code == "UG12":
        found = next((row for row in standings.groups() if len(f) >= 2 and row["name"] == f[1]), None)
        if not found:
            return error(code, "その組織は見つかりません。")
        return message(code, *group_fields(found), found["message"], found["web"])
    if code == "UG11":
        return message(code, "OK")
    if code == "UG10" and len(f) >= 7:
        money, coins = amount(f[5] or "0"), f[6] or "0"
        if money is None or not coins.isdigit():
            return error(code, "金額が正しくありません。")
        recipient = world.other(f[3])
        if recipient is None:
            return error(code, "その馬主は見つかりません。")
        if money > m["money"] or int(coins) > m["coins"]:
            return error(code, "残高が足りません。")
        m["money"] -= money
        m["coins"] -= int(coins)
        recipient["money"] += money
        return message(code, world.money_text(), m["coins"])
    if code == "UG1" and len(f) >= 7:
        if g:
            return error(code, "すでに組織に所属しています。")
        if taken(f[3]):
            return error(code, "その組織名は使われています。")
        WORLD.group = {"name": f[3], "leader": m["name"], "members": {}, "fund": 0, "slogan": f[4],
                       "message": f[5], "web": f[6]}
        return message(code, 1)
    if not g:
        return error(code, "組織に所属していません。")
    number = int(f[3]) if len(f) > 3 and f[3].lstrip("-").isdigit() else 0
    if code == "UG2":
        if number not in WORLD.owners or number in g["members"]:
            return error(code, "その馬主は募集できません。")
        WORLD.join(number)
    elif code == "UG3":
        for member in list(g["members"]):
            WORLD.leave(member)
        WORLD.group = None
    elif code == "UG4":
        return message(code, *WORLD.group_record())
    elif code == "UG5" and len(f) >= 7:
        if taken(f[3]) and f[3] != g["name"]:
            return error(code, "その組織名は使われています。")
        for member in g["members"]:
            world.other(member)["group"] = f[3]
        g.update(name=f[3], slogan=f[4], message=f[5], web=f[6])
    elif code == "UG6":
        return message(code, len(g["members"]), *[x for n, name in g["members"].items() for x in (name, n)])
    elif code == "UG7":
        paid = amount(f[4]) if len(f) > 4 else None
        # Compared in whole yen, as the fund is shown: what is left after a part of a unit can be paid.
        if number not in g["members"] or not paid or round(paid * 10000) > round(g["fund"] * 10000):
            return error(code, "支払えません。")
        g["fund"] = round((g["fund"] - paid) * 10000) / 10000
        world.other(number)["money"] += paid
    elif code == "UG8":
        if number not in g["members"]:
            return error(code, "組織の会員ではありません。")
        g["leader"] = g["members"][number]
    elif code == "UG9":
        if number not in g["members"]:
            return error(code, "組織の会員ではありません。")
        WORLD.leave(number)
    else:
        return error(code, "受け付けていません。")
    return message(code, "OK")


PROFILE_CODES = ("U01", "U02", "U03", "U04")


def answer_info(fields):
    """The information service's answer to a profile request."""
    with WORLD.lock:
        return info_reply(fields[0], fields[1:])


def answer_group(fields):
    with WORLD.lock:
        return group_reply(fields[0], fields[1:])


def start():
    """Starts the member-group service on 127.0.0.1 in the background; returns its directory entry.
    The profile requests are answered by the information service (info_service.py)."""
    return stand_in.serve("group", answer_group)
