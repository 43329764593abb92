#!/usr/bin/env python3
"""scripts/compile-commands: every source of a unit gets an entry of its own with the unit's
flags, the sources that compile alone keep theirs, no unit file is left and a source of two
targets is listed once; the game's build tree (VORLIX_BUILD_DIR, set by the test's definition)
gives an entry to every source of app/ and platform/."""
import glob
import json
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "compile-commands")


def expand(build, output):
    result = subprocess.run([sys.executable, SCRIPT, build, "--output", output], capture_output=True, text=True,
                            cwd=tempfile.gettempdir())
    if result.returncode != 0:
        raise AssertionError(result.stderr)
    with open(output, encoding="utf-8") as f:
        return json.load(f)


class CompileCommands(unittest.TestCase):
    def test_a_unit_becomes_one_entry_per_source(self):
        with tempfile.TemporaryDirectory() as tmp:
            src = os.path.join(tmp, "a checkout", "app", "board")
            os.makedirs(src)
            build = os.path.join(tmp, "a build")
            unit_dir = os.path.join(build, "app", "CMakeFiles", "vorlix_app.dir", "Unity")
            os.makedirs(unit_dir)
            board, tiles, lone = (os.path.join(src, n) for n in ("Board.cpp", "Tiles.cpp", "Lone.cpp"))
            unit = os.path.join(unit_dir, "unity_app_board-0_cxx.cxx")
            with open(unit, "w", encoding="utf-8") as f:
                f.write(f'/* generated */\n#include "{board}"\n\n#include "{tiles}"\n\n')
            obj_dir = "app/CMakeFiles/vorlix_app.dir/Unity"

            def entry(source, obj, flag):
                return {"directory": build, "file": source,
                        "command": f"/usr/bin/c++ -DUNIT_FLAG={flag} -I/inc -o {obj} -c {source}"}
            database = [entry(unit, f"{obj_dir}/unity_app_board-0_cxx.cxx.o", 1),
                        entry(lone, "app/CMakeFiles/vorlix_app.dir/board/Lone.cpp.o", 2),
                        # the same source in a second target: listed once, with the first's flags
                        entry(unit, "tests/CMakeFiles/board_tests.dir/Unity/unity_app_board-0_cxx.cxx.o", 3)]
            with open(os.path.join(build, "compile_commands.json"), "w", encoding="utf-8") as f:
                json.dump(database, f)

            entries = expand(build, os.path.join(tmp, "out.json"))
            by_file = {e["file"]: e["command"] for e in entries}
            self.assertEqual(len(entries), 3)
            self.assertEqual(sorted(by_file), sorted([board, tiles, lone]))
            for source in (board, tiles):
                command = by_file[source]
                self.assertTrue(command.startswith("/usr/bin/c++ -DUNIT_FLAG=1 -I/inc -o "), command)
                self.assertTrue(command.endswith(f" -c {source}"), command)
                self.assertNotIn("unity_", command)
            self.assertEqual(by_file[lone], database[1]["command"])

    def test_a_tree_without_a_database_is_refused(self):
        with tempfile.TemporaryDirectory() as tmp:
            result = subprocess.run([sys.executable, SCRIPT, tmp, "--output", os.path.join(tmp, "out.json")],
                                    capture_output=True, text=True)
            self.assertEqual(result.returncode, 2)
            self.assertIn("compile_commands.json is missing", result.stderr)

    def test_the_game_tree_lists_every_source_of_the_game(self):
        build = os.environ.get("VORLIX_BUILD_DIR")
        if not build:
            self.skipTest("VORLIX_BUILD_DIR names no build tree")
        with tempfile.TemporaryDirectory() as tmp:
            entries = expand(build, os.path.join(tmp, "out.json"))
        files = {os.path.realpath(os.path.join(e["directory"], e["file"])) for e in entries}
        sources = {os.path.realpath(p) for folder in ("app", "platform")
                   for p in glob.glob(os.path.join(ROOT, folder, "**", "*.cpp"), recursive=True)}
        self.assertEqual(sorted(sources - files), [])
        self.assertEqual([f for f in files if "/Unity/" in f], [])


if __name__ == "__main__":
    unittest.main()
