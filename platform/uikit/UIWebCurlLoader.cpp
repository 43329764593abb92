// The web view's own loader: one HTTP(S) request per call over libcurl on a worker thread,
// redirects not followed (the web view asks its delegate about each one), the answer handed
// to the main loop. Other schemes fail at once as unsupported.
#include <curl/curl.h>

#include <thread>

#include "NSRunLoop.h"
#include "UIWebView.h"

namespace {
// A page larger than this is cut: the view shows text, and a hostile server must not fill memory.
constexpr std::size_t kMaxBody = 4 << 20;

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto* body = static_cast<std::string*>(user);
  const std::size_t n = size * count;
  if (body->size() + n > kMaxBody) return 0;  // aborts the transfer
  body->append(data, n);
  return n;
}

// The platform's URL error codes for what curl reports.
std::int64_t urlErrorCode(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST: return -1003;
    case CURLE_COULDNT_CONNECT: return -1004;
    case CURLE_OPERATION_TIMEDOUT: return -1001;
    case CURLE_WRITE_ERROR: return -1103;  // resource exceeds the maximum size
    case CURLE_PEER_FAILED_VERIFICATION: return -1202;
    default: return -1;
  }
}

UIWebResponse fetch(const std::string& url) {
  UIWebResponse response;
  CURL* curl = curl_easy_init();
  if (!curl) {
    response.error = NSError::errorWithDomain_code_userInfo("NSURLErrorDomain", -1);
    return response;
  }
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
  const CURLcode code = curl_easy_perform(curl);
  if (code != CURLE_OK) {
    response.error = NSError::errorWithDomain_code_userInfo(
        "NSURLErrorDomain", urlErrorCode(code), Dictionary{{NSLocalizedDescriptionKey, Value(curl_easy_strerror(code))}});
  } else {
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.statusCode = static_cast<int>(status);
    char* location = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location) response.location = location;
  }
  curl_easy_cleanup(curl);
  return response;
}
}  // namespace

UIWebLoader UIWebView::defaultLoader() {
  return [](const std::string& url, std::function<void(UIWebResponse)> done) {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!initialised || !web) {
      UIWebResponse response;
      response.error = NSError::errorWithDomain_code_userInfo(
          "NSURLErrorDomain", -1002, Dictionary{{NSLocalizedDescriptionKey, Value(std::string("unsupported URL"))}});
      NSRunLoop::performOnMainThread([done, response] { done(response); });
      return;
    }
    std::thread([url, done] {
      UIWebResponse response = fetch(url);
      NSRunLoop::performOnMainThread([done, response] { done(response); });
    }).detach();
  };
}
