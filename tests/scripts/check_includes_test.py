#!/usr/bin/env python3
"""scripts/check-includes: app/ as it stands passes; a copy of app/ with one include planted
against the order fails and names the file and line of the planted include, and nothing else
besides what the copy already held."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", ".."))
CHECK = os.path.join(ROOT, "scripts", "check-includes")
APP = os.path.join(ROOT, "app")


def run_check(app):
    return subprocess.run([sys.executable, CHECK, app], capture_output=True, text=True)


def complaints(result):
    """The lines naming a file, without the closing summary."""
    return {line for line in result.stderr.splitlines() if line.startswith("app/")}


class CheckIncludes(unittest.TestCase):
    def test_the_game_as_it_stands_passes(self):
        result = run_check(APP)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_planted_include_against_the_order_fails_at_its_line(self):
        # (file it goes into, the include, whether the check must refuse it)
        cases = [
            ("model/gameManager.cpp", '#include "startup/vorlixAppDelegate.h"', True),
            ("common/ImageCache.cpp", '#include "model/ResourceManager.h"', True),
            ("sound/SoundFacade.cpp", '#include "common/ImageCache.h"', True),
            ("board/gameViewController.cpp", '#include "../menu/mainMenuViewController.h"', True),
            ("dialogs/dialog.cpp", '#  include "twoplayer/multiplayerGameController.h"', True),
            ("economy/gigawattManager.cpp", '#include "social/fbManager.h"', True),
            # Downward, within the folder and into the platform: all allowed.
            ("menu/gsTest.cpp", '#include "board/gameViewController.h"', False),
            ("startup/vorlixAppDelegate.cpp", '#include "menu/mainMenuViewController.h"', False),
            ("model/gameManager.cpp", '#include "gameStateModel.h"', False),
            ("model/gameManager.cpp", '#include "common/ImageCache.h"', False),
            ("common/ImageCache.cpp", '#include "UIView.h"', False),
        ]
        with tempfile.TemporaryDirectory() as tmp:
            app = os.path.join(tmp, "app")
            shutil.copytree(APP, app)
            before = complaints(run_check(app))
            for target, line, refused in cases:
                with self.subTest(target=target, include=line):
                    path = os.path.join(app, target)
                    with open(path, encoding="utf-8") as f:
                        original = f.read()
                    planted_at = original.count("\n") + 1
                    with open(path, "w", encoding="utf-8") as f:
                        f.write(original + line + "\n")
                    result = run_check(app)
                    with open(path, "w", encoding="utf-8") as f:
                        f.write(original)
                    added = complaints(result) - before
                    if refused:
                        self.assertEqual(result.returncode, 1, result.stderr)
                        self.assertEqual(len(added), 1, result.stderr)
                        self.assertTrue(added.pop().startswith(f"app/{target}:{planted_at}: includes"), result.stderr)
                    else:
                        self.assertEqual(added, set(), result.stderr)

    def test_a_folder_missing_from_the_order_fails(self):
        with tempfile.TemporaryDirectory() as tmp:
            app = os.path.join(tmp, "app")
            shutil.copytree(APP, app)
            os.makedirs(os.path.join(app, "extras"))
            with open(os.path.join(app, "extras", "Helper.h"), "w", encoding="utf-8") as f:
                f.write('#pragma once\n#include "model/ResourceManager.h"\n')
            with open(os.path.join(app, "menu", "gsTest.cpp"), "a", encoding="utf-8") as f:
                f.write('#include "extras/Helper.h"\n')
            result = run_check(app)
            self.assertEqual(result.returncode, 1)
            self.assertIn("app/extras/Helper.h: folder 'extras' is not in the order", result.stderr)
            self.assertIn("app/menu/gsTest.cpp:", result.stderr)


if __name__ == "__main__":
    unittest.main()
