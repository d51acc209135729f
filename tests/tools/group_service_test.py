"""The stand-in information and member-group services answer as the client
expects: a profile of 29 fields, a founded group of 28, a payment and a
transfer taken from what they keep, and refusals as error replies."""
import os
import socket
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "fake_login"))
import group_service  # noqa: E402
import info_service  # noqa: E402
import world  # noqa: E402

FIELD, END = "[^", "{`"


def ask(port, code, *fields):
    with socket.create_connection(("127.0.0.1", port), timeout=10) as s:
        s.sendall((code + FIELD + "".join(str(f) + FIELD for f in fields) + END).encode("cp932"))
        data = b""
        while END.encode() not in data:
            chunk = s.recv(4096)
            if not chunk:
                break
            data += chunk
    return data.decode("cp932").split(END)[0].split(FIELD)[:-1]


class GroupServiceTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.ports = {**group_service.start(), **info_service.start()}

    def test_profile_group_and_money(self):
        info, group = self.ports["info"], self.ports["group"]
        self.assertEqual(len(ask(info, "U01", 1, "12345", "pw")), 30)
        self.assertEqual(ask(group, "UG4", 1, "12345", "pw")[1], "E")
        self.assertEqual(ask(group, "UG1", 1, "12345", "pw", "テスト組", "内", "外", "example.com"), ["UG1", "1"])
        self.assertEqual(ask(group, "UG2", 1, "12345", "pw", 90001, 7), ["UG2", "OK"])
        record = ask(group, "UG4", 1, "12345", "pw")
        self.assertEqual(len(record), 29)
        self.assertEqual(record[2], "テスト組")
        self.assertEqual(ask(group, "UG7", 1, "12345", "pw", 90001, 600)[1], "E")
        self.assertEqual(ask(group, "UG7", 1, "12345", "pw", 90001, 40), ["UG7", "OK"])
        self.assertEqual(ask(group, "UG4", 1, "12345", "pw")[25], str(group_service.JOINING_FEE - 40))
        self.assertEqual(ask(group, "UG6", 1, "12345", "pw"), ["UG6", "1", "案内係", "90001"])
        self.assertEqual(len(ask(group, "UG12", 1, "テスト組")), 25)
        self.assertEqual(ask(group, "UG10", 1, "12345", "pw", 90002, "", 1000, 0), ["UG10", "234.5", "40"])
        self.assertEqual(ask(group, "UG3", 1, "12345", "pw"), ["UG3", "OK"])


    def test_a_new_group_has_the_fund_its_members_pay_in(self):
        group = self.ports["group"]
        self.addCleanup(ask, group, "UG3", 1, "12345", "pw")
        hanako = world.other(90003)
        money = hanako["money"]
        self.assertEqual(ask(group, "UG1", 1, "12345", "pw", "疾風組", "内", "外", "example.com")[1], "E")
        self.assertEqual(ask(group, "UG1", 1, "12345", "pw", "新組", "内", "外", "example.com"), ["UG1", "1"])
        self.assertEqual(ask(group, "UG4", 1, "12345", "pw")[25], "0")  # as the founding window shows it
        self.assertEqual(ask(group, "UG2", 1, "12345", "pw", 90003, 7), ["UG2", "OK"])
        self.assertEqual(ask(group, "UG4", 1, "12345", "pw")[25], str(group_service.JOINING_FEE))
        self.assertEqual(hanako["money"], money - group_service.JOINING_FEE)
        self.assertEqual(ask(group, "UG7", 1, "12345", "pw", 90003, group_service.JOINING_FEE + 1)[1], "E")
        for refused in ("abc", "", "0", "1e3", "-5"):
            self.assertEqual(ask(group, "UG7", 1, "12345", "pw", 90003, refused)[1], "E", refused)
        self.assertEqual(ask(group, "UG7", 1, "12345", "pw", 90003, "12.5"), ["UG7", "OK"])
        self.assertEqual(ask(group, "UG4", 1, "12345", "pw")[25], str(group_service.JOINING_FEE - 12.5))
        self.assertEqual(hanako["money"], money - group_service.JOINING_FEE + 12.5)
        # What is left after parts of a unit is paid out whole, to the last yen.
        for part in ("0.2", "0.2", "0.2"):
            self.assertEqual(ask(group, "UG7", 1, "12345", "pw", 90003, part), ["UG7", "OK"])
        rest = ask(group, "UG4", 1, "12345", "pw")[25]
        self.assertEqual(rest, "86.9")
        self.assertEqual(ask(group, "UG7", 1, "12345", "pw", 90003, rest), ["UG7", "OK"])
        self.assertEqual(ask(group, "UG4", 1, "12345", "pw")[25], "0")
        self.assertEqual(ask(group, "UG7", 1, "12345", "pw", 90003, "0.0001")[1], "E")


if __name__ == "__main__":
    unittest.main()
