// The generators are deterministic: run again, each writes the very bytes the build put in
// the bundle (no time stamps, no unseeded noise, no dependence on thread order). And the
// build is incremental: with nothing changed, it runs no generator and rewrites no file.
#include "BundleManifest.h"
#include "../ScratchFolder.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>
#include <ostream>

namespace fs = std::filesystem;

namespace {
std::string bytesOf(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Generator {
    const char* tool;     // folder below tools/ in the build tree
    const char* program;
    bool takesTable;      // the interface generator reads its picture table first
};

void PrintTo(const Generator& g, std::ostream* os) { *os << g.program; }

class GeneratorRerun : public ::testing::TestWithParam<Generator> {};
}

TEST_P(GeneratorRerun, WritesTheSameBytesAsTheBuild)
{
    const Generator g = GetParam();
    const fs::path build = BundleManifest::bundleDir().parent_path();
    const fs::path exe = build / "tools" / g.tool / g.program;
    ASSERT_TRUE(fs::exists(exe)) << exe;
    const testsupport::ScratchFolder scratch(std::string("vorlix-rerun-") + g.tool);
    const fs::path out = scratch / "out";
    // A character, not a one-character string, before a temporary string: GCC 12 at -O3 warns of an
    // overlapping copy there (-Wrestrict, a false positive).
    std::string cmd = '\'' + exe.string() + "' ";
    if (g.takesTable)
        cmd += '\'' + (BundleManifest::sourceRoot() / "tools/interface/images.txt").string() + "' ";
    cmd += '\'' + out.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    int compared = 0;
    for (const auto& e : fs::recursive_directory_iterator(out)) {
        if (!e.is_regular_file())
            continue;
        const fs::path rel = fs::relative(e.path(), out);
        EXPECT_EQ(bytesOf(e.path()), bytesOf(BundleManifest::bundleDir() / rel)) << rel << " differs";
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(Bundle, GeneratorRerun,
                         ::testing::Values(Generator{"tiles", "vorlix_gen_tiles", false},
                                           Generator{"interface", "vorlix_gen_interface", true},
                                           Generator{"tutorials", "vorlix_gen_tutorials", false},
                                           Generator{"sounds", "vorlix_gen_sounds", false}),
                         [](const auto& info) { return std::string(info.param.tool); });

namespace {
// Modification times of every file of the bundle and of the generators' stamps: a generator
// that runs again touches its stamp even when it rewrites no picture or sound.
std::map<fs::path, fs::file_time_type> writeTimes()
{
    std::map<fs::path, fs::file_time_type> times;
    const fs::path build = BundleManifest::bundleDir().parent_path();
    for (const fs::path& root : {BundleManifest::bundleDir(), build / "tools"})
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file() && (root != build / "tools" || e.path().extension() == ".stamp"))
                times[e.path()] = e.last_write_time();
    return times;
}
}

TEST(BundleBuild, ABuildThatChangesNothingRegeneratesNothing)
{
    const fs::path build = BundleManifest::bundleDir().parent_path();
    const std::string cmd = "'" VORLIX_CMAKE_COMMAND "' --build '" + build.string() + "' --target vorlix_bundle > /dev/null";
    // The first build brings the tree up to date, whatever was edited since; the second must
    // then find nothing to do.
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const auto before = writeTimes();
    ASSERT_GT(before.size(), 1400u);
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const auto after = writeTimes();
    std::vector<std::string> rewritten;
    for (const auto& [path, time] : after)
        if (!before.count(path) || before.at(path) != time)
            rewritten.push_back(fs::relative(path, build).string());
    EXPECT_TRUE(rewritten.empty()) << rewritten.size() << " files written again, first: " << rewritten.front();
}
