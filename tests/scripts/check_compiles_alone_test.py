#!/usr/bin/env python3
"""scripts/check-compiles-alone: in a compilation database whose commands force a precompiled
header in (GCC's `-include .../cmake_pch.hxx`, clang's `-Xclang -include-pch` and `-Xclang -include`
pairs), a source that uses what only the header brings fails
and is named, one that includes what it uses passes, a source built without the header is left
out (unless --all), and nothing is written beside the sources. Each header of app/, platform/
and chimebox/, of any header form, is compiled alone: one that leans on what its includers
include before it fails and is named, though every source that includes it compiles; with
--built, a header that a built source includes first, before anything else, is taken as compiled
alone by that source's compile."""
import importlib.machinery
import importlib.util
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", ".."))
CHECK = os.path.join(ROOT, "scripts", "check-compiles-alone")


class CheckCompilesAlone(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="check compiles alone ")
        self.addCleanup(self.folder.cleanup)
        self.root = self.folder.name
        with open(os.path.join(self.root, "cmake_pch.hxx"), "w") as f:
            f.write("#include <string>\n")

    def database(self, sources, forced=True, compiler="c++"):
        """Writes each source (name: text) and a database entry for it, as CMake writes them for
        GCC (`c++`) or clang (`clang++`)."""
        entries = []
        for name, text in sources.items():
            path = os.path.join(self.root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
            header = ""
            if forced and compiler == "clang++":
                # The precompiled file is never made: a check that kept the pair fails every source.
                header = (f"-Winvalid-pch -Xclang -include-pch -Xclang '{self.root}/cmake_pch.hxx.pch' "
                          f"-Xclang -include -Xclang '{self.root}/cmake_pch.hxx' ")
            elif forced:
                header = f"-Winvalid-pch -include '{self.root}/cmake_pch.hxx' "
            command = (f"{compiler} -std=c++20 {header}-MD -MT {name}.o -MF {name}.o.d "
                       f"-o '{path}.o' -c '{path}'")
            if name.endswith(".cpp"):
                entries.append({"directory": self.root, "file": path, "command": command})
        with open(os.path.join(self.root, "compile_commands.json"), "w") as f:
            json.dump(entries, f)

    def run_check(self, *options):
        return subprocess.run([sys.executable, CHECK, self.root, "--sources", self.root, *options],
                              capture_output=True, text=True)

    def test_a_source_leaning_on_the_header_fails_and_one_that_includes_what_it_uses_passes(self):
        for compiler in ("c++", "clang++"):
            with self.subTest(compiler=compiler):
                if not shutil.which(compiler):
                    self.skipTest(f"{compiler} is not installed")
                self.database({
                    "leans.cpp": "std::string f() { return \"x\"; }\n",
                    "includes.cpp": "#include <string>\nstd::string g() { return \"y\"; }\n",
                }, compiler=compiler)
                before = set(os.listdir(self.root))
                result = self.run_check("-j", "2")
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn("leans.cpp does not compile alone", result.stderr)
                self.assertNotIn("includes.cpp does not", result.stderr)
                self.assertIn("1 of 2 sources compile alone", result.stdout)
                self.assertEqual(set(os.listdir(self.root)), before, "nothing written")

    def test_a_source_built_without_the_header_is_checked_only_with_all(self):
        self.database({"plain.cpp": "std::string f() { return \"x\"; }\n"}, forced=False)
        self.assertEqual(self.run_check().returncode, 0)
        self.assertEqual(self.run_check("--all").returncode, 1)

    def test_a_header_leaning_on_its_includers_fails_alone_and_one_that_includes_what_it_uses_passes(self):
        leans = "#pragma once\nstd::string f();\n"
        whole = "#pragma once\n#include <string>\nstd::string g();\n"
        self.database({
            # Every source compiles: each includes <string> before the header that leans on it.
            "app/board/Board.cpp": "#include <string>\n#include \"Leans.h\"\n#include \"Whole.h\"\n",
            "app/board/Leans.h": leans,
            "app/board/Whole.h": whole,
            "app/board/parts/Part.inl": leans,
            "platform/foundation/Thing.cpp": "#include <string>\n#include \"Thing.hpp\"\n",
            "platform/foundation/Thing.hpp": leans,
            "platform/foundation/Other.tpp": whole,
            "chimebox/include/Player.h": leans,
        }, forced=False)
        before = sorted(os.walk(self.root))
        result = self.run_check("--all")
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertIn("2 of 2 sources compile alone", result.stdout)
        for leaning in ("app/board/Leans.h", "app/board/parts/Part.inl", "platform/foundation/Thing.hpp",
                        "chimebox/include/Player.h"):
            self.assertIn(os.path.join(self.root, leaning) + " does not compile alone", result.stderr)
        for whole_header in ("Whole.h", "Other.tpp"):
            self.assertNotIn(whole_header + " does not", result.stderr)
        self.assertIn("2 of 6 headers compile alone", result.stdout)
        self.assertEqual(sorted(os.walk(self.root)), before, "nothing written")
        self.assertEqual(self.run_check("--all", "--no-headers").returncode, 0)

    def build(self, name, by_ninja=False):
        """Builds the source as the tree's build does, as far as the compiler's listing of the
        files it opened (-MD): its preprocessing stands in for the object. By ninja, the listing
        goes to ninja's deps log and the dependency file is gone, as in a CMake tree."""
        with open(os.path.join(self.root, "compile_commands.json")) as f:
            entry = next(e for e in json.load(f) if e["file"] == os.path.join(self.root, name))
        command = entry["command"] + " -E"
        if by_ninja:
            with open(os.path.join(self.root, "build.ninja"), "w") as f:
                f.write(f"rule pp\n  command = {command}\n  depfile = {name}.o.d\n  deps = gcc\n"
                        f"build {name}.o: pp {name}\n")
            done = subprocess.run(["ninja", "-C", self.root], capture_output=True, text=True)
            self.assertFalse(os.path.exists(os.path.join(self.root, name + ".o.d")), "ninja keeps the listing")
        else:
            done = subprocess.run(command, shell=True, cwd=self.root, capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)

    def test_with_built_a_header_a_built_source_includes_first_is_not_compiled_again(self):
        # The header leans on <string>: compiled here it fails, so a row that passes shows the
        # check took the source's compile for it.
        leans = "#pragma once\nstd::string f();\n"
        rows = (  # (source's text, its object: None, "older" or "newer" than the header, passes)
            ('#include "Leans.h"\n', "newer", True),
            ('// its own header first\n\n/* and nothing else */ #include "Leans.h"\n', "newer", True),
            ('#include "Leans.h"\n', None, False),
            ('#include "Leans.h"\n', "older", False),
            ('#include <string>\n#include "Leans.h"\n', "newer", False),
            ('#define X 1\n#include "Leans.h"\n', "newer", False),
            # A line comment holding the start of a block comment hides nothing from the compiler.
            ('// see /* below\n#include <string>\n// */\n#include "Leans.h"\n', "newer", False),
            ('/* a // line comment inside */\n#include <string>\n#include "Leans.h"\n', "newer", False),
        )
        ways = [False] + ([True] if shutil.which("ninja") else [])
        for (text, made, passes), by_ninja in ((row, way) for row in rows for way in ways):
            with self.subTest(text=text, made=made, by_ninja=by_ninja):
                for stale in ("build.ninja", ".ninja_deps", ".ninja_log", "app/board/Leans.cpp.o"):
                    if os.path.exists(os.path.join(self.root, stale)):
                        os.remove(os.path.join(self.root, stale))
                self.database({"app/board/Leans.cpp": text, "app/board/Leans.h": leans}, forced=False)
                self.build("app/board/Leans.cpp", by_ninja)
                header = os.path.join(self.root, "app/board/Leans.h")
                obj = os.path.join(self.root, "app/board/Leans.cpp.o")
                if made:
                    stamp = os.stat(header).st_mtime + (100 if made == "newer" else -100)
                    os.utime(obj, (stamp, stamp))
                else:
                    os.remove(obj)
                result = self.run_check("--no-sources", "--built")
                self.assertEqual(result.returncode, 0 if passes else 1, result.stdout + result.stderr)
                if passes:
                    self.assertIn("1 of 1 headers compile alone (1 of them first in a source the build compiled)",
                                  result.stdout)
                else:
                    self.assertIn(header + " does not compile alone", result.stderr)
        # A header forced in ahead of the source's own is no proof either.
        for stale in ("build.ninja", ".ninja_deps", ".ninja_log"):
            if os.path.exists(os.path.join(self.root, stale)):
                os.remove(os.path.join(self.root, stale))
        self.database({"app/board/Leans.cpp": '#include "Leans.h"\n', "app/board/Leans.h": leans})
        self.build("app/board/Leans.cpp")
        obj = os.path.join(self.root, "app/board/Leans.cpp.o")
        os.utime(obj, (os.stat(obj).st_mtime + 100,) * 2)
        self.assertEqual(self.run_check("--no-sources", "--built").returncode, 1)

    def test_the_compilers_listing_is_in_the_order_it_opened_the_files(self):
        # What --built reads: the source, what is forced in, then each header as it is opened,
        # one included from another before the next of the source's own, whatever their names.
        self.database({
            "app/Order.cpp": '#include "Zeta.h"\n#include "Alpha.h"\n',
            "app/Zeta.h": '#pragma once\n#include "Inner.h"\n',
            # Each its own text: GCC takes files of one text under #pragma once for one file.
            "app/Alpha.h": "#pragma once\nint alpha();\n",
            "app/Inner.h": "#pragma once\nint inner();\n",
            "app/Forced.h": "#pragma once\nint forced();\n",
        }, forced=False)
        with open(os.path.join(self.root, "compile_commands.json")) as f:
            entries = json.load(f)
        entries[0]["command"] = entries[0]["command"].replace("-std=c++20", f"-std=c++20 -include '{self.root}/app/Forced.h'")
        with open(os.path.join(self.root, "compile_commands.json"), "w") as f:
            json.dump(entries, f)
        self.build("app/Order.cpp")
        spec = importlib.util.spec_from_loader("check", importlib.machinery.SourceFileLoader("check", CHECK))
        check = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(check)
        listing = [os.path.relpath(f, self.root) for f in check.depfile_listing(os.path.join(self.root, "app/Order.cpp.o.d"))
                   if f.startswith(self.root)]
        self.assertEqual(listing, ["app/Order.cpp", "app/Forced.h", "app/Zeta.h", "app/Inner.h", "app/Alpha.h"])


if __name__ == "__main__":
    unittest.main()
