/*
 * Capitalises the alias first and then cuts it, moving a byte offset forward by whole decoded
 * characters up to the limit.
 */
#include "twoplayer/PlayerNames.h"

#include "NSString.h"

namespace twoplayer {

std::string shownName(std::string_view alias, std::size_t maxLetters) {
  const std::string upper = NSString::uppercaseString(alias);
  std::size_t offset = 0;
  for (std::size_t letters = 0; letters < maxLetters && offset < upper.size(); ++letters)
    NSString::decodeCharacter(upper, offset);
  return upper.substr(0, offset);
}

}  // namespace twoplayer
