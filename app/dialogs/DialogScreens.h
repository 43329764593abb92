#pragma once
// The content routines of the screens, by area; DialogContent.cpp puts them in its table.
#include "dialog.h"

namespace dialogscreens {
// Screens whose content is a checkbox, a header, a text (plain, formatted or from the params)
// and the OK button's place: one table row each.
void simpleContent(dialog& d);
bool hasSimpleContent(int screen);
// 18-20 and 93-95: a swap kind's texts and its demonstration.
void swapKindTutorial(dialog& d);
// 24-26: a special tile's texts, with the wrench gauge or the power indicator.
void specialTileTutorial(dialog& d);
void blankTileTutorial(dialog& d);  // 27
void tapTutorial(dialog& d);        // 67
void apocalypseConfirm(dialog& d);  // 37
void undoConfirm(dialog& d);        // 42
void noUndo(dialog& d);             // 43
void startPanel(dialog& d);         // 65
void weldOfTheDay(dialog& d);       // 76, 77
void tutorialGuide(dialog& d);      // 29, 30, 86, 87, 88
void levelCompleted(dialog& d);     // 31
void nextLevel(dialog& d);          // 32
void gameOver(dialog& d);           // 33, 66
void gameMenu(dialog& d);           // 63, 90
void powerupPanel(dialog& d);       // 89
void turnBegin(dialog& d);          // 91
void powerupOffer(dialog& d);       // 96-100
void powerupExplanation(dialog& d); // 101-107
void turnComplete(dialog& d);       // 117
void gameComplete(dialog& d);       // 119

// A number as "%i".
std::string number(int n);
// Shows the view at full opacity, then lets it rise 60 points while it fades out over the time
// (the level panels' flourishes run linear, the game-over ones on the default curve).
void riseAndFade(const Ref<UIView>& view, double seconds, bool linear);

// The button Return answers wears a rim of the plates' heading colour, as the alerts' does.
inline constexpr CGFloat kReturnRimWidth = 3;
inline constexpr CGFloat kReturnRimRadius = 10;
void rimAsAnsweringReturn(UIView& button);

// OK centred across the root: x = floor(W/2) - floor(w/2), the rest kept.
void centreOKButton(dialog& d);
// The game type being played (1 sandbox, 2 broken challenge, 3 two-player, 4 reverse, 5 normal).
int gameType();
bool isOlderDevice();
}  // namespace dialogscreens
