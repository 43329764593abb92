// Pictures on a scaled window: placed between device pixels they land on the nearest ones (a
// straight copy, not a resampling each frame); a picture read from a file is decoded once for
// every reader and only when first wanted, and its full-size pixels go once a smaller copy is
// what gets drawn, coming back from the file, unchanged, when asked for.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../PeakResidentGrowth.h"
#include "../ScratchFolder.h"
#include "TestColours.h"
#include "TestImages.h"
#include "UIImageView.h"
#include "UIRenderer.h"
#include "UIView.h"
#include "UIWindow.h"

namespace {

// A picture file of a red square with a blue border, written for the test.
std::string writePicture(int size) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("vorlix-image-pixels-" + std::to_string(getpid()) + "-" + std::to_string(size) + ".png");
  const Ref<UIImage> image = makeTestImage(size, size, {1, 0, 0, 1}, {0, 0, 1, 1}, size / 8);
  cairo_surface_write_to_png(image->CGImage()->surface(), path.string().c_str());
  return path.string();
}

// A view of the picture in the frame, on the window or a view of it.
Ref<UIImageView> placeOn(UIView& parent, const Ref<UIImage>& image, CGRect frame) {
  auto view = UIImageView::create(frame);
  view->setImage(image);
  parent.addSubview(view);
  return view;
}

// A 64 x 64 picture of a red square with a blue border: drawn at half size it keeps a copy of
// this many bytes.
constexpr std::uint64_t kHalfCopyBytes = 32 * 32 * 4;
Ref<UIImage> squarePicture() { return makeTestImage(64, 64, {1, 0, 0, 1}, {0, 0, 1, 1}, 8); }

// Two trims let the copies of earlier tests' pictures go, none being drawn since.
void trimEarlierCopies() {
  UIImage::trimDrawnCopies();
  UIImage::trimDrawnCopies();
  ASSERT_EQ(UIImage::drawnCopyBytesHeld(), 0u) << "copies of earlier tests' images, not drawn since, are gone";
}

std::string pixelsOf(cairo_surface_t* s) {
  cairo_surface_flush(s);
  return std::string(reinterpret_cast<const char*>(cairo_image_surface_get_data(s)),
                     static_cast<std::size_t>(cairo_image_surface_get_stride(s) * cairo_image_surface_get_height(s)));
}
}  // namespace

TEST(ImagePixels, APictureBetweenDevicePixelsLandsOnTheNearestOnes) {
  // Edges at 10.4 and 30.4 device pixels, scaled windows and all: column 10 is wholly the
  // picture's and column 30 wholly the ground's, with nothing mixed at either edge.
  struct Case {
    double scale;
    CGRect frame;
  };
  constexpr double kWindowScale = 900.0 / 810;
  const Case cases[] = {{1.0, CGRectMake(10.4, 10.4, 20, 20)},
                        {kWindowScale, CGRectMake(10.4 / kWindowScale, 10.4 / kWindowScale, 20 / kWindowScale,
                                                  20 / kWindowScale)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    auto window = UIWindow::create(CGRectMake(0, 0, 64, 64));
    auto root = UIView::create(CGRectMake(0, 0, 64, 64));
    root->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0, 1, 0, 1));
    root->setTransform(CGAffineTransformMakeScale(c.scale, c.scale));
    root->setFrame(CGRectMake(0, 0, 64 * c.scale, 64 * c.scale));
    window->addSubview(root);
    auto view = UIImageView::create(c.frame);
    view->setImage(makeTestImage(40, 40, {1, 0, 0, 1}));
    root->addSubview(view);
    UIRenderer r(64, 64);
    r.renderAll(*window);
    EXPECT_EQ(r.pixelAt(10, 20), kRed);
    EXPECT_EQ(r.pixelAt(29, 20), kRed);
    EXPECT_EQ(r.pixelAt(30, 20), kGreen);
    EXPECT_EQ(r.pixelAt(20, 10), kRed);
    EXPECT_EQ(r.pixelAt(20, 30), kGreen);
  }
}

TEST(ImagePixels, AFileIsDecodedOnceAndItsPixelsGoWhileASmallerCopyIsDrawn) {
  const std::string path = writePicture(64);
  const Ref<UIImage> first = UIImage::imageWithContentsOfFile(path);
  const Ref<UIImage> second = UIImage::imageWithContentsOfFile(path);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->CGImage(), second->CGImage()) << "one decoded bitmap for both readers";
  const std::string decoded = pixelsOf(first->CGImage()->surface());

  auto window = UIWindow::create(CGRectMake(0, 0, 64, 64));
  auto view = placeOn(*window, first, CGRectMake(0, 0, 32, 32));
  UIRenderer r(64, 64);
  r.renderAll(*window);
  EXPECT_FALSE(first->CGImage()->hasPixels()) << "the half-size copy is what gets drawn";
  EXPECT_EQ(r.pixelAt(16, 16), kRed);
  EXPECT_EQ(r.pixelAt(1, 16), kBlue);

  // Asked for again, the pixels come back from the file as they were, and then stay.
  EXPECT_EQ(pixelsOf(first->CGImage()->surface()), decoded);
  view->setFrame(CGRectMake(0, 0, 48, 48));
  r.renderAll(*window);
  EXPECT_TRUE(first->CGImage()->hasPixels());
  std::filesystem::remove(path);
}

TEST(ImagePixels, PixelsAScreenNeededAgainGoWhenTheScreenChanges) {
  // A picture drawn at half size, then at its own size, keeps its whole pixels while its screen lasts;
  // still held after that screen closed (by a game kept to resume, say), it lets them go at the
  // change of screen and reads them from the file again when drawn. A picture drawn only at its
  // own size never had them let go and keeps them through the change.
  const std::string path = writePicture(64);
  const std::string wholePath = writePicture(16);
  const Ref<UIImage> image = UIImage::imageWithContentsOfFile(path);
  const Ref<UIImage> whole = UIImage::imageWithContentsOfFile(wholePath);
  ASSERT_TRUE(image && whole);
  cairo_surface_t* file = cairo_image_surface_create_from_png(path.c_str());
  const std::string decoded = pixelsOf(file);
  cairo_surface_destroy(file);

  auto window = UIWindow::create(CGRectMake(0, 0, 64, 64));
  auto view = placeOn(*window, image, CGRectMake(0, 0, 32, 32));
  auto wholeView = placeOn(*window, whole, CGRectMake(40, 40, 16, 16));
  UIRenderer r(64, 64);
  r.renderAll(*window);
  ASSERT_FALSE(image->CGImage()->hasPixels()) << "the half-size copy is what gets drawn";
  view->setFrame(CGRectMake(0, 0, 64, 64));
  r.renderAll(*window);
  ASSERT_TRUE(image->CGImage()->hasPixels()) << "needed again on its screen, the pixels stay";
  ASSERT_TRUE(whole->CGImage()->hasPixels());

  view->removeFromSuperview();
  CGImage::releaseKeptPixels();
  EXPECT_FALSE(image->CGImage()->hasPixels()) << "held, but its screen has gone";
  EXPECT_TRUE(whole->CGImage()->hasPixels()) << "drawn whole all along: not decoded again";

  // Drawn again at its own size, the pixels come back from the file as they were.
  view->setFrame(CGRectMake(0, 0, 64, 64));
  window->insertSubview_atIndex(view, 0);
  r.renderAll(*window);
  EXPECT_TRUE(image->CGImage()->hasPixels());
  EXPECT_EQ(pixelsOf(image->CGImage()->surface()), decoded);
  EXPECT_EQ(r.pixelAt(32, 32), kRed);
  EXPECT_EQ(r.pixelAt(2, 32), kBlue);
  std::filesystem::remove(path);
  std::filesystem::remove(wholePath);
}

TEST(ImagePixels, CopiesOnlyAClosedScreenDrewGoAtTheSecondTrim) {
  // Two pictures drawn at half size, each keeping a 32 x 32 copy (4096 bytes). The screen of
  // the first closes while its image is still held; the change of screen trims, the new screen
  // draws the second, and the next trim lets the first copy go and keeps the second. Drawn
  // again, the first is copied anew and draws as before.
  constexpr std::uint64_t kCopyBytes = kHalfCopyBytes;
  trimEarlierCopies();
  const Ref<UIImage> closed = squarePicture();
  const Ref<UIImage> kept = squarePicture();

  auto window = UIWindow::create(CGRectMake(0, 0, 64, 64));
  auto closedView = placeOn(*window, closed, CGRectMake(0, 0, 32, 32));
  auto keptView = placeOn(*window, kept, CGRectMake(32, 32, 32, 32));
  UIRenderer r(64, 64);
  r.renderAll(*window);
  EXPECT_EQ(UIImage::drawnCopyBytesHeld(), 2 * kCopyBytes);

  closedView->removeFromSuperview();
  UIImage::trimDrawnCopies();
  EXPECT_EQ(UIImage::drawnCopyBytesHeld(), 2 * kCopyBytes) << "drawn before the change: kept through its trim";
  r.renderAll(*window);
  UIImage::trimDrawnCopies();
  EXPECT_EQ(UIImage::drawnCopyBytesHeld(), kCopyBytes) << "the closed screen's copy goes, the new screen's stays";
  for (int trims = 0; trims < 3; ++trims) {
    r.renderAll(*window);
    UIImage::trimDrawnCopies();
  }
  EXPECT_EQ(UIImage::drawnCopyBytesHeld(), kCopyBytes) << "a copy drawn between every two trims stays";

  window->addSubview(closedView);
  r.renderAll(*window);
  EXPECT_EQ(UIImage::drawnCopyBytesHeld(), 2 * kCopyBytes);
  EXPECT_EQ(r.pixelAt(16, 16), kRed);
  EXPECT_EQ(r.pixelAt(1, 16), kBlue);
}

TEST(ImagePixels, APictureIsKeptAtNoMorePixelsThanItsFileButWhereItIsSmall) {
  // The game's pictures are drawn from files at twice the design surface's scale, and the
  // surface fills a screen's height (810 points). What a copy of each would be at each screen
  // size: a full-window background (2880 x 1620), a dialog's panel (1530 x 1520) and a tile's
  // face (172 x 172). Kept where it is no larger than its file, or no side past 512 pixels.
  struct Case {
    int screenHeight;
    CGSize file;
    bool kept;
  };
  constexpr CGSize kBackground = {2880, 1620}, kPanel = {1530, 1520}, kFace = {172, 172};
  constexpr Case cases[] = {
      {900, kBackground, true},  {900, kPanel, true},   {900, kFace, true},
      {1440, kBackground, true}, {1440, kPanel, true},  {1620, kBackground, true},
      {2160, kBackground, false}, {2160, kPanel, false}, {2160, kFace, true},
      {2880, kPanel, false},     {2880, kFace, true},   {4320, kFace, true},    {8640, kFace, false},
  };
  for (const Case& c : cases) {
    const double scale = c.screenHeight / 810.0;
    const CGSize device = CGSizeMake(std::round(c.file.width / 2 * scale), std::round(c.file.height / 2 * scale));
    EXPECT_EQ(UIImage::keepsCopy(c.file, device), c.kept)
        << c.file.width << " x " << c.file.height << " at a screen " << c.screenHeight << " high";
  }

  // Drawn larger than its file and past 512 pixels, a picture is scaled from the file's pixels
  // where it is drawn, as its copy would have been, and nothing of that size is kept.
  trimEarlierCopies();
  auto window = UIWindow::create(CGRectMake(0, 0, 600, 600));
  auto view = placeOn(*window, makeTestImage(300, 300, {1, 0, 0, 1}, {0, 0, 1, 1}, 30), CGRectMake(0, 0, 600, 600));
  UIRenderer r(600, 600);
  r.renderAll(*window);
  EXPECT_EQ(UIImage::drawnCopyBytesHeld(), 0u);
  EXPECT_EQ(r.pixelAt(300, 300), kRed);
  EXPECT_EQ(r.pixelAt(20, 300), kBlue);
  EXPECT_EQ(r.pixelAt(579, 300), kBlue);
  // The same picture drawn on a screen where it is smaller keeps its copy, as before.
  view->setFrame(CGRectMake(0, 0, 150, 150));
  r.renderAll(*window);
  EXPECT_EQ(UIImage::drawnCopyBytesHeld(), 150u * 150 * 4);
}

TEST(ImagePixels, AShadowDrawnLargerThanItsFileIsScaledFromItsAlphasAlone) {
  // A picture black in every pixel (a shadow under the board), drawn past its file's size on a
  // large screen: it is scaled from its alphas, one byte a pixel, and the file's four go, to
  // the same pixels as scaling the file's own.
  constexpr int kFile = 300, kDrawn = 600;
  const auto path = std::filesystem::temp_directory_path() / ("vorlix-image-pixels-" + std::to_string(getpid()) + "-shadow.png");
  cairo_surface_t* const file = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kFile, kFile);
  // Black fading from the top left corner, each pixel's alpha its own (premultiplied black is
  // the alpha alone).
  cairo_surface_flush(file);
  for (int y = 0; y < kFile; ++y)
    for (int x = 0; x < kFile; ++x)
      reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(file) + y * cairo_image_surface_get_stride(file))[x] =
          std::uint32_t(230 - (x + y) * 220 / (2 * kFile) + (x * 7 + y * 3) % 5) << 24;
  cairo_surface_mark_dirty(file);
  ASSERT_EQ(cairo_surface_write_to_png(file, path.string().c_str()), CAIRO_STATUS_SUCCESS);
  const Ref<UIImage> image = UIImage::imageWithContentsOfFile(path.string());
  ASSERT_TRUE(image);
  ASSERT_FALSE(UIImage::keepsCopy(image->size(), CGSizeMake(kDrawn, kDrawn)));
  trimEarlierCopies();
  const auto window = UIWindow::create(CGRectMake(0, 0, kDrawn, kDrawn));
  window->setBackgroundColor(UIColor::whiteColor());
  placeOn(*window, image, CGRectMake(0, 0, kDrawn, kDrawn));
  const std::uint64_t before = CGImage::pixelBytesHeld();
  UIRenderer r(kDrawn, kDrawn);
  r.renderAll(*window);
  EXPECT_FALSE(image->CGImage()->hasPixels()) << "the file's pixels went";
  EXPECT_LE(CGImage::pixelBytesHeld() - before, std::uint64_t(kFile) * kFile + 4u * kFile)
      << "held as one byte a pixel";

  // The same file scaled from its own pixels onto white, as a picture that is not all black is.
  cairo_surface_t* const pixels = cairo_image_surface_create_from_png(path.string().c_str());
  cairo_surface_t* const expected = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kDrawn, kDrawn);
  {
    cairo_t* c = cairo_create(expected);
    cairo_set_source_rgb(c, 1, 1, 1);
    cairo_paint(c);
    cairo_scale(c, double(kDrawn) / kFile, double(kDrawn) / kFile);
    cairo_set_source_surface(c, pixels, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(c), CAIRO_EXTEND_PAD);
    cairo_rectangle(c, 0, 0, kFile, kFile);
    cairo_clip(c);
    cairo_paint(c);
    cairo_destroy(c);
  }
  cairo_surface_flush(expected);
  cairo_surface_flush(r.surface());
  // Every pixel's colour (the renderer's frame may carry no alpha channel).
  const auto colourAt = [](cairo_surface_t* s, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s))[x] &
           0x00ffffffu;
  };
  int differing = 0;
  for (int y = 0; y < kDrawn; ++y)
    for (int x = 0; x < kDrawn; ++x) differing += colourAt(r.surface(), x, y) != colourAt(expected, x, y);
  EXPECT_EQ(differing, 0) << "pixels differ from the file's own pixels scaled";
  EXPECT_LT(r.pixelAt(5, 5).red, 0.2) << "the dark corner is drawn";
  cairo_surface_destroy(expected);
  cairo_surface_destroy(pixels);
  cairo_surface_destroy(file);
  std::filesystem::remove(path);
}

TEST(ImagePixels, AClosedScreensCopiesGoBeforeTheNextDrawsSaveThoseItShowsToo) {
  // The closed screen drew two pictures at half size; the next screen shows one of them. Once
  // the closed screen is off the window, and before the next one draws, only the shared
  // picture's copy stays, though both were drawn since the last trim and the closed screen's
  // views still hold their images; the next screen then draws from it.
  trimEarlierCopies();
  const Ref<UIImage> closedOnly = squarePicture(), shared = squarePicture();
  const auto window = UIWindow::create(CGRectMake(0, 0, 64, 64));
  const auto closedScreen = UIView::create(CGRectMake(0, 0, 64, 64)), nextScreen = UIView::create(CGRectMake(0, 0, 64, 64));
  window->addSubview(closedScreen);
  placeOn(*closedScreen, closedOnly, CGRectMake(0, 0, 32, 32));
  placeOn(*closedScreen, shared, CGRectMake(32, 32, 32, 32));
  UIRenderer r(64, 64);
  r.renderAll(*window);
  ASSERT_EQ(UIImage::drawnCopyBytesHeld(), 2 * kHalfCopyBytes);

  closedScreen->removeFromSuperview();
  placeOn(*nextScreen, shared, CGRectMake(0, 0, 32, 32));
  window->addSubview(nextScreen);
  UIImage::trimDrawnCopies(nextScreen.get());
  EXPECT_EQ(UIImage::drawnCopyBytesHeld(), kHalfCopyBytes) << "the closed screen's own copy went, the shared one stayed";
  r.renderAll(*window);
  EXPECT_EQ(UIImage::drawnCopyBytesHeld(), kHalfCopyBytes) << "the next screen drew from the copy that stayed";
  EXPECT_EQ(r.pixelAt(16, 16), kRed);
  EXPECT_EQ(r.pixelAt(1, 16), kBlue);
}

TEST(ImagePixels, ACopyMadeAgainOnTheNextScreenLetsTheWholePixelsGo) {
  // A picture from a file drawn at half size keeps only that copy. Its screen closes and the
  // copy goes at the trims of the change; when the screen comes back the copy is made again
  // from the file and the whole pixels go once more, as they do for the other sizes one screen
  // shows. Drawn at size after size beyond those (a window being resized), the picture keeps
  // them until the next change instead of reading the file for every size.
  const std::string path = writePicture(64);
  const Ref<UIImage> image = UIImage::imageWithContentsOfFile(path);
  ASSERT_TRUE(image);
  auto window = UIWindow::create(CGRectMake(0, 0, 64, 64));
  auto view = placeOn(*window, image, CGRectMake(0, 0, 32, 32));
  UIRenderer r(64, 64);
  r.renderAll(*window);
  ASSERT_FALSE(image->CGImage()->hasPixels()) << "the half-size copy is what gets drawn";
  // A change of screen, as the game's trims go: at once, and again once the next screen drew.
  const auto changeScreen = [] {
    UIImage::trimDrawnCopies();
    CGImage::releaseKeptPixels();
  };

  view->removeFromSuperview();
  changeScreen();
  changeScreen();
  ASSERT_EQ(UIImage::drawnCopyBytesHeld(), 0u) << "the closed screen's copy went";
  window->addSubview(view);
  r.renderAll(*window);
  EXPECT_FALSE(image->CGImage()->hasPixels()) << "decoded again only to make the copy";
  EXPECT_EQ(r.pixelAt(16, 16), kRed);
  EXPECT_EQ(r.pixelAt(1, 16), kBlue);

  int side = 32;
  for (int copy = 2; copy <= CGImage::kSizesOfOneScreen; ++copy) {
    ++side;
    view->setFrame(CGRectMake(0, 0, side, side));
    r.renderAll(*window);
    EXPECT_FALSE(image->CGImage()->hasPixels()) << "copy " << copy << " of one screen lets them go";
  }
  ++side;
  view->setFrame(CGRectMake(0, 0, side, side));
  r.renderAll(*window);
  EXPECT_TRUE(image->CGImage()->hasPixels()) << "more sizes than a screen shows: the pixels stay";
  cairo_surface_t* const kept = image->CGImage()->surface();
  view->setFrame(CGRectMake(0, 0, 48, 48));
  r.renderAll(*window);
  EXPECT_EQ(image->CGImage()->surface(), kept) << "the next size is copied from the same pixels";
  EXPECT_EQ(r.pixelAt(24, 24), kRed);
  EXPECT_EQ(r.pixelAt(1, 24), kBlue);

  changeScreen();
  EXPECT_FALSE(image->CGImage()->hasPixels()) << "the change lets them go";
  view->setFrame(CGRectMake(0, 0, 36, 36));
  r.renderAll(*window);
  EXPECT_FALSE(image->CGImage()->hasPixels()) << "the next screen's first copy does not keep them";
  std::filesystem::remove(path);
}

TEST(ImagePixels, ASmallerCopyReadFromTheFilesRowsIsTheCopyOfItsWholePixels) {
  // A smaller copy of a file's picture is made from its rows a band at a time, never holding
  // the whole bitmap; every pixel of it is the one the copy made from the whole pixels has, but
  // for a few steps of rounding (cairo composites a band's rows, clipped, by a path of its own). The
  // pictures are tall enough for many bands, and their rows all differ by noise, so a band
  // painted from the wrong rows or cut short of its filter's reach shows by far more. Opaque
  // pictures are read without an alpha channel, translucent ones premultiplied.
  struct Case {
    const char* name;
    bool translucent;
    int width, height;  // the copy's device size, of a 300 by 700 picture
  };
  const Case cases[] = {
      {"opaque, at the window's scale of a background at twice its pixels", false, 133, 311},
      {"translucent, at the same scale", true, 133, 311},
      {"translucent, slightly smaller", true, 290, 640},
      {"opaque, a quarter wide and a third high", false, 75, 233},
      {"translucent, a tenth", true, 30, 70},
      {"opaque, wider but less high", false, 320, 200},
  };
  constexpr int kWidth = 300, kHeight = 700;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cairo_surface_t* drawn =
        cairo_image_surface_create(c.translucent ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_surface_flush(drawn);
    unsigned char* data = cairo_image_surface_get_data(drawn);
    const int stride = cairo_image_surface_get_stride(drawn);
    std::uint32_t noise = 12345;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        noise = noise * 1103515245 + 12345;
        const std::uint32_t a = c.translucent ? (x + 3 * y) % 256 : 255;
        const auto premultiplied = [&](std::uint32_t v) { return v * a / 255; };
        const std::uint32_t pixel = a << 24 | premultiplied(y % 256) << 16 | premultiplied((x * 7 + y) % 256) << 8 |
                                    premultiplied(noise >> 24);
        std::memcpy(data + y * stride + x * 4, &pixel, 4);
      }
    cairo_surface_mark_dirty(drawn);
    const auto path = std::filesystem::temp_directory_path() / ("vorlix-image-rows-" + std::to_string(getpid()) + ".png");
    ASSERT_EQ(cairo_surface_write_to_png(drawn, path.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(drawn);

    const Ref<UIImage> fromFile = UIImage::imageWithContentsOfFile(path.string());
    ASSERT_TRUE(fromFile);
    // The same pixels as decoding the file whole gives them, in a bitmap made in memory.
    const Ref<UIImage> whole =
        UIImage::imageWithCGImage(std::make_shared<CGImage>(cairo_image_surface_create_from_png(path.c_str())));
    const auto copyOf = [&](const Ref<UIImage>& image) {
      auto window = UIWindow::create(CGRectMake(0, 0, c.width, c.height));
      placeOn(*window, image, CGRectMake(0, 0, c.width, c.height));
      UIRenderer r(c.width, c.height);
      r.renderAll(*window);
      return pixelsOf(r.surface());
    };
    const std::string banded = copyOf(fromFile), fromWhole = copyOf(whole);
    EXPECT_FALSE(fromFile->CGImage()->hasPixels()) << "the whole pixels are not held after the copy";
    ASSERT_EQ(banded.size(), fromWhole.size());
    int farthest = 0;
    for (std::size_t i = 0; i < banded.size(); ++i)
      farthest = std::max(farthest, std::abs(int(static_cast<unsigned char>(banded[i])) - static_cast<unsigned char>(fromWhole[i])));
    EXPECT_LE(farthest, 3) << "every pixel as the copy of the whole pixels has it, to a few steps of rounding";
    std::filesystem::remove(path);
  }
}

TEST(ImagePixels, ASmallerCopyOfALargeFileHoldsItsRowsABandAtATime) {
  // What drawing the copy holds, measured as the growth of the process's peak resident size
  // across it, whatever allocates: the copy, the renderer's surface of its size and a few bands
  // of the file's rows, never the 32 MB of the picture's whole pixels, even for a moment (a copy
  // that decodes them and lets them go leaves no other trace). The picture is plain, so its
  // file is written and read quickly; the copy is a third of it each way (3.7 MB).
  constexpr int kWidth = 2048, kHeight = 4096, kBorder = 300, kCopyWidth = 683, kCopyHeight = 1365;
  constexpr std::uint64_t kWholeBytes = std::uint64_t(kWidth) * kHeight * 4;
  constexpr std::uint64_t kCopyBytes = std::uint64_t(kCopyWidth) * kCopyHeight * 4;
  testsupport::ScratchFolder folder("vorlix-image-bands");
  const std::filesystem::path path = folder / "large.png";
  ASSERT_EQ(cairo_surface_write_to_png(makeTestImage(kWidth, kHeight, kRed, kBlue, kBorder)->CGImage()->surface(),
                                       path.c_str()),
            CAIRO_STATUS_SUCCESS);
  const Ref<UIImage> image = UIImage::imageWithContentsOfFile(path.string());
  ASSERT_TRUE(image);
  auto window = UIWindow::create(CGRectMake(0, 0, kCopyWidth, kCopyHeight));
  placeOn(*window, image, CGRectMake(0, 0, kCopyWidth, kCopyHeight));
  std::optional<UIRenderer> r;
  const std::uint64_t grown = testsupport::peakResidentGrowthAcross([&] {
    r.emplace(kCopyWidth, kCopyHeight);
    r->renderAll(*window);
  });
  EXPECT_FALSE(image->CGImage()->hasPixels());
  EXPECT_GE(grown, kCopyBytes) << "the measure sees the copy being made";
  // 7.9 MB measured here; a whole copy held 37 MB.
  EXPECT_LT(grown, 2 * kCopyBytes + kWholeBytes / 4)
      << "the copy, the renderer's surface and a few bands of rows, never the whole pixels (" << kWholeBytes
      << " bytes)";
  // A red square in a blue border (100 device pixels at a third), as the file has it.
  EXPECT_EQ(r->pixelAt(kCopyWidth / 2, kCopyHeight / 2), kRed);
  EXPECT_EQ(r->pixelAt(50, kCopyHeight / 2), kBlue);
  EXPECT_EQ(r->pixelAt(kCopyWidth / 2, kCopyHeight - 50), kBlue);
}

TEST(ImagePixels, AFileIsDecodedOnlyWhenItsPixelsAreWanted) {
  // A picture loaded for a view that is never shown (a hidden panel's) holds no pixels; the
  // first drawing decodes it, at half size it lets them go again, and drawn larger it decodes
  // the file once more.
  const std::string path = writePicture(64);
  const Ref<UIImage> image = UIImage::imageWithContentsOfFile(path);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->size(), CGSizeMake(64, 64)) << "the size comes from the file's header";
  EXPECT_FALSE(image->CGImage()->hasPixels()) << "loaded, not yet drawn";

  auto window = UIWindow::create(CGRectMake(0, 0, 64, 64));
  auto view = placeOn(*window, image, CGRectMake(0, 0, 32, 32));
  UIRenderer r(64, 64);
  r.renderAll(*window);
  EXPECT_FALSE(image->CGImage()->hasPixels()) << "only the half-size copy is kept";
  EXPECT_EQ(r.pixelAt(16, 16), kRed);
  EXPECT_EQ(r.pixelAt(1, 16), kBlue);

  view->setFrame(CGRectMake(0, 0, 64, 64));
  r.renderAll(*window);
  EXPECT_TRUE(image->CGImage()->hasPixels()) << "drawn at its own size, the file is decoded again";
  EXPECT_EQ(r.pixelAt(32, 32), kRed);
  EXPECT_EQ(r.pixelAt(2, 32), kBlue);
  std::filesystem::remove(path);
}

TEST(ImagePixels, AFileWithAPictureHeaderButNoPixelsDrawsClear) {
  // The header of a 20 by 10 picture and nothing after it.
  const auto path = std::filesystem::temp_directory_path() / ("vorlix-image-header-" + std::to_string(getpid()) + ".png");
  const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                  0, 0, 0, 20, 0, 0, 0, 10};
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_TRUE(f);
  std::fwrite(header, 1, sizeof header, f);
  std::fclose(f);
  const Ref<UIImage> image = UIImage::imageWithContentsOfFile(path.string());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->size(), CGSizeMake(20, 10));
  cairo_surface_t* s = image->CGImage()->surface();
  ASSERT_EQ(cairo_image_surface_get_width(s), 20);
  EXPECT_EQ(pixelsOf(s), std::string(pixelsOf(s).size(), '\0')) << "clear, not garbage";
  std::filesystem::remove(path);
}

TEST(ImagePixels, ARewrittenFileIsReadAfresh) {
  const std::string path = writePicture(16);
  const Ref<UIImage> before = UIImage::imageWithContentsOfFile(path);
  ASSERT_TRUE(before);
  // A different picture under the same name (a test rebuilding the bundle, an update).
  const Ref<UIImage> green = makeTestImage(24, 24, {0, 1, 0, 1});
  cairo_surface_write_to_png(green->CGImage()->surface(), path.c_str());
  const Ref<UIImage> after = UIImage::imageWithContentsOfFile(path);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->size(), CGSizeMake(24, 24));
  EXPECT_EQ(before->size(), CGSizeMake(16, 16));
  std::filesystem::remove(path);
}

namespace {
// The PNG check sum of a chunk's name and data.
std::uint32_t chunkCheckSum(const std::string& nameAndData) {
  std::uint32_t crc = 0xffffffff;
  for (const unsigned char byte : nameAndData) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

std::string bigEndian(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

std::string chunk(const std::string& name, const std::string& data) {
  return bigEndian(static_cast<std::uint32_t>(data.size())) + name + data + bigEndian(chunkCheckSum(name + data));
}

// A 4 by 4 PNG file of one pixel repeated, as written by hand: its colour type (2 colour, 6
// colour with alpha), the chunks to put before the pixels, and the pixels stored uncompressed.
std::string pngFile(char colourType, const std::string& pixel, const std::string& before = {}) {
  const std::string header = bigEndian(4) + bigEndian(4) + std::string{8, colourType, 0, 0, 0};
  std::string rows;
  for (int y = 0; y < 4; ++y) {
    rows += '\0';  // no filter
    for (int x = 0; x < 4; ++x) rows += pixel;
  }
  std::uint32_t a = 1, b = 0;
  for (const unsigned char byte : rows) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  const auto length = static_cast<std::uint16_t>(rows.size());
  const std::string stored = std::string{0x78, 0x01, 0x01} + static_cast<char>(length & 0xff) +
                             static_cast<char>(length >> 8) + static_cast<char>(~length & 0xff) +
                             static_cast<char>((~length >> 8) & 0xff) + rows + bigEndian(b << 16 | a);
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + before + chunk("IDAT", stored) +
         chunk("IEND", "");
}
}  // namespace

TEST(ImagePixels, AFilesHeaderTellsWhetherItHidesWhatLiesBehindWithoutItsPixels) {
  // A file without an alpha channel is opaque; one with an alpha channel, or with a transparent
  // colour, is taken as translucent even when all its pixels are opaque. Placing the picture in
  // a view decodes nothing; a body that cannot be decoded draws clear, so once decoded it no
  // longer counts as opaque.
  const std::string red("\xff\0\0", 3), opaqueRed("\xff\0\0\xff", 4), halfRed("\xff\0\0\x80", 4);
  struct Case {
    const char* name;
    std::string file;
    bool opaqueAsPlaced;
    bool opaqueOnceDecoded;
    unsigned decodedAlpha;
  };
  const Case cases[] = {
      {"colour", pngFile(2, red), true, true, 0xff},
      {"colour with alpha, all opaque", pngFile(6, opaqueRed), false, false, 0xff},
      {"colour with alpha, translucent", pngFile(6, halfRed), false, false, 0x80},
      // Red is the transparent colour.
      {"colour with a transparent colour", pngFile(2, red, chunk("tRNS", std::string("\0\xff\0\0\0\0", 6))), false,
       false, 0},
      // Its chunks do not add up: known from them, before its pixels are decoded.
      {"colour, its pixels cut off", pngFile(2, red).substr(0, 45), false, false, 0},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = std::filesystem::temp_directory_path() / ("vorlix-image-opaque-" + std::to_string(getpid()) +
                                                                "-" + std::to_string(++number) + ".png");
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(c.file.data(), 1, c.file.size(), f);
    std::fclose(f);

    const Ref<UIImage> image = UIImage::imageWithContentsOfFile(path.string());
    ASSERT_TRUE(image);
    auto view = UIImageView::create(CGRectMake(0, 0, 4, 4));
    view->setImage(image);
    EXPECT_EQ(image->CGImage()->isOpaque(), c.opaqueAsPlaced);
    EXPECT_FALSE(image->CGImage()->hasPixels()) << "placed, not drawn: nothing decoded";
    cairo_surface_t* pixels = image->CGImage()->surface();
    EXPECT_EQ(image->CGImage()->isOpaque(), c.opaqueOnceDecoded);
    cairo_surface_flush(pixels);
    EXPECT_EQ(*reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(pixels)) >> 24, c.decodedAlpha);
    std::filesystem::remove(path);
  }
}

namespace {
// Writes the bytes to a file of the temporary folder named after the test and `name`.
std::string writeFile(const std::string& name, const std::string& bytes) {
  const auto path = std::filesystem::temp_directory_path() / ("vorlix-image-" + std::to_string(getpid()) + "-" + name);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return {};
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return path.string();
}

// A PNG header of the size given, with nothing after it.
std::string pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  return std::string("\x89PNG\r\n\x1a\n", 8) +
         chunk("IHDR", bigEndian(width) + bigEndian(height) + std::string{8, 2, 0, 0, 0});
}
}  // namespace

TEST(ImagePixels, APictureThatCannotBeReadWholeDrawsClearOverWhatLiesBehind) {
  // Every file's header is an opaque 4 by 4 picture's; its body is damaged. Drawn at its own
  // size and at twice it over a green ground, the picture lets the ground through. Those whose
  // chunks do not add up are known as translucent from their header on, without their pixels
  // being decoded (a chunk's false length made the decoder allocate gigabytes).
  const std::string red("\xff\0\0", 3);
  const std::string whole = pngFile(2, red);
  const std::string header = whole.substr(0, 33);
  std::string badCheckSum = whole;
  badCheckSum[whole.size() - 13] ^= 1;  // the last byte of the pixels' check sum, before IEND
  struct Case {
    const char* name;
    std::string file;
    bool translucentAsPlaced;
  };
  const Case cases[] = {
      {"its pixels cut off", whole.substr(0, 45), true},
      {"a chunk longer than the file", header + bigEndian(0x7ffffff0) + "zTXt" + "abc" + whole.substr(33), true},
      {"no end", whole.substr(0, whole.size() - 12), true},
      {"no pixels", header + chunk("IEND", ""), true},
      {"pixels with a wrong check sum", badCheckSum, false},
      {"pixels that do not inflate", header + chunk("IDAT", "\x78\x01\xff\xff\xff\xff") + chunk("IEND", ""), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = writeFile("damaged.png", c.file);
    const std::uint64_t grown = testsupport::peakResidentGrowthAcross([&] {
      EXPECT_FALSE(CGImage::pixelsReadable(path));
      EXPECT_EQ(CGImage::fromPNGData(reinterpret_cast<const unsigned char*>(c.file.data()), c.file.size()), nullptr);
      // Half its size too: a smaller copy is read from the file's rows, which fail as its
      // pixels do.
      for (const int size : {2, 4, 8}) {
        SCOPED_TRACE(size);
        const Ref<UIImage> image = UIImage::imageWithContentsOfFile(path);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->size(), CGSizeMake(4, 4));
        if (c.translucentAsPlaced) {
          EXPECT_FALSE(image->CGImage()->isOpaque());
        }
        auto window = UIWindow::create(CGRectMake(0, 0, 8, 8));
        window->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0, 1, 0, 1));
        auto view = placeOn(*window, image, CGRectMake(0, 0, size, size));
        UIRenderer r(8, 8);
        r.renderAll(*window);
        EXPECT_EQ(r.pixelAt(1, 1), kGreen);
        EXPECT_EQ(r.pixelAt(size - 1, size - 1), kGreen);
      }
    });
    // A 4 by 4 picture: nothing near what a false length asks for (2 GB handed to the decoder).
    EXPECT_LT(grown, 16u << 20) << "held at most while read and drawn";
    std::filesystem::remove(path);
  }
}

TEST(ImagePixels, APipeWhereAPictureShouldBeIsRefusedWithoutWaitingForAWriter) {
  // Opened as a file is opened by default, a FIFO waits for a writer that never comes: the
  // bundle's check at start would hang there.
  const testsupport::ScratchFolder folder("vorlix-image-pipe");
  const std::string path = (folder.path() / "tile.png").string();
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  auto read = std::async(std::launch::async, [&] { return CGImage::pixelsReadable(path); });
  const bool answered = read.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
  if (!answered) {
    // Lets a reader that waits go, so the test can end and say so.
    const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
  }
  EXPECT_TRUE(answered) << "the read waited for a writer";
  EXPECT_FALSE(read.get());
}

TEST(ImagePixels, APictureOfMorePixelsThanTheBudgetIsRefusedFromItsHeader) {
  // 4096 by 4096 is the most a picture may have: its header is read, its pixels are not.
  struct Case {
    std::uint32_t width, height;
    bool loads;
  };
  const Case cases[] = {{4096, 4096, true}, {4097, 4096, false}, {2048, 8193, false}, {16000, 16000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const std::string path = writeFile("large.png", pngHeaderOnly(c.width, c.height));
    const Ref<CGImage> image = CGImage::fromPNGFile(path);
    EXPECT_EQ(image != nullptr, c.loads);
    if (image) {
      EXPECT_EQ(image->width(), static_cast<int>(c.width));
      EXPECT_FALSE(image->hasPixels());
    }
    std::filesystem::remove(path);
  }
}
