/*
 * A layer that picks a bonus type, makes its picture and starts it. Each picture is hidden first,
 * then launched and added as a subview; it shows itself when its delay is over and later removes
 * itself, so the layer keeps no list of them.
 */
#include "bonusView.h"

#include "bonusGFX.h"

namespace {
// These numbers index the picture table in bonusGFX.cpp and have to change together with it.
enum BonusType {
  kAnchor = 2,
  kSuperAnchor = 4,
  kToxic = 5,
  kTimes2 = 6,
  kGigawattTile = 9,
  kGigawatts30 = 17,
  kNewSwapType = 24,
};
constexpr float kToxicGigawattsDelay = 0.2f;
}  // namespace

Ref<bonusView> bonusView::create(CGRect frame) {
  auto v = std::make_shared<bonusView>();
  v->initWithFrame(frame);
  return v;
}

void bonusView::initWithFrame(CGRect frame) {
  UIView::initWithFrame(frame);
  setBackgroundColor(UIColor::clearColor());
  setUserInteractionEnabled(false);
}

int bonusView::tileBonusType(const Tile& tile) {
  int type = -1;
  if (tile.isGigawatt)
    type = kGigawattTile;
  else if (tile.toxicTile)
    type = kToxic;
  else if (tile.superAnchorTile)
    type = kSuperAnchor;
  else if (tile.anchorTile)
    type = kAnchor;
  // Comes after the chain so that it overrides any kind: multiplier 3 gives 6 + 3 - 2 = 7, the x3
  // picture. Multipliers outside 2 to 4 leave the kind as it is.
  if (tile.multiplier >= 2 && tile.multiplier <= 4) type = kTimes2 + tile.multiplier - 2;
  return type;
}

void bonusView::launch(int type, CGRect from, float delay) {
  auto g = bonusGFX::initWithType(type);
  // A Gigawatt tile without a multiplier ends here, as type 9 has no picture.
  if (!g) return;
  g->setHidden(true);
  g->launchFromRect_withDelay_fromView(from, delay, std::static_pointer_cast<bonusView>(shared_from_this()));
  addSubview(g);
}

void bonusView::showWordBonus_inRect_withDelay(int type, CGRect rect, float delay) {
  auto g = bonusGFX::initWithType(type);
  if (!g) return;
  const CGSize size = g->frame().size;
  // The picture's origin is set back by half the difference in size: a 40 × 20 picture on a 60 ×
  // 60 rectangle at (100, 100) starts at (110, 120).
  const CGRect from = CGRectMake(static_cast<float>(rect.origin.x + (rect.size.width - size.width) / 2),
                                 static_cast<float>(rect.origin.y + (rect.size.height - size.height) / 2),
                                 rect.size.width, rect.size.height);
  g->setHidden(true);
  g->launchFromRect_withDelay_fromView(from, delay, std::static_pointer_cast<bonusView>(shared_from_this()));
  addSubview(g);
}

void bonusView::showTileBonus(const Tile& tile) {
  const int type = tileBonusType(tile);
  if (type >= 0) launch(type, tile.frame, 0);
  // Tests the flag and not the chosen type, so a toxic tile whose multiplier won still gets its
  // Gigawatts.
  if (tile.toxicTile) launch(kGigawatts30, tile.frame, kToxicGigawattsDelay);
}

void bonusView::showSwapBonus(CGRect rect) {
  // The pictures are placed in this layer's own coordinates: with the layer at (20, 50), a
  // rectangle at (120, 250) becomes (100, 200).
  const CGPoint own = frame().origin;
  rect.origin.x -= own.x;
  rect.origin.y -= own.y;
  showWordBonus_inRect_withDelay(kNewSwapType, rect, 0);
}
