/*
 * Plays short effects through a fixed pool of OpenAL sources split into groups, with sounds held
 * in numbered buffer records. create() sets up device, context, buffers and sources in that order,
 * then divides the sources. A sound is loaded into a record by id, and playing it picks a source
 * from a group, attaches the buffer and returns the source's name for later stop calls. A source
 * can also be lent out as a SESoundSource, which locks it against reuse until unlockSource().
 * OpenAL keeps its first error until it is read, so many steps clear the error before the call
 * whose result matters.
 */
#include "SESoundEngine.h"

#include <AL/alext.h>

#include <thread>

#include "NSNotificationCenter.h"
#include "SEAsynchBufferLoader.h"
#include "SEAudioFileLoader.h"
#include "SESoundSource.h"
#include "SEUtilities.h"
#include "ThreadStart.h"

namespace {

// Read once per engine, in setUpOpenAL(), so a rate set later has no effect on an engine that
// already exists.
bool mixerRateSet = false;
float mixerSampleRate = 44100.0f;

bool isReservedName(ALuint name) { return name == SENoPlay || name == SENoSource; }

}  // namespace

void alcMacOSXMixerOutputRateProc(ALdouble rate) {
  using Proc = ALvoid (*)(ALdouble);
  // Looked up on the first call and kept; where the extension is missing the pointer is null and
  // the call does nothing.
  static const Proc proc = reinterpret_cast<Proc>(alcGetProcAddress(nullptr, "alcMacOSXMixerOutputRate"));
  if (proc) proc(rate);
}

void alBufferDataStaticProc(ALint buffer, ALenum format, ALvoid* data, ALsizei size, ALsizei frequency) {
  using Proc = ALvoid (*)(ALint, ALenum, ALvoid*, ALsizei, ALsizei);
  static const Proc proc = reinterpret_cast<Proc>(alcGetProcAddress(nullptr, "alBufferDataStatic"));
  if (proc) proc(buffer, format, data, size, frequency);
}

void SESoundEngine::setMixerSampleRate(float rate) {
  mixerRateSet = true;
  mixerSampleRate = rate;
}

Ref<SESoundEngine> SESoundEngine::create() {
  Ref<SESoundEngine> engine(new SESoundEngine());
  engine->asynchLoadProgress_ = 0.0f;
  engine->buffers_.resize(kInitialBuffers);
  // A failed setup still returns an engine, marked as not functioning, so callers get an object
  // whose play and load calls refuse instead of a null reference.
  if (!engine->setUpOpenAL()) {
    engine->functioning_ = false;
    return engine;
  }
  // Group 0 takes what the ambient group leaves: with 24 sources generated, that is 24 - 5 = 19.
  const int counts[] = {engine->sourceTotal_ - kAmbientGroupSources, kAmbientGroupSources};
  engine->defineSourceGroups_total(counts);
  engine->functioning_ = true;
  alGetListenerf(AL_GAIN, &engine->preMuteGain_);
  engine->mute_ = false;
  engine->enabled_ = true;
  engine->runGainSelfTest();
  return engine;
}

bool SESoundEngine::setUpOpenAL() {
  // The rate is requested before the device is opened and the context created.
  alcMacOSXMixerOutputRateProc(mixerRateSet ? mixerSampleRate : 44100.0);
  device_ = alcOpenDevice(nullptr);
  if (!device_) return false;
  context_ = alcCreateContext(device_, nullptr);
  if (context_) {
    alcMakeContextCurrent(context_);
    generateBuffers(0, bufferTotal() - 1);
    generateSources();
  }
  alGetError();
  // Group 1 needs its five sources and group 0 at least one; an engine with fewer (or with no
  // context at all) would hand out names it never generated, so it counts as not set up.
  return sourceTotal_ > kAmbientGroupSources;
}

void SESoundEngine::generateBuffers(int first, int last) {
  // Drops any older error, which would otherwise mark the first record as failed.
  alGetError();
  for (int i = first; i <= last; ++i) {
    BufferInfo& record = buffers_[i];
    alGenBuffers(1, &record.alName);
    record.state = alGetError() != AL_NO_ERROR ? BufferState::Failed : BufferState::Empty;
  }
}

// Generation ends at the first failure, so the usable sources are exactly the records from 0 to
// sourceTotal_ - 1. Other methods count on this when they loop up to sourceTotal_.
void SESoundEngine::generateSources() {
  sources_.assign(kMaxSources, SourceInfo{});
  sourceTotal_ = 0;
  alGetError();
  for (SourceInfo& record : sources_) {
    alGenSources(1, &record.alName);
    if (alGetError() != AL_NO_ERROR) break;
    if (isReservedName(record.alName)) {
      // Never hand out a name that callers read as "nothing played".
      alDeleteSources(1, &record.alName);
      break;
    }
    alSourcei(record.alName, AL_BUFFER, 0);
    if (alGetError() != AL_NO_ERROR) {
      alDeleteSources(1, &record.alName);
      break;
    }
    record.usable = true;
    ++sourceTotal_;
  }
  // Wipes names left in records whose source was deleted or not generated, so that no stale name
  // can match.
  for (int i = sourceTotal_; i < kMaxSources; ++i) sources_[i] = SourceInfo{};
}

// Writes a gain and reads it back to learn whether the driver reports gains exactly. Index 1
// exists because setup demands more than five sources. Zero is written first so that a leftover
// 0.7 cannot pass for a successful write.
void SESoundEngine::runGainSelfTest() {
  const ALuint source = sources_[1].alName;
  alSourcef(source, AL_GAIN, 0.0f);
  alSourcef(source, AL_GAIN, 0.7f);
  ALfloat gain = 0.0f;
  alGetSourcef(source, AL_GAIN, &gain);
  getGainWorks_ = gain == 0.7f;
}

SESoundEngine::~SESoundEngine() {
  if (functioning_) stopAllSounds();
  sourceGroups_.clear();
  if (context_) {
    // The names below are our context's; another engine's context may be current by now (or
    // none, after an interruption).
    ALCcontext* const previous = alcGetCurrentContext();
    alcMakeContextCurrent(context_);
    // Sources let go of their buffers before the buffers are deleted, since OpenAL refuses to
    // delete one that is still attached.
    for (SourceInfo& record : sources_) {
      if (!record.usable) continue;
      alSourcei(record.alName, AL_BUFFER, 0);
      alDeleteSources(1, &record.alName);
    }
    for (BufferInfo& record : buffers_) alDeleteBuffers(1, &record.alName);
    alGetError();
    // A context must not be current when it is destroyed, so ours is replaced by none; another
    // engine's context is put back.
    alcMakeContextCurrent(previous == context_ ? nullptr : previous);
    alcDestroyContext(context_);
  }
  // The device is closed last, after the context that was created on it.
  if (device_) alcCloseDevice(device_);
}

void SESoundEngine::defineSourceGroups(const Array& counts) {
  std::vector<int> numbers;
  // An entry that is not a number becomes an empty group, so the groups after it keep their ids.
  for (const Value& count : counts) numbers.push_back(count.isNumber() ? count.intValue() : 0);
  defineSourceGroups_total(numbers);
}

void SESoundEngine::defineSourceGroups_total(std::span<const int> counts) {
  // The groups index the source records: counts that ask for more sources than there are, or
  // a negative one, would reach past them. Such a set is refused and the old groups stay.
  long total = 0;
  for (int count : counts) {
    if (count < 0) return;
    total += count;
  }
  if (total > sourceTotal_) return;
  if (!sourceGroups_.empty()) {
    stopAllSounds();
    sourceGroups_.clear();
  }
  int first = 0;
  for (int count : counts) {
    SourceGroup group;
    // An entry holds the source index shifted left by one, with the lowest bit as its lock: source
    // 5 is 10 when free and 11 when lent out.
    for (int j = 0; j < count; ++j) group.statuses.push_back((first + j) << 1);
    first += count;
    sourceGroups_.push_back(std::move(group));
  }
}

bool SESoundEngine::sourceIsPlaying(ALuint sourceName) const {
  ALint state = 0;
  alGetSourcei(sourceName, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

// Takes sources in turn, starting after the last one handed out, and returns the source index or
// -1. Locked entries are passed over. An interruptible group gives up the next unlocked source
// even if it is playing, while a non-interruptible group skips those that play. With 3 entries and
// nextStart 1 it tries 1, 2, 0 and stops on coming back to 1.
int SESoundEngine::findSourceInGroup(int groupId) {
  SourceGroup& group = sourceGroups_[groupId];
  const int count = static_cast<int>(group.statuses.size());
  if (count == 0) return -1;
  group.cursor = group.nextStart;
  int found = -1;
  do {
    const int entry = group.statuses[group.cursor];
    if ((entry & 1) == 0) {
      const int index = entry >> 1;
      if (!group.nonInterruptible || !sourceIsPlaying(sources_[index].alName)) {
        found = index;
        group.nextStart = group.cursor + 1;
        break;
      }
    }
    group.cursor = (group.cursor + 1) % count;
  } while (group.cursor != group.nextStart);
  // Finding the last entry moves nextStart to count; wrapping it here keeps the next search inside
  // the list.
  if (group.nextStart >= count) group.nextStart = 0;
  return found;
}

void SESoundEngine::postBadContextIfNoneCurrent() {
  // A failure with a context current is an ordinary OpenAL error; without one, the context was
  // taken away (an interruption), and the audio manager puts it back.
  if (alcGetCurrentContext() != nullptr) return;
  NSNotificationCenter::defaultCenter().postNotificationName_object(kSEBadALContextNotification, Value());
}

// SENoPlay means the request was turned down before a source was sought: engine disabled or not
// working, sound not loaded, group unknown or blocked. SENoSource means that no source was free or
// that OpenAL reported an error on the start. Otherwise the result is the source's name.
ALuint SESoundEngine::playSound_sourceGroupId_pitch_pan_gain_loop(int soundId, int groupId, float pitch, float pan,
                                                                  float gain, bool loop) {
  if (!enabled_ || !functioning_ || !validateBufferId(soundId) || !groupExists(groupId) ||
      sourceGroups_[groupId].blocked) {
    return SENoPlay;
  }
  const int index = findSourceInGroup(groupId);
  if (index < 0) return SENoSource;
  const ALuint source = sources_[index].alName;
  const ALuint buffer = buffers_[soundId].alName;

  alGetError();
  // OpenAL does not accept a new buffer on a playing source, so it is stopped first.
  if (sourceIsPlaying(source)) alSourceStop(source);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(source, AL_PITCH, pitch);
  alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(source, AL_GAIN, gain);
  // Pan is the source's x position, with y and z at zero.
  alSource3f(source, AL_POSITION, pan, 0.0f, 0.0f);
  // Errors from the settings above are discarded, so the code read after alSourcePlay() tells of
  // the start alone.
  alGetError();

  alSourcePlay(source);
  lastErrorCode_ = alGetError();
  if (lastErrorCode_ != AL_NO_ERROR) {
    postBadContextIfNoneCurrent();
    return SENoSource;
  }
  // unloadBuffer() uses this to find the sources that hold a buffer.
  sources_[index].attachedBuffer = buffer;
  return source;
}

// Lets the stop methods ignore names that are not this engine's, including the two reserved ones,
// before they reach OpenAL.
int SESoundEngine::sourceIndexForName(ALuint sourceName) const {
  if (isReservedName(sourceName)) return -1;
  for (int i = 0; i < sourceTotal_; ++i) {
    if (sources_[i].usable && sources_[i].alName == sourceName) return i;
  }
  return -1;
}

void SESoundEngine::stopSound(ALuint sourceName) {
  if (!functioning_ || sourceIndexForName(sourceName) < 0) return;
  alSourceStop(sourceName);
  alGetError();
}

void SESoundEngine::stopSoundLoop(ALuint sourceName) {
  if (sourceIndexForName(sourceName) < 0) return;
  alSourcei(sourceName, AL_LOOPING, AL_FALSE);
  alGetError();
}

void SESoundEngine::stopSourceGroup(int groupId) {
  if (!functioning_ || !groupExists(groupId)) return;
  // Shifting drops the lock bit, so lent-out sources are stopped as well.
  for (int entry : sourceGroups_[groupId].statuses) alSourceStop(sources_[entry >> 1].alName);
  alGetError();
}

void SESoundEngine::stopAllSounds() {
  for (int i = 0; i < sourceTotal_; ++i) alSourceStop(sources_[i].alName);
  alGetError();
}

void SESoundEngine::setGroupVolume_groupId(float volume, int groupId) {
  if (!functioning_ || !groupExists(groupId)) return;
  for (int entry : sourceGroups_[groupId].statuses) alSourcef(sources_[entry >> 1].alName, AL_GAIN, volume);
  alGetError();
}

void SESoundEngine::setSourceGroupNonInterruptible_isNonInterruptible(int groupId, bool nonInterruptible) {
  if (groupExists(groupId)) sourceGroups_[groupId].nonInterruptible = nonInterruptible;
}

void SESoundEngine::setSourceGroupEnabled_enabled(int groupId, bool enabled) {
  if (!groupExists(groupId)) return;
  // Blocking turns away new plays in the group; enabling it again does not restart what was
  // stopped.
  sourceGroups_[groupId].blocked = !enabled;
  if (!enabled) stopSourceGroup(groupId);
}

bool SESoundEngine::sourceGroupEnabled(int groupId) const {
  return groupExists(groupId) && !sourceGroups_[groupId].blocked;
}

bool SESoundEngine::loadBuffer_filePath(int soundId, const std::string& filePath) {
  const std::string path = SEUtilities::fullPathFromRelativePath(filePath);
  // An unresolved path leaves the record untouched, whereas a file that cannot be decoded goes on
  // with null data and marks it as failed.
  if (path.empty()) return false;
  const std::optional<SEAudioData> decoded = SEGetOpenALAudioData(path);
  if (!decoded) return loadBufferFromData_soundData_format_size_freq(soundId, nullptr, 0, 0, 0);
  return loadBufferFromData_soundData_format_size_freq(soundId, decoded->pcm.data(), decoded->format, decoded->size(),
                                                       decoded->frequency);
}

bool SESoundEngine::loadBufferFromData_soundData_format_size_freq(int soundId, const void* data, ALenum format,
                                                                  ALsizei size, ALsizei frequency) {
  if (!functioning_ || soundId < 0) return false;
  if (soundId >= bufferTotal()) {
    // Grow by whole blocks of 16 records, just enough to take the id.
    const int oldTotal = bufferTotal();
    // With 32 records, id 50 gives 32 + (18 / 16 + 1) * 16 = 64.
    const int newTotal = oldTotal + ((soundId - oldTotal) / 16 + 1) * 16;
    buffers_.resize(newTotal);
    generateBuffers(oldTotal, newTotal - 1);
  }
  // Taken after the resize, which may move the records and would leave an earlier reference
  // dangling.
  BufferInfo& record = buffers_[soundId];
  if (!data) {
    record.state = BufferState::Failed;
    return false;
  }
  // A record that was loaded or has failed first gets a fresh OpenAL name through unloadBuffer();
  // an empty one is ready as it is.
  if (record.state != BufferState::Empty && !unloadBuffer(soundId)) return false;
  alBufferData(record.alName, format, data, size, frequency);
  lastErrorCode_ = alGetError();
  if (lastErrorCode_ != AL_NO_ERROR) {
    record.state = BufferState::Failed;
    return false;
  }
  record.format = format;
  record.size = size;
  record.frequency = frequency;
  record.state = BufferState::Loaded;
  return true;
}

// Frees the sound's memory but keeps the id usable: the old OpenAL name is deleted and a new one
// generated in the same record. True means the record is empty and can be loaded again.
bool SESoundEngine::unloadBuffer(int soundId) {
  if (soundId < 0 || soundId >= bufferTotal()) return false;
  BufferInfo& record = buffers_[soundId];
  for (int i = 0; i < sourceTotal_; ++i) {
    SourceInfo& source = sources_[i];
    if (!source.usable || source.attachedBuffer != record.alName) continue;
    // Sources holding the buffer are stopped and detached first, as OpenAL will not delete a
    // buffer in use.
    alSourceStop(source.alName);
    lastErrorCode_ = alGetError();
    alSourcei(source.alName, AL_BUFFER, 0);
    lastErrorCode_ = alGetError();
    if (lastErrorCode_ == AL_NO_ERROR) source.attachedBuffer = 0;
  }
  alDeleteBuffers(1, &record.alName);
  lastErrorCode_ = alGetError();
  if (lastErrorCode_ != AL_NO_ERROR) {
    record.state = BufferState::Failed;
    return false;
  }
  alGenBuffers(1, &record.alName);
  lastErrorCode_ = alGetError();
  record.state = lastErrorCode_ != AL_NO_ERROR ? BufferState::Failed : BufferState::Empty;
  return record.state == BufferState::Empty;
}

bool SESoundEngine::validateBufferId(int soundId) const {
  return soundId >= 0 && soundId < bufferTotal() && buffers_[soundId].state == BufferState::Loaded;
}

// The factor is one over the bytes per sample frame. For 176400 bytes of 16-bit stereo at 44100 Hz
// this is 4 * 0.25 = 1 second. A sound that is not loaded gives -1, an unlisted format 0.
float SESoundEngine::bufferDurationInSeconds(int soundId) const {
  if (!validateBufferId(soundId)) return -1.0f;
  const BufferInfo& record = buffers_[soundId];
  float factor = 0.0f;
  switch (record.format) {
    case AL_FORMAT_MONO8:
      factor = 1.0f;
      break;
    case AL_FORMAT_MONO16:
    case AL_FORMAT_STEREO8:
      factor = 0.5f;
      break;
    case AL_FORMAT_STEREO16:
      factor = 0.25f;
      break;
    default:
      break;
  }
  return static_cast<float>(record.size) / static_cast<float>(record.frequency) * factor;
}

int SESoundEngine::bufferSizeInBytes(int soundId) const {
  return validateBufferId(soundId) ? buffers_[soundId].size : -1;
}

int SESoundEngine::bufferFrequencyInHertz(int soundId) const {
  return validateBufferId(soundId) ? buffers_[soundId].frequency : -1;
}

bool SESoundEngine::attachBuffer_toSource(int soundId, int sourceIndex) {
  const ALuint source = sources_[sourceIndex].alName;
  if (sourceIsPlaying(source)) alSourceStop(source);
  alGetError();
  // An id outside the table selects buffer 0, which detaches whatever the source held. The source
  // index is used unchecked, so it must be a valid one.
  const ALuint buffer = soundId >= 0 && soundId < bufferTotal() ? buffers_[soundId].alName : 0;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  lastErrorCode_ = alGetError();
  if (lastErrorCode_ != AL_NO_ERROR) return false;
  sources_[sourceIndex].attachedBuffer = buffer;
  return true;
}

Ref<SESoundSource> SESoundEngine::soundSourceForSound_sourceGroupId(int soundId, int groupId) {
  if (!functioning_ || !groupExists(groupId)) return nullptr;
  const int index = findSourceInGroup(groupId);
  if (index < 0) return nullptr;
  auto source = SESoundSource::create(sources_[index].alName, index, weak_from_this());
  for (int& entry : sourceGroups_[groupId].statuses) {
    if ((entry >> 1) == index) {
      // The lock takes the source out of findSourceInGroup()'s rotation, so plain plays cannot
      // take it from its holder.
      entry |= 1;
      break;
    }
  }
  if (!source->setSoundId(soundId)) return nullptr;  // its destruction unlocks the source again
  // The source may still carry settings from an earlier play, so all four are reset.
  source->setPitch(1.0f);
  source->setPan(0.0f);
  source->setGain(1.0f);
  source->setLooping(false);
  return source;
}

// An index belongs to one group at most, so the search ends at the first match.
void SESoundEngine::unlockSource(int sourceIndex) {
  for (SourceGroup& group : sourceGroups_) {
    for (int& entry : group.statuses) {
      if ((entry >> 1) == sourceIndex) {
        entry &= ~1;
        return;
      }
    }
  }
}

float SESoundEngine::masterGain() const {
  // The listener's gain is 0 while muted, so the remembered value is reported instead.
  if (mute_) return preMuteGain_;
  ALfloat gain = 0.0f;
  alGetListenerf(AL_GAIN, &gain);
  return gain;
}

void SESoundEngine::setMasterGain(float gain) {
  if (mute_) {
    // Kept for the unmute: muted at 0.8 and then set to 0.5, the gain comes back as 0.5.
    preMuteGain_ = gain;
    return;
  }
  alListenerf(AL_GAIN, gain);
}

void SESoundEngine::setMute(bool mute) {
  if (mute == mute_) return;
  if (mute) {
    // The gain has to be saved before it is set to zero, or unmuting would restore silence.
    alGetListenerf(AL_GAIN, &preMuteGain_);
    mute_ = true;
    alListenerf(AL_GAIN, 0.0f);
  } else {
    mute_ = false;
    alListenerf(AL_GAIN, preMuteGain_);
  }
  alGetError();
}

void SESoundEngine::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Stopped sounds are not restarted when the engine is enabled again.
  if (!enabled) stopAllSounds();
}

float SESoundEngine::asynchLoadProgress() const {
  std::lock_guard lock(asynchLock_);
  return asynchLoadProgress_;
}

void SESoundEngine::setAsynchLoadProgress(float progress) {
  std::lock_guard lock(asynchLock_);
  asynchLoadProgress_ = progress;
}

void SESoundEngine::loadBuffersAsynchronously(std::vector<Ref<SEBufferLoadRequest>> requests) {
  std::lock_guard lock(asynchLock_);
  asynchLoadProgress_ = 0.0f;
  // The thread's function shares ownership of the loader, which therefore outlives this call.
  auto loader = std::make_shared<SEAsynchBufferLoader>(std::move(requests), shared_from_this());
  // Without a thread of its own the sounds load on this one.
  if (!ThreadStart::detached("loading sounds", [loader] { loader->main(); })) loader->main();
}
