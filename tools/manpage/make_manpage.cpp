// Writes the manual page vorlix-mac(6) from its template, filling the OPTIONS and ENVIRONMENT
// sections from the program's own tables (app/CommandLine), so the page and --help list
// the same options and variables. The template marks each place with a comment line of its
// own: `.\" options from the program` and `.\" environment from the program`.
// Usage: make_manpage TEMPLATE OUTPUT
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "CommandLine.h"

namespace {

constexpr std::string_view kOptionsMark = ".\\\" options from the program";
constexpr std::string_view kEnvironmentMark = ".\\\" environment from the program";

// Text as roff prints it: a backslash doubled, a hyphen the minus sign that a command line
// types, a path or a variable never broken by hyphenation, and a line never starting with a
// control character.
std::string roff(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if ((i == 0 || text[i - 1] == ' ') && (c == '/' || c == '~' || c == '$')) out += "\\%";
    if (c == '\\') out += "\\\\";
    else if (c == '-') out += "\\-";
    else out += c;
  }
  if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
  return out;
}

std::string optionsSection() {
  std::string out;
  for (const CommandLine::Option& o : CommandLine::options()) {
    out += ".TP\n";
    if (o.shortName.empty())
      out += ".B " + roff(o.longName) + "\n";
    else
      out += ".BR " + roff(o.shortName) + " \", \" " + roff(o.longName) + "\n";
    out += roff(o.text) + "\n";
  }
  return out;
}

std::string environmentSection() {
  std::string out;
  for (const CommandLine::Variable& v : CommandLine::environment())
    out += ".TP\n.B " + roff(v.name) + "\n" + roff(v.text) + "\n";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_manpage TEMPLATE OUTPUT\n";
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
    std::ostringstream page;
    int marks = 0;
    for (std::string line; std::getline(in, line);) {
      if (line == kOptionsMark) {
        page << optionsSection();
        ++marks;
      } else if (line == kEnvironmentMark) {
        page << environmentSection();
        ++marks;
      } else {
        page << line << '\n';
      }
    }
    if (marks != 2) throw std::runtime_error(std::string(argv[1]) + " lacks the marks of its two generated sections");
    const std::string tmp = std::string(argv[2]) + ".tmp";
    {
      std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
      if (!(out << page.str()) || !out.flush()) throw std::runtime_error("cannot write " + tmp);
    }
    std::filesystem::rename(tmp, argv[2]);
  } catch (const std::exception& e) {
    std::cerr << "make_manpage: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
