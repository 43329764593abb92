#include "UncaughtExceptionHandler.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <string_view>

namespace {

struct Frame {
  std::string_view module;
  std::string_view symbol;  // mangled; empty when the module exports no name for the address
  std::string_view offset;
};

// "module(symbol+0xoffset) [0xaddress]"; the parts that are absent stay empty. Mangled names
// hold neither '(' nor '+', so the last of each delimits them.
Frame parse(std::string_view line) {
  Frame frame;
  std::string_view head = line.substr(0, line.rfind(" ["));
  const std::size_t open = head.rfind('(');
  if (head.ends_with(')') && open != std::string_view::npos) {
    const std::string_view inside = head.substr(open + 1, head.size() - open - 2);
    const std::size_t plus = inside.rfind('+');
    frame.symbol = inside.substr(0, plus);
    if (plus != std::string_view::npos) frame.offset = inside.substr(plus + 1);
    head = head.substr(0, open);
  }
  frame.module = head;
  return frame;
}

std::string demangled(std::string_view symbol) {
  const std::string name(symbol);
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> text(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status),
                                                         &std::free);
  return status == 0 && text ? std::string(text.get()) : name;
}

// Our frames are those of the program and of the libraries built with it; the system's
// libraries, the kernel's vDSO, the C runtime's entry and the standard library's templates
// compiled into the program say nothing about where the game went wrong, and the text is short.
bool isOurs(const Frame& frame, const std::string& function) {
  static constexpr std::string_view kSystemFolders[] = {"/lib/", "/lib64/", "/usr/lib/", "/usr/lib64/"};
  static constexpr std::string_view kLibraryNames[] = {"std::", "__gnu_cxx::", "__cxxabiv1::"};
  // A frame with neither name nor offset cannot be located.
  if (frame.symbol.empty() && frame.offset.empty()) return false;
  if (frame.module.empty() || frame.module.starts_with("linux-vdso") || frame.module.starts_with("linux-gate"))
    return false;
  for (const std::string_view folder : kSystemFolders)
    if (frame.module.starts_with(folder)) return false;
  for (const std::string_view name : kLibraryNames)
    if (function.starts_with(name)) return false;
  return function != "_start";
}

std::atomic<NSUncaughtExceptionHandler*> installedHandler{nullptr};
std::terminate_handler previousTerminate = nullptr;
std::once_flag rememberPrevious;
std::atomic_flag terminating = ATOMIC_FLAG_INIT;

[[noreturn]] void onTerminate() {
  NSUncaughtExceptionHandler* handler = installedHandler.load();
  const std::exception_ptr exception = std::current_exception();
  // Only an exception is reported (std::terminate may be called without one), and only once,
  // should the handler itself end in std::terminate.
  if (handler && exception && !terminating.test_and_set()) {
    std::string text;
    try {
      text = UncaughtExceptionHandler::callStackText(UncaughtExceptionHandler::callStackSymbols(1));
    } catch (...) {
      text = UncaughtExceptionHandler::kFailureText;
    }
    try {
      handler(text, exception);
    } catch (...) {
      try {
        handler(UncaughtExceptionHandler::kFailureText, std::current_exception());
      } catch (...) {
      }
    }
  }
  // The C++ library's own handler names the exception on stderr, then aborts.
  if (previousTerminate) previousTerminate();
  std::abort();
}

}  // namespace

void NSSetUncaughtExceptionHandler(NSUncaughtExceptionHandler* handler) {
  std::call_once(rememberPrevious, [] { previousTerminate = std::get_terminate(); });
  installedHandler.store(handler);
  std::set_terminate(handler ? onTerminate : previousTerminate);
}

std::string UncaughtExceptionHandler::callStackText(const std::vector<std::string>& symbolLines) {
  std::string text;
  for (const std::string& line : symbolLines) {
    const Frame frame = parse(line);
    const std::string function = frame.symbol.empty() ? std::string() : demangled(frame.symbol);
    if (!isOurs(frame, function)) continue;
    std::string part = function;
    if (part.empty()) {
      const std::size_t slash = frame.module.rfind('/');
      part = frame.module.substr(slash == std::string_view::npos ? 0 : slash + 1);
    }
    if (!frame.offset.empty()) part.append("+").append(frame.offset);
    if (!text.empty()) text += '\n';
    text += part;
  }
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  if (text.size() > kMaxTextLength) text.resize(kMaxTextLength);
  return text;
}

[[gnu::noinline]] std::vector<std::string> UncaughtExceptionHandler::callStackSymbols(int skippedCallers) {
  constexpr int kMostFrames = 64;
  void* addresses[kMostFrames];
  const int count = backtrace(addresses, kMostFrames);
  const std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(addresses, count), &std::free);
  if (!symbols) throw std::bad_alloc();
  std::vector<std::string> lines;
  for (int i = 1 + std::max(skippedCallers, 0); i < count; ++i) lines.emplace_back(symbols.get()[i]);
  return lines;
}
