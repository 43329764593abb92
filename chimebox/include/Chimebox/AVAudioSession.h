#pragma once
// The audio session, which this library does not have: there is no shared session and every
// request reports failure without touching its error out-parameter.
#include "ChimeboxExport.h"

namespace chimebox {

class CHIMEBOX_API AVAudioSession {
 public:
  // Always null.
  static std::shared_ptr<AVAudioSession> sharedInstance();
  // Always false.
  bool setActive_error(bool active, ErrorRef* outError);
  bool setCategory_error(const char* category, ErrorRef* outError);
};

// The category names; each one's text is its own name.
CHIMEBOX_API extern const char* const AVAudioSessionCategoryAmbient;
CHIMEBOX_API extern const char* const AVAudioSessionCategorySoloAmbient;
CHIMEBOX_API extern const char* const AVAudioSessionCategoryPlayback;
CHIMEBOX_API extern const char* const AVAudioSessionCategoryRecord;
CHIMEBOX_API extern const char* const AVAudioSessionCategoryPlayAndRecord;
CHIMEBOX_API extern const char* const AVAudioSessionCategoryAudioProcessing;

}  // namespace chimebox
