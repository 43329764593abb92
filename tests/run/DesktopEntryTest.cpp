// The game as a desktop sees it: the launcher entry, the icon theme's sizes and the software
// centres' metadata that `cmake --install` puts under the prefix, checked by the desktop's own
// validators; and the Debian packages, checked by lintian and unpacked into a throwaway root,
// whose game starts with a window that carries the entry's class and the theme's icon.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "../ScratchFolder.h"
#include "Xvfb.h"

namespace {
namespace fs = std::filesystem;
using xsupport::GameProcess;

const fs::path kBuild = fs::path(VORLIX_BUNDLE_DIR).parent_path();
constexpr char kEntry[] = "share/applications/net.vorlix.mac.desktop";
constexpr char kMetainfo[] = "share/metainfo/net.vorlix.mac.metainfo.xml";
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

fs::path iconPath(int size) {
  const std::string n = std::to_string(size);
  return fs::path("share/icons/hicolor") / (n + "x" + n) / "apps/net.vorlix.mac.png";
}

struct CommandResult {
  int status;
  std::string output;
};

// Runs a shell command; its exit status and what it printed on both streams.
CommandResult run(const std::string& command) {
  CommandResult r{-1, ""};
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return r;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) r.output.append(buf, n);
  const int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// A character, not a one-character string, before a temporary string: GCC 12 at -O3 warns of an
// overlapping copy there (-Wrestrict, a false positive).
std::string quoted(const fs::path& p) { return '\'' + p.string() + "'"; }

std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The value of `key` in the desktop entry's text; empty if it has none.
std::string entryValue(const std::string& entry, const std::string& key) {
  std::istringstream lines(entry);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  return {};
}

// The screenshots the metadata lists: the main menu, a one-player game, a two-player game and
// the power plant, one of them the default, each with a caption and at its address on the
// maker's site, and each shipped under the prefix as a 16:9 picture of the size the listing
// states that shows something (not one plain colour, as a screen drawn without its pictures).
void expectScreenshots(const fs::path& prefix, const std::string& meta) {
  const std::string address = "https://www.vorlix.example/screenshots/";
  const std::regex listed("<screenshot( type=\"default\")?>\\s*<caption>([^<]+)</caption>\\s*"
                          "<image type=\"source\" width=\"(\\d+)\" height=\"(\\d+)\">([^<]+)</image>");
  std::set<std::string> names;
  int defaults = 0;
  for (std::sregex_iterator m(meta.begin(), meta.end(), listed), end; m != end; ++m) {
    const std::string url = (*m)[5];
    SCOPED_TRACE(url);
    defaults += (*m)[1].matched;
    ASSERT_EQ(url.rfind(address, 0), 0u) << "published on the maker's site";
    const std::string name = url.substr(address.size());
    names.insert(name);
    const int width = std::stoi((*m)[3]), height = std::stoi((*m)[4]);
    EXPECT_EQ(width * 9, height * 16) << "16:9";
    const fs::path file = prefix / "share/games/vorlix/screenshots" / name;
    cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
    EXPECT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << file << " is a PNG picture";
    EXPECT_EQ(cairo_image_surface_get_width(png), width);
    EXPECT_EQ(cairo_image_surface_get_height(png), height);
    int darkest = 255, lightest = 0;
    const unsigned char* rows = cairo_image_surface_get_data(png);
    for (int y = 0; rows && y < cairo_image_surface_get_height(png); ++y)
      for (int x = 0; x < cairo_image_surface_get_width(png); ++x) {
        const auto p = reinterpret_cast<const std::uint32_t*>(rows + y * cairo_image_surface_get_stride(png))[x];
        const int brightness = static_cast<int>((p >> 16 & 0xff) + (p >> 8 & 0xff) + (p & 0xff)) / 3;
        darkest = std::min(darkest, brightness);
        lightest = std::max(lightest, brightness);
      }
    EXPECT_GT(lightest - darkest, 128) << file << " shows a screen";
    cairo_surface_destroy(png);
  }
  EXPECT_EQ(defaults, 1) << "one screenshot comes first";
  EXPECT_EQ(names, (std::set<std::string>{"main-menu.png", "one-player-game.png", "two-player-game.png",
                                          "power-plant.png"}));
}

// Every file the desktop looks for under an installed prefix, valid by its validators.
void expectDesktopFiles(const fs::path& prefix) {
  ASSERT_TRUE(fs::exists(prefix / kEntry)) << kEntry;
  ASSERT_TRUE(fs::exists(prefix / kMetainfo)) << kMetainfo;
  const CommandResult entryCheck = run("desktop-file-validate " + quoted(prefix / kEntry));
  EXPECT_EQ(entryCheck.status, 0) << entryCheck.output;
  EXPECT_EQ(entryCheck.output, "") << "no hint or warning either";
  const CommandResult metaCheck = run("appstreamcli validate --no-net --pedantic " + quoted(prefix / kMetainfo));
  EXPECT_EQ(metaCheck.status, 0) << metaCheck.output;
  // Each note is a line of its own that starts with its kind: an error, a warning, an
  // information or a pedantic one.
  for (const char* note : {"\nE: ", "\nW: ", "\nI: ", "\nP: "})
    EXPECT_EQ(("\n" + metaCheck.output).find(note), std::string::npos) << "no note at all:\n" << metaCheck.output;

  const std::string entry = readFile(prefix / kEntry);
  EXPECT_EQ(entryValue(entry, "Categories"), "Game;LogicGame;");
  EXPECT_EQ(entryValue(entry, "Exec"), "vorlix-mac");
  EXPECT_TRUE(fs::exists(prefix / "games" / entryValue(entry, "Exec"))) << "the entry starts the installed game";
  EXPECT_EQ(entryValue(entry, "Icon"), "net.vorlix.mac");
  const std::string meta = readFile(prefix / kMetainfo);
  EXPECT_NE(meta.find("<launchable type=\"desktop-id\">net.vorlix.mac.desktop</launchable>"), std::string::npos);
  EXPECT_NE(meta.find("<release version=\"1.0.0\""), std::string::npos) << "the release is listed";
  EXPECT_NE(meta.find("<project_license>MIT</project_license>"), std::string::npos);
  EXPECT_NE(meta.find("<content_rating type=\"oars-1.1\">"), std::string::npos);
  expectScreenshots(prefix, meta);

  for (int size : kIconSizes) {
    const fs::path icon = prefix / iconPath(size);
    cairo_surface_t* png = cairo_image_surface_create_from_png(icon.c_str());
    EXPECT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << icon << " is a PNG picture";
    EXPECT_EQ(cairo_image_surface_get_width(png), size) << icon;
    EXPECT_EQ(cairo_image_surface_get_height(png), size) << icon;
    cairo_surface_destroy(png);
  }
}

// The top-level windows of the display whose class is `windowClass`.
std::vector<Window> windowsOfClass(Display* d, const std::string& windowClass) {
  std::vector<Window> found;
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return found;
  for (unsigned i = 0; i < count; ++i) {
    XClassHint hint{};
    if (!XGetClassHint(d, children[i], &hint)) continue;
    if (hint.res_class && windowClass == hint.res_class) found.push_back(children[i]);
    XFree(hint.res_name);
    XFree(hint.res_class);
  }
  XFree(children);
  return found;
}

// The window's icon as the desktop reads it: width, height, then one straight-alpha ARGB
// value a pixel.
std::vector<unsigned long> windowIcon(Display* d, Window w) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::vector<unsigned long> icon;
  if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_ICON", False), 0, 1 << 22, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) == Success &&
      data && format == 32) {
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    icon.assign(values, values + count);
  }
  XFree(data);
  return icon;
}

// How many pixels of the window's icon differ from the PNG picture by more than rounding.
int differingPixels(const std::vector<unsigned long>& icon, const fs::path& png) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int differing = w * h;
  if (icon.size() == static_cast<std::size_t>(w) * h + 2 && icon[0] == static_cast<unsigned long>(w) &&
      icon[1] == static_cast<unsigned long>(h)) {
    differing = 0;
    const unsigned char* rows = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const auto premultiplied = reinterpret_cast<const std::uint32_t*>(rows + y * cairo_image_surface_get_stride(s))[x];
        const unsigned long shown = icon[2 + static_cast<std::size_t>(y) * w + x];
        const unsigned a = premultiplied >> 24;
        bool same = (shown >> 24 & 0xff) == a;
        for (int shift = 0; shift < 24 && same && a > 0; shift += 8) {
          // The icon's straight colour, premultiplied again, is the picture's within rounding.
          const long again = static_cast<long>(((shown >> shift) & 0xff) * a + 127) / 255;
          same = std::labs(again - static_cast<long>((premultiplied >> shift) & 0xff)) <= 1;
        }
        if (!same) ++differing;
      }
  }
  cairo_surface_destroy(s);
  return differing;
}
}  // namespace

// `cmake --install` puts the launcher entry, every icon size and the metadata under the prefix.
TEST(Desktop, TheInstalledTreeHoldsAValidLauncherEntryIconsAndMetadata) {
  const testsupport::ScratchFolder prefix("vorlix-desktop-test");
  const CommandResult install = run("'" VORLIX_CMAKE_COMMAND "' --install " + quoted(kBuild) + " --prefix " + quoted(prefix.path()));
  ASSERT_EQ(install.status, 0) << install.output;
  expectDesktopFiles(prefix.path());
}

// `cpack -G DEB` packs the installed tree under /usr as Debian lays out a game, in two packages:
// the game (its library private in /usr/lib/vorlix) and its data, the same on every machine.
// Both pass lintian with no error and no warning; installed into a throwaway root, the game
// starts from /usr/games with the bundle of /usr/share/games/vorlix, and its window carries the
// launcher entry's class and the theme's icon, so the task bar groups it under the entry.
TEST(Desktop, TheDebianPackagesHoldTheGameWhichStartsFromThem) {
  const testsupport::ScratchFolder work("vorlix-package-test");
  const CommandResult pack = run("cd " + quoted(work.path()) + " && '" VORLIX_CPACK_COMMAND "' -G DEB --config " +
                       quoted(kBuild / "CPackConfig.cmake"));
  ASSERT_EQ(pack.status, 0) << pack.output;
  const fs::path data = work.path() / "vorlix-mac-data_1.0.0_all.deb";
  fs::path game;  // named after the machine's architecture
  for (const auto& e : fs::directory_iterator(work.path()))
    if (e.path().filename().string().starts_with("vorlix-mac_1.0.0_")) game = e.path();
  ASSERT_FALSE(game.empty()) << pack.output;
  ASSERT_TRUE(fs::exists(data)) << pack.output;

  // Lintian leaves caches of its own in the temporary folder: it is given one in the test's.
  fs::create_directories(work.path() / "lintian-tmp");
  const CommandResult lintian = run("TMPDIR=" + quoted(work.path() / "lintian-tmp") + " lintian --fail-on error,warning " +
                                    quoted(game) + " " + quoted(data));
  EXPECT_EQ(lintian.status, 0) << lintian.output;
  for (const char* severity : {"\nE: ", "\nW: "})
    EXPECT_EQ(("\n" + lintian.output).find(severity), std::string::npos) << "lintian found:\n" << lintian.output;

  const CommandResult control = run("dpkg-deb --field " + quoted(game) + " Package Section Depends Recommends");
  ASSERT_EQ(control.status, 0) << control.output;
  EXPECT_NE(control.output.find("Package: vorlix-mac\n"), std::string::npos) << control.output;
  EXPECT_NE(control.output.find("Section: games\n"), std::string::npos) << control.output;
  // The libraries it links, found by the packager, what it opens without linking, and its data.
  for (const char* dependency : {"libsdl2-2.0-0", "libcairo2", "libpango-1.0-0", "libopenal1", "libsndfile1", "libpq5",
                                 "libsqlite3-0", "libcurl4", "libplist3", "fonts-roboto-unhinted",
                                 "fonts-routed-gothic", "fonts-liberation2", "fonts-dejavu-core",
                                 "vorlix-mac-data (= 1.0.0)"})
    EXPECT_NE(control.output.find(dependency), std::string::npos) << "depends on " << dependency << "\n"
                                                                  << control.output;
  // Only the word look-up reads WordNet, and a name no installed font draws is shown in Latin
  // letters: recommended, not required.
  EXPECT_NE(control.output.find("Recommends: wordnet-base, fonts-noto-core, fonts-noto-cjk, fonts-noto-color-emoji\n"), std::string::npos)
      << control.output;
  EXPECT_EQ(control.output.find("Depends: wordnet"), std::string::npos) << control.output;
  EXPECT_EQ(control.output.find(", wordnet"), std::string::npos) << control.output;
  const CommandResult dataControl = run("dpkg-deb --field " + quoted(data) + " Package Architecture");
  EXPECT_EQ(dataControl.output, "Package: vorlix-mac-data\nArchitecture: all\n");

  const fs::path root = work.path() / "root";
  for (const fs::path& package : {game, data}) {
    const CommandResult unpack = run("dpkg-deb --extract " + quoted(package) + " " + quoted(root));
    ASSERT_EQ(unpack.status, 0) << unpack.output;
  }
  const fs::path usr = root / "usr";
  expectDesktopFiles(usr);
  const fs::path bundle = usr / "share/games/vorlix/vorlix-mac.resources";
  for (const fs::path& file : {usr / "games/vorlix-mac", usr / "lib/vorlix/libChimebox.so.1", bundle / "Info.plist",
                               usr / "share/man/man6/vorlix-mac.6.gz"})
    EXPECT_TRUE(fs::exists(file)) << file;
  EXPECT_FALSE(fs::exists(usr / "lib/libChimebox.so.1")) << "the library stays off the loader's search path";
  EXPECT_FALSE(fs::exists(usr / "bin")) << "a game lives in /usr/games";
  for (const char* program : {"games/vorlix-mac", "lib/vorlix/libChimebox.so.1"}) {
    const std::string dynamic = run("readelf --dynamic " + quoted(usr / program)).output;
    if (std::string(program) == "games/vorlix-mac") {
      EXPECT_NE(dynamic.find("(RUNPATH)            Library runpath: [$ORIGIN/../lib/vorlix]"), std::string::npos)
          << "the game finds its library in /usr/lib/vorlix";
    }
    // Debian's hardening: every relocation bound at start, and read-only afterwards.
    EXPECT_NE(dynamic.find("BIND_NOW"), std::string::npos) << program << " is linked with -z now";
    EXPECT_NE(run("readelf --segments " + quoted(usr / program)).output.find("GNU_RELRO"), std::string::npos)
        << program << " is linked with -z relro";
  }

  // The licences: the project's own, in Debian's machine-readable format, with SCOWL's
  // notice for the word lists made from it, in each package and beside the lists, and the
  // licence of the published list of offensive words that judges the refused ones.
  const std::string scowlNotice = "Permission to use, copy, modify, distribute and sell these word";
  const std::string publishedListLicence = "Creative Commons Attribution 4.0 International Public License";
  for (const char* package : {"vorlix-mac", "vorlix-mac-data"}) {
    const fs::path doc = usr / "share/doc" / package;
    const std::string copyright = readFile(doc / "copyright");
    EXPECT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u)
        << package;
    EXPECT_NE(copyright.find("License: Expat\n"), std::string::npos) << package;
    EXPECT_NE(copyright.find("License: SCOWL\n"), std::string::npos) << package;
    EXPECT_NE(copyright.find(scowlNotice), std::string::npos) << package;
    EXPECT_NE(copyright.find("Files: resources/wordlists/ldnoobw/*\n"), std::string::npos) << package;
    EXPECT_NE(copyright.find("License: CC-BY-4.0\n"), std::string::npos) << package;
    EXPECT_NE(copyright.find(publishedListLicence), std::string::npos) << package;
    const CommandResult changelog = run("zcat " + quoted(doc / "changelog.gz"));
    EXPECT_EQ(changelog.output.rfind("vorlix-mac (1.0.0) ", 0), 0u) << package << ": " << changelog.output;
  }
  EXPECT_NE(readFile(bundle / "WordReference-copyright.txt").find(scowlNotice), std::string::npos);
  const CommandResult gameFiles = run("dpkg-deb --contents " + quoted(game));
  EXPECT_EQ(gameFiles.output.find("share/games/"), std::string::npos)
      << "the bundle and the screenshots are the data package's alone";

  xsupport::Xvfb xvfb;
  VORLIX_REQUIRE_XVFB(xvfb.start());
  const std::string windowClass = entryValue(readFile(usr / kEntry), "StartupWMClass");
  EXPECT_EQ(windowClass, "net.vorlix.mac");
  // Started from the root's /usr/games with no bundle named: the only bundle it can find is the
  // data package's, and without one it would end at once (status 1) instead of showing the menu.
  GameProcess started((usr / "games/vorlix-mac").string(), xvfb.display(), {{"VORLIX_BUNDLE", ""}});
  ASSERT_TRUE(started.started());
  ASSERT_FALSE(started.viewTree().empty()) << "the packaged game shows its main menu";
  Display* d = XOpenDisplay(xvfb.display().c_str());
  ASSERT_NE(d, nullptr);
  const std::vector<Window> windows = windowsOfClass(d, windowClass);
  ASSERT_EQ(windows.size(), 1u) << "the game's window has the entry's class " << windowClass;
  EXPECT_EQ(differingPixels(windowIcon(d, windows[0]), usr / iconPath(128)), 0)
      << "the window's icon is the theme's 128-pixel icon";
  XCloseDisplay(d);
  EXPECT_TRUE(started.running());
  EXPECT_TRUE(started.stop()) << "the packaged game ran and quit on SIGTERM";
}
