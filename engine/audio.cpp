/*
 * Plays music and sound effects through SDL_mixer, and keeps the same bookkeeping when no device
 * is open, so callers need no separate path. A play request resolves its file, takes the decoded
 * data from a cache keyed by path, starts it and writes a trace event. Effects are known to
 * callers by ids; slots_ records which id each mixer channel last started and in what order, which
 * ties ids back to channels. The caches and slots live from init to shutdown, and device_ decides
 * which of the two modes each call takes.
 */
#include "engine/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/files.h"
#include "engine/trace.h"

namespace petal {

namespace {

constexpr const char* kWhere = "audio";

// NaN falls back to `fallback`, so a bad argument never reaches the mixer.
float clampOr(float v, float lo, float hi, float fallback) {
  if (std::isnan(v)) return fallback;
  // NaN fails both comparisons and would come back unchanged, hence the test above.
  return v < lo ? lo : v > hi ? hi : v;
}

// Maps 0..1 onto the mixer's 0..128, so 0.5 gives 64.
int mixerVolume(float unit) { return static_cast<int>(std::lround(unit * MIX_MAX_VOLUME)); }

std::string mixerError() {
  const char* e = Mix_GetError();
  return e && *e ? e : "unknown error";
}

// Equal-power is not worth it for interface sounds: the far side fades linearly.
void applyPan(int channel, float pan) {
  // A pan of 0.5 leaves the right side at 1.0 and drops the left to 0.5, sent as 255 and 128.
  const float left = pan > 0.0f ? 1.0f - pan : 1.0f;
  const float right = pan < 0.0f ? 1.0f + pan : 1.0f;
  // Full volume on both sides removes the panning effect from the channel.
  Mix_SetPanning(channel, static_cast<Uint8>(std::lround(left * 255.0f)),
                 static_cast<Uint8>(std::lround(right * 255.0f)));
}

}  // namespace

Audio& Audio::get() {
  static Audio audio;
  return audio;
}

bool Audio::init(bool openDevice) {
  // Starting from a clean state lets init be called again; without openDevice it succeeds with
  // device_ still false.
  shutdown();
  if (!openDevice) return true;

  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logLine(std::string("audio: no audio device (") + SDL_GetError() + "), playing without sound");
    return false;
  }
  // The mixer decodes MP3 and OGG only once their decoders are loaded; without this
  // those files fail to load.
  const int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
  const int got = Mix_Init(wanted);
  // Set even when a decoder is missing, which is only logged; shutdown then still pairs Mix_Init
  // with Mix_Quit.
  mixInit_ = true;
  if ((got & MIX_INIT_MP3) == 0) logLine("audio: no MP3 decoder (" + mixerError() + "), MP3 files will not play");
  if ((got & MIX_INIT_OGG) == 0) logLine("audio: no OGG decoder (" + mixerError() + "), OGG files will not play");

  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, 1024) != 0) {
    logLine("audio: cannot open the device (" + mixerError() + "), playing without sound");
    Mix_Quit();
    mixInit_ = false;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  const int channels = Mix_AllocateChannels(kEffectChannels);
  if (channels < 1) {
    logLine("audio: no mixer channels, playing without sound");
    Mix_CloseAudio();
    Mix_Quit();
    mixInit_ = false;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // Sized by the channels actually granted, at least one here, so pickChannel has a slot to fall
  // back on.
  slots_.assign(static_cast<std::size_t>(channels), Slot{});
  Mix_VolumeMusic(mixerVolume(musicVolume_));
  device_ = true;
  return true;
}

namespace {
// The mixer keeps the id of the device it opens to itself; SDL hands out at most 16,
// numbered from 1, and only the mixer opens any here.
constexpr SDL_AudioDeviceID kMaxDeviceId = 16;
}  // namespace

void Audio::pauseDevice(bool paused) {
  if (!device_) return;
  for (SDL_AudioDeviceID id = 1; id <= kMaxDeviceId; ++id)
    if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) SDL_PauseAudioDevice(id, paused ? 1 : 0);
}

// True only when at least one device is paused and none is playing; a single playing device
// settles it as false.
bool Audio::devicePaused() const {
  if (!device_) return false;
  bool any = false;
  for (SDL_AudioDeviceID id = 1; id <= kMaxDeviceId; ++id) {
    const SDL_AudioStatus status = SDL_GetAudioDeviceStatus(id);
    if (status == SDL_AUDIO_PLAYING) return false;
    any = any || status == SDL_AUDIO_PAUSED;
  }
  return any;
}

// Sound is halted before its data is freed, and the data is freed while the mixer is still open.
// The music volume is kept, and the next init applies it again.
void Audio::shutdown() {
  if (device_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    for (auto& [path, music] : tracks_) Mix_FreeMusic(music);
    Mix_CloseAudio();
  }
  if (mixInit_) Mix_Quit();
  if (device_ || mixInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = false;
  mixInit_ = false;
  chunks_.clear();
  tracks_.clear();
  undecodable_.clear();
  slots_.clear();
  starts_ = 0;
  headlessLooping_.clear();
  headlessMusic_ = false;
  trackName_.clear();
  trackPath_.clear();
  // Ids keep counting, so an id from before a restart never names a new effect.
}

Mix_Chunk* Audio::chunkFor(const std::string& path) {
  if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
  // A file that failed once is neither read nor logged again until uncacheAll or shutdown clears
  // the set.
  if (undecodable_.count(path)) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    logLine("audio: cannot decode " + path + " (" + mixerError() + ")");
    undecodable_.insert(path);
    return nullptr;
  }
  ++effectLoads_;
  chunks_.emplace(path, chunk);
  return chunk;
}

Mix_Music* Audio::trackFor(const std::string& path) {
  if (auto it = tracks_.find(path); it != tracks_.end()) return it->second;
  if (undecodable_.count(path)) return nullptr;
  Mix_Music* music = Mix_LoadMUS(path.c_str());
  if (!music) {
    logLine("audio: cannot decode " + path + " (" + mixerError() + ")");
    undecodable_.insert(path);
    return nullptr;
  }
  ++trackLoads_;
  tracks_.emplace(path, music);
  return music;
}

unsigned Audio::nextId() {
  // 0 means "no effect" to callers, so the counter skips it when it wraps.
  if (++lastId_ == 0) ++lastId_;
  return lastId_;
}

bool Audio::playMusic(std::string_view file, bool loop) {
  const std::string path = Files::find(file, kWhere);
  if (path.empty()) return false;
  if (device_) {
    Mix_Music* music = trackFor(path);
    if (!music) return false;
    if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
      logLine("audio: cannot play " + path + " (" + mixerError() + ")");
      return false;
    }
  }
  trackName_ = std::string(file);
  trackPath_ = path;
  // Without a device nothing tells when a track ends, so only a looping one counts as playing.
  headlessMusic_ = loop;
  Trace::event("music", {{"op", "play"}, {"file", file}, {"loop", loop}});
  return true;
}

void Audio::stopMusic() {
  // Halting keeps the decoded track in tracks_, so the next play starts at once.
  if (device_) Mix_HaltMusic();
  headlessMusic_ = false;
  if (trackName_.empty()) {
    Trace::event("music", {{"op", "stop"}});
  } else {
    Trace::event("music", {{"op", "stop"}, {"file", trackName_}});
  }
}

void Audio::setMusicVolume(float volume) {
  musicVolume_ = clampOr(volume, 0.0f, 1.0f, 0.0f);
  if (device_) Mix_VolumeMusic(mixerVolume(musicVolume_));
  Trace::event("music", {{"op", "volume"}, {"value", musicVolume_}});
}

bool Audio::isMusicPlaying() const {
  if (device_) return Mix_PlayingMusic() != 0;
  return headlessMusic_;
}

// Takes the first idle channel, otherwise the one whose effect started earliest: with all busy and
// starts of 7, 5 and 9, channel 1 is picked and its effect gets cut off.
int Audio::pickChannel() const {
  int oldest = 0;
  for (int ch = 0; ch < static_cast<int>(slots_.size()); ++ch) {
    if (!Mix_Playing(ch)) return ch;
    if (slots_[static_cast<std::size_t>(ch)].started < slots_[static_cast<std::size_t>(oldest)].started) oldest = ch;
  }
  return oldest;
}

// An effect that ends by itself leaves its id in the slot, so a matching id alone does not prove
// it is still sounding.
bool Audio::channelHolds(int channel, unsigned id) const {
  return id != 0 && slots_[static_cast<std::size_t>(channel)].id == id && Mix_Playing(channel);
}

unsigned Audio::playEffect(std::string_view file, bool loop, float pitch, float pan, float gain) {
  (void)pitch;  // no resampling: every effect plays at its own pitch
  const std::string path = Files::find(file, kWhere);
  if (path.empty()) return 0;

  if (!device_) {
    const unsigned id = nextId();
    // One-shots are not recorded: without a device they count as finished at once.
    if (loop) headlessLooping_.insert(id);
    Trace::event("sound", {{"file", file}, {"loop", loop}});
    return id;
  }

  Mix_Chunk* chunk = chunkFor(path);
  if (!chunk) return 0;
  const int ch = pickChannel();
  // Halt first: halting drops the channel's effects, so panning is set after it.
  if (Mix_Playing(ch)) Mix_HaltChannel(ch);
  Mix_Volume(ch, mixerVolume(clampOr(gain, 0.0f, 1.0f, 1.0f)));
  applyPan(ch, clampOr(pan, -1.0f, 1.0f, 0.0f));
  if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
    logLine("audio: cannot play " + path + " (" + mixerError() + ")");
    // The channel's previous effect was already halted, so its id must not stay behind.
    slots_[static_cast<std::size_t>(ch)] = Slot{};
    return 0;
  }
  const unsigned id = nextId();
  // The slot is the channel's generation: a later effect on it overwrites the id,
  // so an old id can no longer reach the channel.
  slots_[static_cast<std::size_t>(ch)] = Slot{id, ++starts_};
  Trace::event("sound", {{"file", file}, {"loop", loop}});
  return id;
}

void Audio::stopEffect(unsigned id) {
  if (id == 0 || id > lastId_) return;
  Trace::event("stop-effect", {{"id", id}});
  if (!device_) {
    headlessLooping_.erase(id);
    return;
  }
  for (int ch = 0; ch < static_cast<int>(slots_.size()); ++ch) {
    // If a later effect took the channel over, no slot matches and that newer effect plays on.
    if (slots_[static_cast<std::size_t>(ch)].id != id) continue;
    if (Mix_Playing(ch)) Mix_HaltChannel(ch);
    slots_[static_cast<std::size_t>(ch)] = Slot{};
    return;
  }
}

void Audio::stopAllEffects() {
  if (device_) Mix_HaltChannel(-1);
  for (auto& slot : slots_) slot = Slot{};
  headlessLooping_.clear();
  Trace::event("stop-effects");
}

bool Audio::isEffectPlaying(unsigned id) const {
  if (!device_) return headlessLooping_.count(id) != 0;
  return effectChannel(id) >= 0;
}

int Audio::effectChannel(unsigned id) const {
  if (!device_) return -1;
  for (int ch = 0; ch < static_cast<int>(slots_.size()); ++ch) {
    if (channelHolds(ch, id)) return ch;
  }
  return -1;
}

void Audio::uncacheAll() {
  // Files that failed to decode get another try after this.
  undecodable_.clear();
  if (!device_) return;
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    bool sounding = false;
    for (int ch = 0; ch < static_cast<int>(slots_.size()) && !sounding; ++ch) {
      // Mix_GetChunk can still return the last chunk of a finished channel, so Mix_Playing is
      // asked first. Freeing a chunk in use would cut its sound off.
      sounding = Mix_Playing(ch) && Mix_GetChunk(ch) == it->second;
    }
    if (sounding) {
      ++it;
      continue;
    }
    Mix_FreeChunk(it->second);
    it = chunks_.erase(it);
  }
  for (auto it = tracks_.begin(); it != tracks_.end();) {
    // The current track is recognised by its path and kept while it plays; once stopped, it is
    // freed like the others.
    if (Mix_PlayingMusic() && it->first == trackPath_) {
      ++it;
      continue;
    }
    Mix_FreeMusic(it->second);
    it = tracks_.erase(it);
  }
}

// Covers only effects already in the cache; anything else, music included, gives 0.
double Audio::decodedSeconds(std::string_view file) const {
  auto it = chunks_.find(Files::resolve(file));
  if (it == chunks_.end() || !device_) return 0.0;
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) return 0.0;
  // The mixer converts chunks to the device's format on loading, so that format gives the frame
  // size: 16-bit stereo is 4 bytes, and 176400 bytes at 44100 Hz last 1 second.
  const double bytesPerFrame = static_cast<double>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
  return static_cast<double>(it->second->alen) / bytesPerFrame / frequency;
}

}  // namespace petal
