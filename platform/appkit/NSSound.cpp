/*
 * Forwards playback calls to a stream and carries the stream's end reports to the delegate. Each
 * report brings the generation of its end, and deliverEnd compares it with the stream's current
 * one just before telling the delegate, either at once on the calling thread or later on the main
 * run loop.
 */
#include "NSSound.h"

#include "FileContents.h"
#include "NSRunLoop.h"
#include "NSSoundFile.h"
#include "NSSoundStream.h"

Ref<NSSound> NSSound::withStream(std::unique_ptr<NSSoundStream> stream) {
  if (!stream) return nullptr;
  Ref<NSSound> sound(new NSSound());
  sound->stream_ = std::move(stream);
  WeakRef<NSSound> weak = sound;
  // The sound owns the stream and the stream owns this handler, so a strong reference here would
  // keep both alive for good.
  sound->stream_->setEndHandler([weak](std::uint64_t generation) {
    if (auto sound = weak.lock()) sound->deliverEnd(generation);
  });
  return sound;
}

Ref<NSSound> NSSound::initWithContentsOfFile_byReference(const std::string& path, bool byReference) {
  if (byReference) return withStream(NSSoundStream::open({path, nullptr}));
  FileContents file = FileContents::read(path, kMaximumSoundInMemory);
  if (!file.ok()) {
    NSSoundFile::tellRefused(path, file.reason());
    return nullptr;
  }
  return initWithData(std::move(file).data());
}

Ref<NSSound> NSSound::initWithData(const Data& data) {
  return withStream(NSSoundStream::open({{}, std::make_shared<const Data>(data)}));
}

NSSound::NSSound() = default;
NSSound::~NSSound() = default;

void NSSound::deliverEnd(std::uint64_t generation) {
  if (!reportsOnMainRunLoop_) {
    if (stream_->generation() == generation) reportEnd(true);
    return;
  }
  WeakRef<NSSound> weak = std::static_pointer_cast<NSSound>(shared_from_this());
  // The generation is compared when the call runs, not when it is queued. A first play makes it 1
  // and the sound's end 2; a stop before this call makes it 3, and the report carrying 2 is
  // dropped.
  NSRunLoop::performOnMainThread([weak, generation] {
    auto sound = weak.lock();
    if (sound && sound->stream_->generation() == generation) sound->reportEnd(true);
  });
}

void NSSound::reportEnd(bool finishedPlaying) {
  if (auto delegate = delegate_.lock()) delegate->sound_didFinishPlaying(*this, finishedPlaying);
}

// stream_ is null in a sound made through the protected constructor; these calls then answer false
// or zero and change nothing.
bool NSSound::play() { return stream_ && stream_->play(); }
bool NSSound::resume() { return stream_ && stream_->resume(); }
bool NSSound::pause() { return stream_ && stream_->pause(); }
bool NSSound::stop() { return stream_ && stream_->stop(); }
bool NSSound::isPlaying() const { return stream_ && stream_->isPlaying(); }
float NSSound::volume() const { return stream_ ? stream_->volume() : 0.0f; }
void NSSound::setVolume(float volume) {
  if (stream_) stream_->setVolume(volume);
}
double NSSound::duration() const { return stream_ ? stream_->duration() : 0.0; }
double NSSound::currentTime() const { return stream_ ? stream_->currentTime() : 0.0; }
void NSSound::setCurrentTime(double seconds) {
  if (stream_) stream_->setCurrentTime(seconds);
}
bool NSSound::loops() const { return stream_ && stream_->loops(); }
void NSSound::setLoops(bool loops) {
  if (stream_) stream_->setLoops(loops);
}

void NSSound::setDelegate(WeakRef<NSSoundDelegate> delegate) { delegate_ = std::move(delegate); }

void NSSound::setReportsOnMainRunLoop(bool onMainRunLoop) { reportsOnMainRunLoop_ = onMainRunLoop; }
