"""The stand-in information server answers every records request over TCP
with replies of the layouts the client reads: five fields a ranking row, 21
a course record, 47 a race row and fourteen finishers of 11 fields."""
import os
import socket
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "fake_login"))
import info_service  # noqa: E402
import world  # noqa: E402
from stand_in import FIELD, END  # noqa: E402


def ask(port, *fields):
    with socket.create_connection(("127.0.0.1", port), timeout=10) as s:
        s.sendall(("".join(str(f) + FIELD for f in fields) + END).encode("cp932"))
        data = b""
        while not data.endswith(END.encode()):
            chunk = s.recv(65536)
            if not chunk:
                break
            data += chunk
    body = data.decode("cp932")[:-len(END)]
    assert body.endswith(FIELD), body[-20:]
    return body.split(FIELD)[:-1]


class InfoServiceTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.port = info_service.start()["info"]

    def test_every_ranking_comes_in_rows_of_five(self):
        self.assertEqual(len(info_service.RANKING_CODES), 25)
        for code in info_service.RANKING_CODES:
            fields = ask(self.port, code, 1)
            self.assertEqual(fields[:2], [code, "0"])
            self.assertEqual((len(fields) - 2) % 5, 0, code)
            self.assertGreater(len(fields), 2, code)
            if code in ("TR1", "TR5"):  # amounts, as money is sent everywhere
                self.assertTrue(all(float(f) >= 0 and "e" not in f for f in fields[6::5]), code)
        pages = ask(self.port, "MT11", 1)
        self.assertTrue(pages[5].startswith("www.example.com/"))

    def test_each_ranking_names_what_its_own_layout_shows(self):
        owners = {world.MEMBER["name"]} | {m["name"] for m in world.OTHERS}
        horses = {h["name"] for h in world.HORSES.values()} | {m["horse"] for m in world.OTHERS}
        groups = {m["group"] for m in world.OTHERS if m["group"]}
        layouts = [  # codes; what the first two columns hold
            (["TR1", "TR2", "MT1", "TR12"], horses, owners),
            (["TR3", "MT2", "TR4", "MT3", "TR5", "TR7", "MT4", "TR11", "MT7", "TR14", "MT9"], owners, None),
            (["TR6", "TR9", "MT5", "TR10", "MT6", "TR13", "MT8", "TR15", "MT10", "MT11"], groups, owners),
        ]
        self.assertEqual(sorted(c for codes, _, _ in layouts for c in codes), sorted(info_service.RANKING_CODES))
        for codes, first, second in layouts:
            for code in codes:
                fields = ask(self.port, code, 1)[2:]
                rows = [fields[k:k + 5] for k in range(0, len(fields), 5)]
                self.assertTrue(rows, code)
                self.assertTrue(all(row[0] in first for row in rows), (code, rows))
                if second:
                    self.assertTrue(all(row[1] in second for row in rows), (code, rows))

    def test_course_records_come_in_records_of_21(self):
        fields = ask(self.port, "TF1", 1)
        self.assertEqual(fields[:2], ["TF1", "0"])
        self.assertEqual((len(fields) - 2) % 21, 0)
        distances = [int(d) for d in fields[3::21]]
        self.assertEqual(distances, sorted(distances))

    def test_result_lists_and_details_match(self):
        fields = ask(self.port, "RH1", 1, 5, 0)
        self.assertEqual(fields[:2], ["RH1", "0"])
        rows = [fields[2 + 47 * k: 2 + 47 * (k + 1)] for k in range((len(fields) - 2) // 47)]
        self.assertEqual(len(fields) - 2, 47 * len(rows))
        self.assertTrue(rows and all(int(row[0]) > 0 for row in rows))
        one = ask(self.port, "RH1", 1, 5, rows[0][0])
        self.assertEqual(one[2:], rows[0])
        detail = ask(self.port, "RH2", 1, 5, rows[0][0])
        self.assertEqual(detail[:2], ["RH2", "0"])
        self.assertEqual(len(detail) - 2, 14 * 11)

    def test_refusals_name_the_fault(self):
        self.assertEqual(ask(self.port, "RH1", 1, 21, 0)[:2], ["RH1", "E"])
        self.assertEqual(ask(self.port, "RH2", 1, 5, 0)[:2], ["RH2", "E"])


if __name__ == "__main__":
    unittest.main()
