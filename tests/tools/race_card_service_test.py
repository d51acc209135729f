"""The stand-in race card and racing services walk a race day the way the client does."""
import os
import sys
import unittest

sys.path.insert(0, sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../tools/fake_login"))
import race_card_service  # noqa: E402
import race_day  # noqa: E402
from stand_in import Connection  # noqa: E402


class RaceDay(unittest.TestCase):
    def setUp(self):
        race_card_service.PACE = 0
        self.ports = race_card_service.start()

    def test_card_entry_waiting_room_race_and_results(self):
        card = Connection(self.ports["card"])
        card.send("RA1", 1)
        reply = card.receive()
        self.assertEqual(reply[:3], ["RA1", "5", str(race_day.DAY["race"])])
        self.assertEqual(len(reply), 1 + 22 + 14 * 24 + 1 + 1)

        racing = Connection(self.ports["racing"])
        racing.send("RA2", 1, 7, 12345, "pw", 999)
        self.assertEqual(racing.receive()[:2], ["RA2", "E"])
        racing.send("RA2", 1, 7, 12345, "pw", 101)
        reply = racing.receive()
        self.assertEqual(reply[:4], ["RA2", "1", "3", "12345"])
        self.assertEqual(len(reply), 1 + 2 + 22)
        racing.send("RA3", 1, 12345)
        self.assertEqual(racing.receive(), ["RA3", "1", "3", "127.0.0.1"])
        card.send("RA5", 1, 12345, "がんばる")
        self.assertEqual(card.receive(), ["RA5", "1", "3"])

        racing.send("RA6", 1, 12345)
        codes = []
        while not codes or codes[-1] != "RA16":
            fields = racing.receive()
            codes.append(fields[0])
            if fields[0] == "RA6":
                self.assertEqual(len(fields), 1 + 22 + 14 * 24 + 1)
                self.assertEqual(fields[23 + 2 * 24 + 2 + 12], "カゼノオウジ")
                self.assertEqual(fields[23 + 2 * 24 + 2 + 15], "がんばる")
            if fields[0] == "RA16":
                self.assertEqual(len(fields), 1 + 14 * 5 + 1 + 20 + 5 + 17)
        self.assertEqual(codes[:8], ["RA6", "RA8", "RA9", "RA9", "RA9", "RA9", "RA9", "RA10"])
        self.assertTrue(all(code == "RA12" for code in codes[8:-1]))
        self.assertGreater(len(codes), 10)

    def test_spectator_stand_race_and_results(self):
        viewer = Connection(self.ports["viewer"])
        viewer.send("VE1", 1)
        stand = viewer.receive()
        self.assertEqual(stand[:3], ["VE1", "5", str(race_day.DAY["race"])])
        self.assertEqual(len(stand), 1 + 22 + 14 * 24 + 1)
        codes = []
        while not codes or codes[-1] != "RA17":
            fields = viewer.receive()
            codes.append(fields[0])
            if fields[0] == "RA11":
                self.assertEqual(len(fields), 1 + 14 * 8)
            if fields[0] == "RA13":
                self.assertEqual(len(fields), 1 + 14 * 3)
            if fields[0] == "RA17":
                self.assertEqual(len(fields), 1 + 14 * 5 + 20 + 1)
        self.assertEqual(codes[0], "RA11")
        self.assertTrue(all(code == "RA13" for code in codes[1:-1]))
        self.assertGreater(len(codes), 3)


if __name__ == "__main__":
    unittest.main()
