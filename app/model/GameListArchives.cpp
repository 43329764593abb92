/*
 * Lays a map of changed archives over a shared base list that is never altered. Reads look in the
 * map first, replace() touches only the map, and all() flattens the two, so copies share one base
 * and carry only their own changes.
 */
#include "model/GameListArchives.h"

#include <set>

namespace {

// Two null archives count as equal; a null and a held one differ.
bool sameBytes(const GameListArchives::Archive& a, const GameListArchives::Archive& b) {
  return a == b || (a && b && *a == *b);
}

}  // namespace

const GameListArchives::Archive& GameListArchives::operator[](std::size_t place) const {
  const auto changed = since_.find(place);
  return changed != since_.end() ? changed->second : (*whole_)[place];
}

void GameListArchives::replace(std::size_t place, Archive archive) {
  // Compares pointers, not bytes: putting the base's own archive back drops the entry. `place`
  // must be below size().
  if ((*whole_)[place] == archive) since_.erase(place);
  else since_[place] = std::move(archive);
}

bool GameListArchives::sameAs(const GameListArchives& other) const {
  if (size() != other.size()) return false;
  if (whole_ != other.whole_) {
    for (std::size_t place = 0; place < size(); ++place)
      if (!sameBytes((*this)[place], other[place])) return false;
    return true;
  }
  // Made from the same whole list: only the places either changed since can differ.
  std::set<std::size_t> changed;
  for (const auto& [place, archive] : since_) changed.insert(place);
  for (const auto& [place, archive] : other.since_) changed.insert(place);
  for (const std::size_t place : changed)
    if (!sameBytes((*this)[place], other[place])) return false;
  return true;
}

std::vector<GameListArchives::Archive> GameListArchives::all() const {
  std::vector<Archive> every = *whole_;
  for (const auto& [place, archive] : since_) every[place] = archive;
  return every;
}
