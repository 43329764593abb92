/*
 * Sends one set of parameters over HTTP and turns the reply into delegate calls. Connecting builds
 * the address, the headers and, for a POST, the body; the received bytes gather in a buffer until
 * the connection finishes, then they are parsed and passed on as a result or an error. The held
 * connection is what marks a request as loading, and it is released before the outcome is
 * reported. The delegate is held weakly and looked up at each step, so it may go away midway.
 */
#include "social/FBRequest.h"

#include "NSLog.h"
#include "NSString.h"
#include "NSURL.h"
#include "UIImage.h"
#include "social/KTJSON.h"

namespace {
// Such values have no place in a query: the address leaves them out and the POST body carries them
// as files.
bool isFileValue(const Value& v) { return v.isData() || v.objectAs<UIImage>() != nullptr; }

void append(Data& body, std::string_view text) { body.insert(body.end(), text.begin(), text.end()); }
}  // namespace

Ref<FBRequest> FBRequest::getRequestWithParams_httpMethod_delegate_requestURL(
    Dictionary params, const std::string& httpMethod, const std::weak_ptr<FBRequestDelegate>& delegate,
    const std::string& url) {
  auto request = std::make_shared<FBRequest>();
  request->params_ = std::move(params);
  request->httpMethod_ = httpMethod;
  request->delegate_ = delegate;
  request->url_ = url;
  return request;
}

std::string FBRequest::serializeURL_params(const std::string& baseURL, const Dictionary& params) {
  return serializeURL_params_httpMethod(baseURL, params, "GET");
}

std::string FBRequest::serializeURL_params_httpMethod(const std::string& baseURL, const Dictionary& params,
                                                      const std::string& httpMethod) {
  // Chooses the joint: "page" with a = "x&y" becomes "page?a=x%26y", while "page?b=1" becomes
  // "page?b=1&a=x%26y". An address that does not parse is searched for a "?" instead.
  const Ref<NSURL> parsed = NSURL::URLWithString(baseURL);
  const bool hasQuery = parsed ? !parsed->query().empty() : baseURL.find('?') != std::string::npos;
  std::string pairs;
  for (const auto& [key, value] : params) {
    if (isFileValue(value)) {
      if (httpMethod == "GET") NSLog("can not use GET to upload a file");
      continue;
    }
    if (!pairs.empty()) pairs += '&';
    pairs += key.stringValue() + "=" + CFURLCreateStringByAddingPercentEscapes(value.stringValue(), kEscaped);
  }
  return baseURL + (hasQuery ? "&" : "?") + pairs;
}

void FBRequest::connect() {
  // Told before the connection is made, so on a first connect loading() is still false during this
  // call.
  if (auto d = delegate()) d->requestLoading(this);
  const std::string address = serializeURL_params_httpMethod(url_, params_, httpMethod_);
  auto request = NSURLRequest::requestWithURL_cachePolicy_timeoutInterval(
      NSURL::URLWithString(address), NSURLRequestReloadIgnoringLocalCacheData, kTimeout);
  request->setValue_forHTTPHeaderField(kUserAgent, "User-Agent");
  request->setHTTPMethod(httpMethod_);
  if (httpMethod_ == "POST") {
    request->setValue_forHTTPHeaderField(std::string("multipart/form-data; boundary=") + kBoundary, "Content-Type");
    request->setHTTPBody(generatePostBody());
  }
  // The connection is given a shared pointer to this request, so the request must be owned by one,
  // as the factory method arranges.
  connection_ = NSURLConnection::connectionWithRequest_delegate(
      request, std::dynamic_pointer_cast<FBRequest>(shared_from_this()));
}

// The separator after each part also opens the next one, so only the first boundary is written on
// its own. Files are set aside in the first pass and follow the text fields.
Data FBRequest::generatePostBody() const {
  const std::string separator = std::string("\r\n--") + kBoundary + "\r\n";
  Data body;
  append(body, std::string("--") + kBoundary + "\r\n");
  Dictionary files;
  for (const auto& [key, value] : params_) {
    if (isFileValue(value)) {
      files[key] = value;
      continue;
    }
    append(body, "Content-Disposition: form-data; name=\"" + key.stringValue() + "\"\r\n\r\n");
    append(body, value.stringValue());
    append(body, separator);
  }
  for (const auto& [key, value] : files) {
    append(body, "Content-Disposition: form-data; filename=\"" + key.stringValue() + "\"\r\n");
    // An image is encoded as PNG here; raw data goes out byte for byte.
    if (auto image = value.objectAs<UIImage>()) {
      append(body, "Content-Type: image/png\r\n\r\n");
      const Data png = UIImagePNGRepresentation(image);
      body.insert(body.end(), png.begin(), png.end());
    } else {
      append(body, "Content-Type: content/unknown\r\n\r\n");
      body.insert(body.end(), value.data().begin(), value.data().end());
    }
    append(body, separator);
  }
  return body;
}

Ref<NSError> FBRequest::formError(int code, Dictionary userInfo) {
  return NSError::errorWithDomain_code_userInfo(kErrorDomain, code, std::move(userInfo));
}

Value FBRequest::parseJsonResponse(const Data& body, Ref<NSError>* error) {
  const auto fail = [&](int code, Dictionary info) {
    if (error) *error = formError(code, std::move(info));
    return Value();
  };
  // Bytes that are not UTF-8 are no text: the reader then answers nothing and the caller hands
  // on the raw bytes.
  const std::optional<std::string> text =
      NSString::initWithBytes_length_encoding(body.data(), body.size(), NSUTF8StringEncoding);
  // The bare words are handled before the JSON reader: "true" becomes a map, so a success has the
  // same form as other results, and "false" becomes an error.
  if (text == "true") return Value(Dictionary{{"result", "true"}});
  if (text == "false") return fail(kGenericErrorCode, {{"error_msg", "This operation can not be completed"}});
  const Value result = KTJSON::create()->objectWithString(text).value_or(Value());
  // A list, or null when nothing could be read, goes back without an error.
  if (!result.isDictionary()) return result;
  const Dictionary& map = result.dictionary();
  // The order decides when several keys are present: "error" gives the generic code even beside an
  // "error_code". With only {"error_code":"190"} the code is 190. The whole reply becomes the
  // error's user info.
  if (map.count("error")) return fail(kGenericErrorCode, map);
  if (map.count("error_code")) {
    // A number or a text gives its integer value ("abc" is 0); any other kind of value
    // (null, a list, a map) has none, and the reply counts as a generic failure.
    const Value& code = result["error_code"];
    return fail(code.isNumber() || code.isString() ? code.intValue() : kGenericErrorCode, map);
  }
  // Here the error is set and the map is returned as well, so a caller has to look at the error
  // first, as handleResponseData does.
  if (map.count("error_msg") || map.count("error_reason")) fail(kGenericErrorCode, map);
  return result;
}

void FBRequest::connection_didReceiveResponse(NSURLConnection*, const Ref<NSHTTPURLResponse>& response) {
  // A further response on the same connection starts the body afresh, so only the bytes after the
  // last one are parsed.
  responseText_.clear();
  if (auto d = delegate()) d->request_didReceiveResponse(this, response);
}

void FBRequest::connection_didReceiveData(NSURLConnection*, const Data& data) {
  responseText_.insert(responseText_.end(), data.begin(), data.end());
}

void FBRequest::connectionDidFinishLoading(NSURLConnection*) {
  // Taken out before endLoad, which clears the buffer.
  const Data body = std::move(responseText_);
  endLoad();
  handleResponseData(body);
}

void FBRequest::connection_didFailWithError(NSURLConnection*, const Ref<NSError>& error) {
  endLoad();
  failWithError(error);
}

// The local shared pointer keeps the delegate alive through the calls below. The raw bytes come
// first, and parsing is skipped for a delegate that wants nothing more.
void FBRequest::handleResponseData(const Data& data) {
  auto d = delegate();
  if (!d) return;
  d->request_didLoadRawResponse(this, data);
  if (!d->handlesResults()) return;
  Ref<NSError> error;
  const Value result = parseJsonResponse(data, &error);
  // A reply that yields neither result nor error still counts as loaded: the delegate gets the raw
  // bytes as a data value.
  if (error) failWithError(error);
  else d->request_didLoad(this, result.isNull() ? Value(data) : result);
}

void FBRequest::failWithError(const Ref<NSError>& error) {
  if (auto d = delegate()) d->request_didFailWithError(this, error);
}

void FBRequest::endLoad() {
  responseText_.clear();
  connection_.reset();
}

// A request destroyed while loading stops its connection.
FBRequest::~FBRequest() {
  if (connection_) connection_->cancel();
}
