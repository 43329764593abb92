#!/usr/bin/env python3
"""A configure on a machine that lacks GoogleTest or Google Benchmark stops with a message that
says what installs them and which switch builds the game without them, not CMake's bare "Could
NOT find GTest". Each package is hidden from CMake as if it were not installed."""
import os
import subprocess
import tempfile
import unittest

ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", ".."))


def configure(*options):
    with tempfile.TemporaryDirectory() as build:
        return subprocess.run(["cmake", "-S", ROOT, "-B", build, *options], capture_output=True, text=True,
                              cwd=tempfile.gettempdir())


class SetupMessages(unittest.TestCase):
    def test_a_missing_test_package_names_the_script_and_the_switch(self):
        # (the package hidden, the switch that builds without what needs it)
        cases = [
            ("-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON", "-DBUILD_TESTING=OFF"),
            ("-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON", "-DVORLIX_BENCH=OFF"),
        ]
        for hidden, switch in cases:
            with self.subTest(hidden):
                result = configure("-DBUILD_TESTING=ON", "-DVORLIX_BENCH=ON", hidden)
                self.assertNotEqual(result.returncode, 0)
                said = " ".join((result.stdout + result.stderr).split())
                self.assertIn("scripts/setup --tests", said)
                self.assertIn(switch, said)

    def test_the_game_alone_configures_without_them(self):
        result = configure("-DBUILD_TESTING=OFF", "-DVORLIX_BENCH=OFF", "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON",
                           "-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON")
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
