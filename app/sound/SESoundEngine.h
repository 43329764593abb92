#pragma once
// Short sounds through OpenAL: the device and context, a growable table of decoded buffers, up
// to 32 sources and their division into source groups. A play request names a loaded buffer and
// a group; the group hands out its sources in turn and the play answers with the OpenAL name of
// the source, which is the caller's handle on the sound (its effect id).
#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "Ref.h"
#include "Value.h"

class SESoundSource;
class SEBufferLoadRequest;

// Effect ids that name no source: nothing was played, or no source of the group was free.
inline constexpr ALuint SENoPlay = 0xFEEDBAB;
inline constexpr ALuint SENoSource = 0xFEEDFAC;

// The name of the notification posted when a play fails while no OpenAL context is current.
inline constexpr const char* kSEBadALContextNotification = "cdbadalcontext";

// Two OpenAL extensions, each looked up by name once: the Mac's mixer output rate (set before
// the engine opens its device; OpenAL Soft lacks it) and buffers that use the caller's memory
// without a copy (no caller). Where an implementation lacks one, its call does nothing.
void alcMacOSXMixerOutputRateProc(ALdouble rate);
void alBufferDataStaticProc(ALint buffer, ALenum format, ALvoid* data, ALsizei size, ALsizei frequency);

class SESoundEngine : public std::enable_shared_from_this<SESoundEngine> {
 public:
  static constexpr int kMaxSources = 32;
  static constexpr int kInitialBuffers = 64;
  // Sources of group 1 (the ambient loops); group 0 gets the rest.
  static constexpr int kAmbientGroupSources = 5;

  // A rate for the mixer of the next engine made; only the Mac's mixer extension takes it.
  static void setMixerSampleRate(float rate);

  // Opens the default device. An engine whose device or sources could not be had is inert: it
  // reports !functioning() and every play answers SENoPlay.
  static Ref<SESoundEngine> create();
  ~SESoundEngine();
  SESoundEngine(const SESoundEngine&) = delete;
  SESoundEngine& operator=(const SESoundEngine&) = delete;

  // The source's name, SENoPlay or SENoSource.
  ALuint playSound_sourceGroupId_pitch_pan_gain_loop(int soundId, int groupId, float pitch, float pan, float gain,
                                                     bool loop);
  // These act only on sources this engine generated: a reserved id or a stranger's name is
  // ignored, so a refused play never leaves its caller an id that reaches another sound.
  void stopSound(ALuint sourceName);
  void stopSoundLoop(ALuint sourceName);
  void stopSourceGroup(int groupId);
  void stopAllSounds();
  void setGroupVolume_groupId(float volume, int groupId);
  void setSourceGroupNonInterruptible_isNonInterruptible(int groupId, bool nonInterruptible);
  void setSourceGroupEnabled_enabled(int groupId, bool enabled);
  bool sourceGroupEnabled(int groupId) const;
  // Counts per group; an entry that is not a number counts 0. Counts must add up to at most
  // sourceTotal(), none negative: otherwise nothing changes.
  void defineSourceGroups(const Array& counts);
  void defineSourceGroups_total(std::span<const int> counts);

  bool loadBuffer_filePath(int soundId, const std::string& filePath);
  bool loadBufferFromData_soundData_format_size_freq(int soundId, const void* data, ALenum format, ALsizei size,
                                                     ALsizei frequency);
  bool unloadBuffer(int soundId);
  bool validateBufferId(int soundId) const;
  float bufferDurationInSeconds(int soundId) const;
  int bufferSizeInBytes(int soundId) const;
  int bufferFrequencyInHertz(int soundId) const;

  // Takes a source out of the group's round-robin for direct control until the object dies.
  Ref<SESoundSource> soundSourceForSound_sourceGroupId(int soundId, int groupId);

  float masterGain() const;
  void setMasterGain(float gain);
  bool mute() const { return mute_; }
  void setMute(bool mute);
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);

  // Loads the requests on a thread of its own, which keeps the engine alive until it is done;
  // progress goes from 0 to 1.
  void loadBuffersAsynchronously(std::vector<Ref<SEBufferLoadRequest>> requests);

  ALCcontext* openALContext() const { return context_; }
  ALenum lastErrorCode() const { return lastErrorCode_; }
  bool functioning() const { return functioning_; }
  float asynchLoadProgress() const;
  void setAsynchLoadProgress(float progress);
  bool getGainWorks() const { return getGainWorks_; }
  int sourceTotal() const { return sourceTotal_; }
  int sourceGroupTotal() const { return static_cast<int>(sourceGroups_.size()); }
  int bufferTotal() const { return static_cast<int>(buffers_.size()); }

  // Used by SESoundSource: the source index behind an OpenAL name (-1 for none of ours), and
  // the locking of a source out of its group's round-robin.
  int sourceIndexForName(ALuint sourceName) const;
  void unlockSource(int sourceIndex);
  bool attachBuffer_toSource(int soundId, int sourceIndex);
  // Posts kSEBadALContextNotification when no OpenAL context is current: a failed play is then
  // a lost context, which the audio manager restores after an interruption.
  static void postBadContextIfNoneCurrent();

 private:
  enum class BufferState : std::int32_t { Empty = 0, Loaded = 1, Failed = 2 };
  struct BufferInfo {
    ALuint alName = 0;
    BufferState state = BufferState::Empty;
    ALenum format = 0;
    ALsizei size = 0;
    ALsizei frequency = 0;
  };
  struct SourceInfo {
    bool usable = false;
    ALuint alName = 0;
    ALuint attachedBuffer = 0;
  };
  struct SourceGroup {
    int nextStart = 0;
    int cursor = 0;
    bool blocked = false;
    bool nonInterruptible = true;
    // Source index shifted left by one; bit 0 marks a source held by a SESoundSource.
    std::vector<int> statuses;
  };

  SESoundEngine() = default;
  bool setUpOpenAL();
  void generateBuffers(int first, int last);
  void generateSources();
  void runGainSelfTest();
  // The round-robin: the index of the next free source of the group, or -1.
  int findSourceInGroup(int groupId);
  bool sourceIsPlaying(ALuint sourceName) const;
  bool groupExists(int groupId) const { return groupId >= 0 && groupId < sourceGroupTotal(); }

  std::vector<BufferInfo> buffers_;
  std::vector<SourceInfo> sources_;
  std::vector<SourceGroup> sourceGroups_;
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  int sourceTotal_ = 0;
  bool mute_ = false;
  bool enabled_ = true;
  float preMuteGain_ = 1.0f;
  ALenum lastErrorCode_ = AL_NO_ERROR;
  bool functioning_ = false;
  bool getGainWorks_ = false;

  mutable std::mutex asynchLock_;
  float asynchLoadProgress_ = 0.0f;
};
