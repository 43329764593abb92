/*
 * Describes the one-player end screen as constant tables, with the final arrangement reached in
 * two steps. The view table gives the starting frames, texts and pictures, and the ops then hide,
 * swap and widen some of them, so a frame read from the table alone may not be where the view ends
 * up. Headers, result values and badges have outlets through which the game can fill or switch
 * them, while the buttons are tied to actions by view number.
 */
#pragma once
// The end of a one-player game (screens 33, 66): headers, four result rows, badges and a grid of
// buttons. The stats and high-scores buttons are added first and lie under home and
// leaderboard, which take their clicks.
#include "LayoutPictures.h"
#include "LayoutTypes.h"

namespace layouts {

// The order matters at the left edge: home (12) has the same frame as stats (1), and leaderboard
// (24) nearly that of high scores (2), so moving an early button later in the list would put it on
// top and let it take the clicks. The four values share x 506 and width 141, which lines up their
// right edges at 647. Badges 7, 21 and 26 start visible, and only win title 22 starts hidden, so a
// badge that was not earned has to be hidden through its outlet. Header 5 holds two lines, split
// by the newline in its text.
inline constexpr View kPanelGameoverViews[] = {
    {.n = 1, .view = {.kind = ViewKind::Button, .frame = {{69, 635}, {200, 47}}, .role = "stats button"}},
    {.n = 2, .view = {.kind = ViewKind::Button, .frame = {{69, 572}, {200, 47}}, .role = "high-scores button"}},
    {.n = 3, .view = {.kind = ViewKind::Image, .frame = {{0, 0}, {768, 760}}, .image = kPanelPicture, .role = "background image"}},
    {.n = 4, .view = {.kind = ViewKind::Image, .frame = {{125, 40}, {518, 120}}, .image = kHeaderPicture, .role = "header image"}},
    {.n = 5, .outlet = Outlet::gameOverLabel_header1, .view = {.kind = ViewKind::Label, .frame = {{125, 40}, {518, 120}}, .text = "RAPID RECLAMATION\nFAILURE", .font = neueBold(36), .colour = kWhite, .align = 1, .lines = 2, .flags = NoFontFit}},
    {.n = 6, .outlet = Outlet::gameOverLabel_totalScore, .view = {.kind = ViewKind::Label, .frame = {{506, 310}, {141, 49}}, .text = "00000", .font = neueBold(37), .colour = kRed, .align = 2}},
    {.n = 7, .outlet = Outlet::gameOverLabel_gigawattBonusFlourish, .view = {.kind = ViewKind::Image, .frame = {{609, 348}, {61, 60}}, .image = "wv-ui-ipad-new-swap-type-flourish.png"}},
    {.n = 8, .outlet = Outlet::gameOverLabel_gigawattsGameBonus, .view = {.kind = ViewKind::Label, .frame = {{506, 361}, {141, 41}}, .text = "0000", .font = neueBold(24), .colour = rgba(0.0f, 0.03f, 0.62f), .background = kClear, .align = 2}},
    {.n = 9, .outlet = Outlet::gameOverLabel_totalWordsFormed, .view = {.kind = ViewKind::Label, .frame = {{506, 393}, {141, 41}}, .text = "0000", .font = neueBold(24), .colour = kRed, .background = kClear, .align = 2}},
    {.n = 10, .outlet = Outlet::gameOverLabel_highestScoreWord, .view = {.kind = ViewKind::Label, .frame = {{506, 424}, {141, 44}}, .text = "0000", .font = neueBold(24), .colour = kRed, .background = kClear, .align = 2}},
    {.n = 11, .view = {.kind = ViewKind::Button, .frame = {{506, 572}, {200, 47}}, .image = "shared-ig-1p-btn-playAgain.png", .role = "play-again button"}},
    {.n = 12, .view = {.kind = ViewKind::Button, .frame = {{69, 635}, {200, 47}}, .image = "shared-ig-1p-btn-home.png", .role = "home button"}},
    {.n = 13, .view = {.kind = ViewKind::Button, .frame = {{288, 635}, {200, 47}}, .image = "shared-ig-1p-btn-facebook.png", .role = "social-feed button"}},
    {.n = 14, .view = {.kind = ViewKind::Button, .frame = {{506, 635}, {200, 47}}, .image = "shared-ig-1p-btn-postToTwitter.png", .role = "tweet button"}},
    {.n = 15, .view = {.kind = ViewKind::Button, .frame = {{309, 495}, {159, 60}}, .image = kShopPicture, .tag = 1, .role = "power-plant button"}},
    {.n = 16, .view = {.kind = ViewKind::Label, .frame = {{129, 393}, {353, 41}}, .text = "TOTAL WORDS FORMED", .font = neueBold(24), .colour = kBlack, .role = "words title"}},
    {.n = 17, .view = {.kind = ViewKind::Label, .frame = {{129, 424}, {353, 44}}, .text = "HIGHEST SCORING WORD", .font = neueBold(24), .colour = kBlack, .role = "best-word title"}},
    {.n = 18, .view = {.kind = ViewKind::Label, .frame = {{129, 310}, {353, 49}}, .text = "TOTAL SCORE", .font = neueBold(37), .colour = kBlack, .role = "score title"}},
    {.n = 19, .outlet = Outlet::gameOverLabel_header3, .view = {.kind = ViewKind::Label, .frame = {{129, 243}, {518, 52}}, .text = "GAME OVER", .font = neueBold(43), .colour = kRed, .align = 1, .lines = 2}},
    {.n = 20, .outlet = Outlet::gameOverLabel_header2, .view = {.kind = ViewKind::Label, .frame = {{125, 179}, {518, 52}}, .text = "YOU RAN OUT OF SWAPS!", .font = neueBold(31), .colour = kBlack, .align = 1, .lines = 2}},
    {.n = 21, .outlet = Outlet::gameOver_highScoreBadge, .view = {.kind = ViewKind::Image, .frame = {{578, 183}, {173, 142}}, .image = "wv-ui-feedback-badge-new-high-score.png"}},
    {.n = 22, .outlet = Outlet::gameOver_winTitle, .view = {.kind = ViewKind::Image, .frame = {{172, 62}, {424, 77}}, .image = "wv-ui-endscreen-header-text-off.png", .hidden = true}},
    {.n = 23, .view = {.kind = ViewKind::Label, .frame = {{129, 361}, {353, 41}}, .text = "GIGAWATT SCORE BONUS", .font = neueBold(24), .colour = kBlack, .role = "gigawatt title"}},
    {.n = 24, .view = {.kind = ViewKind::Button, .frame = {{70, 572}, {200, 47}}, .image = "shared-ig-1p-btn-leaderboard.png", .role = "leaderboard button"}},
    {.n = 25, .view = {.kind = ViewKind::Button, .frame = {{288, 572}, {200, 47}}, .image = "shared-ig-1p-btn-achievements.png", .role = "achievements button"}},
    {.n = 26, .outlet = Outlet::gameOverLabel_gigawattBonus500, .view = {.kind = ViewKind::Image, .frame = {{512, 367}, {149, 52}}, .image = "bonus-gw-plus500.png"}},
};
// Actions follow the view number and not the place on screen. After the ops swap the frames of 11
// and 14, play again sits at (506, 635) and the tweet button at (506, 572), yet 11 still restarts
// and 14 still tweets. The covered buttons 1 and 2 and the hidden 13 keep their actions, so
// uncovering or showing one makes it work at once.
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
// Once the ops have run, the best-word value spans x 356 to 647 instead of 506 to 647. Its title
// still reaches to 482, so the two frames overlap and a long localized title can meet a long word.
inline constexpr Layout kPanelGameover{
    .name = "panel_gameover", .root = {768, 760},
    .views = kPanelGameoverViews, .targets = kPanelGameoverTargets, .ops = kPanelGameoverOps};

}  // namespace layouts
