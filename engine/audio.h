// Audio service on SDL_mixer: one background-music channel and effects addressed by id.
//
// Every call is made on the frame thread. Names are asset names, resolved through
// Files::find(name, "audio"); a name that does not resolve is traced as a missing
// asset and starts nothing. Decoded files are kept per resolved path until uncacheAll().
//
// Without a device (init(false), a failed init(true), or before init) every call still
// resolves its file, hands out ids and writes its trace line, but nothing is decoded or
// played. There a sound has no length: a one-shot effect or track counts as finished
// at once, a looping one as playing until it is stopped.
//
// Trace (names as the caller gave them):
//   `sound` {file, loop}           an effect starts
//   `stop-effect` {id}             stopEffect(id) with an id this service handed out
//   `stop-effects`                 stopAllEffects()
//   `music` {op: play, file, loop} a track starts
//   `music` {op: stop[, file]}     stopMusic(); file is the last track started, if any
//   `music` {op: volume, value}    setMusicVolume(), the value after clamping
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace petal {

class Audio {
 public:
  // Output format of the device.
  static constexpr int kFrequency = 44100;
  static constexpr int kOutputChannels = 2;
  // Effects that can sound at once; a new one beyond that replaces the oldest.
  static constexpr int kEffectChannels = 32;

  // The process-wide service.
  static Audio& get();

  // openDevice: open the audio device (window runs); false: headless, no device.
  // Returns false when a device was asked for and could not be opened; the
  // service then carries on without one. Calling it again starts over.
  bool init(bool openDevice);
  // Stops everything, frees every decoded file and closes the device.
  void shutdown();
  // True while a device is open.
  bool hasDevice() const { return device_; }
  // Holds the device's output (nothing is heard, nothing moves on) or lets it go on
  // where it stopped; a host does this while its window is hidden. No-op without a device.
  void pauseDevice(bool paused);
  bool devicePaused() const;

  // Background music. playMusic starts `file` from its beginning, replacing the track
  // playing now; loop plays it until stopped. False when the file is missing or does not decode.
  bool playMusic(std::string_view file, bool loop);
  // Stops the track but keeps it decoded, so starting it again is immediate.
  void stopMusic();
  // volume: 0 (silent) to 1 (full), clamped; kept across tracks and init().
  void setMusicVolume(float volume);
  float musicVolume() const { return musicVolume_; }
  // A track is playing (a muted one counts).
  bool isMusicPlaying() const;

  // Starts an effect and returns its id (> 0), or 0 when nothing started.
  // pitch: only 1 is honoured, other values play at 1; pan: -1 (left) to 1 (right);
  // gain: 0 to 1. Out-of-range pan and gain are clamped.
  unsigned playEffect(std::string_view file, bool loop, float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f);
  // Stops that effect if it is still sounding; an id whose channel has since been
  // given to another effect stops nothing.
  void stopEffect(unsigned id);
  void stopAllEffects();
  bool isEffectPlaying(unsigned id) const;
  // Mixer channel the effect sounds on, or -1 when it no longer sounds (or no device).
  int effectChannel(unsigned id) const;

  // Frees every decoded file that is not sounding now (those stay until a later call).
  void uncacheAll();

  // What is decoded and how often a file was decoded (for tests and audits).
  std::size_t cachedEffects() const { return chunks_.size(); }
  std::size_t cachedTracks() const { return tracks_.size(); }
  unsigned effectLoads() const { return effectLoads_; }
  unsigned trackLoads() const { return trackLoads_; }
  // Length in seconds of a decoded effect (by asset name), 0 when it is not decoded.
  double decodedSeconds(std::string_view file) const;

  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

 private:
  Audio() = default;
  ~Audio() = default;

  // Who holds a mixer channel: the id started on it last and when, as a start count.
  struct Slot {
    unsigned id = 0;
    std::uint64_t started = 0;
  };
  Mix_Chunk* chunkFor(const std::string& path);
  Mix_Music* trackFor(const std::string& path);
  unsigned nextId();
  int pickChannel() const;
  bool channelHolds(int channel, unsigned id) const;

  bool device_ = false;
  bool mixInit_ = false;
  float musicVolume_ = 1.0f;

  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<std::string, Mix_Music*> tracks_;
  // Paths that failed to decode, reported once.
  std::set<std::string> undecodable_;
  unsigned effectLoads_ = 0;
  unsigned trackLoads_ = 0;

  std::string trackName_;  // last track started, as the caller named it
  std::string trackPath_;
  bool headlessMusic_ = false;  // a looping track counts as playing until stopped


  std::vector<Slot> slots_;
  std::uint64_t starts_ = 0;
  unsigned lastId_ = 0;
  std::set<unsigned> headlessLooping_;  // the effects that count as playing
};

}  // namespace petal
