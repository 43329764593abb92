/*
 * Runs one letter tile: picks its face picture and special kind, shows its overlays, moves it as
 * it falls and stores it in two forms. Changes of look are kept in plain fields and reach the
 * views only while these exist; gaining a superview builds the views from those fields, and losing
 * it lets them go. Giving a letter draws the special kind, which in turn decides the face. Both
 * decoders therefore give the letter first and then overwrite the drawn kind with the stored one.
 * A fall is started once and then advanced tick by tick until it reports landing.
 */
#include "model/shapeBlock.h"

#include <array>
#include <cmath>
#include <span>
#include <string_view>

#include "NSCoder.h"
#include "NSStringFormat.h"
#include "UIDevice.h"
#include "UIViewAnimator.h"
#include "model/LittleEndianBytes.h"
#include "model/ResourceManager.h"
#include "common/ImageCache.h"

namespace {

[[maybe_unused]] const bool shapeBlockRegistered =
    NSCoding::registerClass<shapeBlock>("shapeBlock", {"UIView", "UIResponder", "NSObject"});

// Offsets of the tile record.
enum : std::size_t {
  // Four-byte fields start at multiples of four and the flags take one byte each, which leaves
  // bytes 7, 26, 27 and 47 as padding in the 48-byte record. Moving an offset makes stored records
  // unreadable.
  kLetter = 0,
  kActive = 4,
  kIsBlank = 5,
  kWasBlank = 6,
  kXPos = 8,
  kYPos = 12,
  kSpecial = 16,
  kTargetY = 20,
  kIsGigawatt = 24,
  kIsMine = 25,
  kFrameX = 28,
  kFrameY = 32,
  kFrameWidth = 36,
  kFrameHeight = 40,
  kExtra2x = 44,
  kExtra3x = 45,
  kExtra4x = 46,
};

constexpr unsigned kResizeEverything = 63;  // flexible margins, width and height
constexpr int kVuroFrames = 7;
constexpr double kVuroSeconds = 0.5;
constexpr const char* kMineOverlay = "mine_overlay.png";
constexpr const char* kShatteredOverlay = "VORLIX-tiles-MinedTileOverlay-Red.png";

// Face pictures of the special kinds 2-7, by kind.
constexpr const char* kSpecialFaces[8] = {nullptr,
                                          nullptr,
                                          "ipad-8x8-letter-2x-%c.png",
                                          "ipad-8x8-letter-3x-%c.png",
                                          "ipad-8x8-letter-4x-%c.png",
                                          "ipad-8x8-letter-broken-%c.png",
                                          "ipad-8x8-letter-anchor-%c.png",
                                          "letter-toxic-%c.png"};

// Starts hidden; makeLook then sets the visibility from the flags the tile keeps.
Ref<UIImageView> overlay(CGRect bounds, const char* image) {
  auto view = UIImageView::create(bounds);
  view->setImage(GetUIImageNamed(image));
  view->setHidden(true);
  view->setAutoresizingMask(kResizeEverything);
  return view;
}

std::string format(const char* pattern, char letter) { return NSString::stringWithFormat(pattern, letter); }

// The record keeps frames as whole points, cut toward zero.
std::int32_t truncated(CGFloat v) { return static_cast<std::int32_t>(std::trunc(v)); }

}  // namespace

// The tile has to be owned by a shared pointer, because stampAnim calls shared_from_this.
Ref<shapeBlock> shapeBlock::create(CGRect frame) {
  auto tile = std::make_shared<shapeBlock>();
  tile->initWithFrame(frame);
  return tile;
}

void shapeBlock::initWithFrame(CGRect frame) {
  UIView::initWithFrame(frame);
  active = falling = false;
  matchCount = 0;
  isBlank = wasBlank = false;
  faceName_ = "ipad-8x8-letter-blank.png";
  // Tiles fall twice as fast on the large layouts, whose cells are twice as tall.
  const int idiom = UIDevice::currentDevice()->userInterfaceIdiom();
  // Gravity is added to the velocity once per tick, so it is a change of speed in points per tick.
  gravity = (idiom == UIUserInterfaceIdiomPad || idiom == UIUserInterfaceIdiomMac) ? 1.0f : 0.5f;
  setAutoresizingMask(kResizeEverything);
  setAutoresizesSubviews(true);
}

void shapeBlock::didMoveToSuperview() {
  // faceImgView stands for the whole set of views: they are made and dropped together. A move
  // straight from one superview to another finds it set and keeps the views.
  if (superview() && !faceImgView)
    makeLook();
  else if (!superview() && faceImgView)
    dropLook();
}

// The order of adding is the stacking order: the face lies lowest, the weld edges over it, then
// the Gigawatt overlay, with the mine overlay on top.
void shapeBlock::makeLook() {
  const CGRect bounds = this->bounds();
  faceImgView = UIImageView::create(bounds);
  faceImgView->setAutoresizingMask(kResizeEverything);
  faceImgView->setImage(GetUIImageNamed(faceName_));
  addSubview(faceImgView);

  // The four weld edges sit one point outside the tile on their own side.
  enum Side { kTop, kBottom, kLeft, kRight };
  // Pointers to members let one loop fill both the view and its home frame for each side.
  struct Edge {
    Ref<UIImageView> shapeBlock::*view;
    CGRect shapeBlock::*home;
    const char* prefix;
    Side side;
  };
  constexpr Edge kEdges[] = {
      {&shapeBlock::vuroAnimView_TOP, &shapeBlock::topFrame, "ipad-8x8-letter-weld-t-edge-", kTop},
      {&shapeBlock::vuroAnimView_BOTTOM, &shapeBlock::bottomFrame, "ipad-8x8-letter-weld-b-edge-", kBottom},
      {&shapeBlock::vuroAnimView_LEFT, &shapeBlock::leftFrame, "ipad-8x8-letter-weld-l-edge-", kLeft},
      {&shapeBlock::vuroAnimView_RIGHT, &shapeBlock::rightFrame, "ipad-8x8-letter-weld-r-edge-", kRight}};
  for (const Edge& edge : kEdges) {
    auto view = loadVuroAnim_frames_repeat_duration(edge.prefix, kVuroFrames, 1, kVuroSeconds);
    addSubview(view);
    view->setHidden(true);
    // The view comes back at origin 0,0 with its scaled size, so only one coordinate is changed.
    // On a tile 86 points high, a bottom edge 10 points high gets y = 86 - 10 + 1 = 77 and ends at
    // 87, one point past the tile.
    CGRect f = view->frame();
    switch (edge.side) {
      case kTop: f.origin.y = -1; break;
      case kBottom: f.origin.y = bounds.size.height - f.size.height + 1; break;
      case kLeft: f.origin.x = -1; break;
      case kRight: f.origin.x = bounds.size.width - f.size.width + 1; break;
    }
    view->setFrame(f);
    view->setAutoresizingMask(kResizeEverything);
    this->*edge.view = view;
    // The home frame is kept so that resetVuroFrames can put the edge back after autoresizing has
    // changed it.
    this->*edge.home = f;
  }
  // Marks set while the tile had no views live only in the flags, so the visibility and the choice
  // of mine picture are taken from them here.
  gigawattImgView = overlay(bounds, "gigawatt_overlay.png");
  gigawattImgView->setHidden(!gigawattShown_);
  addSubview(gigawattImgView);
  mineImgView = overlay(bounds, mineShattered_ ? kShatteredOverlay : kMineOverlay);
  mineImgView->setHidden(!mineShown_);
  addSubview(mineImgView);
}

// Walks pointers to the members, not copies, so that reset() clears the members themselves.
// faceName_ and the shown flags stay untouched, and makeLook can rebuild the same look from them.
void shapeBlock::dropLook() {
  for (Ref<UIImageView>* view : {&faceImgView, &vuroAnimView_TOP, &vuroAnimView_BOTTOM, &vuroAnimView_LEFT,
                                 &vuroAnimView_RIGHT, &gigawattImgView, &mineImgView}) {
    if (*view) (*view)->removeFromSuperview();
    view->reset();
  }
}

Ref<UIImageView> shapeBlock::loadVuroAnim_frames_repeat_duration(const std::string& prefix, int frames, int repeat,
                                                                  double duration) const {
  // Every tile made (64 for each saved game read at start-up) names these pictures: the names
  // are joined directly rather than through the general formatter.
  const auto frameName = [&prefix](int i) { return prefix + std::to_string(i) + "@2x.png"; };
  std::vector<Ref<UIImage>> images;
  // Picture numbers start at 1. A picture that cannot be found is skipped, which shortens the
  // animation instead of putting a null into it.
  for (int i = 1; i <= frames; ++i)
    if (auto image = GetUIImageNamed(frameName(i))) images.push_back(image);
  // The last picture is also the still image of the view, and its size sets the size of the view;
  // without it the view is 0 by 0.
  const auto last = GetUIImageNamed(frameName(frames));
  // The pictures are drawn for a 43-point tile at twice the resolution.
  const double s = static_cast<double>(static_cast<float>(frame().size.width / 43.0)) * 0.5;
  const CGSize size = last ? last->size() : CGSizeMake(0, 0);
  // Sizes are rounded up to whole points. A tile 86 points wide gives s = 1; one of 50 points
  // gives about 0.58, so a picture 20 points high becomes 11.6 and then 12.
  auto view = UIImageView::create(CGRectMake(0, 0, std::ceil(size.width * s), std::ceil(size.height * s)));
  view->setAutoresizesSubviews(false);
  view->setAnimationImages(std::move(images));
  view->setImage(last);
  view->setAnimationDuration(duration);
  view->setAnimationRepeatCount(repeat);
  return view;
}

// The name is kept even without a view, so makeLook can load the picture later and faceImageName
// answers in both cases.
void shapeBlock::setFace(const std::string& name) {
  faceName_ = name;
  if (faceImgView) faceImgView->setImage(GetUIImageNamed(name));
}

// Builds the pattern first and then fills in the letter: the prefix "ipad-8x8-letter-wf1-" with
// 'a' gives "ipad-8x8-letter-wf1-a.png".
std::string shapeBlock::letterFace(const char* prefix, const char* blankName) const {
  return letter >= 33 ? format((std::string(prefix) + "%c.png").c_str(), letter) : blankName;
}

// Blank wins over stamped, and stamped over a plain letter. With none of these, as for a letter
// below 33 on a tile not marked blank, the current face stays unless a special kind sets one.
void shapeBlock::displayTileImg() {
  if (isBlank)
    setFace("ipad-8x8-letter-blank.png");
  else if (wasBlank)
    setFace(format("ipad-8x8-letter-blank-%c.png", letter));
  else if (letter >= 33)
    setFace(format("ipad-8x8-letter-%c.png", letter));
  // Runs last, so a special kind replaces the face chosen above. The range check also keeps the
  // null entries 0 and 1 and codes beyond the table away from the formatter.
  if (special >= 2 && special <= 7) setFace(format(kSpecialFaces[special], letter));
}

// Sets isBlank but only reads wasBlank, so a player's stamp must set wasBlank before calling this;
// otherwise the letter counts as a draw and may come out special.
void shapeBlock::setLetter(char value) {
  letter = value;
  isBlank = value < 33;
  // Every letter that is not the player's own stamp is a draw of the special-tile counters.
  if (!wasBlank && g_ResManager) g_ResManager->level.updateIntervals();
  if (!isBlank && !wasBlank) {
    // The counters were advanced above, before this question is asked. Without a settings object
    // the kind is 0.
    setSpecial(g_ResManager ? g_ResManager->isThisTileSpecial(value) : 0);
    // The extra flags override the drawn kind, with 3x ahead of 4x and 4x ahead of 2x: a tile with
    // both addExtra2x and addExtra4x ends as kind 4. They are not cleared here, so they also act
    // on the next letter.
    if (addExtra3x)
      setSpecial(3);
    else if (addExtra4x)
      setSpecial(4);
    else if (addExtra2x && special != 2)
      setSpecial(2);
  } else {
    // Blank and stamped tiles are never special, so a kind left from the previous letter is
    // removed.
    setSpecial(0);
  }
  displayTileImg();
}

// Accepts any code, as decoded data may hold one outside 0-7. The redraw also replaces a selected
// or welding face.
void shapeBlock::setSpecial(int kind) {
  special = kind;
  displayTileImg();
}

int shapeBlock::tier() const {
  // Only lowercase letters have a tier; the check keeps the index below within 0-25, for example
  // 'c' reads entry 2.
  if (letter < 'a' || letter > 'z' || wasBlank || !g_ResManager) return 0;
  return g_ResManager->level.letterScores()[letter - 'a'];
}

// The settings object is tested here as well as in tier(), because the reference to its tuning is
// taken before tier() is asked.
float shapeBlock::letterValue() const {
  if (wasBlank || !g_ResManager) return 0;
  const PreferenceSet& rules = g_ResManager->tuning;
  switch (tier()) {
    case 1: return rules.letterValue_tier1;
    case 2: return rules.letterValue_tier2;
    case 3: return rules.letterValue_tier3;
    case 4: return rules.letterValue_tier4;
    default: return 0;
  }
}

// Changes the mark and its visibility together, unlike showMine and hideMine, which change only
// what is seen.
void shapeBlock::setIsGigawatt(bool on) {
  isGigawatt = gigawattShown_ = on;
  if (gigawattImgView) gigawattImgView->setHidden(!on);
}

void shapeBlock::setIsMine(bool on) {
  isMine = mineShown_ = on;
  if (mineImgView) mineImgView->setHidden(!on);
}

// isMine stays as it was, so the tile still answers as a mine while nothing shows.
void shapeBlock::hideMine() {
  mineShown_ = false;
  if (mineImgView) mineImgView->setHidden(true);
}

// Without views only the flag is set, and the overlay appears without a fade when the views are
// made.
void shapeBlock::showMine(bool animated) {
  mineShown_ = true;
  if (!mineImgView) return;
  if (!animated) {
    mineImgView->setHidden(false);
    return;
  }
  // The alpha goes to 0 before the overlay is unhidden, so it does not flash at full strength
  // before the fade.
  mineImgView->setAlpha(0);
  mineImgView->setHidden(false);
  // The animation holds the view itself and not the tile's member, which dropLook may clear while
  // the fade runs.
  const Ref<UIImageView> view = mineImgView;
  UIView::animateWithDuration_animations(1.0, [view] { view->setAlpha(1); });
}

// The shattered flag lasts until reset(), so the red overlay survives a removal from the board
// view and a later return.
void shapeBlock::showShattered() {
  mineShown_ = mineShattered_ = true;
  if (!mineImgView) return;
  mineImgView->setImage(GetUIImageNamed(kShatteredOverlay));
  // An earlier animated showMine may have set the alpha to 0, so it is put back to full here.
  mineImgView->setAlpha(1);
  mineImgView->setHidden(false);
}

void shapeBlock::select(bool on) {
  if (on)
    setFace(letterFace("ipad-8x8-letter-selected-", "ipad-8x8-letter-selected-blank.png"));
  else
    displayTileImg();
}

void shapeBlock::activate(bool on) {
  if (on) {
    // Counts the activations since the last activate(false): a tile lit for two crossing words
    // reaches 2.
    ++matchCount;
    setFace(letterFace("ipad-8x8-letter-wf1-", "ipad-8x8-letter-wf1-blank.png"));
  } else {
    matchCount = 0;
    displayTileImg();
    // The edges are null off a view. Lighting the tile does not hide edges already shown, so a
    // tile in two crossing words keeps the seams of both.
    for (const auto& edge : {vuroAnimView_TOP, vuroAnimView_BOTTOM, vuroAnimView_LEFT, vuroAnimView_RIGHT})
      if (edge) edge->setHidden(true);
  }
  active = on;
}

// Changes the face only; active and matchCount keep their values.
void shapeBlock::semiActivate() { setFace(letterFace("ipad-8x8-letter-wf2-", "ipad-8x8-letter-wf1-blank.png")); }

void shapeBlock::resetVuroFrames() {
  // The four edges are made and dropped together, so testing one is enough.
  if (!vuroAnimView_TOP) return;
  vuroAnimView_TOP->setFrame(topFrame);
  vuroAnimView_BOTTOM->setFrame(bottomFrame);
  vuroAnimView_LEFT->setFrame(leftFrame);
  vuroAnimView_RIGHT->setFrame(rightFrame);
}

void shapeBlock::activate_vertical_pos(bool on, bool vertical, int pos) {
  resetVuroFrames();
  const Ref<UIImageView> before = vertical ? vuroAnimView_TOP : vuroAnimView_LEFT;
  const Ref<UIImageView> after = vertical ? vuroAnimView_BOTTOM : vuroAnimView_RIGHT;
  // The seam before the letter shows from pos 1 on and the seam after it up to pos 1: pos 0 gives
  // only the bottom or right edge, 1 gives both, 2 only the top or left.
  for (const auto& [edge, shown] : {std::pair{before, pos >= 1}, std::pair{after, pos <= 1}})
    if (edge && shown) {
      edge->setHidden(false);
      edge->startAnimating();
    }
  activate(on);
}

void shapeBlock::reset() {
  // These flags are cleared first because activate(false) redraws the face from them.
  isMine = isBlank = wasBlank = false;
  activate(false);
  setIsGigawatt(false);
  select(false);
  mineShown_ = mineShattered_ = false;
  if (mineImgView) {
    // The overlay may still hold the shattered picture, and showMine does not set one, so the
    // plain mine picture is restored here.
    mineImgView->setImage(GetUIImageNamed(kMineOverlay));
    mineImgView->setHidden(true);
  }
}

// Jumps to 1.3 times the size around the same centre and then animates back. A 100-point square at
// 0,0 becomes 130 points at -15,-15. The tile is brought to the front first so that its neighbours
// do not cover the enlarged edges.
void shapeBlock::stampAnim() {
  if (auto parent = superview()) parent->bringSubviewToFront(std::static_pointer_cast<UIView>(shared_from_this()));
  const CGRect home = frame();
  const CGFloat w = home.size.width * 1.3, h = home.size.height * 1.3;
  const CGFloat cx = home.origin.x + home.size.width / 2, cy = home.origin.y + home.size.height / 2;
  setFrame(CGRectMake(std::floor(cx - w / 2 + 0.5), std::floor(cy - h / 2 + 0.5), std::floor(w + 0.5),
                      std::floor(h + 0.5)));
  // The animation block holds the tile, which keeps it alive until the block is released.
  auto self = std::static_pointer_cast<shapeBlock>(shared_from_this());
  UIView::animateWithDuration_delay_options_animations_completion(
      0.2, 0, UIViewAnimationOptionCurveEaseIn, [self, home] { self->setFrame(home); }, nullptr);
}

// The velocity restarts at 0, so a new target given during a fall begins again from rest.
void shapeBlock::animateTile(float target) {
  targetY = target;
  velocity = 0;
  falling = true;
}

// Speed grows before the move. With gravity 1, a fall from 0 to 5 goes to 1, then 3, then 6, which
// is past the target, so the third tick sets 5 and answers true. A target above the tile is
// reached at once on the first tick.
bool shapeBlock::updatePosition() {
  velocity += gravity;
  const float y = static_cast<float>(center().y) + velocity;
  // Landed only strictly past the target: a tile that reaches it exactly takes one more tick.
  if (y > targetY) {
    setCenter(CGPointMake(center().x, targetY));
    falling = false;
    return true;
  }
  setCenter(CGPointMake(center().x, y));
  return false;
}

// What the player calls the tile of each special code. The hot tile wears the picture named
// "broken" and the broken tile the "anchor" one, so a reader of the face's name alone takes one
// for the other.
constexpr std::array<std::string_view, 8> kKindNames = {"plain", "unused", "2x", "3x", "4x", "hot", "broken", "toxic"};

// A kind outside the table, such as 8 or -1 from decoded data, is named "unknown" instead of being
// used as an index.
std::string shapeBlock::description() const {
  // The face tells what the player sees of the tile (selected, welding) without its pixels.
  const std::string kind(special >= 0 && special < static_cast<int>(kKindNames.size())
                             ? kKindNames[static_cast<std::size_t>(special)]
                             : std::string_view("unknown"));
  return NSString::stringWithFormat("char: %c, special: %d (%@), face: %@, %@", letter, special, kind, faceName_,
                                    UIView::description());
}

// Stores the current frame, so a tile caught in the middle of an animation records whatever frame
// it has then. Velocity, the falling flag, matchCount and the shown flags are not stored.
Data shapeBlock::compressedData() const {
  Data record(kRecordSize, 0);
  const std::span<std::uint8_t> out(record);
  const CGRect f = frame();
  LittleEndianBytes::putInt32(out, kLetter, letter);
  LittleEndianBytes::putByte(out, kActive, active);
  LittleEndianBytes::putByte(out, kIsBlank, isBlank);
  LittleEndianBytes::putByte(out, kWasBlank, wasBlank);
  LittleEndianBytes::putInt32(out, kXPos, xPos);
  LittleEndianBytes::putInt32(out, kYPos, yPos);
  LittleEndianBytes::putInt32(out, kSpecial, special);
  LittleEndianBytes::putFloat(out, kTargetY, targetY);
  LittleEndianBytes::putByte(out, kIsGigawatt, isGigawatt);
  LittleEndianBytes::putByte(out, kIsMine, isMine);
  LittleEndianBytes::putInt32(out, kFrameX, truncated(f.origin.x));
  LittleEndianBytes::putInt32(out, kFrameY, truncated(f.origin.y));
  LittleEndianBytes::putInt32(out, kFrameWidth, truncated(f.size.width));
  LittleEndianBytes::putInt32(out, kFrameHeight, truncated(f.size.height));
  LittleEndianBytes::putByte(out, kExtra2x, addExtra2x);
  LittleEndianBytes::putByte(out, kExtra3x, addExtra3x);
  LittleEndianBytes::putByte(out, kExtra4x, addExtra4x);
  return record;
}

Ref<shapeBlock> shapeBlock::initWithCompressedData(const Data& record) {
  if (record.size() != kRecordSize) return nullptr;
  const std::span<const std::uint8_t> in(record);
  auto tile = create(CGRectMake(LittleEndianBytes::int32At(in, kFrameX), LittleEndianBytes::int32At(in, kFrameY),
                                LittleEndianBytes::int32At(in, kFrameWidth),
                                LittleEndianBytes::int32At(in, kFrameHeight)));
  // Readers take the low byte of the letter field.
  tile->setLetter(static_cast<char>(LittleEndianBytes::byteAt(in, kLetter)));
  // The stored flags replace what setLetter worked out, and they must be in place before
  // setSpecial below, whose redraw reads isBlank and wasBlank.
  tile->active = LittleEndianBytes::byteAt(in, kActive) != 0;
  tile->isBlank = LittleEndianBytes::byteAt(in, kIsBlank) != 0;
  tile->wasBlank = LittleEndianBytes::byteAt(in, kWasBlank) != 0;
  tile->xPos = LittleEndianBytes::int32At(in, kXPos);
  tile->yPos = LittleEndianBytes::int32At(in, kYPos);
  tile->setSpecial(LittleEndianBytes::int32At(in, kSpecial));
  tile->targetY = LittleEndianBytes::floatAt(in, kTargetY);
  tile->isGigawatt = LittleEndianBytes::byteAt(in, kIsGigawatt) != 0;
  tile->isMine = LittleEndianBytes::byteAt(in, kIsMine) != 0;
  // Restored after setLetter, so that the extras cannot change the kind while the tile is rebuilt;
  // they take effect at its next letter.
  tile->addExtra2x = LittleEndianBytes::byteAt(in, kExtra2x) != 0;
  tile->addExtra3x = LittleEndianBytes::byteAt(in, kExtra3x) != 0;
  tile->addExtra4x = LittleEndianBytes::byteAt(in, kExtra4x) != 0;
  return tile;
}

Data shapeBlock::compressList(const std::vector<Ref<shapeBlock>>& tiles) {
  Data list;
  list.reserve(tiles.size() * kRecordSize);
  // Each entry must be a real tile, since it is used without a null check.
  for (const auto& tile : tiles) {
    const Data record = tile->compressedData();
    list.insert(list.end(), record.begin(), record.end());
  }
  return list;
}

void shapeBlock::decompressList_addTo(const Data& list, Array& records) {
  // at never passes the end of the list, so the unsigned subtraction cannot wrap. A list of 100
  // bytes gives pieces at 0 and 48 and drops the last 4.
  for (std::size_t at = 0; list.size() - at >= kRecordSize; at += kRecordSize)
    records.push_back(Value(Data(list.begin() + at, list.begin() + at + kRecordSize)));
}

void shapeBlock::encodeWithCoder(NSCoder& coder) const {
  coder.encodeInt_forKey(letter, "letter");
  coder.encodeBool_forKey(active, "active");
  coder.encodeBool_forKey(isBlank, "isBlank");
  coder.encodeBool_forKey(wasBlank, "wasBlank");
  coder.encodeInt_forKey(xPos, "xPos");
  coder.encodeInt_forKey(yPos, "yPos");
  coder.encodeInt_forKey(special, "special");
  coder.encodeFloat_forKey(targetY, "targetY");
  coder.encodeBool_forKey(isGigawatt, "isGigawatt");
  coder.encodeBool_forKey(isMine, "isMine");
  // The frame is stored as text and is not cut to whole points as in the tile record.
  coder.encodeObject_forKey(Value(NSStringFromCGRect(frame())), "frame");
  coder.encodeBool_forKey(addExtra2x, "addExtra2x");
  coder.encodeBool_forKey(addExtra3x, "addExtra3x");
  coder.encodeBool_forKey(addExtra4x, "addExtra4x");
}

bool shapeBlock::initWithCoder(NSCoder& coder) {
  initWithFrame(CGRectFromString(coder.decodeObjectForKey("frame").string()));
  // As in the record decoder, the letter comes first, since setLetter draws a kind and sets
  // isBlank; the stored values then overwrite both.
  setLetter(static_cast<char>(coder.decodeIntForKey("letter")));
  active = coder.decodeBoolForKey("active");
  isBlank = coder.decodeBoolForKey("isBlank");
  wasBlank = coder.decodeBoolForKey("wasBlank");
  xPos = coder.decodeIntForKey("xPos");
  yPos = coder.decodeIntForKey("yPos");
  setSpecial(coder.decodeIntForKey("special"));
  targetY = coder.decodeFloatForKey("targetY");
  isGigawatt = coder.decodeBoolForKey("isGigawatt");
  isMine = coder.decodeBoolForKey("isMine");
  addExtra2x = coder.decodeBoolForKey("addExtra2x");
  addExtra3x = coder.decodeBoolForKey("addExtra3x");
  addExtra4x = coder.decodeBoolForKey("addExtra4x");
  return true;
}
