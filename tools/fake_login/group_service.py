"""Stand-in information and member-group services for trying the profiles and
member groups by hand.

The information service answers the profile requests (U01 to U04); the
member-group service founds and runs one group (UG1 to UG12) for the member
of the stand-in login, with the stand-in lobby's members as possible
recruits. start() runs the member-group service on 127.0.0.1 in the
background; the information service (info_service.py) answers the profile
requests through answer_info().
"""
import stand_in
import world
from stand_in import message
COIN_PRICE = 1000000  # money an e-ticket costs, in units of 10,000 yen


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
        m, g = self.member, self.group
        results = ["1", "0", "2", "320", "60", "22", "15", "9", "40"]
        season = ["0", "0", "1", "45", "6", "3", "2", "1", "5"]
        return [("組織員" if g else "新人"), 1 if g else 0, g["name"] if g else "", 9 if g else 0, m["name"],
                m["email"], m["silk"], m["money"], m["coins"], 1, "1勝 3入賞", *results, *season]

    def group_record(self):
        g = self.group
        rows = ["0", "1", "2", "540", "80", "40", "30", "20", "90"] + ["0", "0", "1", "60", "9", "5", "4", "2", "11"]
        return [1, g["name"], g["leader"], len(g["members"]) + 1, 0, "0勝 0入賞", *rows, g["fund"], g["slogan"],
                g["message"], g["web"]]


WORLD = World()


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
        name = WORLD.owners.get(int(f[1]) if f[1].isdigit() else 0, m["name"])
        horses = ["ハヤテオー", "牡3", "", "牝2"]
        return message("U04", "中堅馬主", "", "", 5, 0, "0勝 0入賞", *["3", "1", "0", "210", "30", "18", "9", "7", "25"],
                       *["0", "0", "0", "15", "2", "1", "1", "0", "3"], 2, *horses)
    return error(code, "受け付けていません。")


def group_reply(code, f):
    g, m = WORLD.group, WORLD.member
    if code == "UG12":
        if not g or len(f) < 2 or f[1] != g["name"]:
            return error(code, "その組織は見つかりません。")
        return message(code, *WORLD.group_record()[2:24], g["message"], g["web"])
    if code == "UG11":
        return message(code, "OK")
    if code == "UG10" and len(f) >= 7:
        money, coins = float(f[5] or 0), int(f[6] or 0)
        if money > m["money"] or coins > m["coins"]:
            return error(code, "残高が足りません。")
        m["money"] -= money
        m["coins"] -= coins
        return message(code, m["money"], m["coins"])
    if code == "UG1":
        if g:
            return error(code, "すでに組織に所属しています。")
        WORLD.group = {"name": f[3], "leader": m["name"], "members": {}, "fund": 500, "slogan": f[4],
                       "message": f[5], "web": f[6]}
        return message(code, 1)
    if not g:
        return error(code, "組織に所属していません。")
    number = int(f[3]) if len(f) > 3 and f[3].lstrip("-").isdigit() else 0
    if code == "UG2":
        if number not in WORLD.owners:
            return error(code, "その馬主は募集できません。")
        g["members"][number] = WORLD.owners[number]
    elif code == "UG3":
        WORLD.group = None
    elif code == "UG4":
        return message(code, *WORLD.group_record())
    elif code == "UG5":
        g.update(name=f[3], slogan=f[4], message=f[5], web=f[6])
    elif code == "UG6":
        return message(code, len(g["members"]), *[x for n, name in g["members"].items() for x in (name, n)])
    elif code == "UG7":
        amount = float(f[4]) if len(f) > 4 else 0
        if number not in g["members"] or amount > g["fund"]:
            return error(code, "支払えません。")
        g["fund"] -= amount
    elif code == "UG8":
        if number not in g["members"]:
            return error(code, "組織の会員ではありません。")
        g["leader"] = g["members"][number]
    elif code == "UG9":
        if g["members"].pop(number, None) is None:
            return error(code, "組織の会員ではありません。")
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
