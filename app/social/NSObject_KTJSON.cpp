/*
 * Sends both calls through one helper, whose flag chooses between any value and containers alone.
 * The name serves only the log line, and the trace is read from the same writer that failed.
 */
#include "NSObject_KTJSON.h"

#include "KTJsonWriter.h"
#include "NSLog.h"

namespace {
std::optional<std::string> write(const Value& value, bool fragment, const char* name) {
  const auto writer = KTJsonWriter::create();
  auto text = fragment ? writer->stringWithFragment(value) : writer->stringWithObject(value);
  if (!text) NSLogMessage(std::string("-") + name + " failed. Error trace is: " + writer->valueForKey("errorTrace").description());
  return text;
}
}  // namespace

std::optional<std::string> JSONRepresentation(const Value& value) { return write(value, false, "JSONRepresentation"); }
std::optional<std::string> JSONFragment(const Value& value) { return write(value, true, "JSONFragment"); }
