#!/usr/bin/env python3
"""cmake/VorlixUnits.cmake: a source added at the head of a folder (or anywhere) moves no other
source into another unit; a unit holds the sources of one folder; a source set to compile alone
is in no unit. Tried on a small project of its own, configured in a folder whose path has spaces."""
import glob
import os
import re
import shutil
import subprocess
import tempfile
import unittest

ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", ".."))
UNITS = os.path.join(ROOT, "cmake", "VorlixUnits.cmake")

# app/board is in the module's table (several units), app/extras is not (one unit).
BOARD = [f"board{n:02d}.cpp" for n in range(20)]
EXTRAS = ["first.cpp", "second.cpp", "third.cpp"]


def project(where, board_files):
    for folder, names in (("app/board", board_files), ("app/extras", EXTRAS)):
        os.makedirs(os.path.join(where, folder), exist_ok=True)
        for name in names:
            with open(os.path.join(where, folder, name), "w", encoding="utf-8") as f:
                f.write("int %s() { return 0; }\n" % re.sub(r"\W", "_", name))
    with open(os.path.join(where, "CMakeLists.txt"), "w", encoding="utf-8") as f:
        f.write(f"""cmake_minimum_required(VERSION 3.25)
project(units CXX)
set(CMAKE_UNITY_BUILD ON)
file(GLOB _sources CONFIGURE_DEPENDS "${{CMAKE_SOURCE_DIR}}/app/*/*.cpp")
add_library(vorlix_app STATIC ${{_sources}})
set_source_files_properties(app/extras/third.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
include([==[{UNITS}]==])
vorlix_assign_units("${{CMAKE_SOURCE_DIR}}")
""")


def units(where, build):
    """Each source's unit file, and each unit's sources, after configuring `where` into `build`."""
    generator = ["-G", "Ninja"] if shutil.which("ninja") else []
    subprocess.run(["cmake", "-S", where, "-B", build, *generator], check=True, capture_output=True)
    unit_of, members = {}, {}
    for unit in glob.glob(os.path.join(build, "CMakeFiles", "vorlix_app.dir", "Unity", "unity_*")):
        with open(unit, encoding="utf-8") as f:
            sources = [os.path.relpath(p, where) for p in re.findall(r'^#include "(.+)"$', f.read(), re.M)]
        members[os.path.basename(unit)] = sources
        for source in sources:
            unit_of[source] = os.path.basename(unit)
    return unit_of, members


class StableUnits(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.where = os.path.join(self.tmp.name, "a project")
        self.build = os.path.join(self.tmp.name, "its build")

    def tearDown(self):
        self.tmp.cleanup()

    def test_a_file_added_moves_no_other_file(self):
        project(self.where, BOARD)
        before, _ = units(self.where, self.build)
        for added in ("Aaa.cpp", "board10a.cpp", "zzz.cpp"):
            with self.subTest(added=added):
                project(self.where, BOARD + [added])
                after, _ = units(self.where, self.build)
                self.assertEqual({s: u for s, u in after.items() if s != f"app/board/{added}"}, before)
                self.assertIn(f"app/board/{added}", after)
                os.remove(os.path.join(self.where, "app", "board", added))

    def test_a_unit_holds_one_folder_and_the_lone_source_none(self):
        project(self.where, BOARD)
        unit_of, members = units(self.where, self.build)
        for unit, sources in members.items():
            self.assertEqual(len({os.path.dirname(s) for s in sources}), 1, f"{unit}: {sources}")
        self.assertNotIn("app/extras/third.cpp", unit_of)
        # The folder missing from the module's table is one unit; the board's is spread over several.
        self.assertEqual(len({unit_of["app/extras/first.cpp"], unit_of["app/extras/second.cpp"]}), 1)
        self.assertGreater(len({unit_of[f"app/board/{n}"] for n in BOARD}), 1)
        self.assertEqual(sorted(unit_of), sorted([f"app/board/{n}" for n in BOARD] + ["app/extras/first.cpp",
                                                                                      "app/extras/second.cpp"]))


if __name__ == "__main__":
    unittest.main()
