#!/usr/bin/env python3
"""scripts/check-private-names: the checkout as it stands passes; two sources of one target that
define one private name fail, naming the target, the name and both places, overloads included;
what may share a name in a unit (members, names a header declares, scoped enumerators, macros
undefined again, test bodies, names of other targets or other namespaces) passes."""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", ".."))
CHECK = os.path.join(ROOT, "scripts", "check-private-names")

# Declarations the fixtures' sources may define: a header of the checked tree.
HEADER = """#pragma once
struct Alpha { void draw(); };
struct Beta { void draw(); };
void show(int value);
void show(double value);
"""

# (what it shows, first source, second source, the name the check must report or None)
CASES = [
    ("an anonymous constant", "namespace {\nconstexpr int kSlide = 1;\n}\n",
     "namespace {\nconstexpr int kSlide = 2;\n}\n", "kSlide"),
    ("overloads that a unit would silently merge", "namespace {\nvoid toInterstate(int&) {}\n}\n",
     "namespace {\nvoid toInterstate(double&) {}\n}\n", "toInterstate"),
    ("a static function against an anonymous one", "static int fail(int) { return 0; }\n",
     "namespace {\nbool fail() { return true; }\n}\n", "fail"),
    ("a file-scope alias against a struct", "using R = int;\n", "struct R {\n  int x;\n};\n", "R"),
    ("an unscoped enumerator against a constant", "namespace {\nenum Mark { kAvatar = 1 };\n}\n",
     "namespace {\nconstexpr int kAvatar = 2;\n}\n", "kAvatar"),
    ("enumerators of a namespace inside the anonymous one",
     "namespace {\nnamespace act {\nenum : int { none, count };\n}\n}\n",
     "namespace {\nnamespace act {\nenum : int { none, back, count };\n}\n}\n", "act::none"),
    ("a macro left defined", "#define STEP 2\n", "#define STEP 3\n", "STEP"),
    ("a namespace-scope constant", "const int kLimit = 3;\n", "const int kLimit = 4;\n", "kLimit"),
    ("names in each source's own namespace", "namespace a {\nnamespace {\nint helper() { return 1; }\n}\n}\n",
     "namespace b {\nnamespace {\nint helper() { return 2; }\n}\n}\n", None),
    ("members defined out of line, with their own locals",
     '#include "Shapes.h"\nvoid Alpha::draw() { constexpr int kLocal = 1; (void)kLocal; }\n',
     '#include "Shapes.h"\nvoid Beta::draw() { constexpr int kLocal = 2; (void)kLocal; }\n', None),
    ("overloads a header declares", '#include "Shapes.h"\nvoid show(int) {}\n',
     '#include "Shapes.h"\nvoid show(double) {}\n', None),
    ("scoped enumerators", "namespace {\nenum class A { none };\n}\n", "namespace {\nenum class B { none };\n}\n", None),
    ("macros undefined again", "#define STEP 2\nint a = STEP;\n#undef STEP\n",
     "#define STEP 3\nint b = STEP;\n#undef STEP\n", None),
    ("test bodies", "TEST(Suite, One) {\n  int x = 0;\n}\n", "TEST(Suite, Two) {\n  int y = 0;\n}\n", None),
]


def plant(tmp, targets):
    """A source tree and a build tree whose unit files include its sources: `targets` maps a
    target to its sources' texts by file name."""
    root = os.path.join(tmp, "checkout with spaces")
    folder = os.path.join(root, "app", "shapes")
    os.makedirs(folder)
    with open(os.path.join(folder, "Shapes.h"), "w", encoding="utf-8") as f:
        f.write(HEADER)
    build = os.path.join(tmp, "build")
    for target, sources in targets.items():
        unit_dir = os.path.join(build, "app", "CMakeFiles", f"{target}.dir", "Unity")
        os.makedirs(unit_dir)
        lines = []
        for name, text in sources.items():
            path = os.path.join(folder, name)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            lines.append(f'#include "{path}"\n')
        # Each source in a unit of its own: the check must not depend on who shares a unit today.
        for n, line in enumerate(lines):
            with open(os.path.join(unit_dir, f"unity_app_shapes-{n}_cxx.cxx"), "w", encoding="utf-8") as f:
                f.write("/* generated */\n" + line)
    return root, build


def run_check(root, build):
    return subprocess.run([sys.executable, CHECK, build, "--root", root], capture_output=True, text=True,
                          cwd=os.path.dirname(build))


class CheckPrivateNames(unittest.TestCase):
    def test_the_checkout_as_it_stands_passes(self):
        result = subprocess.run([sys.executable, CHECK], capture_output=True, text=True, cwd=tempfile.gettempdir())
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_private_name_of_two_sources_of_one_target_fails(self):
        for shows, first, second, name in CASES:
            with self.subTest(shows), tempfile.TemporaryDirectory() as tmp:
                root, build = plant(tmp, {"vorlix_app": {"First.cpp": first, "Second.cpp": second}})
                result = run_check(root, build)
                if name is None:
                    self.assertEqual(result.returncode, 0, result.stderr)
                else:
                    self.assertEqual(result.returncode, 1, result.stderr)
                    self.assertIn(f"vorlix_app: {name}: app/shapes/First.cpp:", result.stderr)
                    self.assertIn(", app/shapes/Second.cpp:", result.stderr)

    def test_each_report_names_the_line_of_each_definition(self):
        with tempfile.TemporaryDirectory() as tmp:
            root, build = plant(tmp, {"vorlix_app": {
                "First.cpp": "// first\nnamespace {\n\nconstexpr int kSlide = 1;\n}\n",
                "Second.cpp": "namespace {\nconstexpr int kSlide = 2;\n}\n"}})
            result = run_check(root, build)
            self.assertIn("vorlix_app: kSlide: app/shapes/First.cpp:4, app/shapes/Second.cpp:2", result.stderr)

    def test_one_name_in_two_targets_passes(self):
        with tempfile.TemporaryDirectory() as tmp:
            root, build = plant(tmp, {"vorlix_app": {"First.cpp": "namespace {\nconstexpr int kSlide = 1;\n}\n"},
                                      "board_tests": {"Second.cpp": "namespace {\nconstexpr int kSlide = 2;\n}\n"}})
            result = run_check(root, build)
            self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_tree_without_units_is_refused(self):
        with tempfile.TemporaryDirectory() as tmp:
            os.makedirs(os.path.join(tmp, "build"))
            result = run_check(tmp, os.path.join(tmp, "build"))
            self.assertEqual(result.returncode, 2)
            self.assertIn("no unit files", result.stderr)


if __name__ == "__main__":
    unittest.main()
