"""The stand-in cup race server gives its card, takes one entry per horse and lists it in the standings."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "fake_login"))
import cup_service  # noqa: E402
import fake_login_server  # noqa: E402
from stand_in import FIELD, ask  # noqa: E402


class CupService(unittest.TestCase):
    def test_the_card_has_its_24_fields_and_is_open(self):
        port = cup_service.start()["cup"]
        card = ask(port, "CP1", "1")
        self.assertEqual(len(card), 25)
        self.assertEqual(card[1], "31")
        self.assertEqual(card[-1], "1")

    def test_an_entry_is_charged_once_and_shows_in_the_standings(self):
        port = cup_service.start()["cup"]
        self.assertEqual(ask(port, "CP3", "1", "31", "pw", "101"), ["CP3", "5"])
        self.assertEqual(ask(port, "CP3", "1", "31", "pw", "101")[1], "E")
        self.assertEqual(ask(port, "CP3", "1", "30", "pw", "102")[1], "E")
        self.assertEqual(ask(port, "CP1", "1")[11], "13")
        standings = ask(port, "CP5", "1", "31")
        self.assertEqual((len(standings) - 2) % 7, 0)
        self.assertEqual(standings[-7], "カゼノオウジ")

    def test_the_login_reply_points_the_client_at_it(self):
        fake_login_server.SERVICE_PORTS.update(cup_service.start())
        fields = fake_login_server.login_reply()[len("L01" + FIELD):].split(FIELD)
        self.assertEqual(fields[34:36], ["127.0.0.1", str(fake_login_server.SERVICE_PORTS["cup"])])


if __name__ == "__main__":
    unittest.main()
