#pragma once
// Names as their owners write them in the living scripts and orthographies the identifier
// profile of Unicode leaves out (the scripts of limited use, the letters of African
// orthographies, the Hebrew points), with the everyday letters and joins of scripts in modern
// use it refuses (Armenian's ligature ech-yiwn, Thai's sara am, Bengali's ya-phala after ra),
// and one with an idle non-joiner, as a Persian keyboard types it: each is an alias, kept as
// `kept`.
#include <string_view>

struct LivingScriptName {
  std::string_view what, typed, kept;
};

inline constexpr LivingScriptName kLivingScriptNames[] = {
    {"Hausa", "\u018Aanjuma", "\u018Aanjuma"},
    {"Hausa K", "\u0198ano", "\u0198ano"},
    {"Fula", "\u0181aaba", "\u0181aaba"},
    {"Ewe", "\u0190dem \u0189ogbe", "\u0190dem \u0189ogbe"},
    {"Akan", "\u0186p\u0254ku", "\u0186p\u0254ku"},
    {"Cherokee", "\u13E3\u13B3\u13A9", "\u13E3\u13B3\u13A9"},
    {"Inuktitut syllabics", "\u1403\u14C4\u1483", "\u1403\u14C4\u1483"},
    {"Tifinagh", "\u2D5C\u2D49\u2D4D\u2D3B\u2D4D\u2D4D\u2D49", "\u2D5C\u2D49\u2D4D\u2D3B\u2D4D\u2D4D\u2D49"},
    {"N'Ko", "\u07E1\u07CA\u07D9\u07CC", "\u07E1\u07CA\u07D9\u07CC"},
    {"Vai", "\uA559\uA524", "\uA559\uA524"},
    {"Syriac", "\u0710\u0726\u072A\u071D\u0721", "\u0710\u0726\u072A\u071D\u0721"},
    {"Mongolian", "\u1832\u1821\u182E\u1826\u1835\u1822\u1828", "\u1832\u1821\u182E\u1826\u1835\u1822\u1828"},
    {"Yi", "\uA188\uA320", "\uA188\uA320"},
    {"Javanese", "\uA9B1\uA9B8\uA992\uA9B6", "\uA9B1\uA9B8\uA992\uA9B6"},
    {"Balinese with its virama", "\u1B2F\u1B2C\u1B26\u1B44", "\u1B2F\u1B2C\u1B26\u1B44"},
    {"Ol Chiki", "\u1C65\u1C5F\u1C71\u1C5B\u1C5F\u1C72\u1C64", "\u1C65\u1C5F\u1C71\u1C5B\u1C5F\u1C72\u1C64"},
    {"pointed Hebrew", "\u05D9\u05B4\u05E6\u05B0\u05D7\u05B8\u05E7", "\u05D9\u05B4\u05E6\u05B0\u05D7\u05B8\u05E7"},
    {"Hebrew with a shin dot and a dagesh", "\u05E9\u05B8\u05BC\u05C1\u05D5\u05DC", "\u05E9\u05B8\u05BC\u05C1\u05D5\u05DC"},
    {"Latin with N'Ko", "Mari \u07E1\u07CA\u07D9\u07CC", "Mari \u07E1\u07CA\u07D9\u07CC"},
    {"Armenian with its ligature ech-yiwn", "\u0533\u0587\u0578\u0580\u0563", "\u0533\u0587\u0578\u0580\u0563"},
    {"Thai with sara am", "\u0E2A\u0E33\u0E23\u0E32\u0E0D", "\u0E2A\u0E33\u0E23\u0E32\u0E0D"},
    {"Bengali with a ya-phala after ra", "\u09B0\u200D\u09CD\u09AF\u09BE\u09AC",
     "\u09B0\u200D\u09CD\u09AF\u09BE\u09AC"},
    {"Assamese with a ya-phala after ra", "\u09F0\u200D\u09CD\u09AF", "\u09F0\u200D\u09CD\u09AF"},
    {"Persian with an idle non-joiner after a reh", "\u0645\u0647\u0631\u200C\u0622\u0633\u0627",
     "\u0645\u0647\u0631\u0622\u0633\u0627"},
};
