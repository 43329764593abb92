#pragma once
// The platform's console log: one line on stderr with the local time, the program's name and
// process id, then the text.
#include <string_view>

#include "NSStringFormat.h"

// Writes the text as it is, as one line.
void NSLogMessage(std::string_view text);

template <class... Arguments>
void NSLog(std::string_view format, const Arguments&... arguments) {
  NSLogMessage(NSString::stringWithFormat(format, arguments...));
}
