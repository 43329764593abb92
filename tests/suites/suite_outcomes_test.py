#!/usr/bin/env python3
"""Every test program's suites, as ctest shows them: the suite program's suites are listed by
cmake/VorlixListSuites.cmake into a ctest tree of their own and run by ctest. A suite of passing
cases passes, one with a skipped case shows as skipped, one where a case fails after a skip
fails, one that a case cut short with exit(0) fails, and a run of fewer cases than listed
fails. A list of the suites to run (the sanitizer tree's) makes exactly their tests, and the
listing fails on a name the program lacks or a source none of whose cases is listed."""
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


def list_suites(tree, **lister):
    """Lists the program's suites into `tree`, `lister` added to the lister's settings (ONLY,
    LEAKS_UNCHECKED, EVERY_SOURCE_RUNS); the lister's run."""
    settings = {"EXCLUDE": "", **lister}
    return subprocess.run(
        [ARGS.cmake, "-DPROGRAM=" + ARGS.program, "-DPREFIX=outcomes.", "-DDIRECTORY=" + tree,
         "-DOUTPUT=" + os.path.join(tree, "suites.cmake")]
        + ["-D%s=%s" % item for item in settings.items()] + ["-P", ARGS.lister],
        capture_output=True, text=True, env=clean_environment())


def run_suites(tree, lister=None, verbose=False, **settings):
    """Lists the program's suites into `tree` (`lister` as list_suites takes it) and runs them
    with ctest, `settings` added to the run's environment; each suite's outcome as ctest gives it
    ("Passed", "Skipped", "Failed"), and ctest's whole output (each test's own with `verbose`)."""
    listed = list_suites(tree, **(lister or {}))
    if listed.returncode != 0:
        raise AssertionError("the suites were not listed:\n" + listed.stdout + listed.stderr)
    with open(os.path.join(tree, "CTestTestfile.cmake"), "w", encoding="utf-8") as f:
        f.write("include([==[%s]==])\n" % os.path.join(tree, "suites.cmake"))
    ran = subprocess.run([ARGS.ctest, "-V" if verbose else "--output-on-failure", "--timeout", "120"], cwd=tree,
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
            "Elsewhere": "Passed",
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


class ListedSuites(unittest.TestCase):
    """The sanitizer tree's list: what it names is what ctest runs, and the build stops when the
    list and the program part."""

    def test_the_tests_are_the_suites_and_cases_listed(self):
        # One case of a suite alone: the run of CutShort's first case passes, where its whole
        # suite would fail; the suites not named have no test.
        with tempfile.TemporaryDirectory(prefix="suite outcomes ") as tree:
            outcomes, output = run_suites(tree, lister={"ONLY": "Passing:CutShort.Passes"})
        self.assertEqual(outcomes, {"Passing": "Passed", "CutShort": "Passed"}, output)

    def test_the_leak_check_is_off_only_where_listed(self):
        for unchecked, options in (("", "abort_on_error=1"),
                                   ("Elsewhere", "abort_on_error=1:detect_leaks=0")):
            with self.subTest(unchecked=unchecked), tempfile.TemporaryDirectory(prefix="suite outcomes ") as tree:
                outcomes, output = run_suites(tree, lister={"ONLY": "Passing:Elsewhere", "LEAKS_UNCHECKED": unchecked},
                                              verbose=True, ASAN_OPTIONS="abort_on_error=1")
                self.assertEqual(outcomes, {"Passing": "Passed", "Elsewhere": "Passed"}, output)
                self.assertIn("ASAN_OPTIONS=[%s]" % options, output)

    def test_a_list_apart_from_the_program_stops_the_build(self):
        cases = (
            # A suite or case listed that the program was not built with.
            ({"ONLY": "Passing:Missing"}, "outcomes.Missing is listed to run"),
            ({"ONLY": "Passing:CutShort.NoSuchCase"}, "outcomes.CutShort.NoSuchCase is listed to run"),
            # A source built of which no case is listed.
            ({"ONLY": "Passing:SkippedAmongPassing:FailureAfterSkip:CutShort", "EVERY_SOURCE_RUNS": "TRUE"},
             "/SuiteOutcomesElsewhere.cpp"),
            ({"ONLY": "Elsewhere", "EVERY_SOURCE_RUNS": "TRUE"}, "/SuiteOutcomes.cpp"),
        )
        for lister, refusal in cases:
            with self.subTest(**lister), tempfile.TemporaryDirectory(prefix="suite outcomes ") as tree:
                listed = list_suites(tree, **lister)
                self.assertNotEqual(listed.returncode, 0, listed.stdout)
                self.assertIn(refusal, listed.stderr)
                self.assertFalse(os.path.exists(os.path.join(tree, "suites.cmake")))
        # Every source with a case listed: the list is taken.
        with tempfile.TemporaryDirectory(prefix="suite outcomes ") as tree:
            listed = list_suites(tree, ONLY="Passing:Elsewhere", EVERY_SOURCE_RUNS="TRUE")
            self.assertEqual(listed.returncode, 0, listed.stderr)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    for name in ("program", "cmake", "ctest", "lister"):
        parser.add_argument("--" + name, required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
