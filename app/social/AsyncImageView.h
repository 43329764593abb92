#pragma once
// An image view that downloads its picture from an address; only the latest download counts.
#include <memory>
#include <optional>
#include <string>

#include "NSURLConnection.h"
#include "UIImageView.h"

class AsyncImageView : public UIImageView {
 public:
  static Ref<AsyncImageView> create(CGRect frame);
  // Starts a download (none for no address, which leaves the current one running).
  void setImageURL(const std::optional<std::string>& url);
  const std::optional<std::string>& imageURL() const { return imageURL_; }
  const Data& photoData() const { return photoData_; }

  // What the current download tells; other connections are ignored.
  void connection_didReceiveResponse(NSURLConnection* connection);
  void connection_didReceiveData(NSURLConnection* connection, const Data& data);
  void connectionDidFinishLoading(NSURLConnection* connection);

  ~AsyncImageView() override;
  std::string className() const override { return "AsyncImageView"; }

 private:
  std::optional<std::string> imageURL_;
  Data photoData_;
  Ref<NSURLConnection> connection_;
};
