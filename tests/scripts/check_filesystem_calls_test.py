#!/usr/bin/env python3
"""scripts/check-filesystem-calls: app/, platform/ and chimebox/ as they stand pass; a copy with one call
planted fails at that call's line when the call can throw or opens a file outside the one door,
and passes when it cannot; a named exception passes with its own forms only. With --objects, the
game's built tree passes, and a call compiled into an object of a small tree fails by what the
object calls, however the source spells it."""
import concurrent.futures
import json
import os
import shlex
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

    def check_planted(self, cases, where="platform/Planted.cpp"):
        """Each (code, refused) planted alone at `where` (or at its own path, as a third field) in a
        copy of the tree's folders: refused, the check fails at the planted line only."""
        with tempfile.TemporaryDirectory() as tmp:
            for case in cases:
                planted, refused = case[0], case[1]
                shown = case[2] if len(case) > 2 else where
                with self.subTest(planted=planted, at=shown):
                    for folder in ("app", "platform"):
                        shutil.rmtree(os.path.join(tmp, folder), ignore_errors=True)
                        os.makedirs(os.path.join(tmp, folder))
                    path = os.path.join(tmp, shown)
                    os.makedirs(os.path.dirname(path), exist_ok=True)
                    with open(path, "w", encoding="utf-8") as f:
                        f.write("#include <filesystem>\n\n" + planted + "\n")
                    result = run_check(os.path.join(tmp, "app"), os.path.join(tmp, "platform"))
                    lines = [l for l in result.stderr.splitlines() if l.startswith(("app/", "platform/"))]
                    if refused:
                        self.assertEqual(result.returncode, 1, result.stderr)
                        self.assertEqual({tuple(l.split(":")[:2]) for l in lines}, {(shown, "3")}, result.stderr)
                    else:
                        self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_planted_call_fails_at_its_line_only_when_it_can_throw(self):
        # (the planted function, whether the check must refuse it)
        self.check_planted([
            ('bool f(const std::string& p) { return std::filesystem::exists(p); }', True),
            ('void f() { std::filesystem::remove_all("x"); }', True),
            ('void f() { std::filesystem::copy_file("a", "b", std::filesystem::copy_options::overwrite_existing); }', True),
            ('auto f() { return std::filesystem::file_size("a"); }', True),
            ('void f() { for (const auto& e : std::filesystem::directory_iterator("x")) {} }', True),
            ('void f() { std::error_code c; for (std::filesystem::directory_iterator i("x", c), e; i != e; ++i) {} }', True),
            ('void f() { std::filesystem::recursive_directory_iterator i("x"); }', True),
            ('bool f(const std::filesystem::directory_entry& e) { return e.is_regular_file(); }', True),
            ('namespace fsx = std::filesystem; bool f() { return fsx::is_directory("x"); }', True),
            ('using std::filesystem::exists; bool f() { return exists("x"); }', True),
            ('bool f() { std::filesystem::directory_entry e("x"); return false; }', True),
            ('auto f() { return std::filesystem::directory_entry("x"); }', True),
            # With an error_code, or on a status already in hand: nothing can throw.
            ('bool f(const std::string& p) { std::error_code c; return std::filesystem::exists(p, c); }', False),
            ('bool f(std::error_code& c) { return std::filesystem::remove_all("x", c) > 0; }', False),
            ('bool f() { std::error_code c; return std::filesystem::exists(std::filesystem::symlink_status("x", c)); }', False),
            ('void f() { std::error_code c; for (std::filesystem::directory_iterator i("x", c), e; !c && i != e; i.increment(c)) {} }', False),
            ('bool f() { std::error_code c; std::filesystem::directory_entry e("x", c); return !c; }', False),
            ('std::filesystem::path f() { return std::filesystem::path("a") / "b"; }', False),
            ('// std::filesystem::exists(p) in a comment\nint f() { return 0; }', False),
        ])

    def test_a_file_opened_or_written_outside_the_one_door_fails_at_its_line(self):
        self.check_planted([
            ('std::string f(const std::string& p) { std::ifstream in(p); return {}; }', True),
            ('void f() { std::ofstream("x") << "y"; }', True),
            ('void f() { std::fstream s("x", std::ios::in | std::ios::out); }', True),
            ('void f() { std::filebuf b; b.open("x", std::ios::in); }', True),
            ('void f() { std::FILE* x = std::fopen("x", "r"); std::fclose(x); }', True),
            ('void f() { freopen("x", "w", stdout); }', True),
            ('void f() { ::truncate("x", 0); }', True),
            ('int f() { return truncate("x", 0); }', True),
            ('void f(std::error_code& c) { std::filesystem::resize_file("x", 0, c); }', True),
            ('void f() { std::filesystem::resize_file("x", 0); }', True),
            ('void f(posix_spawn_file_actions_t* a) { posix_spawn_file_actions_addopen(a, 1, "x", 0, 0); }', True),
            ('int f() { return ::open("x", O_RDONLY | O_NONBLOCK); }', True),
            ('int f() { const int fd = open("x", O_WRONLY | O_CREAT, 0600); return fd; }', True),
            ('int f(int folder) { return ::openat(folder, "x", O_RDONLY); }', True),
            ('int f() { return creat("x", 0600); }', True),
            ('int f(char* name) { return mkstemp(name); }', True),
            ('SNDFILE* f(SF_INFO* info) { return sf_open("x.caf", SFM_READ, info); }', True),
            ('void f(cairo_surface_t* s) { cairo_surface_write_to_png(s, "x.png"); }', True),
            ('cairo_surface_t* f() { return cairo_image_surface_create_from_png("x.png"); }', True),
            ('void f(sqlite3** db) { sqlite3_open_v2("x", db, SQLITE_OPEN_READWRITE, nullptr); }', True),
            ('void f(plist_t* p) { plist_read_from_file("x", p, nullptr); }', True),
            ('void f() { std::error_code c; std::filesystem::copy_file("a", "b", c); }', True),
            ('void f() { std::wofstream out("x"); }', True),
            # The same opens as raw system calls, and one whose number cannot be read.
            ('long f() { return syscall(SYS_openat, AT_FDCWD, "x", O_RDONLY); }', True),
            ('long f() { return ::syscall(__NR_open, "x", O_WRONLY | O_CREAT, 0600); }', True),
            ('long f() { return syscall(SYS_truncate, "x", 0); }', True),
            ('long f(long number) { return syscall(number, "x", O_RDONLY); }', True),
            # A stream on a shell's command.
            ('void f() { FILE* p = popen("cat x", "r"); pclose(p); }', True),
            # Libraries given a path open the file themselves.
            ('cairo_surface_t* f() { return cairo_pdf_surface_create("x.pdf", 10, 10); }', True),
            ('cairo_surface_t* f() { return cairo_svg_surface_create("x.svg", 10, 10); }', True),
            ('void f(FT_Library l, FT_Face* face) { FT_New_Face(l, "x.ttf", 0, face); }', True),
            ('void f(FcConfig* c) { FcConfigAppFontAddFile(c, (const FcChar8*) "x.ttf"); }', True),
            ('void* f() { return dlopen("libx.so", RTLD_NOW); }', True),
            # curl told a file: a cookie jar, a cookie file, certificates, the netrc.
            ('void f(CURL* c) { curl_easy_setopt(c, CURLOPT_COOKIEJAR, "cookies.txt"); }', True),
            ('void f(CURL* c) { curl_easy_setopt(c, CURLOPT_COOKIEFILE, "cookies.txt"); }', True),
            ('void f(CURL* c, const char* p) { curl_easy_setopt(c, CURLOPT_COOKIEFILE, p); }', True),
            ('void f(CURL* c) { curl_easy_setopt(c, CURLOPT_CAINFO, "authorities.pem"); }', True),
            ('void f(CURL* c) { curl_easy_setopt(c, CURLOPT_SSLKEY, "key.pem"); }', True),
            ('void f(CURL* c) { curl_easy_setopt(c, CURLOPT_NETRC, CURL_NETRC_OPTIONAL); }', True),
            ('void f(curl_mimepart* p) { curl_mime_filedata(p, "x"); }', True),
            # A descriptor or bytes handed on, the one opener, a method of the same name, a stream.
            ('std::FILE* f(int fd) { return ::fdopen(fd, "rb"); }', False),
            ('SNDFILE* f(int fd, SF_INFO* info) { return sf_open_fd(fd, SFM_READ, info, SF_FALSE); }', False),
            ('bool f() { return OpenedFile::open("x", 10).ok(); }', False),
            ('class C { public: static C open(const std::string& p, int limit); void g() { open(); } };', False),
            ('void f(Player& p) { p.open("x", 1); }', False),
            ('void f(cairo_surface_t* s, cairo_write_func_t w, void* c) { cairo_surface_write_to_png_stream(s, w, c); }', False),
            ('// std::fopen("x", "r") in a comment\nconst char* f() { return "open(x, 0)"; }', False),
            ('int f(int fd) { return ::ftruncate(fd, 0); }', False),
            ('void f(Log& log) { log.truncate(0); }', False),
            ('long f() { return syscall(SYS_gettid); }', False),
            ('void f(CURL* c) { curl_easy_setopt(c, CURLOPT_COOKIEFILE, ""); }', False),
            ('cairo_surface_t* f(cairo_write_func_t w, void* c) { return cairo_pdf_surface_create_for_stream(w, c, 1, 1); }', False),
            ('void f(FT_Library l, const FT_Byte* b, FT_Face* face) { FT_New_Memory_Face(l, b, 10, 0, face); }', False),
        ])

    def test_every_source_and_header_form_is_read(self):
        # A header of any suffix can be included; only CMake's own files are no source.
        opens = 'void f() { std::FILE* x = std::fopen("x", "r"); std::fclose(x); }'
        self.check_planted([(opens, True, "platform/foundation/Planted" + suffix)
                            for suffix in (".cpp", ".h", ".hpp", ".inl", ".ipp", ".tpp", ".cc", ".hh", ".cxx", "")] + [
            (opens, True, "app/board/deeper/Planted.inl"),
            ('int f() { return ::open("x", O_RDONLY); }', True, "platform/foundation/Planted.inl"),
            ('message(STATUS "fopen(x)") # fopen(x, y)\nset(x fopen(a, b))', False, "platform/CMakeLists.txt"),
        ])

    def test_by_default_the_audio_player_library_is_read_too(self):
        # The game links chimebox/, so a file it opened would be one of the game's: the check run
        # with no folders reads it beside app/ and platform/.
        with tempfile.TemporaryDirectory() as tmp:
            os.makedirs(os.path.join(tmp, "scripts"))
            shutil.copy(CHECK, os.path.join(tmp, "scripts"))
            for folder in ("app", "platform", "chimebox"):
                os.makedirs(os.path.join(tmp, folder))
            with open(os.path.join(tmp, "chimebox", "Planted.cpp"), "w", encoding="utf-8") as f:
                f.write('#include <cstdio>\n\nvoid f() { std::FILE* x = std::fopen("x", "r"); std::fclose(x); }\n')
            result = subprocess.run([sys.executable, os.path.join(tmp, "scripts", "check-filesystem-calls")],
                                    capture_output=True, text=True)
            self.assertEqual(result.returncode, 1, result.stderr)
            self.assertIn("chimebox/Planted.cpp:3:", result.stderr)

    def test_each_named_exception_passes_with_its_own_forms_only(self):
        # (the planted function, whether the check must refuse it, the file it is planted in)
        self.check_planted([
            ('int f() { return ::open("x", O_RDONLY | O_CLOEXEC | O_NONBLOCK); }', False, "platform/foundation/OpenedFile.cpp"),
            ('void f() { std::ifstream in("x"); }', True, "platform/foundation/OpenedFile.cpp"),
            ('int f(char* t) { return ::mkostemp(t, O_CLOEXEC); }', False, "platform/foundation/NSData.cpp"),
            ('int f() { return ::open("d", O_RDONLY | O_DIRECTORY | O_CLOEXEC); }', False, "platform/foundation/NSData.cpp"),
            ('int f() { return ::open("d", O_RDONLY | O_DIRECTORY | O_CLOEXEC); }', False, "platform/foundation/FolderLock.cpp"),
            ('void f(sqlite3** db) { sqlite3_open_v2("x", db, 0, nullptr); }', False, "platform/gamekit/GKSQLiteConnection.cpp"),
            ('int f() { return ::open("x", O_WRONLY | O_CREAT | O_EXCL, 0600); }', False, "platform/gamekit/GKSQLiteConnection.cpp"),
            ('void f() { std::FILE* x = std::fopen("x.partial", "w"); std::fclose(x); }', False, "app/main.cpp"),
            ('int f() { return ::open("x", O_RDONLY); }', True, "app/main.cpp"),
            ('void f(CURL* c, const char* ca) { curl_easy_setopt(c, CURLOPT_CAINFO, ca); }', False, "platform/foundation/CurlSession.cpp"),
            ('void f(CURL* c) { curl_easy_setopt(c, CURLOPT_COOKIEJAR, "x"); }', True, "platform/foundation/CurlSession.cpp"),
            # The same calls anywhere else are refused.
            ('int f(char* t) { return ::mkostemp(t, O_CLOEXEC); }', True, "platform/foundation/FileContents.cpp"),
            ('void f() { std::FILE* x = std::fopen("x.partial", "w"); std::fclose(x); }', True, "app/startup/AppDelegate.cpp"),
            # The preferences take their folder's lock through FolderLock and open nothing themselves.
            ('int f() { return ::open("d", O_RDONLY | O_DIRECTORY | O_CLOEXEC); }', True, "platform/foundation/NSUserDefaults.cpp"),
        ])



class CheckBuiltObjects(unittest.TestCase):
    """The check by what the objects call: each row's code compiled alone (GCC, -O2 as the game is
    built) into the object of a one-source tree, at its own path; the libraries' functions are
    declared by hand, so no library's development files are needed."""

    def test_the_game_as_built_passes(self):
        # ctest gives the tree it built (tests/scripts/CMakeLists.txt); by hand, build/ beside.
        build = os.environ.get("VORLIX_BUILT_TREE", os.path.join(ROOT, "build"))
        if not os.path.isfile(os.path.join(build, "compile_commands.json")):
            self.skipTest(f"no built tree at {build}")
        result = subprocess.run([sys.executable, CHECK, "--objects", build, "--game", os.path.join(build, "vorlix-mac")],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_library_the_game_links_whose_functions_are_not_known_fails(self):
        with tempfile.TemporaryDirectory() as tmp:
            for folder in ("app", "platform", "build"):
                os.makedirs(os.path.join(tmp, folder))
            with open(os.path.join(tmp, "build", "compile_commands.json"), "w", encoding="utf-8") as f:
                json.dump([], f)
            with open(os.path.join(tmp, "planted.c"), "w", encoding="utf-8") as f:
                f.write("int planted(void) { return 1; }\n")
            with open(os.path.join(tmp, "game.c"), "w", encoding="utf-8") as f:
                f.write("int planted(void);\nint main(void) { return planted(); }\n")
            steps = [["cc", "-shared", "-fPIC", "-Wl,-soname,libplanted.so.1", "-o", "libplanted.so", "planted.c"],
                     ["cc", "-o", "alone", "game.c", "planted.c"],
                     ["cc", "-o", "linked", "game.c", "-L.", "-lplanted"]]
            for step in steps:
                done = subprocess.run(step, cwd=tmp, capture_output=True, text=True)
                self.assertEqual(done.returncode, 0, done.stderr)
            for game, refused in (("alone", None), ("linked", "libplanted.so.1")):
                with self.subTest(game=game):
                    result = subprocess.run([sys.executable, CHECK, "--objects", os.path.join(tmp, "build"), "--game",
                                             os.path.join(tmp, game), os.path.join(tmp, "app"),
                                             os.path.join(tmp, "platform")], capture_output=True, text=True)
                    if refused:
                        self.assertEqual(result.returncode, 1, result.stderr)
                        self.assertIn(f"links {refused}, whose functions", result.stderr)
                    else:
                        self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_call_compiled_into_an_object_fails_by_what_the_object_calls(self):
        # (the code, where it is planted, the form the check names or None where it passes)
        rows = [
            # A shell run with a redirect, by the C library and by exec.
            ('#include <cstdlib>\nint f() { return std::system("cat a > b"); }', "platform/Planted.cpp",
             "a program run"),
            ('#include <unistd.h>\nint f() { return execl("/bin/sh", "sh", "-c", "cat a > b", (char*) nullptr); }',
             "platform/Planted.cpp", "a program run"),
            ('extern "C" void* gzopen(const char*, const char*);\nvoid* f() { return gzopen("a.gz", "wb"); }',
             "app/Planted.cpp", "a library's file opener"),
            ('struct Args { unsigned flags; const unsigned char* base; long size; char* path; };\n'
             'extern "C" int FT_Open_Face(void*, const Args*, long, void**);\n'
             'int f(void* l, void** face) { Args a{4, nullptr, 0, const_cast<char*>("a.ttf")}; '
             'return FT_Open_Face(l, &a, 0, face); }', "platform/Planted.cpp", "a library's file opener"),
            ('#include <fcntl.h>\n#include <functional>\nint f() { return std::invoke(::open, "a", O_RDONLY); }',
             "platform/Planted.cpp", "open"),
            ('extern "C" void* xmlNewTextWriterFilename(const char*, int);\n'
             'void* f() { return xmlNewTextWriterFilename("a.xml", 0); }', "app/Planted.cpp", "a library's file opener"),
            ('#include <filesystem>\nbool f() { std::error_code c; std::filesystem::rename("a", "b", c); return !c; }',
             "app/Planted.cpp", "a file renamed, linked or removed"),
            ('#include <cstdio>\n#define JOINED(a, b) a##b\nstd::FILE* f() { return JOINED(fo, pen)("a", "w"); }',
             "platform/Planted.cpp", "fopen"),
            ('#include <fstream>\nbool f() { std::ofstream out("a"); return bool(out); }', "app/Planted.cpp",
             "a file stream"),
            ('#include <filesystem>\nvoid f() { std::error_code c; std::filesystem::create_directories("a/b", c); }',
             "app/Planted.cpp", "a folder or special file made"),
            # What the object cannot name: a function found by its name, a system call by its number.
            ('#include <dlfcn.h>\nvoid* f() { return dlsym(RTLD_DEFAULT, "fopen"); }', "app/Planted.cpp",
             "a function looked up by name"),
            ('#include <sys/syscall.h>\n#include <unistd.h>\nlong f() { return syscall(SYS_openat, -100, "a", 0); }',
             "platform/Planted.cpp", "a raw system call"),
            # An exception takes its own forms only.
            ('#include <fcntl.h>\nint f() { return ::open("a", O_RDONLY | O_NONBLOCK); }',
             "platform/foundation/OpenedFile.cpp", None),
            ('#include <cstdio>\nint f() { return std::rename("a", "b"); }', "platform/foundation/OpenedFile.cpp",
             "a file renamed, linked or removed"),
            ('#include <spawn.h>\nint f(char** argv) { pid_t p; return posix_spawnp(&p, "xdg-open", nullptr, '
             'nullptr, argv, nullptr); }', "platform/foundation/DesktopOpener.cpp", None),
            # A descriptor handed on, a stream over bytes, a status looked at: no file opened.
            ('#include <cstdio>\nstd::FILE* f(int fd) { return ::fdopen(fd, "rb"); }', "platform/Planted.cpp", None),
            ('extern "C" int FT_New_Memory_Face(void*, const unsigned char*, long, long, void**);\n'
             'int f(void* l, const unsigned char* b, void** face) { return FT_New_Memory_Face(l, b, 10, 0, face); }',
             "platform/Planted.cpp", None),
            ('#include <filesystem>\nbool f() { std::error_code c; return std::filesystem::exists("a", c); }',
             "app/Planted.cpp", None),
        ]
        with tempfile.TemporaryDirectory() as tmp:
            def build(index):
                code, where, _ = rows[index]
                tree = os.path.join(tmp, str(index))
                for folder in ("app", "platform", "build"):
                    os.makedirs(os.path.join(tree, folder))
                source = os.path.join(tree, where)
                os.makedirs(os.path.dirname(source), exist_ok=True)
                with open(source, "w", encoding="utf-8") as f:
                    f.write(code + "\n")
                command = f"c++ -std=c++20 -O2 -o Planted.o -c {shlex.quote(source)}"
                with open(os.path.join(tree, "build", "compile_commands.json"), "w", encoding="utf-8") as f:
                    json.dump([{"directory": os.path.join(tree, "build"), "file": source, "command": command}], f)
                compiled = subprocess.run(shlex.split(command), cwd=os.path.join(tree, "build"),
                                          capture_output=True, text=True)
                self.assertEqual(compiled.returncode, 0, compiled.stderr)
                return subprocess.run([sys.executable, CHECK, "--objects", os.path.join(tree, "build"),
                                       os.path.join(tree, "app"), os.path.join(tree, "platform")],
                                      capture_output=True, text=True)

            with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
                results = list(pool.map(build, range(len(rows))))
            for (code, where, form), result in zip(rows, results):
                with self.subTest(code=code, at=where):
                    if form is None:
                        self.assertEqual(result.returncode, 0, result.stderr)
                    else:
                        self.assertEqual(result.returncode, 1, result.stderr)
                        self.assertIn(f"{where}: {form} (", result.stderr)

    def test_a_curl_option_naming_a_file_fails_the_text_check(self):
        # curl_easy_setopt is all the object shows: the option is read in the text.
        planted = '#include <curl/curl.h>\nvoid f(CURL* c) { curl_easy_setopt(c, CURLOPT_PINNEDPUBLICKEY, "key.pem"); }'
        with tempfile.TemporaryDirectory() as tmp:
            for folder in ("app", "platform"):
                os.makedirs(os.path.join(tmp, folder))
            with open(os.path.join(tmp, "platform", "Planted.cpp"), "w", encoding="utf-8") as f:
                f.write(planted + "\n")
            result = run_check(os.path.join(tmp, "app"), os.path.join(tmp, "platform"))
            self.assertEqual(result.returncode, 1, result.stderr)
            self.assertIn("platform/Planted.cpp:2: curl told a file", result.stderr)


if __name__ == "__main__":
    unittest.main()
