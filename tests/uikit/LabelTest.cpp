#include <gtest/gtest.h>

#include <cmath>

#include "UIFont.h"
#include "UILabel.h"
#include "UIStringDrawing.h"

TEST(Fonts, NamesMapToInstalledFacesAndKeepTheSize) {
  for (const char* name : {"Interstate-Bold", "CopperplateLT-ThirtyAB", "Copperplate", "Helvetica",
                           "Helvetica Neue Bold", "HelveticaNeue-Bold", "Helvetica Bold", "HelveticaNeue"}) {
    const auto f = UIFont::fontWithName_size(name, 23);
    EXPECT_TRUE(f->isKnownName()) << name;
    EXPECT_EQ(f->pointSize(), 23) << name;
    EXPECT_EQ(f->fontName(), name);
  }
  const auto unknown = UIFont::fontWithName_size("NoSuchFace", 31);
  EXPECT_FALSE(unknown->isKnownName());
  EXPECT_EQ(unknown->pointSize(), 31);
  // The two spellings of one face measure alike; a bigger size measures bigger.
  EXPECT_EQ(sizeWithFont("WORD", UIFont::fontWithName_size("Helvetica Neue Bold", 20)),
            sizeWithFont("WORD", UIFont::fontWithName_size("HelveticaNeue-Bold", 20)));
  EXPECT_GT(sizeWithFont("WORD", unknown).width, sizeWithFont("WORD", unknown->fontWithSize(20)).width);
}

TEST(TextMeasure, OneLineAndWrapped) {
  const auto font = UIFont::fontWithName_size("Helvetica", 20);
  const CGSize line = sizeWithFont("The quick brown fox jumps", font);
  EXPECT_GT(line.width, 150);
  EXPECT_LT(line.width, 300);
  EXPECT_NEAR(line.height, 23, 2);  // one line of a 20-point face
  EXPECT_EQ(line.width, std::ceil(line.width));
  // Constrained to half that width: two lines or more, each no wider than the box.
  const CGSize wrapped = sizeWithFont_constrainedToSize("The quick brown fox jumps", font, {line.width / 2 + 10, 1000});
  EXPECT_LE(wrapped.width, line.width / 2 + 10);
  EXPECT_GE(wrapped.height, 2 * line.height - 2);
  // A height for one line only cuts the block to that line.
  const CGSize cut =
      sizeWithFont_constrainedToSize("The quick brown fox jumps", font, {line.width / 2 + 10, line.height + 1});
  EXPECT_NEAR(cut.height, line.height, 1);
  EXPECT_EQ(sizeWithFont("", font).width, 0);
}

TEST(Label, ShrinksOneLineToFitDownToTheMinimum) {
  auto label = UILabel::create(CGRectMake(0, 0, 200, 40));
  label->setFont(UIFont::fontWithName_size("Interstate-Bold", 30));
  label->setText("A line far too wide for its label");
  EXPECT_EQ(label->effectiveFontSize(), 30) << "no shrinking unless asked";
  label->setAdjustsFontSizeToFitWidth(true);
  label->setMinimumFontSize(10);
  const CGFloat fitted = label->effectiveFontSize();
  EXPECT_LT(fitted, 30);
  EXPECT_GE(fitted, 10);
  // It fits at that size and would not one point larger.
  EXPECT_LE(sizeWithFont(label->text(), label->font()->fontWithSize(fitted)).width, 200 + 1);
  EXPECT_GT(sizeWithFont(label->text(), label->font()->fontWithSize(fitted + 1)).width, 200);
  // The font itself keeps its size (the re-facing walk reads it).
  EXPECT_EQ(label->font()->pointSize(), 30);
  // The minimum is a floor: a very long text stops there and is truncated.
  label->setMinimumFontSize(17);
  label->setText("A line so very much wider than its label that even the smallest size will not do");
  EXPECT_EQ(label->effectiveFontSize(), 17);
  // Text that fits is never enlarged.
  label->setText("Short");
  EXPECT_EQ(label->effectiveFontSize(), 30);
  // Labels of several lines don't shrink.
  label->setNumberOfLines(2);
  label->setText("A line far too wide for its label");
  EXPECT_EQ(label->effectiveFontSize(), 30);
}

TEST(Label, WrapsToItsLineLimitAndCentresVertically) {
  auto label = UILabel::create(CGRectMake(0, 0, 220, 300));
  label->setFont(UIFont::fontWithName_size("Helvetica", 18));
  label->setText("one two three four five six seven eight nine ten eleven twelve thirteen fourteen");
  EXPECT_EQ(label->displayedLineCount(), 1);
  label->setNumberOfLines(0);
  const int all = label->displayedLineCount();
  EXPECT_GE(all, 3);
  label->setNumberOfLines(2);
  EXPECT_EQ(label->displayedLineCount(), 2);
  // The block of two lines sits in the middle of the 300-point frame.
  const CGRect r = label->textRect();
  EXPECT_NEAR(r.origin.y + r.size.height / 2, 150, 0.5);
  EXPECT_NEAR(r.size.height, 2 * sizeWithFont("one", label->font()).height, 3);
  // Unlimited lines stop at what the frame's height holds.
  label->setNumberOfLines(0);
  label->setFrame(CGRectMake(0, 0, 220, 45));
  EXPECT_EQ(label->displayedLineCount(), 2);
  // Explicit line breaks count.
  label->setFrame(CGRectMake(0, 0, 220, 300));
  label->setText("a\nb\nc");
  EXPECT_EQ(label->displayedLineCount(), 3);
}
