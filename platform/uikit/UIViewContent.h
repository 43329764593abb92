#pragma once
// What a view says of the content it draws itself (drawRect: and drawContent), the one
// description the renderer reads beside the drawing. Whether a view draws anything at all is
// not part of it: the renderer finds that out from the drawing itself (a context opened on
// first use), so a class that draws cannot be taken for one that does not.
#include "CGGeometry.h"
#include "UIImage.h"

struct UIViewContent {
  // The box of the view's own drawing where it passes the bounds (a slider's thumb taller than
  // its track, a picture filling past the view), in bounds coordinates; null where it stays
  // inside them. The view's kept reach includes it: a change to it goes through
  // UIView::changeContent, which marks the old and new places and lets the kept boxes go.
  CGRect reach = CGRectNull();
  // Every pixel of the bounds is painted opaque, so nothing beneath the view shows (the
  // renderer then draws nothing beneath it).
  bool coversBounds = false;
  // The one picture the view draws, where drawContent draws nothing else at full opacity, and
  // where in the bounds: the renderer copies it itself in place of calling drawContent.
  Ref<UIImage> picture;
  CGRect pictureRect = CGRectNull();
};
