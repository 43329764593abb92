/*
 * Finds the content routine for a dialog screen number. A table indexed by screen is built on the
 * first lookup from two sources, the simple-content test and the explicit list, and later lookups
 * only read it. An empty entry, like a number outside the table, gives a null routine.
 */
#include "DialogContent.h"

#include <array>
#include <utility>

#include "DialogScreenTable.h"
#include "DialogScreens.h"

namespace {
using namespace dialogscreens;

// Pairs of screen number and routine. A number must lie below kDialogScreenCount, because it is
// used as an index unchecked, and if it were listed twice the later pair would win.
constexpr std::pair<int, DialogContentRoutine> kOwnRoutines[] = {
    {18, swapKindTutorial},    {19, swapKindTutorial},    {20, swapKindTutorial},   {24, specialTileTutorial},
    {25, specialTileTutorial}, {26, specialTileTutorial}, {27, blankTileTutorial},  {29, tutorialGuide},
    {30, tutorialGuide},       {31, levelCompleted},      {32, nextLevel},          {33, gameOver},
    {37, apocalypseConfirm},   {42, undoConfirm},         {43, noUndo},             {63, gameMenu},
    {65, startPanel},          {66, gameOver},            {67, tapTutorial},        {76, weldOfTheDay},
    {77, weldOfTheDay},        {86, tutorialGuide},       {87, tutorialGuide},      {88, tutorialGuide},
    {89, powerupPanel},        {90, gameMenu},            {91, turnBegin},          {93, swapKindTutorial},
    {94, swapKindTutorial},    {95, swapKindTutorial},    {96, powerupOffer},       {97, powerupOffer},
    {98, powerupOffer},        {99, powerupOffer},        {100, powerupOffer},      {101, powerupExplanation},
    {102, powerupExplanation}, {103, powerupExplanation}, {104, powerupExplanation}, {105, powerupExplanation},
    {106, powerupExplanation}, {107, powerupExplanation}, {117, turnComplete},      {119, gameComplete},
};

// The screens not listed (11, 21-23, 28, 34, 35, 61, 64, 71, 74, 78, 81, 83, 121, 122, 125)
// show their layout as built; the font step still runs.
std::array<DialogContentRoutine, kDialogScreenCount> makeTable() {
  std::array<DialogContentRoutine, kDialogScreenCount> table = {};
  for (int screen = 0; screen < kDialogScreenCount; ++screen)
    if (hasSimpleContent(screen)) table[static_cast<std::size_t>(screen)] = simpleContent;
  // Runs after the simple-content pass so that a listed routine replaces simpleContent where a
  // screen has both.
  for (const auto& [screen, routine] : kOwnRoutines) table[static_cast<std::size_t>(screen)] = routine;
  return table;
}
}  // namespace

DialogContentRoutine dialogContentRoutine(int screen) {
  static const std::array<DialogContentRoutine, kDialogScreenCount> kRoutines = makeTable();
  // Tested while still signed, since a negative number cast to size_t would become a huge index.
  if (screen < 0 || screen >= static_cast<int>(kRoutines.size())) return nullptr;
  return kRoutines[static_cast<std::size_t>(screen)];
}
