"""The stand-in entry server lists its races, shows their entrants and takes
one entry a race from the member, as the reservation window expects."""
import os
import socket
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "fake_login"))
import other_race_service  # noqa: E402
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
    def test_list_detail_entry_and_cancel(self):
        port = other_race_service.start()["other"]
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
        # A cup entry names no horse.
        self.assertEqual(ask(port, "OR3", "1", "12345", "pw", "3"), ["OR3", "1"])
        self.assertEqual(ask(port, "OR2", "1", "7")[:2], ["OR2", "E"])


if __name__ == "__main__":
    unittest.main()
