// The screen-number table: which layout each of the 131 dialog screens builds.
#include <array>
#include <initializer_list>

#include "AlertPopups.h"
#include "ChallengeToxicPopups.h"
#include "EndTurnAlerts.h"
#include "GameCompletePanel.h"
#include "GameMenu2PPanel.h"
#include "GameMenuPanel.h"
#include "GameOverPanel.h"
#include "GigawattPopups.h"
#include "NewLevelPanel.h"
#include "NextLevelPanel.h"
#include "NoticePopups.h"
#include "PlantMineConfirm.h"
#include "PowerupPanel.h"
#include "PowerupPopups.h"
#include "ProfileViewMinesPopups.h"
#include "RestartApocalypsePanels.h"
#include "ScoringRulesPanel.h"
#include "SpecialSwapIntroPopups.h"
#include "SpecialTileIntroPopups.h"
#include "SpecialTilePopups.h"
#include "Start2PPanels.h"
#include "StartPanel.h"
#include "TurnBeginPanel.h"
#include "TurnCompletePanel.h"
#include "TutorialGuide2PPanel.h"
#include "TutorialGuidePanel.h"
#include "WordListSandboxPopups.h"
#include "WordOfTheDayPopups.h"
#include "LayoutBuilder.h"

namespace layouts {
namespace {

struct Entry {
  const Layout* layout;
  std::initializer_list<int> screens;
};

// Numbers absent here build nothing: 21-23 (shown as 18-20), 81-84, 112, 121 and 122.
constexpr std::array<const Layout*, 131> makeTable() {
  std::array<const Layout*, 131> table{};
  const Entry entries[] = {
      {&kTutorialPopupWrenchIntro, {0}},
      {&kTutorialPopupGeneric, {1, 6, 10, 39, 43, 44, 45, 46, 48, 51, 52, 60, 62, 68, 70, 72, 73, 116, 118, 124, 126, 129, 130}},
      {&kTutorialPopup5Gaps, {2}},
      {&kAlertPopup1SwapRemain, {3}},
      {&kTutorialPopupGenericConfirm, {4, 8, 9, 40, 41, 42, 47, 57, 58, 59, 69, 79, 92, 120, 123, 127}},
      {&kTutorialPopupNoGigawattsConfirm, {7}},
      {&kTutorialPopupGigawattTile, {5}},
      {&kTutorialPopupStartfromlastlevel, {11}},
      {&kPanelNewlevel, {31}},
      {&kTutorialNextLevel, {32, 64, 74}},
      {&kPanelGameover, {33, 66}},
      {&kPanelGamemenu, {63}},
      {&kPanelStart, {65}},
      {&kTutorialGuide, {29, 30}},
      {&kTutorialPopupToxic, {24}},
      {&kTutorialPopupAnchor, {25}},
      {&kTutorialPopupBroken, {26}},
      {&kTutorialPopupBlank, {27}},
      {&kTutorialPopupMultplier3x, {15}},
      {&kTutorialPopupMultplier4x, {16}},
      {&kTutorialIntroToxic, {17}},
      {&kTutorialIntroJump, {18, 95}},
      {&kTutorialIntroGroup, {19, 93}},
      {&kTutorialIntroReverse, {20, 94}},
      {&kTutorialPopup15swaps, {49}},
      {&kTutorialPopup5swaps, {50}},
      {&kTutorialPopupUsedSpecialGeneric, {53, 54, 55}},
      {&kTutorialPopupTier4, {56}},
      {&kTutorialPopupTaptap, {67}},
      {&kTutorialScoring, {61}},
      {&kPanelRestart, {34}},
      {&kPanelApocalypse, {35}},
      {&kTutorialPopupWrenchConfirm, {36}},
      {&kTutorialPopupApocalypseConfirm, {37, 38}},
      {&kWeldofthedayquestion, {76}},
      {&kWeldoftheday, {77}},
      {&kDictLookup, {78}},
      {&kTutorialPopupWordlistConfirm, {12}},
      {&kTutorialPopupSandbox, {13}},
      {&kTutorialPopupBrokenChallengeIntro, {14}},
      {&kTutorialLaunch, {28}},
      {&kTutorialPopupBrokenChallengeUnlocked, {71}},
      {&kTutorialPopupToxicWarning, {75}},
      {&kAlertPopupTurnbegin2p, {91}},
      {&kPanelTurncomplete, {117}},
      {&kPanelPowerups, {89}},
      {&kPanelGamecomplete2P, {119}},
      {&kPanelGamemenu2P, {90}},
      {&kTutorialPopupPowerups2p, {96, 97, 98, 100, 101, 103, 104, 105, 106, 107}},
      {&kTutorialPopupPowerupsSpecial2p, {99, 102}},
      {&kAlertPopup1SwapRemain2p, {108}},
      {&kAlertPopupEndturnConfirm2p, {109, 111}},
      {&kAlertPopupEndturnUndo2P, {110}},
      {&kAlertPopupEndturnPowerupToxic2p, {113}},
      {&kAlertPopupEndturnPowerupMine2p, {114}},
      {&kAlertPlantmineConfirm, {115}},
      {&kTutorialGuide2P, {86, 87, 88}},
      {&kPanelStart2P, {85}},
      {&kTutorialPopupNobasic2P, {80}},
      {&kProfileSelector2p, {125}},
      {&kAlertViewmines, {128}},
  };
  for (const Entry& e : entries)
    for (int screen : e.screens) table[static_cast<std::size_t>(screen)] = e.layout;
  return table;
}

constexpr std::array<const Layout*, 131> kScreens = makeTable();

constexpr bool allWellFormed() {
  for (const Layout* l : kScreens)
    if (l && !wellFormed(*l)) return false;
  return true;
}
static_assert(allWellFormed(), "a layout table numbers its rows out of order or names a row it lacks");

}  // namespace

const Layout* LayoutBuilder::layoutForScreen(std::int32_t screen) {
  const auto index = static_cast<std::uint32_t>(screen);
  return index < kScreens.size() ? kScreens[index] : nullptr;
}

}  // namespace layouts
