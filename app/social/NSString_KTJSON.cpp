/*
 * Sends both calls through one helper, whose flag chooses between any value and containers alone.
 * An empty result is logged with the trace of the parser that gave it, then returned unchanged.
 */
#include "NSString_KTJSON.h"

#include "KTJsonParser.h"
#include "NSLog.h"

namespace {
std::optional<Value> read(std::string_view text, bool fragment, const char* name) {
  const auto parser = KTJsonParser::create();
  auto value = fragment ? parser->fragmentWithString(text) : parser->objectWithString(text);
  if (!value) NSLogMessage(std::string("-") + name + " failed. Error trace is: " + parser->valueForKey("errorTrace").description());
  return value;
}
}  // namespace

std::optional<Value> JSONValue(std::string_view text) { return read(text, false, "JSONValue"); }
std::optional<Value> JSONFragmentValue(std::string_view text) { return read(text, true, "JSONFragmentValue"); }
