#include "NSImage.h"

#include "UIImage.h"

Ref<NSImage> NSImage::imageNamed(const std::string& name) {
  const auto image = UIImage::imageNamed(name);
  return image ? std::make_shared<NSImage>(image->CGImage()) : nullptr;
}
