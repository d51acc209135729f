"""The stand-in entry servers list their races, show their entrants and take
one entry a race from the member, as the reservation window expects, and mark
the entered horse for the racecourse whose server took the entry, as the
stable shows it."""
import os
import socket
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "fake_login"))
import other_race_service  # noqa: E402
import world  # noqa: E402
from stand_in import FIELD, END  # noqa: E402


def ask(port, code, *fields):
    """One request on its own connection, as the client makes it; the reply's fields."""
    with socket.create_connection(("127.0.0.1", port), timeout=30) as client:
        client.sendall((code + FIELD + "".join(f + FIELD for f in fields) + END).encode("cp932"))
        data = b""
        while END.encode() not in data:
            chunk = client.recv(4096)
            if not chunk:
                break
            data += chunk
    return data.decode("cp932").split(END)[0].split(FIELD)[:-1]


class OtherRaceService(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.ports = other_race_service.start()

    def test_list_detail_entry_and_cancel(self):
        port = self.ports["other1"]
        listed = ask(port, "OR1", "1", "12345")
        self.assertEqual(listed[:2], ["OR1", "1"])
        self.assertEqual(len(listed) - 2, 3 * 10)
        self.assertEqual(listed[2:12], ["1", "9", "", "0", "0", "1600", "R", "1", "13:00", "1"])

        detail = ask(port, "OR2", "1", "2")
        self.assertEqual(detail[1:4], ["7", "", "他ロビー記念"])
        self.assertEqual(detail[15], "30")  # the fee
        self.assertEqual(detail[17:], ["2", "9001", "ハヤテオー", "90001", "案内係",
                                       "9002", "シロガネ", "90002", "馬好き"])

        self.assertEqual(ask(port, "OR3", "1", "12345", "pw", "101", "2"), ["OR3", "1"])
        self.assertEqual(ask(port, "OR2", "1", "2")[-4:], ["101", "カゼノオウジ", "12345", "馬主太郎"])
        self.assertEqual(ask(port, "OR3", "1", "12345", "pw", "102", "2")[1], "E")
        self.assertEqual(ask(port, "OR3", "1", "12345", "pw", "999", "1")[1], "E")
        self.assertEqual(ask(port, "OR1", "1", "12345")[12 + 9], "3")

        self.assertEqual(ask(port, "OR4", "1", "12345", "pw", "2"), ["OR4", "1"])
        self.assertEqual(ask(port, "OR4", "1", "12345", "pw", "2")[1], "E")
        self.assertEqual(ask(port, "OR2", "1", "7")[:2], ["OR2", "E"])

    def test_an_entry_marks_the_horse_for_the_racecourse_whose_list_it_came_from(self):
        horse = world.HORSES[102]
        self.assertEqual((horse["entry_course"], horse["entry_race"]), (0, 0))
        self.assertEqual(ask(self.ports["other7"], "OR3", "1", "12345", "pw", "102", "1"), ["OR3", "1"])
        self.assertEqual((horse["entry_course"], horse["entry_race"]), (7, 1))
        # The list of that racecourse counts it; another racecourse's list of races is its own.
        self.assertEqual(ask(self.ports["other7"], "OR1", "1", "12345")[2 + 9], "2")
        self.assertEqual(ask(self.ports["other8"], "OR1", "1", "12345")[2 + 9], "1")
        # A horse runs in one race at a time.
        self.assertEqual(ask(self.ports["other8"], "OR3", "1", "12345", "pw", "102", "1")[1], "E")
        self.assertEqual(ask(self.ports["other8"], "OR4", "1", "12345", "pw", "1")[1], "E")
        self.assertEqual((horse["entry_course"], horse["entry_race"]), (7, 1))
        self.assertEqual(ask(self.ports["other7"], "OR4", "1", "12345", "pw", "1"), ["OR4", "1"])
        self.assertEqual((horse["entry_course"], horse["entry_race"]), (0, 0))

    def test_the_cup_racecourse_runs_the_horse_entered_for_the_cup(self):
        cup = self.ports["other20"]
        self.assertEqual(ask(cup, "OR3", "1", "12345", "pw", "3")[1], "E")  # no horse entered for the cup
        self.addCleanup(world.HORSES[101].update, cup_race=0, entry_course=0, entry_race=0)
        world.HORSES[101]["cup_race"] = 31
        self.assertEqual(ask(cup, "OR3", "1", "12345", "pw", "3"), ["OR3", "1"])
        self.assertEqual(ask(cup, "OR2", "1", "3")[-4:], ["101", "カゼノオウジ", "12345", "馬主太郎"])
        self.assertEqual((world.HORSES[101]["entry_course"], world.HORSES[101]["entry_race"]), (20, 3))


if __name__ == "__main__":
    unittest.main()
