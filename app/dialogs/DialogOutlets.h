/*
 * Generates from one list of class and name pairs an enum of outlets, an array of their names and
 * a lookup from one to the other. Both expansions pass in their own small row macro and undefine
 * it straight after, so the helpers do not leak into files that include this header. The parts are
 * tied together by position: an outlet's enum value is its place in the list and also the index of
 * its name. Everything here is compile-time data; no view is held.
 */
#pragma once
// The one table of a dialog's outlets: every view of a screen's layout that later code fills,
// moves or reads. The layout builder stores them, the content step and the actions read them.
// An outlet is a non-owning reference (the view tree owns its views); a layout that does not
// build one leaves it empty, and the dialog's helpers then do nothing with it and read its
// frame as zero.
//
// The table is an X-macro so that one list gives the enum the layouts name outlets by (a
// misspelt name does not compile), the name strings, and the typed accessors of `dialog`.
#include <array>
#include <cstddef>
#include <string_view>

// Calls X once for a row, with the view's class first and the outlet's name second. To add an
// outlet, add a row: the enum, the names and the count follow. A name must be a valid identifier
// and unique, since a repeat would define the same enumerator twice. Every row but the last needs
// its closing backslash. Comments inside must be block comments: lines are joined before comments
// are removed, so a line comment would swallow the rows after it. The macro stays defined so that
// other code can expand the list with its own X.
#define VORLIX_DIALOG_OUTLETS(X)                          \
  /* generic alert */                                     \
  X(UILabel, alert_genericText_header)                    \
  X(UILabel, alert_genericText)                           \
  X(UILabel, alert_genericText2)                          \
  X(UILabel, alert_genericText3)                          \
  X(UILabel, alert_genericText4)                          \
  X(UILabel, alert_genericText5)                          \
  X(UILabel, alert_genericText6)                          \
  X(UILabel, alert_genericText7)                          \
  X(UILabel, alert_genericText8)                          \
  X(UILabel, alert_genericText9)                          \
  X(UILabel, alert_genericText10)                         \
  X(UILabel, alert_genericText11)                         \
  X(UILabel, alert_genericText12)                         \
  X(UILabel, alert_genericText13)                         \
  X(UILabel, alert_genericText14)                         \
  X(UILabel, alert_genericText15)                         \
  X(UILabel, alert_genericText16)                         \
  X(UILabel, alert_genericText17)                         \
  X(UILabel, alert_genericText18)                         \
  X(UILabel, alert_genericText19)                         \
  X(UILabel, alert_genericText20)                         \
  X(UILabel, alert_doNotShowLabel)                        \
  X(UIButton, alert_checkBox)                             \
  X(UIButton, alert_OKButton)                             \
  /* new-level panel */                                   \
  X(UILabel, newLevelLabel_curLevel)                      \
  X(UILabel, newLevelLabel_numSwaps)                      \
  X(UILabel, newLevelLabel_numSwaps_math)                 \
  X(UILabel, newLevelLabel_numSwaps_math_total)           \
  X(UILabel, newLevelLabel_numSwaps_title)                \
  X(UILabel, newLevelLabel_numReverseSwaps)               \
  X(UILabel, newLevelLabel_numReverseSwaps_math)          \
  X(UILabel, newLevelLabel_numReverseSwaps_math_total)    \
  X(UILabel, newLevelLabel_numReverseSwaps_title)         \
  X(UILabel, newLevelLabel_numGroupSwaps)                 \
  X(UILabel, newLevelLabel_numGroupSwaps_math)            \
  X(UILabel, newLevelLabel_numGroupSwaps_math_total)      \
  X(UILabel, newLevelLabel_numGroupSwaps_title)           \
  X(UILabel, newLevelLabel_numJumpSwaps)                  \
  X(UILabel, newLevelLabel_numJumpSwaps_math)             \
  X(UILabel, newLevelLabel_numJumpSwaps_math_total)       \
  X(UILabel, newLevelLabel_numJumpSwaps_title)            \
  X(UILabel, newLevelLabel_totalBonus)                    \
  X(UILabel, newLevelLabel_totalBonus_title)              \
  X(UIImageView, newLevelLabel_bonusBadge1)               \
  X(UIImageView, newLevelLabel_bonusBadge2)               \
  X(UIImageView, newLevelLabel_newSwapFlourish)           \
  X(UIView, wrenchGauge)                                  \
  X(UIView, wrenchPower)                                  \
  X(UIButton, newLevelCloseButton)                        \
  /* next-level panel */                                  \
  X(UILabel, nextLevelLabel_curLevel)                     \
  X(UILabel, nextLevelLabel_numWordsToNextLevel)          \
  X(UILabel, nextLevelLabel_startingSwaps)                \
  X(UILabel, nextLevelLabel_numSwaps)                     \
  X(UILabel, nextLevelLabel_numSwaps_title)               \
  X(UILabel, nextLevelLabel_numJumpSwaps)                 \
  X(UILabel, nextLevelLabel_numJumpSwaps_title)           \
  X(UILabel, nextLevelLabel_numGroupSwaps)                \
  X(UILabel, nextLevelLabel_numGroupSwaps_title)          \
  X(UILabel, nextLevelLabel_numReverseSwaps)              \
  X(UILabel, nextLevelLabel_numReverseSwaps_title)        \
  X(UILabel, nextLevelLabel_tip)                          \
  X(UILabel, nextLevelLabel_numLevelsLeftTitle)           \
  X(UILabel, nextLevelLabel_numLevelsLeft)                \
  X(UIButton, nextLevelCloseButton)                       \
  /* start panel */                                       \
  X(UIButton, startMenu_continueButton)                   \
  X(UIButton, startMenu_iCloudButton)                     \
  /* one-player game over */                              \
  X(UILabel, gameOverLabel_totalScore)                    \
  X(UILabel, gameOverLabel_gigawattsGameBonus)            \
  X(UILabel, gameOverLabel_totalWordsFormed)              \
  X(UILabel, gameOverLabel_longestCascade)                \
  X(UILabel, gameOverLabel_highestScoreWord)              \
  X(UILabel, gameOverLabel_highestScoreWordScore)         \
  X(UILabel, gameOverLabel_header1)                       \
  X(UILabel, gameOverLabel_header2)                       \
  X(UILabel, gameOverLabel_header3)                       \
  X(UILabel, gameOverLabel_header4)                       \
  X(UIImageView, gameOverLabel_gigawattBonusFlourish)     \
  X(UIImageView, gameOverLabel_gigawattBonus500)          \
  X(UIImageView, gameOver_highScoreBadge)                 \
  X(UIImageView, gameOver_winTitle)                       \
  /* two-player game over */                              \
  X(UILabel, gameOverLabel_2P_localPlayer_alias)          \
  X(UILabel, gameOverLabel_2P_localPlayer_score)          \
  X(UILabel, gameOverLabel_2P_localPlayer_wordsWelded)    \
  X(UILabel, gameOverLabel_2P_localPlayer_bestTurn)       \
  X(UILabel, gameOverLabel_2P_localPlayer_bestWord)       \
  X(UILabel, gameOverLabel_2P_localPlayer_bestWordScore)  \
  X(UILabel, gameOverLabel_2P_localPlayer_minesPlanted)   \
  X(UILabel, gameOverLabel_2P_localPlayer_minesTriggered) \
  X(UILabel, gameOverLabel_2P_remotePlayer_alias)         \
  X(UILabel, gameOverLabel_2P_remotePlayer_score)         \
  X(UILabel, gameOverLabel_2P_remotePlayer_wordsWelded)   \
  X(UILabel, gameOverLabel_2P_remotePlayer_bestTurn)      \
  X(UILabel, gameOverLabel_2P_remotePlayer_bestWord)      \
  X(UILabel, gameOverLabel_2P_remotePlayer_bestWordScore) \
  X(UILabel, gameOverLabel_2P_remotePlayer_minesPlanted)  \
  X(UILabel, gameOverLabel_2P_remotePlayer_minesTriggered)\
  X(UIImageView, gameOverImgView_2P_winBadge)             \
  X(UIImageView, gameOverImgView_2P_loseBadge)            \
  X(UIImageView, gameOverImgView_2P_100gigawattsBadge)    \
  X(VOAvatarView, avatar_1P_imageView)                    \
  X(VOAvatarView, avatar_2P_imageView)                    \
  /* tutorial pager */                                    \
  X(UIView, tutorial_page1)                               \
  X(UIView, tutorial_page2)                               \
  X(UIView, tutorial_page3)                               \
  X(UIView, tutorial_page4)                               \
  X(UIView, tutorial_page5)                               \
  X(UIView, tutorial_page6)                               \
  X(UIView, tutorial_page7)                               \
  X(UIView, tutorial_page8)                               \
  X(UIView, tutorial_page1U)                              \
  X(UIView, tutorial_page2U)                              \
  X(UIView, tutorial_page3U)                              \
  X(UIView, tutorial_page4U)                              \
  X(UIView, tutorial_page5U)                              \
  X(UIView, tutorial_page1_anim)                          \
  X(UIView, tutorial_page1U_anim)                         \
  X(UIView, tutorial_page2_anim)                          \
  X(UIView, tutorial_page3_anim)                          \
  X(UIView, tutorial_page4_anim)                          \
  X(UIButton, tutorial_skipButton)                        \
  X(UIButton, tutorial_nextButton)                        \
  X(UIButton, tutorial_backButton)                        \
  X(UIScrollView, dialogScrollView)                       \
  X(UIImageView, tutorial_jumpSwaps_anim)                 \
  X(UIImageView, tutorial_groupSwaps_anim)                \
  X(UIImageView, tutorial_reverseSwaps_anim)              \
  /* two-player turn */                                   \
  X(UIView, turnstartMineView)                            \
  X(UIView, turnstartToxicView)                           \
  X(UIView, turnstartOtherView)                           \
  X(UIView, turnstartLostLeadView)                        \
  X(UILabel, turnstartPointsScored)                       \
  X(UILabel, turnstartWordsWelded)                        \
  X(UILabel, turnComplete_localMult)                      \
  X(UILabel, turnComplete_remoteMult)                     \
  /* power-up panel */                                    \
  X(UIView, poweruppanel)                                 \
  X(UIView, powerupView_basic)                            \
  X(UIView, powerupView_special)                          \
  X(UIView, powerupView_wrench)                           \
  X(UIView, powerupView_mine)                             \
  X(UIView, powerupView_toxic)                            \
  X(UIButton, SkipView)                                   \
  X(UIImageView, earngw)                                  \
  X(UILabel, powerupPrice_1)                              \
  X(UILabel, powerupPrice_2)                              \
  X(UILabel, powerupGigawattsLabel)                       \
  X(UIImageView, powerup_vegas_choose)                    \
  X(UIImageView, powerup_vegas_your)                      \
  X(UIImageView, powerup_vegas_power)                     \
  X(UIImageView, powerup_vegas_up)                        \
  X(UIView, powerupTutorialView_inquire)                  \
  X(UIView, powerupTutorialView_activate)                 \
  /* game menus */                                        \
  X(UILabel, gameMenu_statsLabel_HSW_string)              \
  X(UILabel, gameMenu_statsLabel_HSW_score)               \
  X(UILabel, gameMenu_statsLabel_numPointsScored)         \
  X(UILabel, gameMenu_statsLabel_numWordsWelded)          \
  X(UILabel, gameMenu_statsLabel_numCascade)              \
  X(UILabel, gameMenu_statsLabel_longestCascade)          \
  X(UILabel, gameMenu_statsLabel_numHotTiles)             \
  X(UILabel, gameMenu_statsLabel_numBrokenTiles)          \
  X(UILabel, gameMenu_statsLabel_numGigawatts)            \
  X(UILabel, gameMenu_statsLabel_numWordsWeldedOpponent)  \
  X(UILabel, gameMenu_weldoftheday)                       \
  X(UIButton, gameMenu_iCloudButton)                      \
  X(UIButton, gameMenu_muteButton)                        \
  X(UISlider, sfxVolSlider)                               \
  X(UISlider, ambVolSlider)                               \
  X(UITextField, searchForWord)

// Values run from 0 in list order: alert_genericText_header is 0, alert_genericText is 1,
// alert_genericText2 is 2. Inserting or moving a row renumbers those after it, so code should go
// by the enumerator and not keep the number anywhere that outlasts a build. Being scoped, the enum
// keeps short names such as earngw out of the surrounding namespace and does not turn into an int
// unasked.
enum class DialogOutlet : int {
// Drops the class and keeps the name with a comma after it, so X(UIImageView, earngw) becomes the
// enumerator earngw. An enum may end in a comma, so the last row needs no special case.
#define VORLIX_OUTLET_ENUM(cls, name) name,
  // The row macro is passed by name alone, and the list supplies its arguments. As neither
  // expansion in this header uses the class, names such as UILabel and VOAvatarView need no
  // declaration here, and the header gets by without the view headers.
  VORLIX_DIALOG_OUTLETS(VORLIX_OUTLET_ENUM)
#undef VORLIX_OUTLET_ENUM
};

// Element type and length are deduced from the initialisers, so there is no size to keep in step
// with the list. The # operator turns a name into a literal, and the explicit std::string_view
// makes that the element type, where bare literals would give const char*. The literals last for
// the whole program, so the views into them do not dangle. Being inline, the array is one object
// shared by all the source files that include it. The order must stay that of the enum, which it
// does because both come from the same list.
inline constexpr std::array kDialogOutletNames = {
#define VORLIX_OUTLET_NAME(cls, name) std::string_view(#name),
    VORLIX_DIALOG_OUTLETS(VORLIX_OUTLET_NAME)
#undef VORLIX_OUTLET_NAME
};

// Taken from the array and not from an extra last enumerator, so DialogOutlet holds real outlets
// only and a switch over it needs no dummy case. It is one more than the highest enum value, which
// makes it the right length for a table indexed by outlet, and it can serve as an array bound.
inline constexpr std::size_t kDialogOutletCount = kDialogOutletNames.size();

// Gives the name exactly as spelt in the list: DialogOutlet::searchForWord yields "searchForWord".
// It can be used in constant expressions, and the caller may keep the result, as it refers to a
// literal and not to a temporary.
constexpr std::string_view dialogOutletName(DialogOutlet outlet) {
  // The cast is needed because a scoped enum does not convert to an index by itself. The subscript
  // has no range check, so the argument must be one of the enumerators; a number cast to
  // DialogOutlet has to be at least 0 and below kDialogOutletCount first.
  return kDialogOutletNames[static_cast<std::size_t>(outlet)];
}
