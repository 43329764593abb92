#pragma once
// The end of a one-player game (screens 33, 66): headers, four result rows, badges and a grid of
// buttons. The stats and high-scores buttons are added first and lie under home and
// leaderboard, which take their clicks.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

inline constexpr View kPanelGameoverViews[] = {
    {.n = 1, .kind = Kind::Button, .role = "stats button", .frame = {69, 635, 200, 47}},
    {.n = 2, .kind = Kind::Button, .role = "high-scores button", .frame = {69, 572, 200, 47}},
    {.n = 3, .kind = Kind::ImageView, .role = "background image", .frame = {0, 0, 768, 760}, .image = kPanelPicture},
    {.n = 4, .kind = Kind::ImageView, .role = "header image", .frame = {125, 40, 518, 120}, .image = kHeaderPicture},
    {.n = 5, .kind = Kind::Label, .outlet = Outlet::gameOverLabel_header1, .frame = {125, 40, 518, 120}, .text = "RAPID RECLAMATION\nFAILURE", .colour = kWhite, .align = 1, .lines = 2, .font = neueBold(36), .flags = NoFontFit},
    {.n = 6, .kind = Kind::Label, .outlet = Outlet::gameOverLabel_totalScore, .frame = {506, 310, 141, 49}, .text = "00000", .colour = kRed, .align = 2, .font = neueBold(37)},
    {.n = 7, .kind = Kind::ImageView, .outlet = Outlet::gameOverLabel_gigawattBonusFlourish, .frame = {609, 348, 61, 60}, .image = "wv-ui-ipad-new-swap-type-flourish.png"},
    {.n = 8, .kind = Kind::Label, .outlet = Outlet::gameOverLabel_gigawattsGameBonus, .frame = {506, 361, 141, 41}, .text = "0000", .colour = rgba(0.0f, 0.03f, 0.62f), .background = kClear, .align = 2, .font = neueBold(24)},
    {.n = 9, .kind = Kind::Label, .outlet = Outlet::gameOverLabel_totalWordsFormed, .frame = {506, 393, 141, 41}, .text = "0000", .colour = kRed, .background = kClear, .align = 2, .font = neueBold(24)},
    {.n = 10, .kind = Kind::Label, .outlet = Outlet::gameOverLabel_highestScoreWord, .frame = {506, 424, 141, 44}, .text = "0000", .colour = kRed, .background = kClear, .align = 2, .font = neueBold(24)},
    {.n = 11, .kind = Kind::Button, .role = "play-again button", .frame = {506, 572, 200, 47}, .image = "shared-ig-1p-btn-playAgain.png"},
    {.n = 12, .kind = Kind::Button, .role = "home button", .frame = {69, 635, 200, 47}, .image = "shared-ig-1p-btn-home.png"},
    {.n = 13, .kind = Kind::Button, .role = "social-feed button", .frame = {288, 635, 200, 47}, .image = "shared-ig-1p-btn-facebook.png"},
    {.n = 14, .kind = Kind::Button, .role = "tweet button", .frame = {506, 635, 200, 47}, .image = "shared-ig-1p-btn-postToTwitter.png"},
    {.n = 15, .kind = Kind::Button, .role = "power-plant button", .frame = {309, 495, 159, 60}, .image = kShopPicture, .tag = 1},
    {.n = 16, .kind = Kind::Label, .role = "words title", .frame = {129, 393, 353, 41}, .text = "TOTAL WORDS FORMED", .colour = kBlack, .font = neueBold(24)},
    {.n = 17, .kind = Kind::Label, .role = "best-word title", .frame = {129, 424, 353, 44}, .text = "HIGHEST SCORING WORD", .colour = kBlack, .font = neueBold(24)},
    {.n = 18, .kind = Kind::Label, .role = "score title", .frame = {129, 310, 353, 49}, .text = "TOTAL SCORE", .colour = kBlack, .font = neueBold(37)},
    {.n = 19, .kind = Kind::Label, .outlet = Outlet::gameOverLabel_header3, .frame = {129, 243, 518, 52}, .text = "GAME OVER", .colour = kRed, .align = 1, .lines = 2, .font = neueBold(43)},
    {.n = 20, .kind = Kind::Label, .outlet = Outlet::gameOverLabel_header2, .frame = {125, 179, 518, 52}, .text = "YOU RAN OUT OF SWAPS!", .colour = kBlack, .align = 1, .lines = 2, .font = neueBold(31)},
    {.n = 21, .kind = Kind::ImageView, .outlet = Outlet::gameOver_highScoreBadge, .frame = {578, 183, 173, 142}, .image = "wv-ui-feedback-badge-new-high-score.png"},
    {.n = 22, .kind = Kind::ImageView, .outlet = Outlet::gameOver_winTitle, .frame = {172, 62, 424, 77}, .image = "wv-ui-endscreen-header-text-off.png", .hidden = true},
    {.n = 23, .kind = Kind::Label, .role = "gigawatt title", .frame = {129, 361, 353, 41}, .text = "GIGAWATT SCORE BONUS", .colour = kBlack, .font = neueBold(24)},
    {.n = 24, .kind = Kind::Button, .role = "leaderboard button", .frame = {70, 572, 200, 47}, .image = "shared-ig-1p-btn-leaderboard.png"},
    {.n = 25, .kind = Kind::Button, .role = "achievements button", .frame = {288, 572, 200, 47}, .image = "shared-ig-1p-btn-achievements.png"},
    {.n = 26, .kind = Kind::ImageView, .outlet = Outlet::gameOverLabel_gigawattBonus500, .frame = {512, 367, 149, 52}, .image = "bonus-gw-plus500.png"},
};
inline constexpr Target kPanelGameoverTargets[] = {
    on(11, Action::doGameOver_restart),  on(1, Action::doGameOver_stats),        on(12, Action::doGameOver_menu),
    on(13, Action::doGameOver_facebook), on(14, Action::doGameOver_twitter),     on(2, Action::doGameOver_highscores),
    on(25, Action::doAchievements),      on(24, Action::doLeaderBoard),          on(15, Action::doPowerplant),
};
// Play again goes bottom right where the hidden social-feed row leaves room; the best word
// widens leftwards by 150 so its right-aligned text still ends at x 647.
inline constexpr Op kPanelGameoverOps[] = {
    hide(13), exchangeFrames(11, 14), localizedText(17, "biggest_word"), nudge(10, -150, 0), resizeBy(10, 150, 0),
};
inline constexpr Layout kPanelGameover{
    .name = "panel_gameover", .root = {768, 760},
    .views = kPanelGameoverViews, .targets = kPanelGameoverTargets, .ops = kPanelGameoverOps};

}  // namespace layouts
