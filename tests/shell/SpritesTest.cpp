// Sprite sheets, avatars and red-bordered buttons, and a scene of the widgets drawn headless.
#include <gtest/gtest.h>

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

// The widgets together, as a player would see them: a counter mid-roll, the gauge, the sign
// lights, an avatar and a bordered button. The PNG lands in the build's review folder.
TEST_F(Sprites, WidgetSceneRendersHeadless) {
  auto scene = UIView::create(CGRectMake(0, 0, 720, 300));
  scene->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0.16, 0.18, 0.2, 1));

  std::vector<Ref<UILabel>> digits;
  auto plate = UIImageView::create(CGRectMake(20, 20, 300, 110));
  plate->setImage(GetUIImageNamed("ipad-gs-1p-gauge-score.png"));
  scene->addSubview(plate);
  for (int i = 0; i < 5; ++i) {
    auto label = UILabel::create(CGRectMake(250 - i * 48, 40, 40, 60));
    label->setFont(UIFont::boldSystemFontOfSize(44));
    label->setTextAlignment(UITextAlignmentCenter);
    label->setBackgroundColor(UIColor::blackColor());
    scene->addSubview(label);
    digits.push_back(label);
  }
  auto counter = numberController::initWithArray(digits);
  counter->update(62070);
  advance(1.0);  // mid-roll

  auto dial = UIImageView::create(CGRectMake(360, 40, 238, 74));
  scene->addSubview(dial);
  auto gauge = radialGuageController::initWithImg_fileRoot_maxAngle(dial, "wv-ui-ipad-vert-gauge-", 0.92851514f);
  gauge->resetDial(1000);
  gauge->update(350);

  auto sign = UIImageView::create(CGRectMake(20, 160, 380, 74));
  sign->setImage(GetUIImageNamed("ipad-gs-1p-title-badge-vorlix.png"));
  scene->addSubview(sign);
  std::vector<Ref<UIView>> lights;
  for (int i = 0; i < 6; ++i) {
    auto light = UIView::create(CGRectMake(60 + i * 52, 178, 40, 38));
    light->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(1, 0.6, 0.1, 0.85));
    light->layer()->setCornerRadius(8);
    scene->addSubview(light);
    lights.push_back(light);
  }
  auto show = titleLights::initWithArray(lights);
  show->start();
  advance(0.35);  // lamp 2 of the chase

  auto avatar = VOAvatarView::initWithAvatarColor_letter(VOAvatarView::Blue, Value("vorlix"));
  avatar->setFrame(CGRectMake(440, 150, 100, 100));
  scene->addSubview(avatar);
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(CGRectMake(560, 170, 140, 40));
  button->setTitle_forState("PLAY", UIControlStateNormal);
  RedBorderedButton::makeRedBorderedButton(*button);
  scene->addSubview(button);

  const std::filesystem::path review = std::filesystem::path(VORLIX_BUNDLE_DIR).parent_path() / "review";
  std::filesystem::create_directories(review);
  const std::string png = (review / "shell-widgets.png").string();
  ASSERT_TRUE(UIRenderer::renderToPNG(*scene, 720, 300, png));
  UIRenderer r(720, 300);
  r.renderAll(*scene);
  // The lit lamp is orange, an unlit one shows the sign behind it.
  const CGColor lamp = r.pixelAt(60 + 2 * 52 + 20, 197);
  EXPECT_GT(lamp.red, 0.8);
  EXPECT_LT(lamp.blue, 0.4);
  EXPECT_FALSE(lights[0]->isHidden() == false && lights[2]->isHidden());
  EXPECT_GT(counter->curVal(), 0);
  EXPECT_LT(counter->curVal(), 62070);
  show->stop();
  counter->stop();
}
