"""The stand-in world keeps one member: money and horses read the same through
every service after a bet, a purchase, an entry and a race, and the races it
streams are the race engine's own, with results indexed by runner."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "fake_login"))
import fake_login_server  # noqa: E402
import race_card_service  # noqa: E402
import race_day  # noqa: E402
import stand_in  # noqa: E402
import world  # noqa: E402
from stand_in import ask, message  # noqa: E402

MEMBER = str(world.MEMBER["number"])
STATUS = world.HORSE_KEYS.index("status")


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

    def login(self):
        """(money, e-tickets, {horse ID: 43 fields}) as the login reply gives them."""
        connection = Connection(self.login_port)
        connection.send("L01", 1, "1.12", "member", "pass1234", 1)
        member, horses = connection.receive(), connection.receive()
        connection.close()
        count = int(horses[1])
        rows = [horses[2 + 43 * k: 2 + 43 * (k + 1)] for k in range(count)]
        return float(member[9]), int(member[10]), {int(row[0]): row for row in rows}

    def profile_money(self):
        reply = ask(self.ports["info"], "U01", 1, MEMBER, "pw")
        return float(reply[8]), int(reply[9])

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


if __name__ == "__main__":
    unittest.main()
