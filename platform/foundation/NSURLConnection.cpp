#include "NSURLConnection.h"

#include <cstdlib>
#include <set>
#include <string_view>
#include <thread>

#include "CurlSession.h"
#include "NSRunLoop.h"
#include "ThreadStart.h"

namespace {
// What the platform's URL loading reports for each way libcurl fails. Unknown schemes never
// reach libcurl, so an "unsupported protocol" from it is a server speaking no HTTP.
struct URLErrorCode {
  CURLcode curl;
  std::int64_t code;
  const char* description;
};
constexpr URLErrorCode kURLErrors[] = {
    {CURLE_UNSUPPORTED_PROTOCOL, -1011, "The server's answer is not HTTP."},
    {CURLE_WEIRD_SERVER_REPLY, -1011, "The server's answer is not HTTP."},
    {CURLE_URL_MALFORMAT, -1000, "bad URL"},
    {CURLE_COULDNT_RESOLVE_HOST, -1003, "A server with the specified hostname could not be found."},
    {CURLE_COULDNT_CONNECT, -1004, "Could not connect to the server."},
    {CURLE_OPERATION_TIMEDOUT, -1001, "The request timed out."},
    {CURLE_GOT_NOTHING, -1005, "The network connection was lost."},
    {CURLE_PARTIAL_FILE, -1005, "The network connection was lost."},
    {CURLE_RECV_ERROR, -1005, "The network connection was lost."},
    {CURLE_SEND_ERROR, -1005, "The network connection was lost."},
    {CURLE_WRITE_ERROR, -1103, "The resource exceeds the maximum size."},
    {CURLE_BAD_CONTENT_ENCODING, -1015, "The data could not be decoded."},
    {CURLE_PEER_FAILED_VERIFICATION, -1202, "The certificate for this server is invalid."},
    {CURLE_SSL_CONNECT_ERROR, -1200, "A TLS error caused the secure connection to fail."},
    {CURLE_SSL_CACERT_BADFILE, -1200, "A TLS error caused the secure connection to fail."},
};

Ref<NSError> urlError(std::int64_t code, const std::string& description) {
  return NSError::errorWithDomain_code_userInfo("NSURLErrorDomain", code,
                                                Dictionary{{NSLocalizedDescriptionKey, Value(description)}});
}

Ref<NSError> urlError(CURLcode curl) {
  for (const auto& e : kURLErrors)
    if (e.curl == curl) return urlError(e.code, e.description);
  return urlError(-1, curl_easy_strerror(curl));
}

// A line break (or a NUL) inside a header would end it early and let the rest of the text be
// read as headers of its own, or as the start of a second request.
bool isSafeHeaderText(const std::string& text) { return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos; }

bool isRedirectStatus(int status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

// Connections running now, kept alive by this set as the platform's run loop keeps them.
// Main thread only. The set is never destroyed: objects that outlive it at exit (the
// application and the screens it holds, made before the first request) cancel their
// connections from their destructors, which must still find it.
std::set<Ref<NSURLConnection>>& running() {
  static auto* set = new std::set<Ref<NSURLConnection>>;
  return *set;
}
}  // namespace

// One request-answer exchange on a worker thread. It owns what the worker writes; what the
// main loop needs is copied into the calls it posts.
struct NSURLConnection::Hop {
  Ref<NSURLConnection> connection;
  Ref<NSURLRequest> request;
  std::shared_ptr<std::atomic<bool>> cancelled;

  int status = 0;
  HTTPHeaderFields headers;
  bool headDone = false;
  bool redirect = false;
  Data redirectBody;
  std::size_t received = 0;

  // Runs a step on the main loop unless the connection was cancelled or ended meanwhile.
  void post(std::function<void(NSURLConnection&)> step) const {
    NSRunLoop::performOnMainThread([c = connection, step = std::move(step)] {
      if (!c->live() || *c->cancelled_) return;
      // A delegate that cancels from inside its call stays alive until the call returns.
      const auto keep = c->delegate_;
      step(*c);
    });
  }

  Ref<NSHTTPURLResponse> response() const { return std::make_shared<NSHTTPURLResponse>(request->URL(), status, headers); }

  void headerLine(std::string_view line) {
    if (line.rfind("HTTP/", 0) == 0) {
      // A new answer head (after a 100 Continue, say): forget the previous one.
      const auto space = line.find(' ');
      status = space == std::string_view::npos ? 0 : std::atoi(std::string(line.substr(space + 1, 3)).c_str());
      headers.clear();
      return;
    }
    if (trim(line).empty()) {
      if (status >= 200) endOfHead();
      return;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return;  // not a header; nothing to keep
    const std::string name(trim(line.substr(0, colon)));
    const std::string value(trim(line.substr(colon + 1)));
    auto [it, inserted] = headers.try_emplace(name, value);
    if (!inserted) it->second += ", " + value;
  }

  void endOfHead() {
    headDone = true;
    redirect = isRedirectStatus(status) && headers.count("Location");
    if (!redirect) post([r = response()](NSURLConnection& c) { c.delegate_->connection_didReceiveResponse(&c, r); });
  }

  bool body(const char* data, std::size_t n) {
    received += n;
    if (received > kMaxBody) return false;
    if (redirect) redirectBody.insert(redirectBody.end(), data, data + n);
    else post([chunk = Data(data, data + n)](NSURLConnection& c) { c.delegate_->connection_didReceiveData(&c, chunk); });
    return true;
  }

  static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<Hop*>(user)->headerLine(std::string_view(data, size * count));
    return size * count;
  }
  static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    return static_cast<Hop*>(user)->body(data, size * count) ? size * count : 0;
  }
  static int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Hop*>(user)->cancelled->load() ? 1 : 0;
  }

  void perform() {
    CURL* curl = CurlSession::newHandle();
    if (!curl) {
      post([](NSURLConnection& c) { c.finish(urlError(-1, "no transfer handle")); });
      return;
    }
    for (const auto& [name, value] : request->allHTTPHeaderFields())
      if (!isSafeHeaderText(name) || !isSafeHeaderText(value)) {
        curl_easy_cleanup(curl);
        post([](NSURLConnection& c) { c.finish(urlError(-1000, "A request header holds a line break.")); });
        return;
      }
    curl_slist* fields = nullptr;
    for (const auto& [name, value] : request->allHTTPHeaderFields())
      fields = curl_slist_append(fields, (name + ": " + value).c_str());
    // No "Expect: 100-continue" pause before a body: the servers answer at once.
    fields = curl_slist_append(fields, "Expect:");
    const std::string& url = request->URL()->absoluteString();
    const std::string& method = request->HTTPMethod();
    const Data& payload = request->HTTPBody();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const long timeoutMs = request->timeoutInterval() > 0 ? static_cast<long>(request->timeoutInterval() * 1000) : 0L;
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, fields);
    if (method == "HEAD") curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    else if (method != "GET" || !payload.empty()) {
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(payload.size()));
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, payload.empty() ? "" : reinterpret_cast<const char*>(payload.data()));
      if (method != "POST") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    const CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(fields);
    curl_easy_cleanup(curl);

    if (*cancelled) return;
    if (code != CURLE_OK) {
      post([e = urlError(code)](NSURLConnection& c) { c.finish(e); });
    } else if (redirect) {
      post([r = response(), b = std::move(redirectBody)](NSURLConnection& c) { c.redirected(r, b); });
    } else {
      if (!headDone)
        post([r = response()](NSURLConnection& c) { c.delegate_->connection_didReceiveResponse(&c, r); });
      post([](NSURLConnection& c) { c.finish(nullptr); });
    }
  }
};

Ref<NSURLConnection> NSURLConnection::connectionWithRequest_delegate(const Ref<NSURLRequest>& request,
                                                                     std::shared_ptr<NSURLConnectionDelegate> delegate) {
  return initWithRequest_delegate_startImmediately(request, std::move(delegate), true);
}

Ref<NSURLConnection> NSURLConnection::initWithRequest_delegate_startImmediately(
    const Ref<NSURLRequest>& request, std::shared_ptr<NSURLConnectionDelegate> delegate, bool startImmediately) {
  auto connection = std::make_shared<NSURLConnection>();
  connection->original_ = request ? request->copy() : NSURLRequest::requestWithURL(nullptr);
  connection->request_ = connection->original_;
  connection->delegate_ = delegate ? std::move(delegate) : std::make_shared<NSURLConnectionDelegate>();
  if (startImmediately) connection->start();
  return connection;
}

void NSURLConnection::start() {
  if (started_) return;
  started_ = true;
  running().insert(std::static_pointer_cast<NSURLConnection>(shared_from_this()));
  CurlSession::ensureInitialised();
  const Ref<NSURL>& url = request_->URL();
  if (!url || !url->isWebURL()) {
    // Reported on a later turn, as every outcome is.
    Hop hop;
    hop.connection = std::static_pointer_cast<NSURLConnection>(shared_from_this());
    hop.post([e = url ? urlError(-1002, "unsupported URL") : urlError(-1000, "bad URL")](NSURLConnection& c) { c.finish(e); });
    return;
  }
  startHop();
}

void NSURLConnection::startHop() {
  auto hop = std::make_shared<Hop>();
  hop->connection = std::static_pointer_cast<NSURLConnection>(shared_from_this());
  hop->request = request_;
  hop->cancelled = cancelled_;
  if (!ThreadStart::detached("a web request", [hop] { hop->perform(); }))
    hop->post([](NSURLConnection& c) { c.finish(urlError(-1, "no thread to make the request on")); });
}

void NSURLConnection::redirected(const Ref<NSHTTPURLResponse>& response, const Data& body) {
  const auto keep = delegate_;
  if (++redirects_ > kMaxRedirects) {
    finish(urlError(-1007, "too many HTTP redirects"));
    return;
  }
  Ref<NSURLRequest> next;
  if (auto location = NSURL::URLWithString_relativeToURL(response->valueForHTTPHeaderField("Location"), request_->URL())) {
    next = request_->copy();
    next->setURL(location);
    // A 303, and a 301 or 302 after a POST, go on as a GET without the body, as browsers do.
    if (response->statusCode() == 303 || (request_->HTTPMethod() == "POST" && response->statusCode() <= 302)) {
      next->setHTTPMethod("GET");
      next->setHTTPBody({});
    }
    next = keep->connection_willSendRequest_redirectResponse(this, next, response);
    if (!live() || *cancelled_) return;  // cancelled by the delegate
  }
  if (next) {
    request_ = next;
    if (!request_->URL() || !request_->URL()->isWebURL()) finish(urlError(-1002, "unsupported URL"));
    else startHop();
    return;
  }
  // A refused (or unreadable) redirect: its own answer is the final one.
  keep->connection_didReceiveResponse(this, response);
  if (!body.empty() && live() && !*cancelled_) keep->connection_didReceiveData(this, body);
  if (live() && !*cancelled_) finish(nullptr);
}

void NSURLConnection::finish(const Ref<NSError>& error) {
  const auto delegate = delegate_;
  const auto self = shared_from_this();
  end();
  if (error) delegate->connection_didFailWithError(this, error);
  else delegate->connectionDidFinishLoading(this);
  delegate_.reset();
}

void NSURLConnection::cancel() {
  if (!live()) return;
  *cancelled_ = true;
  const auto self = shared_from_this();
  end();
  delegate_.reset();
}

void NSURLConnection::end() {
  ended_ = true;
  running().erase(std::static_pointer_cast<NSURLConnection>(shared_from_this()));
}
