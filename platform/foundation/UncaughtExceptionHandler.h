#pragma once
// The last word of a program that lets an exception escape: a handler installed here hears of
// it, with a short text of the call stack where it was thrown, before the process aborts.
//
// The stack text keeps our own frames only (frames of the system's libraries are dropped), each
// as "function+offset" with the C++ names demangled, one a line, with every space removed and cut
// to at most 255 characters, small enough for an error log. When the text cannot be built the
// handler gets "Crash!" instead; if the handler itself throws, it is called once more with
// "Crash!". Function names show only for symbols the program exports (link the executable with
// ENABLE_EXPORTS / -rdynamic); other frames of the executable show as "program+offset".
#include <exception>
#include <string>
#include <vector>

using NSUncaughtExceptionHandler = void(const std::string& callStackText, std::exception_ptr exception);

// Installs the handler through std::set_terminate; nullptr puts the previous terminate handler
// back.
void NSSetUncaughtExceptionHandler(NSUncaughtExceptionHandler* handler);

class UncaughtExceptionHandler {
 public:
  UncaughtExceptionHandler() = delete;

  static constexpr std::size_t kMaxTextLength = 255;
  static constexpr const char* kFailureText = "Crash!";

  // The stack text from lines in the form backtrace_symbols() gives them:
  // "module(symbol+0xoffset) [0xaddress]". May throw (out of memory).
  static std::string callStackText(const std::vector<std::string>& symbolLines);
  // The calling thread's stack in that form, without the frames of this call and of the
  // given number of callers.
  static std::vector<std::string> callStackSymbols(int skippedCallers = 0);
};
