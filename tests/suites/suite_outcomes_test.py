#!/usr/bin/env python3
"""Every test program's suites, as ctest shows them: the suite program's suites are listed by
cmake/VorlixListSuites.cmake into a ctest tree of their own and run by ctest. A suite of passing
cases passes, one with a skipped case shows as skipped, one where a case fails after a skip
fails, one that a case cut short with exit(0) fails, and a run of fewer cases than listed
fails."""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import unittest

ARGS = None

# The game's hooks and GoogleTest's own settings are the test's to set, not the caller's.
def clean_environment(**settings):
    env = {k: v for k, v in os.environ.items() if not k.startswith(("GTEST_", "VORLIX_", "CTEST_"))}
    env.update(settings)
    return env


def run_suites(tree, **settings):
    """Lists the program's suites into `tree` and runs them with ctest, `settings` added to the
    run's environment; each suite's outcome as ctest gives it ("Passed", "Skipped", "Failed"),
    and ctest's whole output."""
    listed = subprocess.run(
        [ARGS.cmake, "-DPROGRAM=" + ARGS.program, "-DPREFIX=outcomes.", "-DEXCLUDE=",
         "-DDIRECTORY=" + tree, "-DOUTPUT=" + os.path.join(tree, "suites.cmake"), "-P", ARGS.lister],
        capture_output=True, text=True, env=clean_environment())
    if listed.returncode != 0:
        raise AssertionError("the suites were not listed:\n" + listed.stdout + listed.stderr)
    with open(os.path.join(tree, "CTestTestfile.cmake"), "w", encoding="utf-8") as f:
        f.write("include([==[%s]==])\n" % os.path.join(tree, "suites.cmake"))
    ran = subprocess.run([ARGS.ctest, "--output-on-failure", "--timeout", "120"], cwd=tree,
                         capture_output=True, text=True, env=clean_environment(**settings))
    outcomes = {}
    for line in ran.stdout.splitlines():
        m = re.search(r"Test +#\d+: (\S+) \.+\s*\**(Passed|Skipped|Failed|Not Run)", line)
        if m:
            outcomes[m.group(1).removeprefix("outcomes.")] = m.group(2)
    return outcomes, ran.stdout


class SuiteOutcomes(unittest.TestCase):
    def test_each_suite_shows_as_its_cases_ended(self):
        with tempfile.TemporaryDirectory(prefix="suite outcomes ") as tree:
            outcomes, output = run_suites(tree)
        self.assertEqual(outcomes, {
            "Passing": "Passed",
            "SkippedAmongPassing": "Skipped",
            "FailureAfterSkip": "Failed",
            "CutShort": "Failed",
        }, output)
        summary = output[output.find("tests passed"):]
        self.assertRegex(summary, r"did not run:\s+\d+ - outcomes\.SkippedAmongPassing \(Skipped\)")
        self.assertRegex(summary, r"outcomes\.CutShort \(Failed\)")
        self.assertIn("ended inside CutShort.EndsTheProgram after 1 of its 3 cases", output)

    def test_a_run_of_fewer_cases_than_listed_fails(self):
        # Half the cases, as a shard setting left in the caller's environment would have it.
        with tempfile.TemporaryDirectory(prefix="suite outcomes ") as tree:
            outcomes, output = run_suites(tree, GTEST_TOTAL_SHARDS="2", GTEST_SHARD_INDEX="0")
        self.assertEqual(outcomes["Passing"], "Failed", output)
        self.assertIn("Only 1 of the 2 cases listed for this run ran.", output)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    for name in ("program", "cmake", "ctest", "lister"):
        parser.add_argument("--" + name, required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
