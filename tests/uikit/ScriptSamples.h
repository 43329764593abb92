/*
 * Pairs four-letter script codes with short pieces of text and looks the text up by code. A test
 * passes a code to sampleOf, which walks kSamples and hands back a view of the matching literal.
 * The table is constant, so calls need no set-up or order. The unnamed namespace gives each source
 * file that includes this header its own copy, so the non-inline function can be defined here
 * without clashing at link time.
 */
#pragma once
// One name in each script the alias rules take, for the tests of how names are drawn.
#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

// A name in each script the alias rules take (ISO 15924 codes): the names players write where
// the script is a nation's; a few letters of a script of smaller communities.
struct ScriptSample {
  // Both views point at string literals, which live as long as the program, so a sample can be
  // copied and kept.
  std::string_view script, name;
};
// Letters are stored in reading order, first letter first, for right-to-left scripts such as Hebr
// too. The U+200D in Beng is a zero-width joiner, not a letter: it changes how the letters around
// it join, so dropping it would change what is drawn.
constexpr ScriptSample kSamples[] = {
    {"Adlm", "\U0001E900\U0001E923\U0001E922\U0001E925\U0001E922"},
    {"Arab", "\u0645\u062D\u0645\u062F"},
    {"Armn", "\u0533\u0587\u0578\u0580\u0563"},
    {"Bali", "\u1B27\u1B38\u1B22\u1B38"},
    {"Bamu", "\uA6A0\uA6A1\uA6A2"},
    {"Batk", "\u1BD8\u1BEE\u1BD2\u1BEA"},
    {"Beng", "\u09B0\u200D\u09CD\u09AF\u09BE\u099A\u09C7\u09B2"},
    {"Bopo", "\u310C\u3127\u3123"},
    {"Cakm", "\U00011103\U0001111F\U00011122\U00011134"},
    {"Cans", "\u1403\u14C4\u1483"},
    {"Cham", "\uAA00\uAA07\uAA08"},
    {"Cher", "\u13E3\u13B3\u13A9"},
    {"Cyrl", "\u0418\u0432\u0430\u043D"},
    {"Deva", "\u0905\u0930\u094D\u091C\u0941\u0928"},
    {"Ethi", "\u1230\u120B\u121D"},
    {"Geor", "\u10D2\u10D8\u10DD\u10E0\u10D2\u10D8"},
    {"Gong", "\U00011D60\U00011D61\U00011D62"},
    {"Grek", "\u039D\u03AF\u03BA\u03BF\u03C2"},
    {"Gujr", "\u0A97\u0AC0\u0AA4\u0ABE"},
    {"Guru", "\u0A39\u0A30\u0A2A\u0A4D\u0A30\u0A40\u0A24"},
    {"Hang", "\uAE40\uBBFC\uC218"},
    {"Hani", "\u738B\u5C0F\u660E"},
    {"Hebr", "\u05D3\u05D5\u05D3"},
    {"Hira", "\u3055\u304F\u3089"},
    {"Hmnp", "\U0001E100\U0001E101\U0001E102"},
    {"Java", "\uA9B1\uA9B8\uA992\uA9B6"},
    {"Kali", "\uA90A\uA90B\uA90C"},
    {"Kana", "\u30B5\u30AF\u30E9"},
    {"Khmr", "\u179F\u17BB\u1797\u17B6"},
    {"Knda", "\u0C95\u0CBE\u0CB5\u0CCD\u0CAF"},
    {"Lana", "\u1A20\u1A21\u1A22"},
    {"Laoo", "\u0EAA\u0EBB\u0EA1\u0EC3\u0E88"},
    {"Latn", "Zo\u00EB"},
    {"Lepc", "\u1C00\u1C01\u1C02"},
    {"Limb", "\u1901\u1902\u1903"},
    {"Lisu", "\uA4E1\uA4F2\uA4E2\uA4F4"},
    {"Mand", "\u0840\u0841\u0842"},
    {"Mlym", "\u0D2E\u0D40\u0D30"},
    {"Mong", "\u1832\u1821\u182E\u1826\u1835\u1822\u1828"},
    {"Mtei", "\uABC3\uABE4\uABC7\uABE9"},
    {"Mymr", "\u1019\u1031\u102C\u1004\u103A"},
    {"Newa", "\U00011400\U00011401\U00011402"},
    {"Nkoo", "\u07E1\u07CA\u07D9\u07CC"},
    {"Olck", "\u1C65\u1C5F\u1C71\u1C5B\u1C5F\u1C72\u1C64"},
    {"Orya", "\u0B38\u0B41\u0B28\u0B40\u0B24\u0B3E"},
    {"Osge", "\U000104B0\U000104D8\U000104CF\U000104D2"},
    {"Plrd", "\U00016F00\U00016F01\U00016F02"},
    {"Rohg", "\U00010D00\U00010D01\U00010D02"},
    {"Saur", "\uA882\uA883\uA884"},
    {"Sinh", "\u0DB1\u0DD2\u0DB8\u0DBD\u0DCA"},
    {"Sund", "\u1B83\u1B84\u1B85"},
    {"Sylo", "\uA800\uA801\uA802"},
    {"Syrc", "\u0710\u0726\u072A\u071D\u0721"},
    {"Tale", "\u1950\u1951\u1952"},
    {"Talu", "\u1980\u1981\u1982"},
    {"Taml", "\u0BAE\u0BC1\u0BB0\u0BC1\u0B95\u0BA9\u0BCD"},
    {"Tavt", "\uAA80\uAA81\uAA82"},
    {"Telu", "\u0C32\u0C15\u0C4D\u0C37\u0C4D\u0C2E\u0C3F"},
    {"Tfng", "\u2D5C\u2D49\u2D4D\u2D3B\u2D4D\u2D4D\u2D49"},
    {"Thaa", "\u0787\u07A6\u0799\u07B0\u0789\u07A6\u078B\u07AA"},
    {"Thai", "\u0E2A\u0E33\u0E23\u0E32\u0E0D"},
    {"Tibt", "\u0F56\u0F40\u0FB2\u0F0B\u0F64\u0F72\u0F66"},
    {"Vaii", "\uA559\uA524"},
    {"Wcho", "\U0001E2C0\U0001E2C1\U0001E2C2"},
    {"Yiii", "\uA188\uA320"},
};

// The script's sample; empty when it has none.
std::string_view sampleOf(std::string_view script) {
  // The match is exact and case-sensitive: "Latn" finds its row, "latn" does not. Were a code
  // listed twice, the first row would win.
  const auto* s = std::find_if(std::begin(kSamples), std::end(kSamples),
                               [&](const ScriptSample& c) { return c.script == script; });
  // The end iterator must not be dereferenced, so an unlisted code gives a default view of size 0.
  return s == std::end(kSamples) ? std::string_view() : s->name;
}

}  // namespace
