#!/usr/bin/env python3
"""scripts/bench-budgets: against stand-in benchmark programs that report set figures, the
figures within their budgets pass, and each one over its budget (a slower game tick or full
frame, a slower board search, more memory in a game) fails the run and is named; a benchmark
that reports an error fails it too."""
import json
import os
import stat
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", ".."))
BUDGETS = os.path.join(ROOT, "scripts", "bench-budgets")

# A stand-in benchmark program: writes the figures it is given, as Google Benchmark writes its
# file of results, to the file named by --benchmark_out. A shell script: the cases run the
# budgets about twenty times over ten programs, and a Python interpreter's start took 95 ms of
# processor time each (25 s for the test, 8 s with these).
PROGRAM = """#!/bin/sh
for a in "$@"; do
  case "$a" in --benchmark_out=*) out="${a#--benchmark_out=}" ;; esac
done
cat >"$out" <<'END_OF_REPORT'
{"benchmarks": %s}
END_OF_REPORT
"""

# Figures on this machine's scale: a tick of half a full-screen copy, a full frame of a little
# more than one, a search at a tenth of the hash set's time, a move's save with 1,000 matches
# 1.2 times one with 10, 70 MB in a game, 60 MB after playing
# on through four levels, 220 MB at the first screen of a profile with 1,301 saved matches, 104 MB
# in the real program's process playing on and its main menu 9 MB above the first after play.
# The names of every script: an 87 MB peak, 5 MB above the Latin names; a player's history: a
# 100 MB peak, a first frame 1.2 times an empty profile's (and as much over one started at the
# menu, and the real program's first screen 1.2 times an empty profile's), rows in 0.2 s, 100 MB
# with the panel open and its scroll to the end in 3 s; a 4K screen: the menu
# and a board 1.6 and 1.9 times a 1440 one.
WITHIN = {"tick": 0.5, "frame": 1.2, "search": 0.1, "move_save": 1.05, "resident": 70.0, "playing": 60.0, "saved": 220.0,
          "process": 104.0, "growth": 9.0, "names": 87.0, "names_rise": 5.0, "history": 100.0,
          "history_frame": 1.2, "history_same_screen": 1.2, "history_rows": 0.2, "history_panel": 90.0, "history_scroll": 3.0,
          "history_program": 1.2, "screen_menu": 1.6, "screen_board": 1.9}


def timed(name, cpu_time, error=None):
    entry = {"run_name": name, "aggregate_name": "median", "cpu_time": cpu_time}
    if error:
        entry.update(error_occurred=True, error_message=error)
    return entry


def write_programs(build, figures, error=None):
    """The benchmark programs the budgets read, reporting `figures` (a copy of WITHIN)."""
    reports = {
        "GameTickBench": [timed("BM_GameTick", figures["tick"], error), timed("BM_RenderFullScreenBlit", 1.0)],
        "RenderBench": [timed("BM_RenderFullFrame", figures["frame"]), timed("BM_RenderFullScreenBlit", 1.0)],
        "BoardSearchBench": [timed("BM_SearchForWords", figures["search"]), timed("BM_SearchForWordsNaive", 1.0)],
        "MoveSaveBench": [timed("BM_MoveSaveWith1000Matches", figures["move_save"]),
                          timed("BM_MoveSaveWith10Matches", 1.0)],
        "ResidentMemoryBench": [{"run_name": "BM_ResidentNormalGame/iterations:20", "resident_MB": figures["resident"]},
                                {"run_name": "BM_ResidentPlayingOn/iterations:1", "resident_MB": figures["playing"]}],
        "GameProcessMemoryBench": [{"run_name": "BM_GameProcessPlayingOn/iterations:1", "resident_MB": figures["process"],
                                    "menu_growth_MB": figures["growth"]}],
        "SavedMatchesBench": [{"run_name": "BM_FirstScreenWithSavedMatches/iterations:1", "resident_MB": figures["saved"]}],
        "NamesMemoryBench": [{"run_name": "BM_NamesOfEveryScript/iterations:1", "resident_MB": figures["names"],
                              "scripts_rise_MB": figures["names_rise"]}],
        "MatchHistoryBench": [{"run_name": "BM_MatchHistorySession/iterations:1", "resident_peak_MB": figures["history"],
                               "first_frame_ratio": figures["history_frame"],
                               "same_screen_ratio": figures["history_same_screen"], "rows_s": figures["history_rows"],
                               "panel_MB": figures["history_panel"], "scroll_s": figures["history_scroll"]},
                              {"run_name": "BM_MatchHistoryProgramStart/iterations:1",
                               "program_first_screen_ratio": figures["history_program"]}],
        "ScreenSizeMemoryBench": [{"run_name": "BM_ResidentAtScreenSize/iterations:1",
                                   "menu_ratio": figures["screen_menu"], "board_ratio": figures["screen_board"]}],
    }
    os.makedirs(os.path.join(build, "bench"), exist_ok=True)
    for program, report in reports.items():
        path = os.path.join(build, "bench", program)
        with open(path, "w") as f:
            f.write(PROGRAM % json.dumps(report))
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)


def run_budgets(figures, error=None):
    with tempfile.TemporaryDirectory() as build:
        write_programs(build, figures, error)
        return subprocess.run([sys.executable, BUDGETS, build], capture_output=True, text=True)


class BenchBudgets(unittest.TestCase):
    def test_figures_within_their_budgets_pass(self):
        result = run_budgets(dict(WITHIN))
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_each_figure_over_its_budget_fails_the_run_and_is_named(self):
        # (figure, a value over its budget, the name the run gives)
        cases = [
            ("tick", 1.25, "BM_GameTick / BM_RenderFullScreenBlit"),
            ("frame", 3.0, "BM_RenderFullFrame / BM_RenderFullScreenBlit"),
            ("search", 0.3, "BM_SearchForWords / BM_SearchForWordsNaive"),
            ("move_save", 1.6, "BM_MoveSaveWith1000Matches / BM_MoveSaveWith10Matches"),
            ("resident", 175.0, "BM_ResidentNormalGame resident_MB"),
            ("playing", 115.0, "BM_ResidentPlayingOn resident_MB"),
            ("saved", 450.0, "BM_FirstScreenWithSavedMatches resident_MB"),
            ("process", 106.0, "BM_GameProcessPlayingOn resident_MB"),
            ("growth", 10.5, "BM_GameProcessPlayingOn menu_growth_MB"),
            ("names", 111.0, "BM_NamesOfEveryScript resident_MB"),
            ("names_rise", 6.5, "BM_NamesOfEveryScript scripts_rise_MB"),
            ("history", 500.0, "BM_MatchHistorySession resident_peak_MB"),
            ("history_frame", 30.0, "BM_MatchHistorySession first_frame_ratio"),
            ("history_same_screen", 9.0, "BM_MatchHistorySession same_screen_ratio"),
            ("history_rows", 5.0, "BM_MatchHistorySession rows_s"),
            ("history_panel", 200.0, "BM_MatchHistorySession panel_MB"),
            ("history_scroll", 12.0, "BM_MatchHistorySession scroll_s"),
            ("history_program", 1.6, "BM_MatchHistoryProgramStart program_first_screen_ratio"),
            ("screen_menu", 2.1, "BM_ResidentAtScreenSize menu_ratio"),
            ("screen_board", 2.1, "BM_ResidentAtScreenSize board_ratio"),
        ]
        for figure, value, name in cases:
            with self.subTest(figure):
                figures = dict(WITHIN)
                figures[figure] = value
                result = run_budgets(figures)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn("over budget: " + name, result.stderr)

    def test_a_benchmark_that_reports_an_error_fails_the_run(self):
        result = run_budgets(dict(WITHIN), error="no window")
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("no window", result.stderr)


if __name__ == "__main__":
    unittest.main()
