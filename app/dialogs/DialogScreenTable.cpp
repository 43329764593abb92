/*
 * Answers questions about a dialog screen from constant tables: its row by index, its
 * do-not-show-again gate by a search for the number, and a key's default by where the key stands
 * in a list. The gates and the key list are joined by the text of the key alone, so both must
 * spell it alike. Nothing here changes at run time, and whether a box is ticked now is not kept
 * here.
 */
#include "DialogScreenTable.h"

#include "DialogScreenRows.h"

#include <algorithm>
#include <array>

namespace {
using dialogscreenrows::kScreens;

// Screens with a do-not-show-again box; o = once per game, n = normal game only.
constexpr DialogGate gate(int screen, std::string_view key, bool once = false, bool normalOnly = false) {
  // once and normalOnly are both bool, so swapping them compiles. Screen 47 passes false, true: it
  // may show repeatedly, but in the normal game alone.
  return {screen, key, once, normalOnly};
}
// The length is deduced from the entries. A number may appear once, since the search stops at its
// first match, and each key must also stand in kCheckboxKeys, or it counts as unticked and is left
// out of checkboxKeys().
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
// Catches a gate lost or added by accident; a deliberate change has to change this number too.
static_assert(kGates.size() == 50);

// The 54 keys: the first 35 ticked by default, the other 19 not. "checkbox_dictOption" is
// ticked on every device but an older one, and this program never runs on one.
constexpr std::size_t kTickedKeyCount = 35;
// The position decides the default: indexes 0 to 34 are ticked, 35 to 53 are not. A new ticked key
// needs both the array size and kTickedKeyCount raised; with the count left at 35,
// "checkbox_showquickmatchconfirm_2P" would move from index 34 to 35 and become unticked. Four
// keys belong to no gate, "checkbox_dictOption" among them.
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
  // The range test must come first, as it guards the index. A negative number passed as unsigned
  // becomes very large and fails it too, so -1 gives nullptr, as 21 does through its empty layout.
  if (screen >= kScreens.size() || kScreens[screen].layout.empty()) return nullptr;
  return &kScreens[screen];
}

// Returns a copy, or nullopt for a screen without a do-not-show-again box, such as 7.
std::optional<DialogGate> dialogGate(unsigned screen) {
  const auto it = std::find_if(kGates.begin(), kGates.end(),
                               [screen](const DialogGate& g) { return g.screen == static_cast<int>(screen); });
  if (it == kGates.end()) return std::nullopt;
  return *it;
}

bool checkboxDefaultTicked(std::string_view key) {
  // Marks the end of the ticked part, and std::find returns it when the key is not found there.
  // "checkbox_apocalypse", at index 41, is therefore never reached and gives false, just like an
  // unknown key.
  const auto ticked = kCheckboxKeys.begin() + kTickedKeyCount;
  return std::find(kCheckboxKeys.begin(), ticked, key) != ticked;
}

// The span views the constant array itself, so it stays valid and costs no copy.
std::span<const std::string_view> checkboxKeys() { return kCheckboxKeys; }
