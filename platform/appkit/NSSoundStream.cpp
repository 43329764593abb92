/*
 * Decodes a sound piece by piece into a few OpenAL buffers and follows it from play to its end.
 * play and setCurrentTime fill the queue through restartAt; from then on the output's feeder
 * thread calls service, which takes back played buffers, refills them and notices the end. mutex_
 * guards what the threads share, and the helpers that touch the queue expect their caller to hold
 * it and a Scope. generation_ grows with each play, stop and natural end, which lets a receiver
 * recognise a stale end report.
 */
#include "NSSoundStream.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "NSSoundFile.h"
#include "NSSoundSamples.h"

namespace {

// Four buffers of 4096 frames hold 16384 frames, about 0.37 seconds at 44100 Hz: that is how late
// the feeder may come before the source runs dry.
constexpr int kQueuedBuffers = 4;
constexpr sf_count_t kFramesPerBuffer = 4096;

// libsndfile's virtual I/O over a block of bytes held in memory.
struct MemoryFile {
  std::shared_ptr<const std::vector<std::uint8_t>> bytes;
  sf_count_t position = 0;

  static sf_count_t length(void* self) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(self)->bytes->size());
  }
  static sf_count_t seek(sf_count_t offset, int whence, void* self) {
    auto* file = static_cast<MemoryFile*>(self);
    const sf_count_t size = length(self);
    sf_count_t target = offset;
    if (whence == SEEK_CUR) target += file->position;
    if (whence == SEEK_END) target += size;
    // The end itself is a valid position, where read answers 0; a refused seek leaves the position
    // as it was.
    if (target < 0 || target > size) return -1;
    file->position = target;
    return target;
  }
  static sf_count_t read(void* out, sf_count_t count, void* self) {
    auto* file = static_cast<MemoryFile*>(self);
    const sf_count_t available = std::max<sf_count_t>(0, length(self) - file->position);
    const sf_count_t n = std::min(count, available);
    if (n > 0) std::memcpy(out, file->bytes->data() + file->position, static_cast<std::size_t>(n));
    file->position += n;
    return n;
  }
  static sf_count_t write(const void*, sf_count_t, void*) { return 0; }
  static sf_count_t tell(void* self) { return static_cast<MemoryFile*>(self)->position; }
};

}  // namespace

// Reads from memory or from a file. libsndfile keeps the address of `memory`, so a Decoder must
// stay where it was made and is handled only through its unique_ptr.
struct NSSoundStream::Decoder {
  MemoryFile memory;
  // A file's decoder reads from the descriptor the game's opener gave it, as the sound plays.
  std::optional<NSSoundFile> fromFile;
  SNDFILE* file = nullptr;
  SF_INFO info{};

  ~Decoder() {
    // With fromFile set, `file` is only borrowed, and the NSSoundFile closes it.
    if (file && !fromFile) sf_close(file);
  }

  static std::unique_ptr<Decoder> open(const Origin& origin) {
    auto decoder = std::make_unique<Decoder>();
    if (origin.bytes) {
      static SF_VIRTUAL_IO io{&MemoryFile::length, &MemoryFile::seek, &MemoryFile::read, &MemoryFile::write,
                              &MemoryFile::tell};
      decoder->memory.bytes = origin.bytes;
      decoder->file = sf_open_virtual(&io, SFM_READ, &decoder->info, &decoder->memory);
    } else {
      decoder->fromFile.emplace(NSSoundFile::open(origin.path, NSSoundFile::kMaximumStreamedBytes));
      decoder->file = decoder->fromFile->get();
      decoder->info = decoder->fromFile->info();
    }
    if (!decoder->file) return nullptr;
    return decoder;
  }
};

std::unique_ptr<NSSoundStream> NSSoundStream::open(Origin origin) {
  if (!origin.bytes && origin.path.empty()) return nullptr;
  // The probe only supplies the format and length and is closed on return; openDecoder makes the
  // one that plays at the first play.
  const auto probe = Decoder::open(origin);
  if (!probe) return nullptr;
  const SF_INFO& info = probe->info;
  // refill knows only mono and stereo formats, and times are divided by the rate. A sound of zero
  // frames is accepted.
  if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0 || info.frames < 0) return nullptr;
  return std::unique_ptr<NSSoundStream>(
      new NSSoundStream(std::move(origin), info.frames, info.samplerate, info.channels));
}

NSSoundStream::NSSoundStream(Origin origin, sf_count_t frames, int rate, int channels)
    : origin_(std::move(origin)), frames_(frames), rate_(rate), channels_(channels) {
  chunk_.resize(static_cast<std::size_t>(kFramesPerBuffer * channels_));
  attached_ = NSSoundOutput::shared().attach(this);
  if (!attached_) return;
  NSSoundOutput::Scope scope;
  alGenSources(1, &source_);
  // From here on each buffer name is either in freeBuffers_ or in queue_; clearQueue brings them
  // all back here, which is why the destructor can delete just this list.
  freeBuffers_.resize(kQueuedBuffers);
  alGenBuffers(kQueuedBuffers, freeBuffers_.data());
  alGetError();
}

NSSoundStream::~NSSoundStream() {
  if (!attached_) return;
  {
    std::lock_guard lock(mutex_);
    // Until detach below, the feeder may still service this stream: stopped, it leaves the
    // names alone (deleted here, they may already belong to another stream) and reports nothing.
    state_ = State::Stopped;
    ++generation_;
    NSSoundOutput::Scope scope;
    clearQueue();
    alDeleteSources(1, &source_);
    alDeleteBuffers(static_cast<ALsizei>(freeBuffers_.size()), freeBuffers_.data());
    alGetError();
  }
  // Called with mutex_ released: the feeder holds the output's lock while service waits for ours,
  // so taking the output's lock under ours could deadlock.
  NSSoundOutput::shared().detach(this);
}

void NSSoundStream::setEndHandler(std::function<void(std::uint64_t)> handler) {
  std::lock_guard lock(mutex_);
  endHandler_ = std::move(handler);
}

std::uint64_t NSSoundStream::generation() const {
  std::lock_guard lock(mutex_);
  return generation_;
}

bool NSSoundStream::openDecoder() {
  if (!decoder_) decoder_ = Decoder::open(origin_);
  return decoder_ != nullptr;
}

void NSSoundStream::unqueueProcessed() {
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  // OpenAL hands buffers back in the order they were queued, so the one released is the front of
  // queue_.
  for (; processed > 0 && !queue_.empty(); --processed) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source_, 1, &buffer);
    freeBuffers_.push_back(buffer);
    queue_.pop_front();
  }
}

void NSSoundStream::refill() {
  while (!freeBuffers_.empty()) {
    if (decodedFrame_ >= frames_ || !decoder_) {
      // Looping happens in the decoded data, not on the source. A looping file of 10000 frames
      // fills buffers starting at frames 0, 4096 and 8192 (the last with 1808 frames), then at 0
      // again.
      if (!loops_ || frames_ == 0 || !decoder_) return;
      sf_seek(decoder_->file, 0, SEEK_SET);
      decodedFrame_ = 0;
    }
    const sf_count_t got = NSSoundReadFrames16(decoder_->file, channels_, chunk_.data(), kFramesPerBuffer);
    if (got <= 0) {
      // The file declared more frames than it holds: end it here.
      decodedFrame_ = frames_;
      continue;
    }
    const ALuint buffer = freeBuffers_.back();
    freeBuffers_.pop_back();
    alBufferData(buffer, channels_ == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, chunk_.data(),
                 static_cast<ALsizei>(got * channels_ * sizeof(std::int16_t)), rate_);
    alSourceQueueBuffers(source_, 1, &buffer);
    queue_.push_back({buffer, decodedFrame_});
    decodedFrame_ += got;
  }
}

void NSSoundStream::clearQueue() {
  alSourceStop(source_);
  // OpenAL refuses to change the buffer of a playing or paused source, hence the stop first;
  // setting 0 releases the whole queue.
  alSourcei(source_, AL_BUFFER, 0);
  for (const Queued& queued : queue_) freeBuffers_.push_back(queued.buffer);
  queue_.clear();
}

// Needs an open decoder. It fills the source without starting it, so a paused sound that is moved
// stays silent until resume.
void NSSoundStream::restartAt(sf_count_t frame) {
  clearQueue();
  // A stopped source counts every buffer queued on it as played; a rewound one counts none.
  alSourceRewind(source_);
  decodedFrame_ = std::clamp<sf_count_t>(frame, 0, frames_);
  sf_seek(decoder_->file, decodedFrame_, SEEK_SET);
  refill();
}

bool NSSoundStream::play() {
  std::lock_guard lock(mutex_);
  if (state_ != State::Stopped || !attached_ || !openDecoder()) return false;
  NSSoundOutput::Scope scope;
  alSourcef(source_, AL_GAIN, volume_);
  restartAt(position_);
  alSourcePlay(source_);
  alGetError();
  state_ = State::Playing;
  ++generation_;
  return true;
}

bool NSSoundStream::resume() {
  std::lock_guard lock(mutex_);
  if (state_ != State::Paused) return false;
  NSSoundOutput::Scope scope;
  alSourcePlay(source_);
  alGetError();
  state_ = State::Playing;
  return true;
}

bool NSSoundStream::pause() {
  std::lock_guard lock(mutex_);
  if (state_ != State::Playing) return false;
  NSSoundOutput::Scope scope;
  alSourcePause(source_);
  alGetError();
  state_ = State::Paused;
  return true;
}

bool NSSoundStream::stop() {
  std::lock_guard lock(mutex_);
  // Done even when already stopped: a position set by setCurrentTime is forgotten although the
  // answer is false.
  position_ = 0;
  // A sound that ended by itself may have its end report on the way: a stop makes it stale
  // too, so nothing reports a successful end after a stop.
  ++generation_;
  if (state_ == State::Stopped) return false;
  NSSoundOutput::Scope scope;
  clearQueue();
  alGetError();
  state_ = State::Stopped;
  return true;
}

bool NSSoundStream::isPlaying() const {
  std::lock_guard lock(mutex_);
  return state_ == State::Playing;
}

float NSSoundStream::volume() const {
  std::lock_guard lock(mutex_);
  return volume_;
}

void NSSoundStream::setVolume(float volume) {
  std::lock_guard lock(mutex_);
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (!attached_) return;
  NSSoundOutput::Scope scope;
  alSourcef(source_, AL_GAIN, volume_);
  alGetError();
}

bool NSSoundStream::loops() const {
  std::lock_guard lock(mutex_);
  return loops_;
}

// Takes effect when refill next reaches the last frame. If decoding has already wrapped to the
// start, switching looping off lets that pass play out.
void NSSoundStream::setLoops(bool loops) {
  std::lock_guard lock(mutex_);
  loops_ = loops;
}

double NSSoundStream::currentTime() {
  std::lock_guard lock(mutex_);
  if (state_ == State::Stopped || queue_.empty()) {
    return static_cast<double>(state_ == State::Stopped ? position_ : decodedFrame_) / rate_;
  }
  NSSoundOutput::Scope scope;
  unqueueProcessed();
  ALint offset = 0;
  alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
  alGetError();
  // The offset counts from the first buffer still queued, so played ones had to be removed first.
  // A front buffer starting at 8192 with offset 1000 gives frame 9192, about 0.21 seconds at 44100
  // Hz.
  const sf_count_t frame = queue_.empty() ? decodedFrame_ : queue_.front().startFrame + offset;
  return static_cast<double>(std::min(frame, frames_)) / rate_;
}

void NSSoundStream::setCurrentTime(double seconds) {
  std::lock_guard lock(mutex_);
  const sf_count_t frame = std::clamp<sf_count_t>(static_cast<sf_count_t>(seconds * rate_), 0, frames_);
  if (state_ == State::Stopped) {
    position_ = frame;
    return;
  }
  NSSoundOutput::Scope scope;
  restartAt(frame);
  if (state_ == State::Playing) alSourcePlay(source_);
  alGetError();
}

std::function<void()> NSSoundStream::service() {
  std::lock_guard lock(mutex_);
  if (state_ != State::Playing) return {};
  unqueueProcessed();
  refill();
  ALint sourceState = 0;
  alGetSourcei(source_, AL_SOURCE_STATE, &sourceState);
  if (sourceState == AL_PLAYING) return {};
  // Checked after refill, which leaves the queue empty only when nothing is left to decode; an
  // empty queue therefore means the end.
  if (!queue_.empty()) {
    // The feeder fell behind and the source ran dry: carry on with what is queued now.
    alSourcePlay(source_);
    return {};
  }
  alSourcei(source_, AL_BUFFER, 0);
  alGetError();
  state_ = State::Stopped;
  position_ = 0;
  const std::uint64_t generation = ++generation_;
  if (!endHandler_) return {};
  // Returned rather than called here, because the receiver asks for generation(), which locks
  // mutex_ again.
  return [handler = endHandler_, generation] { handler(generation); };
}
