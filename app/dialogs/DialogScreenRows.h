/*
 * Builds a compile-time array whose index is the screen number, so a row's position is its key and
 * the number written after it is a plain comment that the compiler does not check. An entry comes
 * either from row(), which fills in the slides and flags a screen does not mention, or from kNone,
 * which holds the place of a number without a dialog. Layout names that several screens share are
 * constants, while placement and slides stay in the row, because screens with one layout can
 * differ in them. The array is inline, so all source files that include this header share one
 * object.
 */
#pragma once
// The rows of the dialog screens, one per number, as constant data: the dialog manager reads
// them through dialogScreenRow(), and the layout dispatch checks its own table of layouts
// against them while it is compiled, so the two cannot name different layouts for a screen.
#include <array>

#include "DialogScreenTable.h"

namespace dialogscreenrows {
using enum DialogSlide;

// The defaults describe the commonest kind of screen, one that neither slides in nor out and has
// no particulars: row(kGeneric, 0) becomes {kGeneric, 0, No, No, 0}. To set a later argument the
// earlier ones must be written out, which is why screen 83 spells No, No before its flag. Flags
// are single bits joined with |, so screen 128 passes kFromBelow | kOnGameView, 2 | 4 = 6, and a
// reader tests each bit on its own. The short names No, Yes and AsRequested come from the using
// enum line above.
constexpr DialogScreenRow row(std::string_view layout, std::int8_t placement, DialogSlide open = No,
                              DialogSlide close = No, std::uint8_t flags = 0) {
  // The braces fill DialogScreenRow by position, so this order has to follow the order of its
  // fields. The compiler would not notice open and close changing places, as both are DialogSlide:
  // screen 28, written No, Yes, would then slide in and close without a slide, the reverse of what
  // its row says.
  return {layout, placement, open, close, flags};
}
// The empty braces give an empty layout, placement 0, no slides and no flags, and the empty layout
// is what makes dialogScreenRow() answer nullptr. The place still has to be filled: without the
// three kNone entries the row of screen 24 would sit at index 21 and every later screen would show
// the wrong layout. Such a slip compiles, because std::array fills missing entries at its end with
// this same empty row, so a dropped line shows up as shifted screens and no dialog for 130. One
// row too many does not compile.
constexpr DialogScreenRow kNone{};
// Shared by screens in two placements, 0 for instance for screens 1 and 39 and 2 for screens 10
// and 116, so the placement cannot be derived from the layout and has to be given in each row.
// Since the layout does not identify the screen, code that needs to know which one is showing must
// go by the number. The constants are views of string literals, which live as long as the program,
// so rows can be copied freely without owning their text.
constexpr std::string_view kGeneric = "tutorial_popup_generic";
// Each row that uses this layout has placement 2 and the default slides, from screen 4 to screen
// 127. Some confirmations have a layout of their own, such as 7, 12 and 36, so a change to this
// name does not reach them.
constexpr std::string_view kConfirm = "tutorial_popup_generic_confirm";
// Serves both the offers (96 to 100) and the explanations (101 to 107), apart from one screen in
// each group that takes the special layout below. Its rows use placement 2.
constexpr std::string_view kPowerups2P = "tutorial_popup_powerups_2p";
// The exceptions in those two groups are 99 among the offers and 102 among the explanations. Both
// use placement 0 where their neighbours use 2, so switching a screen between the two layouts
// means looking at its placement as well.
constexpr std::string_view kPowerupsSpecial2P = "tutorial_popup_powerups_special_2p";

// One row per screen number, in order. The broken-challenge introduction (14) slides out only
// on the phone; this is the desktop, so it closes without a slide.
inline constexpr std::array<DialogScreenRow, kDialogScreenCount> kScreens = {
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

}  // namespace dialogscreenrows
