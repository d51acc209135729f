"""The member rides the own horse in the world's race of the day as in a race
of a racing server: the orders go by UDP to the racing service's order port,
the race runs on them tick by tick, and an unridden horse keeps the pace it
started with, as an entrant's horse does on a practice course."""
import itertools
import os
import socket
import sys
import threading
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "fake_login"))
import fake_login_server  # noqa: E402
import race_card_service  # noqa: E402
import race_day  # noqa: E402
import stand_in  # noqa: E402
import world  # noqa: E402
from stand_in import message  # noqa: E402

MEMBER = str(world.MEMBER["number"])
OWN = race_day.OWN_ROW
SPRINTER = 101  # runs 1000 m, the race of the day's distance
WAIT = 60  # seconds: generous, for a loaded machine
FLOOD = 1500  # rounds of a flood, two datagrams each: far more than a default receive buffer holds


class StepClock:
    """Lets the race's ticks go only as far as the test says."""

    def __init__(self):
        self.allowed = 0
        self.changed = threading.Condition()

    def until(self, tick):
        with self.changed:
            self.changed.wait_for(lambda: tick <= self.allowed)

    def let(self, ticks):
        with self.changed:
            self.allowed += ticks
            self.changed.notify_all()


def udp_socket(test, address):
    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    test.addCleanup(sock.close)
    sock.bind((address, 0))
    return sock


class Rider:
    """The member's client in the race of the day: the racing connection, and the UDP socket its race
    window sends the orders from."""

    def __init__(self, test, racing_port):
        self.racing = stand_in.Connection(racing_port)
        test.addCleanup(self.racing.close)
        self.orders = udp_socket(test, "127.0.0.1")
        self.order_port = race_card_service.order_port(fake_login_server.SERVICE_PORTS["racing1"])
        self.race = None

    def enter_and_join(self, horse=SPRINTER):
        """Enters the horse, stands by and joins; returns the own runner's 15 start fields of RA10."""
        self.racing.send("RA2", 1, race_day.RACECOURSE, MEMBER, "pw", horse)
        assert self.racing.receive()[:3] == ["RA2", "1", str(OWN)]
        self.racing.send("RA3", 1, MEMBER)
        self.racing.receive()
        self.racing.send("RA6", 1, MEMBER)
        while (start := self.racing.receive())[0] != "RA10":
            pass
        self.race = race_day.running()
        return [int(f) for f in start[1 + 14 * 8:]]

    def send(self, code, gate, value, sender=None):
        (sender or self.orders).sendto(message(code, gate, value).encode("cp932"), ("127.0.0.1", self.order_port))

    def press(self, code, value):
        """A key of the race window: its message by UDP, taken by the race before the next tick."""
        heard = self.race.heard
        self.send(code, OWN, value)
        assert self.race.wait_heard(heard + 1, WAIT), f"{code} {value} was not taken"


def ride_as_a_member(rider, levels, position, speed):
    """Up to the horse's cruising level with the up arrow, then the whip (0) in the last 400 m, one key a step."""
    if speed < levels[7]:
        rider.press("RA14", "1")
    elif position >= race_day.DISTANCE - 4000 and speed < levels[10]:
        rider.press("RA14", "5")


def ride_up_then_whip(whip_all_the_way):
    """↑ at every other step of the stream (about twice a second on the world's clock) up to the cruising
    level; then either 0 at every step (about four times a second) to the line, or, as a shy rider does,
    0 at every other step in the last 400 m only, up to the top level."""
    steps = itertools.count(1)

    def ride(rider, levels, position, speed):
        step = next(steps)
        if position >= race_day.DISTANCE:
            return  # past the line
        if speed < levels[7] and not ride.cruising:
            if step % 2 == 0:
                rider.press("RA14", "1")
            return
        ride.cruising = True
        if whip_all_the_way:
            rider.press("RA14", "5")
        elif position >= race_day.DISTANCE - 4000 and speed < levels[10] and step % 2 == 0:
            rider.press("RA14", "5")

    ride.cruising = False
    return ride


class Riding(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        race_card_service.PACE = 0
        fake_login_server.start_world()
        cls.racing_port = fake_login_server.SERVICE_PORTS["racing"]

    def setUp(self):
        self.addCleanup(setattr, race_card_service, "RACE_CLOCK", None)
        self.new_clock()

    def new_clock(self):
        """A clock of the test's own for the next race."""
        self.clock = StepClock()
        race_card_service.RACE_CLOCK = self.clock

    def run_race(self, ride):
        """Rides the sprinter through a race of the day, two steps a key at most as the stream brings them;
        returns the own horse's streamed speeds, its starting speed levels, its place and time, and the race."""
        self.new_clock()
        rider = Rider(self, self.racing_port)
        own = rider.enter_and_join()
        levels = own[:11]
        speeds = [own[11]]
        while True:
            self.clock.let(2)
            fields = rider.racing.receive()
            if fields[0] == "RA16":
                break
            self.assertEqual(fields[0], "RA12")
            steps = int(fields[1])
            position = int(fields[2 + 42 * (steps - 1) + 3 * (OWN - 1)])
            speeds.append(int(fields[2 + 42 * steps]))
            if ride:
                ride(rider, levels, position, speeds[-1])
        rows = [fields[1 + 5 * i: 1 + 5 * i + 5] for i in range(14)]
        place = [int(row[0]) for row in rows].index(OWN) + 1
        return speeds, levels, place, int(rows[OWN - 1][2]), rider.race

    def test_a_ridden_horse_runs_on_its_orders_and_an_unridden_one_keeps_its_starting_pace(self):
        speeds, levels, place, time, ridden = self.run_race(ride_as_a_member)
        unridden_speeds, _, unridden_place, unridden_time, unridden = self.run_race(None)

        # Ridden: each press of the up arrow took the horse a step up to its cruising level, and the
        # whip beyond it; it finished with a time and ahead of where it ends unridden.
        # The first key goes after the first steps came; the next steps come with the speed it raised.
        self.assertEqual(speeds[:2], [levels[0], levels[0]])
        self.assertGreater(speeds[2], speeds[1])
        self.assertIn(levels[7], speeds)
        self.assertGreater(max(speeds), levels[7])
        self.assertGreater(time, 0)
        self.assertLess(place, unridden_place)

        # Unridden: the horse keeps the speed it started with, falls behind, and is placed last without
        # a time when the race is called off at its limit, as on a practice course.
        self.assertEqual(set(unridden_speeds), {levels[0]})
        self.assertEqual((unridden_place, unridden_time), (14, -14))

        # The other members' horses pace themselves as the engine's computer horses do, ridden or not.
        for race in (ridden, unridden):
            for gate in race_day.OTHER_ROWS:
                speeds_of_gate = {tick[42 + 2 * (gate - 1)] for tick in race["ticks"]}
                self.assertGreater(len(speeds_of_gate), 1, gate)
                self.assertGreater(race["results"][gate - 1][2], 0, gate)

    def test_the_whip_from_the_cruising_speed_to_the_line_races_the_sprinter_for_the_first_places(self):
        places = {}
        for seed in range(7, 13):
            for whip_all_the_way in (True, False):
                race_day.DAY["seed"] = seed
                places[seed, whip_all_the_way] = self.run_race(ride_up_then_whip(whip_all_the_way))[2]
        whipped = [places[seed, True] for seed in range(7, 13)]
        self.assertGreaterEqual(sum(place <= 4 for place in whipped), 5, places)
        # The whip in the last 400 m only leaves it behind, every race.
        self.assertTrue(all(places[seed, True] < places[seed, False] for seed in range(7, 13)), places)

    def test_only_the_rider_orders_the_own_horse_and_changes_its_style_once_early(self):
        rider = Rider(self, self.racing_port)
        stranger = udp_socket(self, "127.0.0.2")
        start_speed = rider.enter_and_join()[11]
        race = rider.race
        # Another address, another gate, or no order at all: nothing is taken; then the rider's own order is.
        rider.send("RA14", OWN, "1", stranger)
        rider.send("RA14", 5, "1")
        rider.send("RA14", OWN, "7")
        rider.send("RA15", OWN, "0")
        rider.press("RA14", "1")
        self.assertEqual(race.heard, 1)

        # The style changes once, confirmed on the racing connection; a second change is not taken.
        rider.press("RA15", "4")
        self.assertEqual(rider.racing.receive(), ["RA15", "4"])
        rider.send("RA15", OWN, "1")
        rider.press("RA14", "1")
        self.assertEqual(race.heard, 3)

        # A chat phrase comes back to show above the own horse; one naming another gate does not.
        rider.racing.send("RM1", 5, "よろしく")
        rider.racing.send("RM1", OWN, "がんばれ")
        self.assertEqual(rider.racing.receive(), ["RM1", str(OWN), "がんばれ"])

        # The orders taken before the first tick are carried out in it: the first raises the speed.
        self.clock.let(2)
        progress = rider.racing.receive()
        self.assertEqual(progress[0], "RA12")
        self.assertGreater(int(progress[2 + 42 * 2]), start_speed)
        self.clock.let(10 ** 6)
        while rider.racing.receive()[0] != "RA16":
            pass

    def test_every_order_of_the_rider_survives_a_flood_that_comes_while_the_race_is_busy(self):
        probe = udp_socket(self, "127.0.0.1")
        race_card_service.sized_for_floods(probe)
        if probe.getsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF) < race_card_service.ORDER_BUFFER:
            self.skipTest("this system grants no receive buffer that holds a flood (net.core.rmem_max)")
        rider = Rider(self, self.racing_port)
        stranger = udp_socket(self, "127.0.0.2")
        neighbour = udp_socket(self, "127.0.0.1")  # another program on the rider's computer
        rider.enter_and_join()
        race, heard = rider.race, rider.race.heard
        # Far more datagrams than a default receive buffer holds come while the race takes nothing (its
        # lock is held, as by a busy service); the rider's orders are spread through them, the last one last.
        with race.changed:
            for k in range(1, FLOOD + 1):
                rider.send("RA14", OWN, "1", stranger)
                neighbour.sendto(b"\x00junk", ("127.0.0.1", rider.order_port))
                if k % (FLOOD // race_day.ORDERS_A_TICK) == 0:
                    rider.send("RA14", OWN, "1")
        self.assertTrue(race.wait_heard(heard + race_day.ORDERS_A_TICK, WAIT))
        self.assertEqual(race.heard, heard + race_day.ORDERS_A_TICK)
        self.clock.let(10 ** 6)
        while rider.racing.receive()[0] != "RA16":
            pass


if __name__ == "__main__":
    unittest.main()
