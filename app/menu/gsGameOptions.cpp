#include "gsGameOptions.h"

void gsGameOptions::initWithFrame_andManager(CGRect frame, GameStateManager* manager) {
  GameState::initWithFrame_andManager(frame, manager);
  setBackgroundColor(UIColor::colorWithWhite_alpha(0.1, 0.9));
}

void gsGameOptions::doDone() {
  if (m_pManager) m_pManager->displayOptions(false);
}
