// The web view's own loader: one hop of a request through the application's URL loading (the
// same connections, cookie jar and certificate checks as every other request). Redirects are
// refused at the connection, so their answers come back here and the web view asks its
// delegate about each one itself.
#include "NSURLConnection.h"
#include "UIWebView.h"

namespace {
// A page larger than this is cut off with an error: the view shows text, and a hostile server
// must not fill memory.
constexpr std::size_t kMaxPage = 4 << 20;

class PageCollector : public NSURLConnectionDelegate {
 public:
  explicit PageCollector(std::function<void(UIWebResponse)> done) : done_(std::move(done)) {}

  Ref<NSURLRequest> connection_willSendRequest_redirectResponse(NSURLConnection*, const Ref<NSURLRequest>&,
                                                                const Ref<NSHTTPURLResponse>&) override {
    return nullptr;
  }
  void connection_didReceiveResponse(NSURLConnection*, const Ref<NSHTTPURLResponse>& response) override {
    answer_.statusCode = response->statusCode();
    const std::string location = response->valueForHTTPHeaderField("Location");
    if (location.empty()) return;
    const auto target = NSURL::URLWithString_relativeToURL(location, response->URL());
    answer_.location = target ? target->absoluteString() : std::string();
  }
  void connection_didReceiveData(NSURLConnection* connection, const Data& data) override {
    if (answer_.body.size() + data.size() > kMaxPage) {
      connection->cancel();
      answer_.error = NSError::errorWithDomain_code_userInfo(
          "NSURLErrorDomain", -1103, Dictionary{{NSLocalizedDescriptionKey, Value("The page exceeds the maximum size.")}});
      done_(answer_);
      return;
    }
    answer_.body.append(data.begin(), data.end());
  }
  void connectionDidFinishLoading(NSURLConnection*) override { done_(answer_); }
  void connection_didFailWithError(NSURLConnection*, const Ref<NSError>& error) override {
    answer_.error = error;
    done_(answer_);
  }

 private:
  std::function<void(UIWebResponse)> done_;
  UIWebResponse answer_;
};
}  // namespace

UIWebLoader UIWebView::defaultLoader() {
  return [](const std::string& url, std::function<void(UIWebResponse)> done) {
    auto request = NSURLRequest::requestWithURL(NSURL::URLWithString(url));
    const auto connection =
        NSURLConnection::connectionWithRequest_delegate(request, std::make_shared<PageCollector>(std::move(done)));
    return std::function<void()>([weak = std::weak_ptr<NSURLConnection>(connection)] {
      if (const auto c = weak.lock()) c->cancel();
    });
  };
}
