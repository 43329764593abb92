#pragma once
// What every libcurl transfer of the program shares: the one-time global set-up, one cookie jar
// (a share handle, locked for use from several worker threads) and the certificate authorities
// to trust. Verification of HTTPS peers is always on; the environment variable VORLIX_CA_FILE
// names a PEM file to trust instead of the system's store (tests trust their own certificate).
#include <curl/curl.h>

#include <string>

class CurlSession {
 public:
  // Sets libcurl up on first use; call before any other thread may use it.
  static void ensureInitialised();
  // A new easy handle joined to the cookie jar, with the cookie engine on and the trusted
  // authorities set; null when libcurl cannot make one.
  static CURL* newHandle();
  static CURLSH* share();
};
