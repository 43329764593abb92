/*
 * Answers version queries from constants; an unknown selector returns before the write, so the
 * caller's response keeps its old value.
 */
#include "Gestalt.h"

OSErr Gestalt(OSType selector, std::int32_t* response) {
  std::int32_t answer;
  switch (selector) {
    case gestaltSystemVersionMajor: answer = 10; break;
    case gestaltSystemVersionMinor: answer = 8; break;
    case gestaltSystemVersionBugFix: answer = 0; break;
    default: return gestaltUndefSelectorErr;
  }
  if (response) *response = answer;
  return noErr;
}
