#pragma once
// The values of the settings object that the helpers read: whether the machine is an older one
// (counters run shorter) and the words formed in all (the rating prompt waits for enough). The
// settings object lives in the model, above the helpers; the model sets its reader here when it
// makes a settings object. Until then the answers are those of a fresh installation on a
// current machine.
#include <memory>

class HelperSettings {
 public:
  virtual ~HelperSettings() = default;
  virtual bool isOlderDevice() const { return false; }
  virtual int numWordsFormedCum() const { return 0; }

  static const HelperSettings& current();
  // nullptr puts the fresh installation's answers back.
  static void install(std::shared_ptr<HelperSettings> settings);
};
