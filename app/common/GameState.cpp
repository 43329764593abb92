/*
 * Finishes a new screen's set-up; m_pManager is still null while initWithFrame runs.
 */
#include "GameState.h"

void GameState::initWithFrame_andManager(CGRect frame, GameStateManager* manager) {
  initWithFrame(frame);
  m_pManager = manager;
  setUserInteractionEnabled(true);
}
