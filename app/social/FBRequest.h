#pragma once
// One request to the social network's Graph or REST interface: the parameters go into the
// query (and, for a POST, a multipart body as well), the answer is read as JSON and error
// replies become "facebookErrDomain" errors, each step told to the delegate on the main loop.
#include <memory>
#include <string>

#include "NSError.h"
#include "NSHTTPURLResponse.h"
#include "NSURLConnection.h"
#include "Value.h"

class FBRequest;

// Every call is optional: the defaults do nothing.
class FBRequestDelegate {
 public:
  virtual ~FBRequestDelegate() = default;
  virtual void requestLoading(FBRequest*) {}
  virtual void request_didReceiveResponse(FBRequest*, const Ref<NSHTTPURLResponse>&) {}
  virtual void request_didFailWithError(FBRequest*, const Ref<NSError>&) {}
  virtual void request_didLoad(FBRequest*, const Value&) {}
  virtual void request_didLoadRawResponse(FBRequest*, const Data&) {}
  // Whether the delegate takes parsed results or failures at all; a delegate that wants only
  // the raw bytes answers NO and the body is not parsed.
  virtual bool handlesResults() const { return true; }
};

class FBRequest : public NSObject, public NSURLConnectionDelegate {
 public:
  static constexpr const char* kBoundary = "3i2ndDfv2rTHiSisAbouNdArYfORhtTPEefj3q2f";
  static constexpr const char* kUserAgent = "FacebookConnect";
  static constexpr double kTimeout = 180;
  static constexpr const char* kEscaped = "!*'();:@&=+$,/?%#[]";
  static constexpr const char* kErrorDomain = "facebookErrDomain";
  static constexpr int kGenericErrorCode = 10000;

  // Not started; `params` values are strings, data or images (UIImage objects).
  static Ref<FBRequest> getRequestWithParams_httpMethod_delegate_requestURL(Dictionary params,
                                                                           const std::string& httpMethod,
                                                                           const std::weak_ptr<FBRequestDelegate>& delegate,
                                                                           const std::string& url);
  static std::string serializeURL_params(const std::string& baseURL, const Dictionary& params);
  static std::string serializeURL_params_httpMethod(const std::string& baseURL, const Dictionary& params,
                                                    const std::string& httpMethod);

  void connect();
  bool loading() const { return connection_ != nullptr; }

  const std::string& url() const { return url_; }
  const std::string& httpMethod() const { return httpMethod_; }
  const Dictionary& params() const { return params_; }
  std::shared_ptr<FBRequestDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::weak_ptr<FBRequestDelegate>& delegate) { delegate_ = delegate; }

  // The multipart body of a POST (no closing "--" after the last boundary: the server reads
  // it as it is).
  Data generatePostBody() const;
  // Maps a reply body: a result (map, list), an error, or neither.
  static Value parseJsonResponse(const Data& body, Ref<NSError>* error);
  static Ref<NSError> formError(int code, Dictionary userInfo);

  void connection_didReceiveResponse(NSURLConnection*, const Ref<NSHTTPURLResponse>& response) override;
  void connection_didReceiveData(NSURLConnection*, const Data& data) override;
  void connectionDidFinishLoading(NSURLConnection*) override;
  void connection_didFailWithError(NSURLConnection*, const Ref<NSError>& error) override;

  ~FBRequest() override;
  std::string className() const override { return "FBRequest"; }

 private:
  void handleResponseData(const Data& data);
  void failWithError(const Ref<NSError>& error);
  void endLoad();

  std::weak_ptr<FBRequestDelegate> delegate_;
  std::string url_;
  std::string httpMethod_;
  Dictionary params_;
  Ref<NSURLConnection> connection_;
  Data responseText_;
};
