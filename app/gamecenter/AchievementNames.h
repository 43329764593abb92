#pragma once
// The achievement names of the game's table, in its order; the developer Game Center screen
// gives the first 39 a button each.
#include <array>

inline constexpr std::array<const char*, 48> achievementNames = {
    "Namesake", "TwoWordsWithOneIngot", "LuckOfTheIrish", "Blockhead",
    "Woodpecker", "GoldRush", "Wordsmith", "FlyingMetal",
    "ChainGang", "SdrawkcabLatem", "FromTheBrink", "ThroughTheLookingGlass",
    "WholeWordBound", "SixDegrees", "WordNerd", "SevenWondersOfTheWord",
    "HardEight", "Trifecta", "Centenarian", "Lumberjack",
    "LeadPoisoning", "HeavyMetal", "Vorlix", "Foreman",
    "TinMan", "IronMan", "MoltenSteel", "Overachiever",
    "CrazyCascade", "Clearinghouse", "Avalanche", "Dendrophobe",
    "Masochist", "ScrapMerchant", "Repeater", "AbleWasIereIsaWelbA",
    "WordVorlixWithFriends", "ShareTheVocabulary", "TheWholeWorldBlind", "Doh",
    "GreatestBorough", "Headquarters", "MagicWord", "HotStuff",
    "Swapasaurus", "HolySwap", "AtomicSwap", "WordMaster",
};
