#!/usr/bin/env python3
"""scripts/check-filesystem-calls: app/ and platform/ as they stand pass; a copy with one call
planted fails at that call's line when the call can throw, and passes when it cannot."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", ".."))
CHECK = os.path.join(ROOT, "scripts", "check-filesystem-calls")


def run_check(*folders):
    return subprocess.run([sys.executable, CHECK, *folders], capture_output=True, text=True)


class CheckFilesystemCalls(unittest.TestCase):
    def test_the_game_as_it_stands_passes(self):
        result = run_check()
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_planted_call_fails_at_its_line_only_when_it_can_throw(self):
        # (the planted function, whether the check must refuse it)
        cases = [
            ('bool f(const std::string& p) { return std::filesystem::exists(p); }', True),
            ('void f() { std::filesystem::remove_all("x"); }', True),
            ('void f() { std::filesystem::copy_file("a", "b", std::filesystem::copy_options::overwrite_existing); }', True),
            ('auto f() { return std::filesystem::file_size("a"); }', True),
            ('void f() { for (const auto& e : std::filesystem::directory_iterator("x")) {} }', True),
            ('void f() { std::error_code c; for (std::filesystem::directory_iterator i("x", c), e; i != e; ++i) {} }', True),
            ('void f() { std::filesystem::recursive_directory_iterator i("x"); }', True),
            ('bool f(const std::filesystem::directory_entry& e) { return e.is_regular_file(); }', True),
            ('namespace fsx = std::filesystem; bool f() { return fsx::is_directory("x"); }', True),
            # With an error_code, or on a status already in hand: nothing can throw.
            ('bool f(const std::string& p) { std::error_code c; return std::filesystem::exists(p, c); }', False),
            ('bool f(std::error_code& c) { return std::filesystem::remove_all("x", c) > 0; }', False),
            ('bool f() { std::error_code c; return std::filesystem::exists(std::filesystem::symlink_status("x", c)); }', False),
            ('void f() { std::error_code c; for (std::filesystem::directory_iterator i("x", c), e; !c && i != e; i.increment(c)) {} }', False),
            ('std::filesystem::path f() { return std::filesystem::path("a") / "b"; }', False),
            ('// std::filesystem::exists(p) in a comment\nint f() { return 0; }', False),
        ]
        with tempfile.TemporaryDirectory() as tmp:
            folder = os.path.join(tmp, "platform")
            os.makedirs(folder)
            path = os.path.join(folder, "Planted.cpp")
            for planted, refused in cases:
                with self.subTest(planted=planted):
                    with open(path, "w", encoding="utf-8") as f:
                        f.write("#include <filesystem>\n\n" + planted + "\n")
                    result = run_check(folder)
                    lines = [l for l in result.stderr.splitlines() if l.startswith("platform/")]
                    if refused:
                        self.assertEqual(result.returncode, 1, result.stderr)
                        self.assertEqual({tuple(l.split(":")[:2]) for l in lines}, {("platform/Planted.cpp", "3")}, result.stderr)
                    else:
                        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
