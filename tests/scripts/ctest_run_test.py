#!/usr/bin/env python3
"""scripts/ctest-run leaves the caller's temporary folder as it found it: the tests work in a
folder of the run's own, removed when the run ends, also when the run is interrupted while a
test still works in it. Tried on a small test list of its own: a test that skips and leaves its
folder, one that fails, and one that makes its folder and then waits to be stopped."""
import os
import signal
import subprocess
import tempfile
import time
import unittest

ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "ctest-run")
# How long a state may take to come on a machine whose cores are all busy.
PATIENCE = 120

# Each test makes a folder under the TMPDIR the run gave it and leaves it there.
TESTS = {
    "skips": 'mkdir "$TMPDIR/skipped" && touch "$TMPDIR/skipped/file" && exit 77',
    "fails": 'mkdir "$TMPDIR/failed" && exit 1',
    # Says where it works and its process, then waits until it is stopped.
    "waits": 'mkdir "$TMPDIR/waiting" && echo "$$ $TMPDIR" > "$MARKS/waiting.tmp" && '
             'mv "$MARKS/waiting.tmp" "$MARKS/waiting" && exec sleep 600',
}


def wait_for(condition):
    deadline = time.monotonic() + PATIENCE
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.05)
    return True


def alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


class CtestRun(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="ctest run ")
        self.addCleanup(self.folder.cleanup)
        base = self.folder.name
        self.caller_tmp, self.build, self.marks = (os.path.join(base, name) for name in ("tmp", "build", "marks"))
        for folder in (self.caller_tmp, self.build, self.marks):
            os.mkdir(folder)

    def start(self, *names):
        with open(os.path.join(self.build, "CTestTestfile.cmake"), "w") as listing:
            for name in names:
                listing.write(f'add_test({name} "/bin/sh" "-c" "{TESTS[name].replace(chr(34), chr(92) + chr(34))}")\n')
            listing.write("set_tests_properties(skips PROPERTIES SKIP_RETURN_CODE 77)\n" if "skips" in names else "")
        env = dict(os.environ, TMPDIR=self.caller_tmp, MARKS=self.marks)
        run = subprocess.Popen([SCRIPT, "-j", "3"], cwd=self.build, env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, text=True)
        self.addCleanup(lambda: run.poll() is None and run.kill())
        return run

    def finish(self, run):
        output, _ = run.communicate(timeout=PATIENCE)
        return run.returncode, output

    def test_a_finished_run_leaves_nothing_and_tells_ctests_status(self):
        # (tests, whether ctest reports success)
        cases = [(("skips",), True), (("skips", "fails"), False)]
        for names, passes in cases:
            with self.subTest(names):
                status, output = self.finish(self.start(*names))
                self.assertEqual(status == 0, passes, output)
                self.assertIn("Skipped", output)
                self.assertEqual(os.listdir(self.caller_tmp), [], output)

    def test_an_interrupted_run_ends_its_tests_and_leaves_nothing(self):
        for sig, status in ((signal.SIGINT, 130), (signal.SIGTERM, 143)):
            with self.subTest(sig.name):
                run = self.start("skips", "waits")
                waiting = os.path.join(self.marks, "waiting")
                self.assertTrue(wait_for(lambda: os.path.exists(waiting)), "the waiting test started")
                with open(waiting) as mark:
                    pid, tmp = mark.read().rstrip("\n").split(" ", 1)
                os.remove(waiting)
                self.assertEqual(os.path.dirname(tmp), self.caller_tmp, "the test's TMPDIR is the run's own")
                self.assertTrue(os.path.isdir(os.path.join(tmp, "waiting")))
                run.send_signal(sig)
                got, output = self.finish(run)
                self.assertEqual(got, status, output)
                self.assertFalse(alive(int(pid)), "the waiting test was ended")
                self.assertEqual(os.listdir(self.caller_tmp), [], output)


if __name__ == "__main__":
    unittest.main()
