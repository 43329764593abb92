#pragma once
// The archives the list of games in progress is made of, in the list's order: those of the list
// last made whole, shared, with the games archived anew since by their place in it (the same
// games in the same places). A move's save makes one of these from the last one and its own
// game, not a pointer for every game; the list's bytes are made from all() by the preferences'
// writer.
#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "Value.h"

class GameListArchives {
 public:
  using Archive = std::shared_ptr<const Data>;

  GameListArchives() : whole_(std::make_shared<const std::vector<Archive>>()) {}
  explicit GameListArchives(std::vector<Archive> whole)
      : whole_(std::make_shared<const std::vector<Archive>>(std::move(whole))) {}

  std::size_t size() const { return whole_->size(); }
  const Archive& operator[](std::size_t place) const;
  // The same list with the game at `place` archived as `archive`.
  void replace(std::size_t place, Archive archive);
  // Whether both hold the same bytes at every place (the same archive, or equal ones).
  bool sameAs(const GameListArchives& other) const;
  // Every archive, in order.
  std::vector<Archive> all() const;

 private:
  std::shared_ptr<const std::vector<Archive>> whole_;
  std::map<std::size_t, Archive> since_;
};
