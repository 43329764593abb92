#pragma once
// Images by name through two caches, keyed by the resolved ("@2x") name. The permanent cache
// keeps every image for the whole run; the disposable one holds the images of one dialog or
// tutorial page and is dropped with flushImageCache. Main thread only.
//
// A name the bundle does not hold answers null and caches nothing, so a later request tries
// the file again.
#include <string>

#include "UIImage.h"

Ref<UIImage> GetUIImageNamed(const std::string& name);
Ref<UIImage> GetDisposableUIImageNamed(const std::string& name, bool disposable);
void flushImageCache();
