#pragma once
// Told by a dialog animator when its dialog is in place and when it has gone.
class AnimatorDelegate {
 public:
  virtual ~AnimatorDelegate() = default;
  virtual void dialogDidOpen() = 0;
  virtual void dialogDidClose() = 0;
};
