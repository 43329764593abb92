#pragma once
// An asynchronous HTTP(S) request. The transfer runs on a worker thread over libcurl; the
// delegate hears of it on the main run loop only, in this order:
//   willSendRequest (once per redirect: answer the next request, or null to refuse it, and
//   the redirect's own answer then arrives as the final one), didReceiveResponse, didReceiveData
//   (zero or more times, in order), then connectionDidFinishLoading or didFailWithError.
// After cancel the delegate hears nothing more. The connection keeps itself and its delegate
// alive while it runs, as the platform's does, and lets both go when it ends or is cancelled.
//
// Decisions for this desktop: there is no response cache, so every request goes to the server
// whatever its cache policy; the time-out bounds each hop of the transfer as a whole; an answer
// body over kMaxBody fails with NSURLErrorDomain -1103 so a hostile server cannot fill memory;
// errors carry NSURLErrorDomain codes (see NSURLConnection.cpp for the table).
#include <atomic>
#include <memory>

#include "NSError.h"
#include "NSHTTPURLResponse.h"
#include "NSURLRequest.h"

class NSURLConnection;

class NSURLConnectionDelegate {
 public:
  virtual ~NSURLConnectionDelegate() = default;
  // The default follows every redirect.
  virtual Ref<NSURLRequest> connection_willSendRequest_redirectResponse(NSURLConnection*, const Ref<NSURLRequest>& request,
                                                                        const Ref<NSHTTPURLResponse>&) {
    return request;
  }
  virtual void connection_didReceiveResponse(NSURLConnection*, const Ref<NSHTTPURLResponse>&) {}
  virtual void connection_didReceiveData(NSURLConnection*, const Data&) {}
  // Never called: nothing is cached here (see above). Kept so delegates that answer it build.
  virtual Ref<NSObject> connection_willCacheResponse(NSURLConnection*, const Ref<NSObject>&) { return nullptr; }
  virtual void connectionDidFinishLoading(NSURLConnection*) {}
  virtual void connection_didFailWithError(NSURLConnection*, const Ref<NSError>&) {}
};

class NSURLConnection : public NSObject {
 public:
  static constexpr std::size_t kMaxBody = 16 << 20;
  static constexpr int kMaxRedirects = 20;

  // Starts at once.
  static Ref<NSURLConnection> connectionWithRequest_delegate(const Ref<NSURLRequest>& request,
                                                             std::shared_ptr<NSURLConnectionDelegate> delegate);
  static Ref<NSURLConnection> initWithRequest_delegate_startImmediately(const Ref<NSURLRequest>& request,
                                                                        std::shared_ptr<NSURLConnectionDelegate> delegate,
                                                                        bool startImmediately);
  // Does nothing when already started.
  void start();
  void cancel();

  // The request of the current hop (after redirects, the last one sent).
  const Ref<NSURLRequest>& currentRequest() const { return request_; }
  const Ref<NSURLRequest>& originalRequest() const { return original_; }

  std::string className() const override { return "NSURLConnection"; }

 private:
  struct Hop;
  void startHop();
  // Main-loop steps of a hop's outcome.
  void redirected(const Ref<NSHTTPURLResponse>& response, const Data& body);
  void finish(const Ref<NSError>& error);
  void end();
  bool live() const { return started_ && !ended_; }

  Ref<NSURLRequest> original_;
  Ref<NSURLRequest> request_;
  std::shared_ptr<NSURLConnectionDelegate> delegate_;
  // Shared with the running hop's worker, which stops early once it is set.
  std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);
  bool started_ = false;
  bool ended_ = false;
  int redirects_ = 0;
};
