/*
 * Tests text for the back ends and logs the rows they leave out.
 */
#include "GKStoreConnection.h"

#include "NSLog.h"
#include "NSString.h"

bool GKStoreConnection::isCleanText(std::string_view text) {
  // A NUL is itself valid UTF-8, so it needs its own search.
  return text.find('\0') == std::string_view::npos &&
         NSString::initWithBytes_length_encoding(text.data(), text.size(), NSUTF8StringEncoding).has_value();
}

void GKStoreConnection::skipDamagedRow(const std::string& sql) {
  NSLog("Game Center store: a row with damaged text (not UTF-8, or holding a NUL) skipped, answering %@", sql);
}
