// Our JSON reader against Python's on seeded documents: tests/social/json_cases.py writes each
// case with the verdict Python's reader gives (adjusted where our grammar differs on purpose)
// and the canonical form of the value; our reader must agree, and our writer must give that
// form back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "social/KTJsonParser.h"
#include "social/KTJsonWriter.h"

namespace {
std::string fromHex(const std::string& hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

std::string cases() {
  const std::string python = access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
  const std::string command = python + " '" + VORLIX_TEST_DATA_DIR + "/../social/json_cases.py' 300";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    pclose(pipe);
  }
  return out;
}
}  // namespace

TEST(KTJsonDifferential, AgreesWithPythonsReaderExceptWhereItMeansTo) {
  const std::string all = cases();
  ASSERT_FALSE(all.empty()) << "the case generator did not run";
  auto parser = KTJsonParser::create();
  auto writer = KTJsonWriter::create();
  writer->setSortKeys(true);
  int accepted = 0, refused = 0;
  std::size_t start = 0;
  while (start < all.size()) {
    const std::size_t end = all.find('\n', start);
    const std::string line = all.substr(start, end - start);
    start = end == std::string::npos ? all.size() : end + 1;
    const std::size_t space = line.find(' ', 2);
    const std::string text = fromHex(line.substr(2, space == std::string::npos ? std::string::npos : space - 2));
    const auto value = parser->objectWithString(text);
    if (line[0] == 'R') {
      EXPECT_FALSE(value) << "should refuse: " << text;
      ++refused;
      continue;
    }
    ASSERT_TRUE(value) << "should accept: " << text << "\n" << parser->errorTrace()->back()->localizedDescription();
    EXPECT_EQ(writer->stringWithObject(*value), fromHex(line.substr(space + 1))) << text;
    ++accepted;
  }
  EXPECT_GT(accepted, 1000);
  EXPECT_GT(refused, 10);
}
