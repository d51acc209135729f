"""The stand-in horse server answers the stable's requests over TCP the way
the client reads them: a new horse in the 23-field layout, the sale's money
and horse number, a foal with its parents' names, and an error reply for
anything it does not know."""
import os
import socket
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "fake_login"))
import horse_service  # noqa: E402
import world  # noqa: E402

FIELD, END = "[^", "{`"


class HorseServiceTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.port = horse_service.start()["horse"]

    def ask(self, *fields):
        with socket.create_connection(("127.0.0.1", self.port), timeout=10) as s:
            s.sendall(("".join(f + FIELD for f in fields) + END).encode("cp932"))
            data = b""
            while END.encode() not in data:
                chunk = s.recv(4096)
                if not chunk:
                    break
                data += chunk
        text = data.decode("cp932")
        self.assertTrue(text.endswith(END))
        return text[:-len(END)].split(FIELD)[:-1]

    def test_purchase_sends_a_new_horse_of_the_chosen_looks(self):
        reply = self.ask("H03", "1", "12345", "pw", "2", "4", "6")
        self.assertEqual(reply[:2], ["H03", "OK"])
        horse = reply[2:]
        self.assertEqual(len(horse), 23)
        self.assertGreater(int(horse[0]), 0)
        self.assertEqual(horse[15], "2")               # distance type
        self.assertEqual((horse[20], horse[21]), ("4", "6"))  # body and head gear

    def test_sale_pays_and_names_the_horse(self):
        reply = self.ask("H04", "1", "12345", "pw", "101")
        self.assertEqual(reply[0], "H04")
        float(reply[1])
        self.assertEqual(reply[2], "101")

    def test_birth_names_the_renamed_parents(self):
        self.assertEqual(self.ask("H02", "1", "12345", "pw", "101", "アラタ", "2", "3", ""), ["H02", "OK"])
        reply = self.ask("H06", "1", "12345", "pw", "101", "102")
        self.assertEqual(len(reply), 2 + 23 + 2)
        self.assertEqual(reply[-2:], ["アラタ", "ハナノサクラ"])

    def test_an_improvement_moves_the_parts_once_and_a_bad_one_nothing(self):
        horse = world.HORSES[102]
        horse["status"] = world.MATURE
        world.MEMBER["coins"] = 2
        before = dict(horse)
        # Each refusal keeps the horse and the e-tickets: no step, a part or way that is none, more than
        # three steps, a step that moves nothing at the end of the range of a type-3 horse (stamina 99 of
        # 91..100 reaches 100 and goes no further).
        for codes in ["", "9A", "4X", "4", "4A4A4A4A", "6A6A", "8R8R8R8R"]:
            with self.subTest(codes=codes):
                self.assertEqual(self.ask("H05", "1", "12345", "pw", "102", codes)[:2], ["H05", "E"])
                self.assertEqual(horse, before)
                self.assertEqual(world.MEMBER["coins"], 2)
        # A step that would pass the end of the range stops at it.
        self.assertEqual(self.ask("H05", "1", "12345", "pw", "102", "4A6A1R"), ["H05", "OK"])
        self.assertEqual((horse["basic"], horse["stamina"], horse["weight"]),
                         (before["basic"] + 1, 100, before["weight"] - 10))
        self.assertEqual((horse["status"], world.MEMBER["coins"]), (world.IMPROVED, 1))
        # Improved once, the horse takes no second improvement.
        self.assertEqual(self.ask("H05", "1", "12345", "pw", "102", "4A")[:2], ["H05", "E"])
        self.assertEqual(world.MEMBER["coins"], 1)

    def test_unknown_requests(self):
        self.assertEqual(self.ask("H03", "1")[:2], ["H03", "E"])
        self.assertEqual(self.ask("ZZ")[:2], ["ZZ", "E"])


if __name__ == "__main__":
    unittest.main()
