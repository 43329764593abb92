#pragma once
// The transparent, touch-blind layer over the board that launches the bonus pictures.
#include "UIView.h"

class bonusView : public UIView {
 public:
  // What a tile's bonus depends on (the board's tile view supplies it).
  struct Tile {
    bool isGigawatt = false;
    bool toxicTile = false;
    bool superAnchorTile = false;
    bool anchorTile = false;
    int multiplier = 0;
    CGRect frame = CGRectZero;
  };

  static Ref<bonusView> create(CGRect frame);
  void initWithFrame(CGRect frame) override;

  // Launches the picture of the type centred on the rectangle after the delay.
  void showWordBonus_inRect_withDelay(int type, CGRect rect, float delay);
  // The tile's kind picks the picture (a multiplier wins); a toxic tile adds its Gigawatts 0.2 s later.
  void showTileBonus(const Tile& tile);
  // The rectangle is in the superview's coordinates.
  void showSwapBonus(CGRect rect);

  // The bonus type a tile shows; -1 for none.
  static int tileBonusType(const Tile& tile);

  std::string className() const override { return "bonusView"; }

 private:
  void launch(int type, CGRect from, float delay);
};
