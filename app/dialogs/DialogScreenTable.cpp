#include "DialogScreenTable.h"

#include <algorithm>
#include <array>

namespace {
using enum DialogSlide;

constexpr DialogScreenRow row(std::string_view layout, std::int8_t placement, DialogSlide open = No,
                              DialogSlide close = No, std::uint8_t flags = 0) {
  return {layout, placement, open, close, flags};
}
constexpr DialogScreenRow kNone{};
constexpr std::string_view kGeneric = "tutorial_popup_generic";
constexpr std::string_view kConfirm = "tutorial_popup_generic_confirm";
constexpr std::string_view kPowerups2P = "tutorial_popup_powerups_2p";
constexpr std::string_view kPowerupsSpecial2P = "tutorial_popup_powerups_special_2p";

// One row per screen number, in order. The broken-challenge introduction (14) slides out only
// on the phone; this is the desktop, so it closes without a slide.
constexpr std::array<DialogScreenRow, kDialogScreenCount> kScreens = {
    row("tutorial_popup_wrench_intro", 0),                       // 0
    row(kGeneric, 0),                                            // 1
    row("tutorial_popup_5_gaps", 2),                             // 2
    row("alert_popup_1_swap_remain", 2),                         // 3
    row(kConfirm, 2),                                            // 4
    row("tutorial_popup_gigawatt_tile", 1),                      // 5
    row(kGeneric, 0),                                            // 6
    row("tutorial_popup_no_gigawatts_confirm", 2),               // 7
    row(kConfirm, 2),                                            // 8
    row(kConfirm, 2),                                            // 9
    row(kGeneric, 2),                                            // 10
    row("tutorial_popup_startfromlastlevel", 2),                 // 11
    row("tutorial_popup_wordlist_confirm", 2),                   // 12
    row("tutorial_popup_sandbox", 0),                            // 13
    row("tutorial_popup_broken_challenge_intro", 0),             // 14
    row("tutorial_popup_multplier3x", 1),                        // 15
    row("tutorial_popup_multplier4x", 1),                        // 16
    row("tutorial_intro_toxic", 1),                              // 17
    row("tutorial_intro_jump", 1),                               // 18
    row("tutorial_intro_group", 1),                              // 19
    row("tutorial_intro_reverse", 1),                            // 20
    kNone,                                                       // 21
    kNone,                                                       // 22
    kNone,                                                       // 23
    row("tutorial_popup_toxic", 0),                              // 24
    row("tutorial_popup_anchor", 0),                             // 25
    row("tutorial_popup_broken", 0),                             // 26
    row("tutorial_popup_blank", 0),                              // 27
    row("tutorial_launch", 0, No, Yes),                          // 28
    row("tutorial_guide", 0, AsRequested, AsRequested),          // 29
    row("tutorial_guide", 0, No, AsRequested),                   // 30
    row("panel_newlevel", 0, Yes, Yes),                          // 31
    row("tutorial_next_level", 0, AsRequested, Yes),             // 32
    row("panel_gameover", 0, Yes, Yes),                          // 33
    row("panel_restart", 0, Yes, Yes),                           // 34
    row("panel_apocalypse", 0, Yes, Yes),                        // 35
    row("tutorial_popup_wrench_confirm", 2),                     // 36
    row("tutorial_popup_apocalypse_confirm", 2),                 // 37
    row("tutorial_popup_apocalypse_confirm", 2),                 // 38
    row(kGeneric, 0),                                            // 39
    row(kConfirm, 2),                                            // 40
    row(kConfirm, 2),                                            // 41
    row(kConfirm, 2),                                            // 42
    row(kGeneric, 0),                                            // 43
    row(kGeneric, 0),                                            // 44
    row(kGeneric, 0),                                            // 45
    row(kGeneric, 0),                                            // 46
    row(kConfirm, 2),                                            // 47
    row(kGeneric, 0),                                            // 48
    row("tutorial_popup_15swaps", 0),                            // 49
    row("tutorial_popup_5swaps", 0),                             // 50
    row(kGeneric, 0),                                            // 51
    row(kGeneric, 0),                                            // 52
    row("tutorial_popup_usedSpecial_generic", 0),                // 53
    row("tutorial_popup_usedSpecial_generic", 0),                // 54
    row("tutorial_popup_usedSpecial_generic", 0),                // 55
    row("tutorial_popup_tier4", 0),                              // 56
    row(kConfirm, 2),                                            // 57
    row(kConfirm, 2),                                            // 58
    row(kConfirm, 2),                                            // 59
    row(kGeneric, 0),                                            // 60
    row("tutorial_scoring", 1, AsRequested, Yes),                // 61
    row(kGeneric, 0),                                            // 62
    row("panel_gamemenu", 0, Yes, Yes),                          // 63
    row("tutorial_next_level", 0, AsRequested, Yes, kStoredAs32),  // 64
    row("panel_start", 0, No, Yes),                              // 65
    row("panel_gameover", 0, Yes, Yes),                          // 66
    row("tutorial_popup_taptap", 0),                             // 67
    row(kGeneric, 0),                                            // 68
    row(kConfirm, 2),                                            // 69
    row(kGeneric, 2),                                            // 70
    row("tutorial_popup_broken_challenge_unlocked", 0),          // 71
    row(kGeneric, 0),                                            // 72
    row(kGeneric, 0),                                            // 73
    row("tutorial_next_level", 0, AsRequested, Yes, kStoredAs32),  // 74
    row("tutorial_popup_toxic_warning", 0),                      // 75
    row("weldofthedayquestion", 2),                              // 76
    row("weldoftheday", 0),                                      // 77
    row("dictLookup", 0),                                        // 78
    row(kConfirm, 2),                                            // 79
    row("tutorial_popup_nobasic_2P", 0),                         // 80
    row("newsView_server", 2, No, Yes, kNoDesktopLayout),        // 81
    row("tutorial_popup_facebook_nudge_2p", 0, No, No, kNoDesktopLayout),  // 82
    row("panel_allgames_2P", 0, No, No, kNoDesktopLayout),       // 83
    row("tutorial_popup_upgrade_2p", 0, No, No, kNoDesktopLayout),  // 84
    row("panel_start_2P", 1, No, Yes),                           // 85
    row("tutorial_guide_2P", 1, No, AsRequested, kOverStartScreen),  // 86
    row("tutorial_guide_2P", 1, No, AsRequested, kOverStartScreen),  // 87
    row("tutorial_guide_2P", 1, No, AsRequested, kOverStartScreen),  // 88
    row("panel_powerups", 1, No, No, kOnGameView),               // 89
    row("panel_gamemenu_2P", 0, Yes, Yes),                       // 90
    row("alert_popup_turnbegin_2p", 0),                          // 91
    row(kConfirm, 2),                                            // 92
    row("tutorial_intro_group", 2),                              // 93
    row("tutorial_intro_reverse", 2),                            // 94
    row("tutorial_intro_jump", 2),                               // 95
    row(kPowerups2P, 2),                                         // 96
    row(kPowerups2P, 2),                                         // 97
    row(kPowerups2P, 2),                                         // 98
    row(kPowerupsSpecial2P, 0),                                  // 99
    row(kPowerups2P, 2),                                         // 100
    row(kPowerups2P, 2),                                         // 101
    row(kPowerupsSpecial2P, 0),                                  // 102
    row(kPowerups2P, 2),                                         // 103
    row(kPowerups2P, 2),                                         // 104
    row(kPowerups2P, 2),                                         // 105
    row(kPowerups2P, 2),                                         // 106
    row(kPowerups2P, 2),                                         // 107
    row("alert_popup_1_swap_remain_2p", 0),                      // 108
    row("alert_popup_endturn_confirm_2p", 0),                    // 109
    row("alert_popup_endturn_undo_2P", 0),                       // 110
    row("alert_popup_endturn_confirm_2p", 0),                    // 111
    row("alert_popup_endturn_confirm_AS_2p", 0, No, No, kNoDesktopLayout),  // 112
    row("alert_popup_endturn_powerup_toxic_2p", 0),              // 113
    row("alert_popup_endturn_powerup_mine_2p", 0),               // 114
    row("alert_plantmine_confirm", 2, No, Yes, kFromBelow | kOnGameView),  // 115
    row(kGeneric, 2),                                            // 116
    row("panel_turncomplete", 1, AsRequested, Yes),              // 117
    row(kGeneric, 2),                                            // 118
    row("panel_gamecomplete_2P", 0, Yes, Yes),                   // 119
    row(kConfirm, 2),                                            // 120
    row("panel_profile", 0, No, No, kNoDesktopLayout),           // 121
    row("panel_shop", 0, No, No, kNoDesktopLayout),              // 122
    row(kConfirm, 2),                                            // 123
    row(kGeneric, 2),                                            // 124
    row("profile_selector_2p", 0),                               // 125
    row(kGeneric, 2),                                            // 126
    row(kConfirm, 2),                                            // 127
    row("alert_viewmines", 2, Yes, Yes, kFromBelow | kOnGameView),  // 128
    row(kGeneric, 2),                                            // 129
    row(kGeneric, 2),                                            // 130
};

// Screens with a do-not-show-again box; o = once per game, n = normal game only.
constexpr DialogGate gate(int screen, std::string_view key, bool once = false, bool normalOnly = false) {
  return {screen, key, once, normalOnly};
}
constexpr std::array kGates = {
    gate(0, "checkbox_wrench_intro"),
    gate(1, "checkbox_never_upgraded"),
    gate(2, "checkbox_5_gaps"),
    gate(3, "checkbox_1swapRemaining"),
    gate(4, "checkbox_confirmWrenchUse"),
    gate(5, "checkbox_introGWtile", true),
    gate(6, "checkbox_wrenches_remain"),
    gate(8, "checkbox_confirmtweet"),
    gate(13, "checkbox_sandboxIntroAlert"),
    gate(14, "checkbox_brokenchallengeIntroAlert"),
    gate(15, "checkbox_introMultiplier3x"),
    gate(16, "checkbox_introMultiplier4x"),
    gate(17, "checkbox_toxicTutorial"),
    gate(18, "checkbox_jumpSwapTutorial"),
    gate(19, "checkbox_groupSwapTutorial"),
    gate(20, "checkbox_reverseSwapTutorial"),
    gate(24, "checkbox_touchToxicTutorial"),
    gate(25, "checkbox_anchorTutorial"),
    gate(26, "checkbox_brokenTutorial"),
    gate(27, "checkbox_blankTileTutorial", true, true),
    gate(29, "checkbox_launchTutorial"),
    gate(37, "checkbox_apocalypse"),
    gate(45, "checkbox_deadspaceAlert"),
    gate(46, "checkbox_lowswapsAlert", true),
    gate(47, "checkbox_lowswapsAlert_jump", false, true),
    gate(48, "checkbox_lowswapsAlert_jumpwarning", true, true),
    gate(49, "checkbox_15swapsAlert", true, true),
    gate(50, "checkbox_5swapsAlert", true),
    gate(51, "checkbox_diagonalAlert", true, true),
    gate(52, "checkbox_newSwapsAlert"),
    gate(53, "checkbox_usedFirstGroupSwapAlert"),
    gate(54, "checkbox_usedFirstReverseSwapAlert"),
    gate(55, "checkbox_usedFirstJumpSwapAlert"),
    gate(56, "checkbox_tier4"),
    gate(60, "checkbox_firstlookupAlert"),
    gate(62, "checkbox_noReverseSwapsAlert"),
    gate(67, "checkbox_taptap"),
    gate(75, "checkbox_toxictile3wordsformed"),
    gate(77, "checkbox_weldoftheday"),
    gate(79, "checkbox_showquickmatchconfirm_2P"),
    gate(80, "checkbox_nobasicswaps_2P"),
    gate(82, "checkbox_facebooknudge"),
    gate(86, "checkbox_tutorialmp_update"),
    gate(87, "checkbox_tutorialmp"),
    gate(108, "checkbox_1swapremain_2P"),
    gate(110, "checkbox_endturn_undo_2P"),
    gate(113, "checkbox_toxic_endturn_2P"),
    gate(123, "checkbox_usejumpswap_2P"),
    gate(127, "checkbox_usewrench_2P"),
    gate(130, "checkbox_weldmine"),
};
static_assert(kGates.size() == 50);

// The 54 keys: the first 35 ticked by default, the other 19 not. "checkbox_dictOption" is
// ticked on every device but an older one, and this program never runs on one.
constexpr std::size_t kTickedKeyCount = 35;
constexpr std::array<std::string_view, 54> kCheckboxKeys = {
    "checkbox_5_gaps", "checkbox_newSwapsAlert", "checkbox_usedFirstGroupSwapAlert",
    "checkbox_usedFirstReverseSwapAlert", "checkbox_usedFirstJumpSwapAlert", "checkbox_tier4",
    "checkbox_firstlookupAlert", "checkbox_launchTutorial", "checkbox_blankTileTutorial", "checkbox_5swapsAlert",
    "checkbox_dictOption", "checkbox_15swapsAlert", "checkbox_lowswapsAlert", "checkbox_taptap",
    "checkbox_wrench_intro", "checkbox_never_upgraded", "checkbox_jumpSwapTutorial", "checkbox_groupSwapTutorial",
    "checkbox_reverseSwapTutorial", "checkbox_sandboxIntroAlert", "checkbox_brokenchallengeIntroAlert",
    "checkbox_toxicTutorial", "checkbox_introGWtile", "checkbox_confirmWrenchUse", "checkbox_introMultiplier3x",
    "checkbox_introMultiplier4x", "checkbox_nobasicswaps_2P", "checkbox_facebooknudge",
    "checkbox_tutorialmp_update", "checkbox_tutorialmp", "checkbox_1swapremain_2P", "checkbox_usewrench_2P",
    "checkbox_weldmine", "checkbox_toxic_endturn_2P", "checkbox_showquickmatchconfirm_2P",
    // unticked by default
    "checkbox_1swapRemaining", "checkbox_wrenches_remain", "checkbox_confirmtweet", "checkbox_touchToxicTutorial",
    "checkbox_anchorTutorial", "checkbox_brokenTutorial", "checkbox_apocalypse", "checkbox_deadspaceAlert",
    "checkbox_lowswapsAlert_jump", "checkbox_lowswapsAlert_jumpwarning", "checkbox_diagonalAlert",
    "checkbox_noReverseSwapsAlert", "checkbox_toxictile3wordsformed", "checkbox_weldoftheday",
    "checkbox_endturn_undo_2P", "checkbox_usejumpswap_2P", "checkbox_multiplier2xTutorial",
    "checkbox_multiplier3xTutorial", "checkbox_blackSpaceTutorial",
};
}  // namespace

const DialogScreenRow* dialogScreenRow(unsigned screen) {
  if (screen >= kScreens.size() || kScreens[screen].layout.empty()) return nullptr;
  return &kScreens[screen];
}

std::optional<DialogGate> dialogGate(unsigned screen) {
  const auto it = std::find_if(kGates.begin(), kGates.end(),
                               [screen](const DialogGate& g) { return g.screen == static_cast<int>(screen); });
  if (it == kGates.end()) return std::nullopt;
  return *it;
}

bool checkboxDefaultTicked(std::string_view key) {
  const auto ticked = kCheckboxKeys.begin() + kTickedKeyCount;
  return std::find(kCheckboxKeys.begin(), ticked, key) != ticked;
}

std::span<const std::string_view> checkboxKeys() { return kCheckboxKeys; }
