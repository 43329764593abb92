// Sprite sheets, avatars and red-bordered buttons, and a scene of the widgets drawn headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ShellTestFixture.h"
#include "UIRenderer.h"
#include "common/ImageCache.h"
#include "common/MGSpriteSheetView.h"
#include "common/RedBorderedButton.h"
#include "common/VOAvatarView.h"
#include "common/numberController.h"
#include "common/radialGuageController.h"
#include "common/titleLights.h"

class Sprites : public ShellTest {};

TEST(AvatarLetter, FirstCharacterThatUpperCasesToALetterOrDigit) {
  struct Case {
    const char* text;
    const char* letter;
  };
  const Case cases[] = {{"kate", "K"}, {"   7even", "7"}, {"_x", "X"}, {"A", "A"}, {"?!.,", "X"},
                        {"ßeta", "S"}, {"élan", "L"},     {"Ωmega", "M"}};
  for (const Case& c : cases) EXPECT_EQ(VOAvatarView::letterFor(c.text), c.letter) << c.text;
}

TEST_F(Sprites, TheAvatarShowsTheLettersFrameFromTheDoubleResolutionSheet) {
  auto avatar = VOAvatarView::initWithAvatarColor_letter(VOAvatarView::Red, Value("kate"));
  ASSERT_NE(avatar, nullptr);
  EXPECT_EQ(avatar->letter(), "K");
  const auto sheet = avatar->letterView();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->frameNames()[sheet->sampleIndex()], "avatar-default-k@2x.png");
  EXPECT_EQ(sheet->numFrames(), 36u);
  const CGSize size = avatar->frame().size;
  EXPECT_EQ(sheet->frame().origin.x, std::trunc(size.width * 13 / 65));
  EXPECT_EQ(sheet->frame().size.height, std::trunc(size.height * 35 / 65));

  avatar->setLetter(Value("ßeta"));
  EXPECT_EQ(sheet->frameNames()[sheet->sampleIndex()], "avatar-default-s@2x.png") << "never outside the sheet";
  avatar->setLetter(Value(""));
  avatar->setLetter(Value(12));
  EXPECT_EQ(avatar->letter(), "S") << "empty text and non-text change nothing";
  EXPECT_EQ(avatar->letterView(), sheet) << "one letter view, re-pointed";

  avatar->setBackgroundColor(2);
  EXPECT_EQ(avatar->image(), nullptr);
  avatar->setBackgroundColor(1);
  EXPECT_EQ(avatar->image(), VOAvatarView::imageForAvatarColor(VOAvatarView::Red));

  auto fromFile = VOAvatarView::initFromInterface(CGRectMake(0, 0, 65, 65));
  EXPECT_TRUE(fromFile->isHidden());
  EXPECT_EQ(fromFile->letter(), "A");
  fromFile->setLetter(Value(""));
  EXPECT_TRUE(fromFile->isHidden());
  fromFile->setLetter(Value("bo"));
  EXPECT_FALSE(fromFile->isHidden());
}

TEST_F(Sprites, SpriteSheetsRefuseWhatTheyCannotRead) {
  EXPECT_EQ(MGSpriteSheetView::initWithName_plistName("missing.png", "avatar-default-spritesheet-coordinates.plist"), nullptr);
  EXPECT_EQ(MGSpriteSheetView::initWithName_plistName("avatar-default-spritesheet@2x.png", "missing.plist"), nullptr);
  auto sheet = MGSpriteSheetView::initWithName_plistName("avatar-default-spritesheet@2x.png",
                                                         "avatar-default-spritesheet-coordinates.plist");
  ASSERT_NE(sheet, nullptr);
  const unsigned before = sheet->sampleIndex();
  sheet->setFrameWithName("avatar-default-not-there.png");
  sheet->setSampleIndex(999);
  EXPECT_EQ(sheet->sampleIndex(), before);
  sheet->setFrame(CGRectMake(0.5, 1.25, 10.2, 10));
  EXPECT_EQ(sheet->frame(), CGRectMake(0, 1, 11, 11));
}

TEST_F(Sprites, RedBorderedButtonsPickTheWidestPictureThatFits) {
  const auto& names = RedBorderedButton::buttonFilenamesBySize();
  ASSERT_EQ(names.size(), 7u);
  EXPECT_EQ(names.front(), "button-red-black-border-01.png");
  EXPECT_EQ(names.back(), "button-red-black-border-07.png");
  struct Case {
    CGFloat w, h;
    const char* name;
  };
  const Case cases[] = {{10, 10, "button-red-black-border-01.png"},  {1000, 1000, "button-red-black-border-07.png"},
                        {120, 40, "button-red-black-border-02.png"}, {160, 40, "button-red-black-border-03.png"},
                        {161, 62, "button-red-black-border-04.png"}, {200, 47, "button-red-black-border-06.png"}};
  for (const Case& c : cases) EXPECT_EQ(RedBorderedButton::filenameForButtonSize(c.w, c.h), c.name) << c.w << "x" << c.h;

  auto button = RedBorderedButton::initFromInterface(CGRectMake(0, 0, 160, 40));
  EXPECT_EQ(button->titleLabel()->font()->fontName(), "Interstate-Bold");
  EXPECT_EQ(button->titleLabel()->font()->pointSize(), 16);
  const auto background = button->backgroundImageForState(UIControlStateNormal);
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->leftCapWidth(), 79);
  EXPECT_EQ(background->topCapHeight(), 19);
  EXPECT_TRUE(button->titleColorForState(UIControlStateNormal)->isEqual(*UIColor::whiteColor()));
}

// The widgets together, as a player would see them on the board. Each group (the score plate,
// the swaps plate, the Gigawatt dial, the title sign) is laid with the board layout's own frames
// for the plate and every view over it, shifted as one into the scene the way the Mac layout
// moves the groups; so the digits land in the plates' windows and the lamps on the sign's
// letters only if the pictures were drawn for the board's frames. The PNG lands in the build's
// review folder.
namespace {
// A frame of the board's 768 by 1024 layout moved by a group's shift.
CGRect shifted(CGRect frame, CGPoint shift) {
  return CGRectMake(frame.origin.x + shift.x, frame.origin.y + shift.y, frame.size.width, frame.size.height);
}

Ref<UIImageView> picture(UIView& scene, const std::string& name, CGRect frame) {
  auto view = UIImageView::create(frame);
  view->setImage(GetUIImageNamed(name));
  scene.addSubview(view);
  return view;
}

// Digit labels at the board's frames, units last as listed; returned units first, as a counter
// takes them.
std::vector<Ref<UILabel>> digitLabels(UIView& scene, const std::vector<CGRect>& frames, CGPoint shift, CGFloat size) {
  std::vector<Ref<UILabel>> digits;
  for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
    auto label = UILabel::create(shifted(*it, shift));
    label->setFont(UIFont::fontWithName_size("Helvetica", size));
    label->setTextAlignment(UITextAlignmentRight);
    label->setBackgroundColor(UIColor::clearColor());
    scene.addSubview(label);
    digits.push_back(label);
  }
  return digits;
}

std::vector<CGRect> row(std::initializer_list<CGFloat> xs, CGFloat y, CGFloat w, CGFloat h) {
  std::vector<CGRect> frames;
  for (CGFloat x : xs) frames.push_back(CGRectMake(x, y, w, h));
  return frames;
}

// The brightest red of a rectangle of the rendered scene: a lit letter glows, an unlit one is dim.
double brightestRed(const UIRenderer& r, CGRect area) {
  double red = 0;
  for (int y = static_cast<int>(area.origin.y); y < CGRectGetMaxY(area); ++y)
    for (int x = static_cast<int>(area.origin.x); x < CGRectGetMaxX(area); ++x) red = std::max(red, r.pixelAt(x, y).red);
  return red;
}

// The middle of the pixels of a rectangle that pass `ink`, or (-1, -1) when none does.
template <typename Ink>
CGPoint inkCentre(const UIRenderer& r, CGRect area, Ink ink) {
  double sx = 0, sy = 0, n = 0;
  for (int y = static_cast<int>(area.origin.y); y < CGRectGetMaxY(area); ++y)
    for (int x = static_cast<int>(area.origin.x); x < CGRectGetMaxX(area); ++x)
      if (ink(r.pixelAt(x, y))) sx += x, sy += y, ++n;
  return n > 0 ? CGPointMake(sx / n + 0.5, sy / n + 0.5) : CGPointMake(-1, -1);
}

double brightness(const CGColor& c) { return (c.red + c.green + c.blue) / 3; }
}  // namespace

TEST_F(Sprites, WidgetSceneRendersHeadless) {
  auto scene = UIView::create(CGRectMake(0, 0, 860, 300));
  scene->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0.16, 0.18, 0.2, 1));

  // The score plate with the score, level and words-to-next-level digits.
  const CGPoint scoreShift = CGPointMake(20 - 41, 60 - 842);
  picture(*scene, "ipad-gs-1p-gauge-score.png", shifted(CGRectMake(41, 842, 200, 150), scoreShift));
  const auto scoreFrames = row({65, 87, 109, 131, 153, 175, 196}, 872, 21, 33);
  auto counter = numberController::initWithArray(digitLabels(*scene, scoreFrames, scoreShift, 27));
  counter->update(62070);
  advance(1.0);  // mid-roll
  auto level = numberController::initWithArray(digitLabels(*scene, {CGRectMake(110, 938, 22, 29)}, scoreShift, 27));
  level->update_animated(7, false);
  auto words = numberController::initWithArray(digitLabels(*scene, row({155, 179}, 938, 21, 29), scoreShift, 27));
  words->update_animated(14, false);

  // The swaps plate: the swap dial in its window, the basic-swap digits and the reverse, group
  // and jump counters.
  const CGPoint swapsShift = CGPointMake(240 - 426, 40 - 800);
  picture(*scene, "ipad-gs-1p-gauge-swaps.png", shifted(CGRectMake(426, 800, 200, 220), swapsShift));
  auto dial = UIImageView::create(shifted(CGRectMake(467, 823, 119, 37), swapsShift));
  scene->addSubview(dial);
  auto gauge = radialGuageController::initWithImg_fileRoot_maxAngle(dial, "wv-ui-ipad-vert-gauge-", 0.92851514f);
  gauge->resetDial(1000);
  gauge->update(350);
  picture(*scene, "wv-ui-ipad-vert-ss-gauge-12.png", shifted(CGRectMake(467, 963, 119, 38), swapsShift));
  const auto swapFrames = row({494, 516, 538}, 874, 17, 29);
  auto swaps = numberController::initWithArray(digitLabels(*scene, swapFrames, swapsShift, 23));
  swaps->update_animated(25, false);
  std::vector<Ref<numberController>> specials;
  for (CGFloat x : {457, 509, 560}) {
    const CGFloat second = x == 457 ? 475 : x == 509 ? 524 : 575;
    specials.push_back(numberController::initWithArray(digitLabels(*scene, row({x, second}, 923, 16, 21), swapsShift, 18)));
    specials.back()->update_animated(static_cast<int>(x) % 13, false);
  }

  // The Gigawatt dial: face, balance label, glass and rim in the board's order.
  const CGPoint wattShift = CGPointMake(470 - 260, 40 - 808);
  const CGRect dialFrame = shifted(CGRectMake(260, 808, 155, 155), wattShift);
  picture(*scene, "ipad-gw-gauge-display-underlay.png", dialFrame);
  auto balance = UILabel::create(shifted(CGRectMake(284, 842, 108, 43), wattShift));
  balance->setFont(UIFont::boldSystemFontOfSize(25));
  balance->setTextAlignment(UITextAlignmentCenter);
  balance->setTextColor(UIColor::whiteColor());
  balance->setBackgroundColor(UIColor::clearColor());
  balance->setText("1250");
  scene->addSubview(balance);
  picture(*scene, "ipad-gw-gauge-display-overlay.png", dialFrame);
  picture(*scene, "mac-gs-gauge-gigawatts.png", dialFrame);

  // The title sign and its six lamps at the board's frames.
  const CGPoint signShift = CGPointMake(20 - 291, 240 - 8);
  const CGRect signFrame = shifted(CGRectMake(291, 8, 190, 37), signShift);
  picture(*scene, "ipad-gs-1p-title-badge-vorlix.png", signFrame);
  const struct {
    CGRect frame;
    const char* letter;
  } lamps[] = {{CGRectMake(310, 10, 36, 24), "v"}, {CGRectMake(341, 10, 27, 24), "o"}, {CGRectMake(363, 10, 27, 24), "r"},
               {CGRectMake(384, 10, 29, 24), "l"}, {CGRectMake(408, 10, 27, 24), "i"}, {CGRectMake(430, 10, 29, 24), "x"}};
  std::vector<Ref<UIView>> lights;
  for (const auto& lamp : lamps)
    lights.push_back(picture(*scene, std::string("ipad-gs-1p-title-badge-vorlix-lighted-title-") + lamp.letter + ".png",
                             shifted(lamp.frame, signShift)));

  // The chat window's title: its plate, the dark lettering and the four lamps at that window's
  // frames.
  const CGPoint chatShift = CGPointMake(440 - 64, 245 - 5);
  picture(*scene, "ipad-gs-uni-title-bg.png", shifted(CGRectMake(64, 5, 192, 37), chatShift));
  picture(*scene, "shared-ig-2p-chat-chatHeaderTxt.png", shifted(CGRectMake(115, 10, 91, 17), chatShift));
  std::vector<Ref<UIView>> chatLights;
  for (const auto& lamp : {std::pair{CGRectMake(111, 6, 31, 24), "c"}, std::pair{CGRectMake(135, 6, 31, 23), "h"},
                           std::pair{CGRectMake(160, 6, 31, 23), "a"}, std::pair{CGRectMake(183, 6, 27, 23), "t"}})
    chatLights.push_back(picture(*scene, std::string("shared-ig-2p-chat-lighted-title-") + lamp.second + ".png",
                                 shifted(lamp.first, chatShift)));

  // Each lamp's lit letter stands on the sign's dark letter: alone, the sign shows a warm letter
  // in every lamp's frame, and the lamp's picture puts its bright letter at the same place.
  std::vector<Ref<UIView>> allLights = lights;
  allLights.insert(allLights.end(), chatLights.begin(), chatLights.end());
  UIRenderer alone(860, 300);
  for (auto& light : allLights) light->setHidden(true);
  alone.renderAll(*scene);
  for (auto& light : allLights) {
    const CGRect f = light->frame();
    const CGPoint dark = inkCentre(alone, f, [](const CGColor& c) { return c.red > 0.25 && c.red - c.blue > 0.1; });
    light->setHidden(false);
    UIRenderer lit(860, 300);
    lit.renderAll(*scene);
    light->setHidden(true);
    const CGPoint bright = inkCentre(lit, f, [](const CGColor& c) { return brightness(c) > 0.85; });
    ASSERT_GE(dark.x, 0) << "the sign has a letter under the lamp at " << f.origin.x << "," << f.origin.y;
    ASSERT_GE(bright.x, 0) << f.origin.x;
    EXPECT_NEAR(dark.x, bright.x, 1.5) << f.origin.x;
    EXPECT_NEAR(dark.y, bright.y, 1.5) << f.origin.x;
  }
  // Every digit of the counters turns on a dark drum of its plate, not on bare steel.
  std::vector<CGRect> digitFrames = scoreFrames;
  digitFrames.push_back(CGRectMake(110, 938, 22, 29));
  // (The top corners of a digit's frame: the glyph stays clear of them.)
  auto onDrum = [&](CGRect f, CGPoint shift) {
    const CGRect d = shifted(f, shift);
    const int top = static_cast<int>(d.origin.y + 2);
    return std::max(brightness(alone.pixelAt(static_cast<int>(d.origin.x + 2), top)),
                    brightness(alone.pixelAt(static_cast<int>(CGRectGetMaxX(d) - 3), top))) < 0.2;
  };
  for (const CGRect& f : digitFrames) EXPECT_TRUE(onDrum(f, scoreShift)) << "score plate at " << f.origin.x << "," << f.origin.y;
  for (const CGRect& f : swapFrames) EXPECT_TRUE(onDrum(f, swapsShift)) << "swaps plate at " << f.origin.x;

  for (auto& light : allLights) light->setHidden(false);
  auto show = titleLights::initWithArray(lights);
  show->start();
  advance(0.35);  // lamp 2 of the chase

  auto avatar = VOAvatarView::initWithAvatarColor_letter(VOAvatarView::Blue, Value("vorlix"));
  avatar->setFrame(CGRectMake(680, 30, 100, 100));
  scene->addSubview(avatar);
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(CGRectMake(670, 170, 160, 40));
  button->setTitle_forState("PLAY", UIControlStateNormal);
  RedBorderedButton::makeRedBorderedButton(*button);
  scene->addSubview(button);

  const std::filesystem::path review = std::filesystem::path(VORLIX_BUNDLE_DIR).parent_path() / "review";
  std::filesystem::create_directories(review);
  const std::string png = (review / "shell-widgets.png").string();
  ASSERT_TRUE(UIRenderer::renderToPNG(*scene, 860, 300, png));
  UIRenderer r(860, 300);
  r.renderAll(*scene);
  ASSERT_FALSE(lights[2]->isHidden());
  EXPECT_TRUE(lights[0]->isHidden() && lights[4]->isHidden()) << "one lamp at a time in the chase";
  EXPECT_GT(brightestRed(r, lights[2]->frame()), brightestRed(r, lights[4]->frame()) + 0.2)
      << "the lit letter glows over the dim sign";
  EXPECT_GT(counter->curVal(), 0);
  EXPECT_LT(counter->curVal(), 62070);
  show->stop();
  counter->stop();
}
