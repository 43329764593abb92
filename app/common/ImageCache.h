#pragma once
// Images by name through two caches, keyed by the resolved ("@2x") name. The permanent cache
// keeps every image while the screen that asked for it is up; the disposable one holds the
// images of one dialog or tutorial page and is dropped with flushImageCache. Main thread only.
//
// Keeping every picture for the whole run held the pictures of every screen ever opened (the
// menu's while a game plays, the intro's for ever): the screen manager trims the caches when
// a screen closes, and a picture no view holds then is decoded again if asked for later.
//
// A name the bundle does not hold answers null and caches nothing, so a later request tries
// the file again.
#include <string>

#include "UIImage.h"

Ref<UIImage> GetUIImageNamed(const std::string& name);
Ref<UIImage> GetDisposableUIImageNamed(const std::string& name, bool disposable);
// The image read from the bundle's file for the name, kept by no cache: it goes when its last
// holder lets it go (a film's frame, held only while it shows).
Ref<UIImage> ReadUIImageNamed(const std::string& name);
void flushImageCache();
// Drops the images of both caches, and of the UIKit layer's named images, that nothing but the
// cache holds, and the pictures kept at a drawn size that were not drawn since the previous
// trim (with `shown`, all but those of the pictures its views draw: UIImage::trimDrawnCopies),
// and hands the memory freed back to the system.
void trimImageCaches(const UIView* shown = nullptr);
// Drops only the images of the caches that nothing but a cache holds, and hands the memory
// freed back to the system: what a closed dialog drew, while the screen it stood over stays and
// keeps the copies and pixels its own pictures need.
void dropUnheldImages();
// As dropUnheldImages, and lets go of the pictures kept at a drawn size, and of the files' pixels
// pictures are drawn scaled from, of every picture the views under `shown` do not draw
// (UIImage::trimDrawnCopies with `shown`): what a closed dialog drew, though a view still holds
// its picture (a panel's picture is shared by the panels a screen keeps built), while the
// screen's own pictures keep theirs.
void dropPicturesNotShown(const UIView& shown);
