#include "model/DamagedSavedGame.h"

#include <unistd.h>

#include "NSData.h"
#include "NSLog.h"
#include "NSStringFormat.h"
#include "NSUserDefaults.h"
#include "common/PlayerNotice.h"

std::string DamagedSavedGame::keep(const std::string& key, const Data& bytes, const std::string& why) {
  const std::string base = NSUserDefaults::standardUserDefaults()->plistPath() + "-" + key + ".damaged";
  std::string path = base;
  for (int n = 2; ::access(path.c_str(), F_OK) == 0; ++n) path = base + "-" + std::to_string(n);
  if (!NSData::writeToFile_atomically(bytes, path, true)) {
    NSLog("The saved game \"%@\" is damaged (%@) and no copy of it could be kept", key, why);
    path.clear();
  } else {
    NSLog("The saved game \"%@\" is damaged (%@); its bytes are kept in %@", key, why, path);
  }
  PlayerNotice::showOnce("damaged saved game", "A saved game could not be read",
                         path.empty() ? std::string("The game goes on without it.")
                                      : NSString::stringWithFormat(
                                            "The game goes on without it. Its data is kept in %@.", path));
  return path;
}
