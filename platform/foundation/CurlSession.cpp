#include "CurlSession.h"

#include <array>
#include <cstdlib>
#include <mutex>

namespace {
// One lock per kind of shared data libcurl asks to lock.
std::array<std::mutex, CURL_LOCK_DATA_LAST> locks;

void lock(CURL*, curl_lock_data data, curl_lock_access, void*) { locks[data].lock(); }
void unlock(CURL*, curl_lock_data data, void*) { locks[data].unlock(); }

CURLSH* makeShare() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  CURLSH* share = curl_share_init();
  if (!share) return nullptr;
  curl_share_setopt(share, CURLSHOPT_LOCKFUNC, lock);
  curl_share_setopt(share, CURLSHOPT_UNLOCKFUNC, unlock);
  curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
  return share;
}
}  // namespace

void CurlSession::ensureInitialised() { share(); }

CURLSH* CurlSession::share() {
  // Made once, on the first call, and kept for the life of the process: transfers still
  // running at exit may use it.
  static CURLSH* const shared = makeShare();
  return shared;
}

CURL* CurlSession::newHandle() {
  CURLSH* jar = share();
  CURL* curl = curl_easy_init();
  if (!curl) return nullptr;
  if (jar) curl_easy_setopt(curl, CURLOPT_SHARE, jar);
  curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");  // the cookie engine, in memory only
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (const char* ca = std::getenv("VORLIX_CA_FILE"); ca && *ca) curl_easy_setopt(curl, CURLOPT_CAINFO, ca);
  return curl;
}
