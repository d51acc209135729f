"""The stand-in world keeps one member: money and horses read the same through
every service after a bet, a purchase, an entry and a race, and the races it
streams are the race engine's own, with results indexed by runner. The board
shows the race the card shows, at the start time the race runs at; rankings,
records and results add up what happened in the world."""
import datetime
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "fake_login"))
import betting_service  # noqa: E402
import fake_login_server  # noqa: E402
import group_service  # noqa: E402
import info_service  # noqa: E402
import race_card_service  # noqa: E402
import race_day  # noqa: E402
import stand_in  # noqa: E402
import world  # noqa: E402
from stand_in import ask, message  # noqa: E402

MEMBER = str(world.MEMBER["number"])
STATUS = world.HORSE_KEYS.index("status")
POINT, PRIZE = world.HORSE_KEYS.index("point"), world.HORSE_KEYS.index("prize")
ENTRY_COURSE, ENTRY_RACE = world.HORSE_KEYS.index("entry_course"), world.HORSE_KEYS.index("entry_race")
# The servers the login's directory names for each racecourse, in its order.
DIRECTORY = ["card", "viewer", "racing", "bet", "other"]


def clock(text):
    """A time of day on the server's day, as the client reads it."""
    return datetime.datetime.combine(datetime.date.today(), datetime.time.fromisoformat(text))


class Connection(stand_in.Connection):
    def until(self, code):
        """Every message up to and including the first with this code."""
        seen = [self.receive()]
        while seen[-1][0] != code:
            seen.append(self.receive())
        return seen


class World(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        race_card_service.PACE = 0
        cls.login_port = fake_login_server.start_world()
        cls.ports = fake_login_server.SERVICE_PORTS

    def login_replies(self):
        """The member's record and the member's horses, as the login sends them."""
        connection = Connection(self.login_port)
        connection.send("L01", 1, "1.12", "member", "pass1234", 1)
        replies = connection.receive(), connection.receive()
        connection.close()
        return replies

    def login(self):
        """(money, e-tickets, {horse ID: 43 fields}) as the login reply gives them."""
        member, horses = self.login_replies()
        count = int(horses[1])
        rows = [horses[2 + 43 * k: 2 + 43 * (k + 1)] for k in range(count)]
        return float(member[9]), int(member[10]), {int(row[0]): row for row in rows}

    def profile_money(self):
        reply = ask(self.ports["info"], "U01", 1, MEMBER, "pw")
        return float(reply[8]), int(reply[9])

    def directory_port(self, racecourse, service):
        """The port the login reply names for a racecourse's card, viewer, racing, bet or other server."""
        member = self.login_replies()[0]
        k = DIRECTORY.index(service)
        return int(member[37 + (racecourse - 1) * 10 + 2 * k + 1])

    def ranking(self, code):
        fields = ask(self.ports["info"], code, 1)[2:]
        return [fields[k:k + 5] for k in range(0, len(fields), 5)]

    def row(self, code, name):
        return next(r for r in self.ranking(code) if r[0] == name)

    def ride(self, horse_id):
        """Enters the horse for the open race, rides it; the race's number, the card as the waiting room
        showed it and the rider's result."""
        racing = Connection(self.ports["racing"])
        self.addCleanup(racing.close)
        racing.send("RA2", 1, race_day.RACECOURSE, MEMBER, "pw", horse_id)
        self.assertEqual(racing.receive()[:2], ["RA2", "1"])
        number = race_day.DAY["race"]
        racing.send("RA3", 1, MEMBER)
        racing.receive()
        racing.send("RA6", 1, MEMBER)
        stream = racing.until("RA16")
        return number, stream[0], stream[-1]

    def assert_money_everywhere(self, expected):
        self.assertEqual(self.login()[0], expected)
        self.assertEqual(self.profile_money()[0], expected)

    def test_a_bet_is_paid_once_and_shows_in_every_window(self):
        money = self.login()[0]
        board = ask(self.ports["bet"], "BE2", 1, race_day.DAY["race"], MEMBER, "pw", 1, 2, 10, 0, 0)
        self.assertEqual(float(board[-1]), money - 10)
        self.assert_money_everywhere(money - 10)
        self.assertEqual(ask(self.ports["bet"], "BE2", 1, race_day.DAY["race"], MEMBER, "pw", 1, 2, 99999, 0, 0)[1],
                         "E")
        self.assert_money_everywhere(money - 10)

    def test_a_purchase_takes_the_price_and_adds_the_horse(self):
        money, _, horses = self.login()
        bought = ask(self.ports["horse"], "H03", 1, MEMBER, "pw", 2, 4, 6)
        self.assertEqual(bought[:2], ["H03", "OK"])
        price = float(bought[-1])
        self.assertGreater(price, 0)
        money_after, _, horses_after = self.login()
        self.assertEqual(money_after, money - price)
        self.assertEqual(set(horses_after) - set(horses), {int(bought[2])})
        self.assertEqual(self.profile_money()[0], money - price)

    def test_an_entry_and_its_race_move_money_and_the_horse_once(self):
        money, _, horses = self.login()
        stallion = horses[101]
        self.assertEqual(stallion[STATUS], str(world.MATURE))
        racing = Connection(self.ports["racing"])
        self.addCleanup(racing.close)
        racing.send("RA2", 1, race_day.RACECOURSE, MEMBER, "pw", 101)
        self.assertEqual(racing.receive()[:3], ["RA2", "1", str(race_day.OWN_ROW)])
        money_entered, _, entered = self.login()
        self.assertEqual(money_entered, money - race_day.FEE)
        self.assertEqual(entered[101][3], str(race_day.DAY["race"]))  # the race it is entered for
        seed, horse, number = race_day.DAY["seed"], dict(world.HORSES[101]), race_day.DAY["race"]

        racing.send("RA3", 1, MEMBER)
        racing.receive()
        racing.send("RA6", 1, MEMBER)
        stream = racing.until("RA16")
        engine = race_day.run_engine(seed, {race_day.OWN_ROW: horse})

        # What was streamed is the engine's race, frame for frame.
        start = next(m for m in stream if m[0] == "RA10")
        self.assertEqual([int(f) for f in start[1:113]], [v for gate in engine["start"] for v in gate])
        steps = [int(f) for m in stream if m[0] == "RA12" for f in m[2:2 + 42 * int(m[1])]]
        self.assertEqual(steps, [v for tick in engine["ticks"] for v in tick[:42]])

        # Row i names the runner placed i-th and carries runner i's own time: read so, the
        # times never fall behind by place, and the own horse, unridden, ends last without a time.
        result = stream[-1][1:]
        rows = [result[5 * i: 5 * i + 5] for i in range(14)]
        self.assertEqual([[int(f) for f in row[:4]] for row in rows], engine["results"])
        times = {i: int(row[2]) for i, row in enumerate(rows, 1)}
        by_place = [times[int(row[0])] for row in rows]
        self.assertEqual(by_place[:13], sorted(by_place[:13]))
        self.assertEqual((rows[13][0], times[race_day.OWN_ROW]), (str(race_day.OWN_ROW), -14))

        prize = int(result[70])
        own = result[70 + 1 + 20 + 5:]
        self.assertEqual(own[10], str(horse["age"]))  # a race day does not age the horse
        self.assertEqual(own[16], str(world.MATURE))  # nor make a grown horse young again
        money_after, _, after = self.login()
        self.assertEqual(money_after, money_entered + prize)
        self.assertEqual(self.profile_money()[0], money_after)
        self.assertEqual(float(after[101][31]), float(stallion[31]) + prize)  # earned prize
        self.assertEqual(after[101][STATUS], str(world.MATURE))
        self.assertEqual(after[101][3], "0")  # no longer entered

        # The records window lists the race as it was run: finishers by place, each with its own time.
        listed = ask(self.ports["info"], "RH1", 1, race_day.RACECOURSE, number)
        self.assertEqual(listed[2], str(number))
        detail = ask(self.ports["info"], "RH2", 1, race_day.RACECOURSE, number)[2:]
        finishers = [detail[11 * k: 11 * k + 11] for k in range(14)]
        self.assertEqual([int(f[1]) for f in finishers], [row[0] for row in engine["results"]])
        self.assertEqual([int(f[5]) for f in finishers], by_place)

    def test_a_watched_race_is_the_engines_race(self):
        seed = race_day.DAY["seed"]
        viewer = Connection(self.ports["viewer"])
        self.addCleanup(viewer.close)
        viewer.send("VE1", 1)
        stream = viewer.until("RA17")
        engine = race_day.run_engine(seed, {})
        # The stand's card shows each runner's style and carried weight as the engine runs them.
        entries = [stream[0][1 + 22 + 24 * k + 2: 1 + 22 + 24 * (k + 1)] for k in range(14)]
        self.assertEqual([[int(e[14]), int(e[13])] for e in entries], [engine["runners"][g] for g in range(1, 15)])
        start = next(m for m in stream if m[0] == "RA11")
        self.assertEqual([int(f) for f in start[1:]], [v for gate in engine["start"] for v in gate])
        steps = [[int(f) for f in m[1:]] for m in stream if m[0] == "RA13"]
        self.assertEqual(steps, [tick[:42] for tick in engine["ticks"]])
        rows = stream[-1][1:71]
        self.assertEqual([[int(f) for f in rows[5 * i: 5 * i + 4]] for i in range(14)], engine["results"])


    def test_the_board_shows_the_cards_race_and_start_and_moves_on_once_it_is_run(self):
        card = ask(self.ports["card"], "RA1", 1)
        number, start = card[2], card[12]
        board = ask(self.ports["bet"], "BE1", 1)
        self.assertEqual((board[1], board[8]), (number, start))
        self.assertTrue(0 < (clock(start) - clock(board[173])).total_seconds() <= race_day.LEAD)
        # The spectator stand counts down to the same start; once the race is run the board shows the next.
        viewer = Connection(self.ports["viewer"])
        self.addCleanup(viewer.close)
        viewer.send("VE1", 1)
        stand = viewer.until("RA17")[0]
        self.assertEqual((stand[2], stand[12]), (number, start))
        board = ask(self.ports["bet"], "BE1", 1)
        self.assertEqual(board[1], str(int(number) + 1))
        self.assertAlmostEqual((clock(board[8]) - clock(board[173])).total_seconds(), race_day.LEAD, delta=2)
        self.assertEqual(ask(self.ports["card"], "RA1", 1)[2:13:10], [board[1], board[8]])
        # Bets on a race that has been run are refused and cost nothing.
        money = self.login()[0]
        self.assertEqual(ask(self.ports["bet"], "BE2", 1, number, MEMBER, "pw", 1, 2, 10, 0, 0)[1], "E")
        self.assertEqual(self.login()[0], money)

    def test_each_racecourse_has_its_own_servers_and_only_the_race_of_the_days_has_a_race(self):
        """The card, stand, racing and betting servers of every other racecourse are their own and refuse every
        request the client sends them in their own words; the race of the day's answer as the services do."""
        # The requests the client sends a racecourse's servers, but leaving and a running race's chat.
        requests = {"card": {"RA1", "RA4", "RA5", "RA5A"}, "viewer": {"VE1"}, "racing": {"RA2", "RA3", "RA6"},
                    "bet": {"BE1", "BE2", "BE3"}}
        refusals = {**race_card_service.ELSEWHERE, "bet": betting_service.ELSEWHERE}
        # Every service the directory names by racecourse is here, but the races of other lobbies.
        self.assertEqual(set(requests) | {"other"}, set(DIRECTORY))
        self.assertEqual({service: set(codes) for service, codes in refusals.items()}, requests)
        for service, code in (("card", "RA1"), ("viewer", "VE1"), ("bet", "BE1")):
            self.assertEqual(refusals[service][code], race_day.NO_RACE)
        horse = next(h for h, row in self.login()[2].items() if row[ENTRY_RACE] == "0")
        racing = Connection(self.ports["racing"])
        self.addCleanup(racing.close)
        racing.send("RA2", 1, race_day.RACECOURSE, MEMBER, "pw", horse)
        self.assertEqual(racing.receive()[:2], ["RA2", "1"])
        racing.send("RA3", 1, MEMBER)
        self.assertEqual(racing.receive()[:2], ["RA3", "1"])
        ask(self.ports["bet"], "BE2", 1, race_day.DAY["race"], MEMBER, "pw", 1, 2, 10, 0, 0)
        # The member's entry, stand-by and bet stand at racecourse 5: each other racecourse's servers still
        # have none of them and refuse each request.
        for service, codes in refusals.items():
            here = self.directory_port(race_day.RACECOURSE, service)
            self.assertEqual(here, self.ports[service])
            for racecourse in (1, 17, 20):
                elsewhere = self.directory_port(racecourse, service)
                self.assertNotEqual(elsewhere, here, (service, racecourse))
                for code, refusal in codes.items():
                    self.assertEqual(ask(elsewhere, code, 1, race_day.DAY["race"], MEMBER, "pw", horse),
                                     [code, "E", refusal], (service, racecourse))
        # The join at the entry's own racecourse still opens its room and runs its race.
        racing.send("RA6", 1, MEMBER)
        stream = racing.until("RA16")
        self.assertEqual(stream[0][:2], ["RA6", str(race_day.RACECOURSE)])

    def test_a_race_whose_start_has_passed_has_been_run(self):
        ask(self.ports["bet"], "BE1", 1)
        number = race_day.DAY["race"]
        board = ask(self.ports["bet"], "BE2", 1, number, MEMBER, "pw", 1, 4, 10, 0, 0)
        self.assertEqual(board[1], str(number))
        horse = next(h for h, row in self.login()[2].items() if row[ENTRY_RACE] == "0")
        self.assertEqual(ask(self.ports["racing"], "RA2", 1, race_day.RACECOURSE, MEMBER, "pw", horse)[1], "1")
        race_day.DAY["start"] = datetime.datetime.now() - datetime.timedelta(minutes=5)  # nobody came
        # The entered horse has run in it, unridden, by the time the member next logs in.
        row = self.login()[2][horse]
        self.assertEqual(row[ENTRY_RACE], "0")
        place = race_day.place_of(race_day.FINISHED[0]["race"], race_day.OWN_ROW)
        self.assertEqual(row[world.HORSE_KEYS.index("recent")].split("-")[0], str(place))
        board = ask(self.ports["bet"], "BE1", 1)
        self.assertEqual(board[1], str(number + 1))
        self.assertEqual(race_day.FINISHED[0]["number"], number)
        # It shows among the results, and the bet placed on it was settled with it.
        self.assertEqual(ask(self.ports["info"], "RH1", 1, race_day.RACECOURSE, number)[2], str(number))
        won = race_day.winnings(race_day.FINISHED[0]["race"], [("win", (4,), 10)])
        self.assertEqual(float(ask(self.ports["bet"], "BE3", 1, MEMBER, "pw")[2]), won)

    def test_rankings_follow_a_bet_a_purchase_a_race_and_a_leader_change(self):
        name = world.MEMBER["name"]
        with world.LOCK:
            world.MEMBER["money"] += 2000  # enough for the purchase

        def money_row():
            money, _, horses = self.login()
            self.assertEqual(self.row("TR5", name)[3:], [str(len(horses)), world.money_text(money)])

        ask(self.ports["bet"], "BE2", 1, race_day.DAY["race"], MEMBER, "pw", 1, 6, 25, 0, 0)
        money_row()
        self.assertEqual(ask(self.ports["horse"], "H03", 1, MEMBER, "pw", 2, 4, 6)[1], "OK")
        money_row()

        record_before, horse_before = self.row("TR3", name), self.row("TR1", "ハナノサクラ")
        guide_before = self.row("TR1", "ハヤテオー")
        number, _, result = self.ride(102)
        rows = [result[1 + 5 * i: 6 + 5 * i] for i in range(14)]
        place = next(p for p, row in enumerate(rows, 1) if row[0] == str(race_day.OWN_ROW))
        guide_place = next(p for p, row in enumerate(rows, 1) if row[0] == "1")
        money_row()
        _, _, horses = self.login()
        self.assertEqual(self.row("TR1", "ハナノサクラ")[4], world.money_text(float(horses[102][PRIZE])))
        self.assertEqual(float(horses[102][PRIZE]) - float(horse_before[4]), race_day.PRIZES.get(place, 0))
        self.assertEqual(self.row("TR12", "ハナノサクラ")[4], horses[102][POINT])
        self.assertEqual(float(self.row("TR1", "ハヤテオー")[4]) - float(guide_before[4]),
                         race_day.PRIZES.get(guide_place, 0))
        counts = [int(c) for c in record_before[4].split("-")]
        if place <= 4:
            counts[place - 1] += 1
        self.assertEqual(self.row("TR3", name)[4], "-".join(str(c) for c in counts))
        # The owner's profile adds up the same places, and another owner's profile his own.
        profile = ask(self.ports["info"], "U01", 1, MEMBER, "pw")
        self.assertEqual(profile[16:20], [str(c) for c in counts])
        guide = ask(self.ports["info"], "U04", 1, 90001)
        self.assertEqual(guide[1:3], self.row("TR5", "案内係")[1:3])
        self.assertEqual("-".join(guide[11:15]), self.row("TR3", "案内係")[4])
        self.assertEqual(guide[25:], ["1", "ハヤテオー", "牡6"])
        self.assertEqual(ask(self.ports["info"], "U04", 1, 99999)[1], "E")

        group = self.ports["group"]
        self.addCleanup(ask, group, "UG3", 1, MEMBER, "pw")
        self.assertEqual(ask(group, "UG1", 1, MEMBER, "pw", "ランク組", "内", "外", "example.com/r"), ["UG1", "1"])
        self.assertEqual(ask(group, "UG2", 1, MEMBER, "pw", 90003, 7), ["UG2", "OK"])
        self.assertEqual(self.row("TR6", "ランク組")[1:4], [name, self.row("TR5", name)[1], "2"])
        self.assertEqual(self.row("TR5", name)[2], "ランク組")
        self.assertEqual(ask(group, "UG8", 1, MEMBER, "pw", 90003), ["UG8", "OK"])
        for code in ("TR6", "TR9", "MT5", "TR13", "MT11"):
            self.assertEqual(self.row(code, "ランク組")[1], "花子", code)
        self.assertEqual(ask(group, "UG4", 1, MEMBER, "pw")[3], "花子")
        self.assertEqual(self.row("TR5", "花子")[2], "ランク組")

    def test_the_login_gives_the_member_as_his_profile_does(self):
        group = self.ports["group"]

        def agree():
            """The login's member record against the profile: rank, group number, group name and role, then
            the career results (GⅠ, GⅡ, GⅢ wins, points, firsts to fourths, unplaced)."""
            member, profile = self.login_replies()[0], ask(self.ports["info"], "U01", 1, MEMBER, "pw")
            self.assertEqual(member[5:9], profile[1:5])
            self.assertEqual(member[12:21], profile[12:21])
            return member

        # A member with a career: the group window, opened before the profile, offers founding (50 firsts).
        self.assertGreaterEqual(int(agree()[16]), 50)
        # Leading a group, then having handed the lead over.
        self.addCleanup(ask, group, "UG3", 1, MEMBER, "pw")
        self.assertEqual(ask(group, "UG1", 1, MEMBER, "pw", "記録組", "内", "外", "example.com/k"), ["UG1", "1"])
        self.assertEqual(agree()[6:9], ["1", "記録組", "9"])
        self.assertEqual(ask(group, "UG2", 1, MEMBER, "pw", 90003, 7), ["UG2", "OK"])
        self.assertEqual(ask(group, "UG8", 1, MEMBER, "pw", 90003), ["UG8", "OK"])
        self.assertEqual(agree()[6:9], ["1", "記録組", "8"])

    def test_an_owners_rank_reads_the_same_in_every_window(self):
        group, info, cup = self.ports["group"], self.ports["info"], self.ports["cup"]
        saved = dict(world.HORSES[101])
        self.addCleanup(world.HORSES[101].update, saved)
        self.assertEqual(ask(cup, "CP3", 1, "31", "pw", 101), ["CP3", "5"])
        self.addCleanup(ask, group, "UG3", 1, MEMBER, "pw")
        self.assertEqual(ask(group, "UG1", 1, MEMBER, "pw", "位組", "内", "外", "example.com/i"), ["UG1", "1"])
        # The member's own profile, and the group rankings, which name him as the leader of his group.
        self.assertEqual(ask(info, "U01", 1, MEMBER, "pw")[1], self.row("TR5", world.MEMBER["name"])[1])
        self.assertEqual(self.row("TR6", "位組")[2], self.row("TR5", world.MEMBER["name"])[1])
        # Every owner's profile as others see it, and the cup's standings.
        standings = ask(cup, "CP5", 1, "31")[2:]
        in_cup = {r[1]: r[2] for r in (standings[k:k + 7] for k in range(0, len(standings), 7))}
        self.assertIn(world.MEMBER["name"], in_cup)
        for owner in [world.MEMBER] + world.OTHERS:
            rank = self.row("TR5", owner["name"])[1]
            self.assertEqual(ask(info, "U04", 1, owner["number"])[1], rank, owner["name"])
            self.assertEqual(in_cup.get(owner["name"], rank), rank, owner["name"])

    def test_the_login_sets_the_clock_to_the_worlds_time(self):
        before = datetime.datetime.now()
        sent = clock(self.login_replies()[0][242])
        waited = (datetime.datetime.now() - before).total_seconds()
        # Seconds from the request to the time sent, across midnight too.
        self.assertLessEqual((sent - before.replace(microsecond=0)).total_seconds() % 86400, waited + 1)

    def test_the_results_carry_the_pools_the_board_closed_with(self):
        bet = self.ports["bet"]

        def pools(board):
            return [float(board[k]) for k in (9, 10, 81)]  # win, place, quinella

        board = ask(bet, "BE1", 1)
        before = pools(board)
        # A win bet of 10, a place bet of 6 and a quinella bet of 3 go into the pools the board shows.
        board = ask(bet, "BE2", 1, board[1], MEMBER, "pw", 1, 2, 10, 1, 4, 6, 1, 2, 5, 3)
        self.assertEqual(pools(board), [before[0] + 10, before[1] + 6, before[2] + 3])
        number, _, result = self.ride(101)
        self.assertEqual(number, int(board[1]))
        self.assertEqual([float(f) for f in result[72:75]], pools(board))
        listed = ask(self.ports["info"], "RH1", 1, race_day.RACECOURSE, number)
        self.assertEqual([float(f) for f in listed[21:24]], pools(board))

    def test_a_cup_entry_names_the_cup_on_the_horses_stable_line(self):
        cup, horse = self.ports["cup"], 102
        saved = dict(world.HORSES[horse])
        self.addCleanup(world.HORSES[horse].update, saved)
        title = ask(cup, "CP1", 1)[10]
        self.assertEqual(ask(cup, "CP3", 1, "31", "pw", horse), ["CP3", "5"])
        _, horses = self.login_replies()
        row = self.login()[2][horse]
        cup_keys = [world.HORSE_KEYS.index(key) for key in ("cup_race", "cup_points", "cup_record", "cup_text")]
        self.assertEqual([row[k] for k in cup_keys], ["31", "0", "0-0-0", title])
        # The stable's refresh lists the horses as the login does; the standings show the horse's points and
        # record as its stable line does.
        self.assertEqual(ask(self.ports["info"], "H01", 1, MEMBER, "pw")[1:], horses[1:])
        standings = ask(cup, "CP5", 1, "31")[2:]
        rows = {r[0]: r for r in (standings[k:k + 7] for k in range(0, len(standings), 7))}
        self.assertEqual(rows[row[1]][4:6], [row[cup_keys[1]], row[cup_keys[2]]])

    def test_results_and_records_are_the_races_as_run(self):
        number, waiting_room, result = self.ride(101)
        entries = [waiting_room[1 + 22 + 24 * k + 2: 1 + 22 + 24 * (k + 1)] for k in range(14)]
        rows = [result[1 + 5 * i: 6 + 5 * i] for i in range(14)]
        detail = ask(self.ports["info"], "RH2", 1, race_day.RACECOURSE, number)[2:]
        finishers = [detail[11 * k: 11 * k + 11] for k in range(14)]
        for place, finisher in enumerate(finishers, 1):
            gate = int(rows[place - 1][0])
            self.assertEqual(int(finisher[1]), gate)
            # Time, margin, carried weight and style as the results box and the card gave them.
            self.assertEqual(finisher[5:7], rows[gate - 1][2:4])
            self.assertEqual(finisher[7], entries[gate - 1][14])
            self.assertEqual(finisher[8], entries[gate - 1][13])
        listed = ask(self.ports["info"], "RH1", 1, race_day.RACECOURSE, number)
        self.assertEqual(listed[14], finishers[0][5])
        # The races from before this world ran as fast as horses run: a 1000 m race in about a minute.
        past = ask(self.ports["info"], "RH1", 1, 3, 0)[2:]
        for k in range(0, len(past), 47):
            metres, time = int(past[k + 1]), int(past[k + 12])
            self.assertTrue(metres * 50 < time < metres * 70, (metres, time))

        # A seed record no race beat stands; one every race beat falls to the fastest race run.
        self.assertEqual(self.course_record(1)[4], "1")
        fastest = min(race_day.FINISHED, key=lambda run: run["race"]["results"][run["race"]["results"][0][0] - 1][2])
        holder = self.course_record(10 ** 7)
        self.assertEqual(holder[18], str(fastest["number"]))
        run_detail = ask(self.ports["info"], "RH2", 1, race_day.RACECOURSE, fastest["number"])[2:13]
        self.assertEqual(holder[4], run_detail[5])
        self.assertEqual([holder[11], holder[12], holder[19]],
                         [run_detail[3] or "AI", run_detail[2] or "AI馬", run_detail[7]])

    def test_the_card_and_the_stand_show_the_course_record_the_records_window_lists(self):
        self.ride(101)

        def shown(reply):
            """The course record a card or stand header carries: time, six section times, horse, owner."""
            return reply[13:20] + reply[21:23]

        # A seed record no race beat, then one that the fastest race run set.
        for seed in (1, 10 ** 7):
            record = self.course_record(seed)
            listed = record[4:11] + [record[12], record[11]]
            self.assertEqual(shown(ask(self.ports["card"], "RA1", 1)), listed, seed)
        viewer = Connection(self.ports["viewer"])
        self.addCleanup(viewer.close)
        viewer.send("VE1", 1)
        self.assertEqual(shown(viewer.until("RA17")[0]), listed)

    def course_record(self, seed):
        """The course record of the race of the day's course, class and distance, every seed record at `seed` ms."""
        self.addCleanup(setattr, info_service, "seed_time", info_service.seed_time)
        info_service.seed_time = lambda *course: seed
        fields = ask(self.ports["info"], "TF1", 1)[2:]
        records = [fields[k:k + 21] for k in range(0, len(fields), 21)]
        return next(r for r in records if r[:4] == [str(race_day.RACE_CLASS), "1000", "", "1"])

    def test_a_race_called_off_before_anybody_finished_sets_no_record(self):
        race = race_day.run_engine(race_day.DAY["seed"], {})
        # Every runner placed without a time (minus its place), as a race called off at its limit places them.
        place = {row[0]: k for k, row in enumerate(race["results"], 1)}
        race["results"] = [[placed, style, -place[gate], 0]
                           for gate, (placed, style, _, _) in enumerate(race["results"], 1)]
        race["pools"] = race_day.pools([])
        runners = {gate: ("", "", "") for gate in range(1, 15)}
        with world.LOCK:
            race_day.FINISHED.insert(0, {"number": 999, "race": race, "runners": runners, "time": "10:00"})
        self.addCleanup(race_day.FINISHED.remove, race_day.FINISHED[0])
        holder = self.course_record(10 ** 7)
        self.assertNotEqual(holder[18], "999")
        self.assertGreater(int(holder[4]), 0)
        # Its results list and detail show the runners without a time, as the results box does.
        self.assertEqual(ask(self.ports["info"], "RH1", 1, race_day.RACECOURSE, 999)[14], "-1")

    def test_an_entry_in_a_race_of_another_lobby_shows_in_the_stable(self):
        port = self.directory_port(7, "other")
        self.assertNotEqual(port, self.directory_port(8, "other"))
        _, _, horses = self.login()
        horse = next(h for h in horses if horses[h][ENTRY_RACE] == "0" and h != 101)
        self.assertEqual(ask(port, "OR3", 1, MEMBER, "pw", horse, 2), ["OR3", "1"])
        self.addCleanup(ask, port, "OR4", 1, MEMBER, "pw", 2)
        _, _, horses = self.login()
        self.assertEqual([horses[horse][ENTRY_COURSE], horses[horse][ENTRY_RACE]], ["7", "2"])
        # A horse entered there is not entered in the race of the day, nor sold.
        self.assertEqual(ask(self.ports["racing"], "RA2", 1, race_day.RACECOURSE, MEMBER, "pw", horse)[1], "E")
        self.assertEqual(ask(port, "OR4", 1, MEMBER, "pw", 2), ["OR4", "1"])
        _, _, horses = self.login()
        self.assertEqual([horses[horse][ENTRY_COURSE], horses[horse][ENTRY_RACE]], ["0", "0"])


class Faults(unittest.TestCase):
    """A service asked to misbehave refuses the connection, drops it after the request, or answers late."""

    def setUp(self):
        self.addCleanup(world.FAULTS.clear)
        self.addCleanup(setattr, world, "LATE_SECONDS", world.LATE_SECONDS)
        world.LATE_SECONDS = 0.2

    def start(self, fault):
        world.FAULTS["echo"] = fault
        return stand_in.serve("echo", lambda fields: stand_in.ended(message(*fields[:-1])))["echo"]

    def test_each_fault(self):
        self.assertEqual(ask(self.start(None), "EC1", "x"), ["EC1", "x"])
        with self.assertRaises(ConnectionRefusedError):
            ask(self.start("refuse"), "EC1", "x")
        self.assertEqual(ask(self.start("drop"), "EC1", "x"), [])
        self.assertEqual(ask(self.start("late"), "EC1", "x"), ["EC1", "x"])

    def test_a_services_fault_holds_at_every_racecourse(self):
        """A fault asked for a service with a server for each racecourse is that of each of its servers."""
        asks = {"card": (race_card_service.start, "RA1"), "viewer": (race_card_service.start, "VE1"),
                "racing": (race_card_service.start, "RA6"), "bet": (betting_service.start, "BE1")}
        for service, (start, code) in asks.items():
            for name in (service, f"{service}1"):
                with self.subTest(name):
                    world.FAULTS[service] = "drop"
                    self.assertEqual(ask(start()[name], code, 1, MEMBER), [])
                    world.FAULTS[service] = "refuse"
                    with self.assertRaises(ConnectionRefusedError):
                        ask(start()[name], code, 1, MEMBER)
            world.FAULTS.clear()


if __name__ == "__main__":
    unittest.main()
