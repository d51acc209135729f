#!/usr/bin/env python3
"""The layer check itself: it passes a tree that keeps to the table and catches
each way of breaking it (a back edge, one feature reaching another, a folder or
a file the table does not place)."""
import pathlib
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "scripts"))
import check_layers  # noqa: E402


class LayerCheck(unittest.TestCase):
    def tree(self, files):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        root = pathlib.Path(folder.name)
        (root / "client").mkdir()
        (root / "client" / "layers.txt").write_text((ROOT / "client" / "layers.txt").read_text(encoding="utf-8"))
        for name, text in files.items():
            path = root / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
        return check_layers.check(root)

    def test_a_tree_that_keeps_to_the_table_passes(self):
        self.assertEqual(self.tree({
            "client/state/a.h": '#include "common/texts.h"\n#include "race/engine/race.h"\n#include <QString>\n',
            "client/dispatch/b.cpp": '#include "client/dispatch/b.h"\n#include "client/state/a.h"\n',
            "client/race/c.cpp": '#include "client/shared/d.h"\n#include "client/dispatch/b.h"\n',
            "client/program/e.cpp": '#include "client/race/c.h"\n#include "client/main/f.h"\n',
        }), [])

    def test_each_wrong_include_is_named_with_its_file_and_line(self):
        cases = [
            ("client/state/a.cpp", '#include "client/dispatch/routing.h"\n', "state may not include client/dispatch/routing.h"),
            ("client/dispatch/a.cpp", '\n#include "client/main/frm_main_scr.h"\n', "dispatch may not include"),
            ("client/race/a.cpp", '#include "client/race_entry/entry_rows.h"\n', "race may not include"),
            ("client/stable/a.h", '#  include "client/members/frm_vote.h"\n', "stable may not include"),
            ("client/shared/a.cpp", '#include "client/program/install_client.h"\n', "shared may not include"),
            ("client/main/a.cpp", '#include "launcher/frm_start.h"\n', "main may not include launcher/frm_start.h"),
        ]
        for name, text, fault in cases:
            with self.subTest(name=name):
                faults = self.tree({name: text})
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(fault, faults[0])
                line = 2 if text.startswith("\n") else 1
                self.assertTrue(faults[0].startswith(f"{name}:{line}:"), faults[0])

    def test_a_folder_or_file_the_table_does_not_place_fails(self):
        self.assertEqual(len(self.tree({"client/widgets/a.cpp": "", "client/loose.cpp": ""})), 2)


if __name__ == "__main__":
    unittest.main()
