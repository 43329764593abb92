// Another player's text shown among the game's own words: no character of it turns the
// direction of what the player reads, and right-to-left words order only themselves.
#include <gtest/gtest.h>

#include <string>

#include "GKPeerText.h"

namespace {

TEST(PeerTextTest, APeersTextLosesItsDirectionControlsAndStandsApartAsAnIsolate) {
  const struct {
    const char* what;
    std::string text, shown;
  } cases[] = {
      {"plain", "BOB welded a turn", "\u2068BOB welded a turn\u2069"},
      {"a right-to-left override first", "\u202eBOB welded a turn", "\u2068BOB welded a turn\u2069"},
      {"an override with its pop", "\u202eHELLO ALICE\u202c", "\u2068HELLO ALICE\u2069"},
      {"an isolate closed early to leave ours", "\u2069\u202eHELLO", "\u2068HELLO\u2069"},
      {"embeddings, isolates and marks", "\u202a\u2066A\u2067B\u2069\u200eC\u200f\u061c", "\u2068ABC\u2069"},
      {"Hebrew keeps its own order", "\u05e9\u05dc\u05d5\u05dd", "\u2068\u05e9\u05dc\u05d5\u05dd\u2069"},
      {"a joiner is no direction control", "\u0915\u094d\u200d\u0937", "\u2068\u0915\u094d\u200d\u0937\u2069"},
      {"empty", "", "\u2068\u2069"},
      {"bytes that are not UTF-8", "A\xff" "B", "\u2068A\ufffdB\u2069"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GKPeerText::isolated(c.text), c.shown);
  }
}

}  // namespace
