// The string table parses, holds a text for every key the game looks up, and each text's
// format specifiers match, in kind and order, the values the game passes.
#include "BundleManifest.h"
#include "StringsFile.h"
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>

namespace {
std::map<std::string, std::string> table()
{
    std::ifstream in(BundleManifest::bundleDir() / "en.lproj/Localizable.strings", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return StringsFile::parse(text);
}

std::string joined(const std::vector<std::string>& specs)
{
    std::string out;
    for (const auto& s : specs)
        out += (out.empty() ? "" : " ") + s;
    return out;
}
}

TEST(StringsFileReader, ParsesEscapesAndComments)
{
    const auto t = StringsFile::parse("/* note */\n\"a\" = \"say \\\"hi\\\"\\n\";\n// line\n\"b\"=\"%@ and %%\";");
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t.at("a"), "say \"hi\"\n");
    EXPECT_EQ(t.at("b"), "%@ and %%");
}

TEST(StringsFileReader, RejectsBrokenInput)
{
    for (const char* bad : {"\"a\" = \"x\"", "\"a\" \"x\";", "\"a\" = \"x;", "\"a\" = \"x\";\"a\" = \"y\";", "/* open"})
        EXPECT_THROW(StringsFile::parse(bad), std::runtime_error) << bad;
}

TEST(StringsFileReader, ListsSpecifiersAndRejectsLonePercent)
{
    std::string specs;
    EXPECT_TRUE(StringsFile::specifiers("%i of %@, 100%% %s %d", specs));
    EXPECT_EQ(specs, "%i %@ %s %d");
    EXPECT_FALSE(StringsFile::specifiers("50% off", specs));
    EXPECT_FALSE(StringsFile::specifiers("ends with %", specs));
}

TEST(StringTable, EveryKeyHasAText)
{
    const auto t = table();
    for (const auto& k : BundleManifest::keys()) {
        const auto it = t.find(k.key);
        ASSERT_NE(it, t.end()) << "no text for " << k.key;
        EXPECT_FALSE(it->second.empty()) << k.key;
    }
}

TEST(StringTable, FormatSpecifiersMatchTheValuesPassed)
{
    const auto t = table();
    for (const auto& k : BundleManifest::keys()) {
        // A BG key may be answered by its "_mac" twin, which must take the same values.
        for (const std::string& key : {k.key, k.key + "_mac"}) {
            const auto it = t.find(key);
            if (it == t.end())
                continue;
            std::string specs;
            if (k.format) {
                ASSERT_TRUE(StringsFile::specifiers(it->second, specs)) << key << ": lone %";
                EXPECT_EQ(specs, joined(k.specifiers)) << key;
            } else {
                // Plain texts may still pass through a formatter (alerts): no '%' at all.
                EXPECT_EQ(it->second.find('%'), std::string::npos) << key;
            }
        }
    }
}
