// The screen-number table: which layout each of the 131 dialog screens builds.
#include <array>
#include <initializer_list>
#include <string_view>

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
#include "dialogs/DialogScreenRows.h"

namespace layouts {
namespace {

struct Entry {
  const Layout* layout;
  std::initializer_list<int> screens;
};

// Numbers absent here build nothing: 21-23 (shown as 18-20), 81-84, 112, 121 and 122.
constexpr std::array<const Layout*, kDialogScreenCount> makeTable() {
  std::array<const Layout*, kDialogScreenCount> table{};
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
  std::array<bool, kDialogScreenCount> built{};
  for (const Entry& e : entries) {
    // Thrown while the table is made at compile time, this stops the build: a layout table
    // numbers its rows out of order or names a row it lacks. (Checked here, on each entry,
    // rather than over the finished table: comparing a table slot with null is no constant
    // expression once the compiler instruments pointers for the sanitizers.)
    if (!wellFormed(*e.layout)) throw "a layout table numbers its rows out of order or names a row it lacks";
    for (int screen : e.screens) {
      const auto index = static_cast<std::size_t>(screen);
      // The dialogs' own row of the screen names the layout it shows: the two must agree.
      if (std::string_view(e.layout->name) != dialogscreenrows::kScreens[index].layout)
        throw "a screen builds another layout than the dialogs' row of that screen names";
      table[index] = e.layout;
      built[index] = true;
    }
  }
  // And every screen the dialogs show on the desktop has its layout here.
  for (std::size_t screen = 0; screen < built.size(); ++screen) {
    const DialogScreenRow& row = dialogscreenrows::kScreens[screen];
    if (!row.layout.empty() && !(row.flags & kNoDesktopLayout) && !built[screen])
      throw "a screen the dialogs show has no layout";
  }
  return table;
}

constexpr std::array<const Layout*, kDialogScreenCount> kScreens = makeTable();

}  // namespace

const Layout* LayoutBuilder::layoutForScreen(std::int32_t screen) {
  const auto index = static_cast<std::uint32_t>(screen);
  return index < kScreens.size() ? kScreens[index] : nullptr;
}

}  // namespace layouts
