// The generators are deterministic: run again, each writes the very bytes the build put in
// the bundle (no time stamps, no unseeded noise, no dependence on thread order).
#include "BundleManifest.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <iterator>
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
    const fs::path out = fs::temp_directory_path() / (std::string("vorlix-rerun-") + g.tool);
    fs::remove_all(out);
    std::string cmd = "'" + exe.string() + "' ";
    if (g.takesTable)
        cmd += "'" + (BundleManifest::sourceRoot() / "tools/interface/images.txt").string() + "' ";
    cmd += "'" + out.string() + "'";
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
    fs::remove_all(out);
}

INSTANTIATE_TEST_SUITE_P(Bundle, GeneratorRerun,
                         ::testing::Values(Generator{"tiles", "vorlix_gen_tiles", false},
                                           Generator{"interface", "vorlix_gen_interface", true},
                                           Generator{"tutorials", "vorlix_gen_tutorials", false},
                                           Generator{"sounds", "vorlix_gen_sounds", false}),
                         [](const auto& info) { return std::string(info.param.tool); });
