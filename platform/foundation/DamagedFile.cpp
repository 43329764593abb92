#include "DamagedFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "NSLog.h"

std::string DamagedFile::moveAside(const std::string& path, const std::string& what, const std::string& why) {
  std::string aside = path + ".damaged";
  for (int n = 2; ::access(aside.c_str(), F_OK) == 0; ++n) aside = path + ".damaged-" + std::to_string(n);
  if (std::rename(path.c_str(), aside.c_str()) == 0) {
    NSLogMessage(what + " " + path + " cannot be read whole (" + why + "); kept as " + aside);
    return aside;
  }
  NSLogMessage(what + " " + path + " cannot be read whole (" + why + ") and cannot be moved aside: " +
               std::strerror(errno));
  return {};
}
