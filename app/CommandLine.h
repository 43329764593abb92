#pragma once
// The game's command line. Everything is chosen in the game's menus, so it answers only the two
// options every desktop program answers without starting (--help and --version) and refuses
// anything else. The options and the environment variables the game reads are one table each,
// which both --help and the manual page (tools/manpage) print from. It sits beside main.cpp, in
// the program rather than the game's library: nothing else asks it anything.
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

class CommandLine {
 public:
  enum class Action { Help, Version };
  struct Option {
    std::string_view shortName;  // empty when there is none
    std::string_view longName;
    Action action;
    std::string_view text;
  };
  struct Variable {
    std::string_view name;
    std::string_view text;
  };
  // What --version names besides the program: its version, and the year and holder of its
  // copyright ("2026 Vorlix Works").
  struct Release {
    std::string_view version;
    std::string_view copyright;
  };
  static constexpr std::string_view kProgram = "vorlix-mac";
  // The status of a command line the program does not understand, as the shell's own tools use.
  static constexpr int kUsageError = 2;

  static std::span<const Option> options();
  static std::span<const Variable> environment();

  // Reads the arguments after the program's name: nothing to do (start the game) gives no
  // value; an option prints its answer on `out` and gives 0, or 1 when `out` cannot take it (a
  // full disk, a closed pipe), with the reason on `err`; anything else is reported on `err`
  // and gives kUsageError. Nothing here needs a display, files or the game's folders.
  static std::optional<int> handle(std::span<char* const> arguments, const Release& release, std::ostream& out,
                                   std::ostream& err);
  // The text of --version: the program and its version, then its copyright and licence as GNU's
  // programs print them.
  static std::string versionText(const Release& release);
  // The text of --help, wrapped to the terminal's usual 80 columns.
  static std::string usage();
};
