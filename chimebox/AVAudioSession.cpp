/*
 * Answers audio session calls without doing any session work: no shared session is handed out, and
 * activating or choosing a category reports failure.
 */
#include "Chimebox/AVAudioSession.h"

namespace chimebox {

std::shared_ptr<AVAudioSession> AVAudioSession::sharedInstance() { return nullptr; }

// The error argument is never written, so the false result is all a caller learns.
bool AVAudioSession::setActive_error(bool, ErrorRef*) { return false; }

bool AVAudioSession::setCategory_error(const char*, ErrorRef*) { return false; }

// Constant data: valid as soon as the library is loaded, with no code run.
const char* const AVAudioSessionCategoryAmbient = "AVAudioSessionCategoryAmbient";
const char* const AVAudioSessionCategorySoloAmbient = "AVAudioSessionCategorySoloAmbient";
const char* const AVAudioSessionCategoryPlayback = "AVAudioSessionCategoryPlayback";
const char* const AVAudioSessionCategoryRecord = "AVAudioSessionCategoryRecord";
const char* const AVAudioSessionCategoryPlayAndRecord = "AVAudioSessionCategoryPlayAndRecord";
const char* const AVAudioSessionCategoryAudioProcessing = "AVAudioSessionCategoryAudioProcessing";

}  // namespace chimebox
