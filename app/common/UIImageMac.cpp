/*
 * Looks for a high-resolution twin in the bundle before loading an image by name.
 */
#include "UIImageMac.h"

#include "NSBundle.h"
#include "NSString.h"

std::string UIImageMac::macImageName(const std::string& name) {
  const std::string stem = NSString::stringByDeletingPathExtension(name);
  const std::string extension = NSString::pathExtension(name);
  const std::string twin = stem + "@2x";
  if (NSBundle::mainBundle()->pathForResource_ofType(twin, extension).empty()) return name;
  return extension.empty() ? twin : twin + "." + extension;
}

Ref<UIImage> UIImageMac::macImageNamed(const std::string& name) { return UIImage::imageNamed(macImageName(name)); }
