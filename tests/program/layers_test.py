#!/usr/bin/env python3
"""The layer check itself: it passes a tree that keeps to the table and catches
each way of breaking it (a back edge, one feature reaching another, a folder or
a file the table does not place, a hook with two owners, a hook that its
own folder calls)."""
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


    HOOKS = (
        "struct ClientHooks {\n"
        "  std::map<QString, ReplyHandler> Replies;\n"
        "  std::function<void()> ShowVote;\n"
        "  std::function<qint16()> SpectatorChoice;\n"
        "  std::vector<std::function<void()>> UnloadMessageWindows;\n"
        "};\n"
    )

    def test_hooks_go_from_one_folder_to_another_with_one_owner_each(self):
        passing = {
            "client/state/hooks.h": self.HOOKS,
            "client/members/a.cpp": 'hooks.ShowVote = ShowVote;\nHooks().Replies["V01"] = VoteList;\n',
            "client/main/b.cpp": "Call(Hooks().ShowVote);\nhooks.UnloadMessageWindows.push_back(Close);\n",
            "client/race_entry/c.cpp": "hooks.UnloadMessageWindows.push_back(CloseTip);\n",
            "client/race/d.cpp": "CallEach(Hooks().UnloadMessageWindows);\nif (x.ShowVote == y) {}\n",
        }
        self.assertEqual(self.tree(passing), [])
        cases = [
            ("client/race/e.cpp", "hooks.SpectatorChoice = Choice;\nCall(n.SpectatorChoice);\n",
             "hook SpectatorChoice is installed and called within race: call directly there"),
            # The owner's folder calls its own hook, though another folder calls it too.
            ("client/members/e.cpp", "Call(Hooks().ShowVote);\n",
             "hook ShowVote is installed and called within members: call directly there"),
            ("client/main/e.cpp", "Hooks().ShowVote = [] {};\n",
             "hook ShowVote is installed in main, members: one owner per hook"),
            ("client/race_entry/e.cpp", "CallEach(Hooks().UnloadMessageWindows);\n", None),
        ]
        for name, text, fault in cases:
            with self.subTest(name=name):
                faults = self.tree({**passing, name: text})
                self.assertEqual(faults, [fault] if fault else [])
        lonely = {**passing, "client/race/d.cpp": "", "client/race/e.cpp": "CallEach(Hooks().UnloadMessageWindows);\n"}
        lonely["client/main/b.cpp"] = "Call(Hooks().ShowVote);\n"
        lonely["client/race_entry/c.cpp"] = ""
        lonely["client/race/f.cpp"] = "hooks.UnloadMessageWindows.push_back(Close);\n"
        self.assertEqual(self.tree(lonely),
                         ["hook UnloadMessageWindows is installed and called only within race: call directly"])


if __name__ == "__main__":
    unittest.main()
