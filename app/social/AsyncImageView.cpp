/*
 * Downloads a picture and shows it at its natural size. setImageURL() starts a connection whose
 * calls reach the view through a small helper; the bytes gather in photoData_ and become the image
 * when loading finishes. Each call is checked against connection_, so a replaced download can't
 * mix its bytes into the current one.
 */
#include "social/AsyncImageView.h"

#include "NSLog.h"
#include "UIImage.h"

namespace {
// Passes the connection's calls to the view while it lives.
class Download : public NSURLConnectionDelegate {
 public:
  explicit Download(const Ref<AsyncImageView>& view) : view_(view) {}
  void connection_didReceiveResponse(NSURLConnection* c, const Ref<NSHTTPURLResponse>&) override {
    if (auto v = view_.lock()) v->connection_didReceiveResponse(c);
  }
  void connection_didReceiveData(NSURLConnection* c, const Data& data) override {
    if (auto v = view_.lock()) v->connection_didReceiveData(c, data);
  }
  void connectionDidFinishLoading(NSURLConnection* c) override {
    if (auto v = view_.lock()) v->connectionDidFinishLoading(c);
  }
  void connection_didFailWithError(NSURLConnection*, const Ref<NSError>&) override { NSLog("connection failed"); }

 private:
  // Held weakly, so a running download doesn't keep the view alive; calls that arrive after it has
  // gone are dropped.
  std::weak_ptr<AsyncImageView> view_;
};
}  // namespace

Ref<AsyncImageView> AsyncImageView::create(CGRect frame) {
  auto view = std::make_shared<AsyncImageView>();
  view->initWithFrame(frame);
  return view;
}

void AsyncImageView::setImageURL(const std::optional<std::string>& url) {
  imageURL_ = url;
  if (!url) return;
  const Ref<NSURL> address = NSURL::URLWithString(*url);
  if (!address) return;
  connection_ = NSURLConnection::connectionWithRequest_delegate(
      NSURLRequest::requestWithURL(address),
      std::make_shared<Download>(std::dynamic_pointer_cast<AsyncImageView>(shared_from_this())));
}

void AsyncImageView::connection_didReceiveResponse(NSURLConnection* connection) {
  // A response starts the body afresh, which also drops the bytes of the previous picture.
  if (connection == connection_.get()) photoData_.clear();
}

void AsyncImageView::connection_didReceiveData(NSURLConnection* connection, const Data& data) {
  if (connection == connection_.get()) photoData_.insert(photoData_.end(), data.begin(), data.end());
}

void AsyncImageView::connectionDidFinishLoading(NSURLConnection* connection) {
  if (connection != connection_.get()) return;
  const Ref<UIImage> picture = UIImage::imageWithData(photoData_);
  // Bytes that are no picture leave the old image and frame in place.
  if (!picture) return;
  setImage(picture);
  // The origin stays; only the size follows the picture.
  CGRect frame = this->frame();
  frame.size = picture->size();
  setFrame(frame);
}

AsyncImageView::~AsyncImageView() {
  if (connection_) connection_->cancel();
}
