// Sprite sheets, avatars and red-bordered buttons, and a scene of the widgets drawn headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ShellTestFixture.h"
#include "UIRenderer.h"
#include "shell/ImageCache.h"
#include "shell/MGSpriteSheetView.h"
#include "shell/RedBorderedButton.h"
#include "shell/VOAvatarView.h"
#include "shell/numberController.h"
#include "shell/radialGuageController.h"
#include "shell/titleLights.h"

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

// The widgets together, as a player would see them on the board: the score counter mid-roll in
// the wells of its plate, the swap dial in the window of the swaps plate, the title sign with its
// lamps lighting one letter, an avatar and a bordered button. The PNG lands in the build's review
// folder.
namespace {
// The brightest red of a rectangle of the rendered scene: a lit letter glows, an unlit one is dim.
double brightestRed(const UIRenderer& r, CGRect area) {
  double red = 0;
  for (int y = static_cast<int>(area.origin.y); y < CGRectGetMaxY(area); ++y)
    for (int x = static_cast<int>(area.origin.x); x < CGRectGetMaxX(area); ++x) red = std::max(red, r.pixelAt(x, y).red);
  return red;
}
}  // namespace

TEST_F(Sprites, WidgetSceneRendersHeadless) {
  auto scene = UIView::create(CGRectMake(0, 0, 660, 260));
  scene->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0.16, 0.18, 0.2, 1));

  // The score plate: its caption on top, then seven digit wells 22 by 35, 25.2 apart.
  const CGPoint plate = CGPointMake(20, 20);
  auto scorePlate = UIImageView::create(CGRectMake(plate.x, plate.y, 200, 150));
  scorePlate->setImage(GetUIImageNamed("ipad-gs-1p-gauge-score.png"));
  scene->addSubview(scorePlate);
  std::vector<Ref<UILabel>> digits;  // units first, as the counter takes them
  for (int well = 6; well >= 0; --well) {
    auto label = UILabel::create(CGRectMake(plate.x + 14 + well * 25.2, plate.y + 25, 22, 35));
    label->setFont(UIFont::boldSystemFontOfSize(26));
    label->setTextAlignment(UITextAlignmentCenter);
    label->setBackgroundColor(UIColor::clearColor());
    scene->addSubview(label);
    digits.push_back(label);
  }
  auto counter = numberController::initWithArray(digits);
  counter->update(62070);
  advance(1.0);  // mid-roll

  // The swap dial sits in the upper window of the swaps plate.
  auto swapsPlate = UIImageView::create(CGRectMake(240, 20, 200, 220));
  swapsPlate->setImage(GetUIImageNamed("ipad-gs-1p-gauge-swaps.png"));
  scene->addSubview(swapsPlate);
  auto dial = UIImageView::create(CGRectMake(240 + 41, 20 + 26, 119, 37));
  scene->addSubview(dial);
  auto gauge = radialGuageController::initWithImg_fileRoot_maxAngle(dial, "wv-ui-ipad-vert-gauge-", 0.92851514f);
  gauge->resetDial(1000);
  gauge->update(350);

  // The title sign and its six lamps, each the lit picture of one letter of the title, with the
  // board's lamp sizes, centred on the sign's own letters.
  const CGPoint badge = CGPointMake(20, 200);
  auto sign = UIImageView::create(CGRectMake(badge.x, badge.y, 190, 37));
  sign->setImage(GetUIImageNamed("ipad-gs-1p-title-badge-vorlix.png"));
  scene->addSubview(sign);
  const struct {
    double centre, width;
    const char* letter;
  } lamps[] = {{60, 36, "v"}, {74, 27, "o"}, {89.5, 27, "r"}, {106.5, 29, "l"}, {118.5, 27, "i"}, {131, 29, "x"}};
  std::vector<Ref<UIView>> lights;
  for (const auto& lamp : lamps) {
    auto light = UIImageView::create(CGRectMake(badge.x + lamp.centre - lamp.width / 2, badge.y + 5, lamp.width, 24));
    light->setImage(GetUIImageNamed(std::string("ipad-gs-1p-title-badge-vorlix-lighted-title-") + lamp.letter + ".png"));
    scene->addSubview(light);
    lights.push_back(light);
  }
  auto show = titleLights::initWithArray(lights);
  show->start();
  advance(0.35);  // lamp 2 of the chase

  auto avatar = VOAvatarView::initWithAvatarColor_letter(VOAvatarView::Blue, Value("vorlix"));
  avatar->setFrame(CGRectMake(480, 30, 100, 100));
  scene->addSubview(avatar);
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(CGRectMake(470, 170, 160, 40));
  button->setTitle_forState("PLAY", UIControlStateNormal);
  RedBorderedButton::makeRedBorderedButton(*button);
  scene->addSubview(button);

  const std::filesystem::path review = std::filesystem::path(VORLIX_BUNDLE_DIR).parent_path() / "review";
  std::filesystem::create_directories(review);
  const std::string png = (review / "shell-widgets.png").string();
  ASSERT_TRUE(UIRenderer::renderToPNG(*scene, 660, 260, png));
  UIRenderer r(660, 260);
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
