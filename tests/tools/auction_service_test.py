"""The stand-in auction server lists, counts bids and votes and refuses what it cannot take."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "fake_login"))
import auction_service  # noqa: E402
from stand_in import ask  # noqa: E402


class AuctionService(unittest.TestCase):
    def test_a_bid_is_counted_on_its_horse(self):
        port = auction_service.start()["auction"]
        listed = ask(port, "BI1", "1")
        self.assertEqual(listed[:3], ["BI1", "30", "101"])
        self.assertEqual(len(listed), 2 + 2 * 17)
        self.assertEqual(ask(port, "BI2", "1", "12345", "pw", "102", "300"), ["BI2", "0"])
        self.assertEqual(ask(port, "BI1", "1")[-1], "1")

    def test_refusals(self):
        port = auction_service.start()["auction"]
        for fields in (["1", "12345", "pw", "999", "300"], ["1", "12345", "pw", "101", "299"], ["1"]):
            self.assertEqual(ask(port, "BI2", *fields)[1], "E")

    def test_the_record_ends_with_amount_and_winner(self):
        port = auction_service.start()["auction"]
        self.assertEqual(ask(port, "BI3", "1")[-2:], ["350", "花子"])

    def test_an_open_bid_must_top_the_highest_and_becomes_it(self):
        port = auction_service.start()["auction"]
        listed = ask(port, "BI4", "1")
        self.assertEqual(len(listed), 2 + 2 * 24)
        self.assertEqual(listed[2 + 19:2 + 22], ["0", "", "10"])
        for amount in ("10", "9", "abc"):
            self.assertEqual(ask(port, "BI5", "1", "12345", "pw", "201", amount)[1], "E")
        self.assertEqual(ask(port, "BI5", "1", "12345", "pw", "999", "99")[1], "E")
        accepted = ask(port, "BI5", "1", "12345", "pw", "201", "11")
        self.assertEqual(accepted[:2], ["BI5", "11"])
        self.assertEqual(len(accepted), 4)
        self.assertEqual(ask(port, "BI4", "1")[2 + 19:2 + 22], ["1", "馬主太郎", "11"])

    def test_the_open_record_is_one_finished_horse(self):
        port = auction_service.start()["auction"]
        self.assertEqual(len(ask(port, "BI6", "1")), 2 + 24)

    def test_votes_count_on_the_open_questionnaire_only(self):
        port = auction_service.start()["auction"]
        self.assertEqual(ask(port, "V02", "1", "12", "12345", "馬主太郎", "1"), ["V02", "0"])
        self.assertEqual(ask(port, "V03", "1", "11", "12345", "馬主太郎", "2")[1], "E")
        self.assertEqual(ask(port, "V01", "1")[6:8], ["1", "0"])


if __name__ == "__main__":
    unittest.main()
