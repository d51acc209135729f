"""What the world's state adds up to for the rankings, the profiles and the
group windows: every owner, horse and group with its money, horses, points
and records as they stand now (world.py, changed by the races run, the
purchases, the bets and the group's requests).

Records are the horse records' texts: seven two-digit counters (GⅠ, GⅡ, GⅢ
wins, firsts, seconds, thirds, fourths) and a count of unplaced finishes.
"""
import world


def counters(record):
    return [int(record[k:k + 2] or 0) for k in range(0, 14, 2)]


def add_records(records):
    """The sum of several record texts, as one record text."""
    sums = [sum(values) for values in zip(*(counters(r) for r in records))] or [0] * 7
    return "".join(f"{min(99, c):02d}" for c in sums)


def rank(record):
    """The owner's rank by the career record: the title the game gives by first places, the one the race
    card shows beside him, 新人 up to 20 firsts and 馬乗り up to 100. The records count at most 99
    firsts, so no owner of this world goes further."""
    return "新人" if counters(record)[3] <= 20 else "馬乗り"


def results_row(record, unplaced, points):
    """The nine result columns the profile and group windows show: GⅠ, GⅡ, GⅢ wins, points, firsts to
    fourths, unplaced."""
    g1, g2, g3, first, second, third, fourth = counters(record)
    return [g1, g2, g3, points, first, second, third, fourth, unplaced]


def owners():
    """Every owner of the world, the member last: name, number, rank, group, managed horses, money,
    points and records (career and season)."""
    with world.LOCK:
        rows = [dict(name=m["name"], number=m["number"], rank=rank(m["stable"]["total"]), group=m["group"], horses=1, silk=m["silk"],
                     money=m["money"], points=m["points"], season_points=m["season_points"], total=m["stable"]["total"],
                     total_unplaced=m["stable"]["total_unplaced"], season=m["stable"]["season"],
                     season_unplaced=m["stable"]["season_unplaced"]) for m in world.OTHERS]
        m = world.MEMBER
        rows.append(dict(name=m["name"], number=m["number"], rank=rank(m["total"]), group=world.group_of(m["number"]),
                         horses=len(world.HORSES), silk=m["silk"], money=m["money"], points=m["points"],
                         season_points=m["season_points"], total=m["total"], total_unplaced=m["total_unplaced"],
                         season=m["season"], season_unplaced=m["season_unplaced"]))
    return rows


def member():
    """The member as the login reply and the profile both give him: rank, group number, group name, his
    role in the group (9 leading it, 8 once he has handed the lead over, 0 in none), and the career
    results row."""
    with world.LOCK:
        m, group = world.MEMBER, world.GROUP["value"]
        role = 0 if not group else 9 if group["leader"] == m["name"] else 8
        return dict(rank=rank(m["total"]), group_no=1 if group else 0, group=group["name"] if group else "", role=role,
                    results=results_row(m["total"], m["total_unplaced"], m["points"]))


def horses():
    """Every named horse of the world with its owner: the member's stable, and the horse each other
    member runs."""
    people = {o["number"]: o for o in owners()}
    with world.LOCK:
        member = people[world.MEMBER["number"]]
        rows = [dict(horse, owner=member) for horse in world.HORSES.values() if horse["name"]]
        rows += [dict(m["stable"], name=m["horse"], owner=people[m["number"]]) for m in world.OTHERS]
    return rows


def groups():
    """Every group of the world: name, leader (owner row), members (owner rows), web page, message,
    and the records of its members added up."""
    people = owners()
    with world.LOCK:
        own = world.GROUP["value"]
        found = []
        for name in dict.fromkeys(p["group"] for p in people if p["group"]):
            members = [p for p in people if p["group"] == name]
            if own and own["name"] == name:
                leader = next((p for p in members if p["name"] == own["leader"]), members[-1])
                web, text = own["web"], own["message"]
            else:
                leader = members[0]
                web, text = world.other(leader["number"])["web"] if world.other(leader["number"]) else "", ""
            found.append(dict(name=name, leader=leader, members=members, web=web, message=text or f"{name}へようこそ",
                              total=add_records(p["total"] for p in members),
                              total_unplaced=sum(p["total_unplaced"] for p in members),
                              season=add_records(p["season"] for p in members),
                              season_unplaced=sum(p["season_unplaced"] for p in members),
                              points=sum(p["points"] for p in members),
                              season_points=sum(p["season_points"] for p in members)))
    return found


def record_text(row, season=False):
    """Firsts, seconds, thirds and fourths joined by "-"."""
    return "-".join(str(c) for c in counters(row["season" if season else "total"])[3:])


def graded_text(row, season=False):
    g1, g2, g3 = counters(row["season" if season else "total"])[:3]
    return f"GⅠ{g1} GⅡ{g2} GⅢ{g3}"


def races(row, season=False):
    key = "season" if season else "total"
    return sum(counters(row[key])[3:]) + row[key + "_unplaced"]


def win_rate(row, season=False):
    """Firsts per hundred races run, one decimal; 0.0 before the first race."""
    run = races(row, season)
    return round(100.0 * counters(row["season" if season else "total"])[3] / run, 1) if run else 0.0
