#include "CommandLine.h"

#include <cerrno>
#include <cstring>

namespace {

using Option = CommandLine::Option;
using Variable = CommandLine::Variable;

constexpr Option kCommandLineOptions[] = {
    {"-h", "--help", CommandLine::Action::Help,
     "Print this help (the options and the environment variables the game reads) and exit."},
    {"", "--version", CommandLine::Action::Version, "Print the version and exit."},
};

// What the game reads from its environment besides the desktop's own (DISPLAY, the locale, the
// PostgreSQL client's PG* variables); the test hooks the README lists are left out, as they
// are no player's concern.
constexpr Variable kCommandLineEnvironment[] = {
    {"XDG_DATA_HOME", "The folder of the player's data; by default ~/.local/share."},
    {"XDG_CONFIG_HOME", "The folder of the settings made by hand; by default ~/.config."},
    {"VORLIX_CONTAINER", "The game's data folder, in place of $XDG_DATA_HOME/vorlix."},
    {"VORLIX_BUNDLE", "The folder of the game's resources, in place of the installed one."},
    {"VORLIX_WORDNET_DIR", "The folder of the WordNet database, in place of /usr/share/wordnet."},
    {"VORLIX_GC_STORE",
     "The match store: a SQLite file or a postgresql:// address, in place of the one the configuration names."},
    {"VORLIX_OFFLINE", "Set to 1, the game behaves as if the network were down."},
    {"VORLIX_SEED",
     "A decimal number that seeds the game's chance (letters, special tiles, tips), so that the same boards come "
     "again."},
};

constexpr std::size_t kCommandLineWidth = 79;
constexpr std::size_t kCommandLineIndent = 22;

// One entry of a list: its name two spaces in, its text from the indent on, wrapped at word
// breaks; a name too long for the indent puts the text on the next line.
void appendCommandLineEntry(std::string& out, const std::string& name, std::string_view text) {
  std::string line = "  " + name;
  if (line.size() + 2 > kCommandLineIndent) {
    out += line + "\n";
    line.clear();
  }
  line.resize(kCommandLineIndent, ' ');
  bool first = true;
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    if (!first && line.size() + 1 + word.size() > kCommandLineWidth) {
      out += line + "\n";
      line.assign(kCommandLineIndent, ' ');
      first = true;
    }
    if (!first) line += ' ';
    line += word;
    first = false;
  }
  out += line + "\n";
}

}  // namespace

std::span<const Option> CommandLine::options() { return kCommandLineOptions; }

std::span<const Variable> CommandLine::environment() { return kCommandLineEnvironment; }

std::string CommandLine::usage() {
  std::string out = "Usage: " + std::string(kProgram) + " [OPTION]\n";
  out += "A word game on an 8x8 board of metal letter tiles. It takes no other arguments:\n";
  out += "everything is chosen in its menus.\n\nOptions:\n";
  for (const Option& o : kCommandLineOptions)
    appendCommandLineEntry(out, o.shortName.empty() ? std::string(o.longName)
                                                    : std::string(o.shortName) + ", " + std::string(o.longName),
                           o.text);
  out += "\nEnvironment:\n";
  for (const Variable& v : kCommandLineEnvironment) appendCommandLineEntry(out, std::string(v.name), v.text);
  out += "\nThe manual page tells more: man 6 " + std::string(kProgram) + "\n";
  return out;
}

std::string CommandLine::versionText(const Release& release) {
  std::string out = std::string(kProgram) + " " + std::string(release.version) + "\n";
  out += "Copyright (C) " + std::string(release.copyright) + "\n";
  out += "License MIT: <https://opensource.org/license/mit>.\n";
  out += "This is free software: you are free to change and redistribute it.\n";
  out += "There is NO WARRANTY, to the extent permitted by law.\n";
  return out;
}

std::optional<int> CommandLine::handle(std::span<char* const> arguments, const Release& release, std::ostream& out,
                                       std::ostream& err) {
  for (const char* argument : arguments) {
    const std::string_view given = argument ? argument : "";
    const Option* chosen = nullptr;
    for (const Option& o : kCommandLineOptions)
      if (given == o.longName || (!o.shortName.empty() && given == o.shortName)) chosen = &o;
    if (!chosen) {
      err << kProgram << ": unrecognised argument '" << given << "'\n"
          << "Try '" << kProgram << " --help' for the options.\n";
      return kUsageError;
    }
    // The answer is all the option does, so an answer lost on the way (standard output on a
    // full disk or a closed pipe) is a failure, reported with the system's reason where the
    // failed write left one.
    errno = 0;
    out << (chosen->action == Action::Help ? usage() : versionText(release));
    out.flush();
    if (out) return 0;
    const int reason = errno;
    err << kProgram << ": write error";
    if (reason != 0) err << ": " << std::strerror(reason);
    err << '\n';
    return 1;
  }
  return std::nullopt;
}
