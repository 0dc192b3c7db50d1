// Audio service: real MP3/OGG files through SDL_mixer on SDL's dummy driver, and the
// same calls without a device. Sounds that must still be sounding when checked are
// looping ones, so no check depends on how fast the dummy device drains.
#include "engine/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/trace.h"

namespace {

namespace fs = std::filesystem;
using petal::Audio;
using petal::Files;
using petal::Trace;
using petal::TraceFields;

constexpr double kToneSeconds = 0.3;

// An owned copy of one trace event. Equality covers the kind and all fields, so comparing lists of
// events checks content, number and order together.
struct Event {
  std::string ev;
  TraceFields fields;
  bool operator==(const Event& o) const { return ev == o.ev && fields == o.fields; }
};

// GoogleTest finds this operator when a comparison fails and prints the events in readable form.
std::ostream& operator<<(std::ostream& os, const Event& e) {
  os << e.ev << " {";
  for (const auto& [k, v] : e.fields) os << k << "=" << v << " ";
  return os << "}";
}

// Collects every trace event written while it lives.
class Recorder {
 public:
  // The watcher receives the kind as a view, so it is copied into a string before the call
  // returns. The lambda keeps a pointer to this object, which must therefore stay where it was
  // built.
  Recorder() {
    Trace::setWatcher([this](std::string_view ev, const TraceFields& fields) {
      events_.push_back(Event{std::string(ev), fields});
    });
  }
  // Unhooks the watcher before the object goes, since a later event would otherwise write into a
  // dead list.
  ~Recorder() { Trace::setWatcher(nullptr); }
  const std::vector<Event>& events() const { return events_; }
  std::vector<Event> of(const std::string& kind) const {
    std::vector<Event> out;
    for (const auto& e : events_)
      if (e.ev == kind) out.push_back(e);
    return out;
  }
  void clear() { events_.clear(); }

 private:
  std::vector<Event> events_;
};

// Formats a float as the trace does, so expected values match the traced text without a second set
// of rounding rules.
std::string text(float v) { return petal::TraceValue(v).text(); }

// True only if the shell command ends with status 0. A tool that is not installed also gives
// false, which SetUp uses to fall back to another encoder. The command's output is discarded.
bool run(const std::string& cmd) { return std::system((cmd + " >/dev/null 2>&1").c_str()) == 0; }

// Asset root with real encoded files: sounds/tone.mp3, sounds/tone.ogg, sounds/broken.mp3.
class SoundFiles : public ::testing::Environment {
 public:
  // Filled in by SetUp of the environment, so it is usable inside tests but still empty during
  // static initialisation.
  static fs::path root;

  void SetUp() override {
    // SDL reads this variable when audio is initialised. The environment is set up before the
    // first test opens the device, so it is in time; the 1 overrides a value already present.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string tmpl = (fs::temp_directory_path() / "audio_test_XXXXXX").string();
    // mkdtemp replaces the six X in place and creates the directory. It needs a writable buffer,
    // and the final path can be read from tmpl only after the call.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root = tmpl;
    const fs::path dir = root / "sounds";
    fs::create_directories(dir);
    const std::string len = std::to_string(kToneSeconds);
    const std::string mp3 = (dir / "tone.mp3").string();
    // Not every build of sox can write MP3. If this fails, the tone is made as WAV and encoded by
    // lame, and the WAV is removed again.
    if (!run("sox -n -r 44100 -c 2 '" + mp3 + "' synth " + len + " sine 440")) {
      const std::string wav = (dir / "tone.wav").string();
      ASSERT_TRUE(run("sox -n -r 44100 -c 2 '" + wav + "' synth " + len + " sine 440"));
      ASSERT_TRUE(run("lame --quiet '" + wav + "' '" + mp3 + "'"));
      fs::remove(wav);
    }
    ASSERT_TRUE(run("sox -n -r 44100 -c 2 -t vorbis '" + (dir / "tone.ogg").string() + "' synth " + len +
                    " sine 660"));
    // The file exists but cannot be decoded, which keeps that failure apart from a missing file.
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test reads it.
    std::ofstream(dir / "broken.mp3") << "this is not audio";
    // Catches a tool that reports success but writes an empty file.
    ASSERT_GT(fs::file_size(dir / "tone.mp3"), 0u);
    ASSERT_GT(fs::file_size(dir / "tone.ogg"), 0u);
  }

  void TearDown() override {
    std::error_code ec;
    // The overload with an error code does not throw, so a failed clean-up cannot break the run.
    fs::remove_all(root, ec);
  }
};
fs::path SoundFiles::root;

// The initialiser registers the environment before main starts the tests. GoogleTest takes
// ownership and deletes it, so nothing here may do so.
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new SoundFiles);

// The parameter chooses the mode: true opens the dummy device, false runs without one.
class AudioTest : public ::testing::TestWithParam<bool> {
 protected:
  // With the root and the folder "sounds" registered, "tone.mp3" and "sounds/tone.mp3" lead to the
  // same file. Old folders are cleared first so that no earlier search path can answer.
  void SetUp() override {
    Files::setAssetRoot(SoundFiles::root.string());
    Files::clearSearchFolders();
    Files::addSearchFolder("sounds");
    // init succeeds in both modes; only hasDevice tells them apart.
    ASSERT_TRUE(audio().init(GetParam()));
    ASSERT_EQ(audio().hasDevice(), GetParam());
  }
  void TearDown() override {
    // Tests compare cache sizes with fixed numbers, so each has to begin with nothing decoded. The
    // load counters are not relied on in this way and are read as differences.
    audio().shutdown();
    Files::clearSearchFolders();
  }
  static Audio& audio() { return Audio::get(); }
  bool device() const { return GetParam(); }
};

// Separate suites, because values are assigned per suite: checks on mixer channels make sense only
// with a device, checks for silence only without one.
class DeviceTest : public AudioTest {};
class HeadlessTest : public AudioTest {};

std::string modeName(const ::testing::TestParamInfo<bool>& info) { return info.param ? "Device" : "Headless"; }

// Bool() yields false and true, so every AudioTest runs in both modes, while the two suites below
// run in one mode each. modeName makes the mode part of the test name.
INSTANTIATE_TEST_SUITE_P(Modes, AudioTest, ::testing::Bool(), modeName);
INSTANTIATE_TEST_SUITE_P(Window, DeviceTest, ::testing::Values(true), modeName);
INSTANTIATE_TEST_SUITE_P(NoWindow, HeadlessTest, ::testing::Values(false), modeName);

// ---- device ----

TEST_P(DeviceTest, OpensTheDeviceWithMp3AndOggDecoders) {
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  // With 0 as flags Mix_Init loads nothing and returns the decoders that are already loaded, so
  // this checks what the audio service itself set up.
  const int loaded = Mix_Init(0);
  EXPECT_NE(loaded & MIX_INIT_MP3, 0);
  EXPECT_NE(loaded & MIX_INIT_OGG, 0);
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
  EXPECT_EQ(frequency, Audio::kFrequency);
  EXPECT_EQ(channels, Audio::kOutputChannels);
  // An argument of -1 only asks for the number of channels and changes nothing.
  EXPECT_EQ(Mix_AllocateChannels(-1), Audio::kEffectChannels);
}

TEST_P(DeviceTest, DecodesRealMp3AndOggEffects) {
  const char* names[] = {"tone.mp3", "tone.ogg", "sounds/tone.mp3"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    Recorder rec;
    const unsigned id = audio().playEffect(name, true);
    ASSERT_GT(id, 0u) << "not decoded: " << Mix_GetError();
    EXPECT_TRUE(audio().isEffectPlaying(id));
    EXPECT_GE(audio().effectChannel(id), 0);
    // Encoders may pad the sound, MP3 in particular, so the decoded length has some leeway around
    // 0.3 s.
    EXPECT_NEAR(audio().decodedSeconds(name), kToneSeconds, 0.1);
    // The trace carries the name as the caller gave it, not the resolved path, so the third round
    // reports "sounds/tone.mp3".
    EXPECT_EQ(rec.of("sound"), (std::vector<Event>{{"sound", {{"file", name}, {"loop", "true"}}}}));
  }
  // "tone.mp3" and "sounds/tone.mp3" are one file.
  EXPECT_EQ(audio().cachedEffects(), 2u);
}

TEST_P(DeviceTest, DecodesRealMp3AndOggMusic) {
  const unsigned before = audio().trackLoads();
  const char* names[] = {"tone.mp3", "tone.ogg"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    // The second track starts while the first still loops. It takes over, but the first stays
    // decoded, hence two cached tracks at the end.
    ASSERT_TRUE(audio().playMusic(name, true)) << Mix_GetError();
    EXPECT_TRUE(audio().isMusicPlaying());
  }
  EXPECT_EQ(audio().trackLoads() - before, 2u);
  EXPECT_EQ(audio().cachedTracks(), 2u);
}

TEST_P(DeviceTest, UndecodableFileStartsNothing) {
  Recorder rec;
  EXPECT_EQ(audio().playEffect("broken.mp3", false), 0u);
  EXPECT_FALSE(audio().playMusic("broken.mp3", true));
  EXPECT_TRUE(rec.of("sound").empty());
  EXPECT_TRUE(rec.of("music").empty());
  // The file was found, so this is not "missing". The failure shows up in the log only, and no
  // "sound" or "music" event claims that something started.
  EXPECT_TRUE(rec.of("missing").empty());
  EXPECT_FALSE(rec.of("log").empty());
  EXPECT_EQ(audio().cachedEffects(), 0u);
}

TEST_P(DeviceTest, EveryChannelGetsItsOwnEffect) {
  std::set<unsigned> ids;
  std::set<int> channels;
  for (int i = 0; i < Audio::kEffectChannels; ++i) {
    const unsigned id = audio().playEffect(i % 2 ? "tone.ogg" : "tone.mp3", true);
    ASSERT_GT(id, 0u);
    ids.insert(id);
    channels.insert(audio().effectChannel(id));
  }
  // Repeated values would shrink the sets. Full size means that no two effects share an id or a
  // channel.
  EXPECT_EQ(ids.size(), static_cast<size_t>(Audio::kEffectChannels));
  EXPECT_EQ(channels.size(), static_cast<size_t>(Audio::kEffectChannels));
  // Checked after all channels are taken, so an effect pushed out by a later one would be noticed.
  for (unsigned id : ids) EXPECT_TRUE(audio().isEffectPlaying(id)) << id;
}

TEST_P(DeviceTest, FullMixerReplacesTheOldestEffect) {
  std::vector<unsigned> ids;
  std::vector<int> channels;
  for (int i = 0; i < Audio::kEffectChannels; ++i) {
    ids.push_back(audio().playEffect("tone.ogg", true));
    channels.push_back(audio().effectChannel(ids.back()));
  }
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const unsigned fresh = audio().playEffect("tone.mp3", true);
    ASSERT_GT(fresh, 0u);
    // Round 0 must take the channel of ids[0], round 1 that of ids[1] and so on. The newcomer from
    // round 0 counts as the youngest, so round 1 must not take its channel again.
    EXPECT_EQ(audio().effectChannel(fresh), channels[static_cast<size_t>(round)]);
    EXPECT_FALSE(audio().isEffectPlaying(ids[static_cast<size_t>(round)]));
    for (size_t i = static_cast<size_t>(round) + 1; i < ids.size(); ++i) EXPECT_TRUE(audio().isEffectPlaying(ids[i]));
  }
}

TEST_P(DeviceTest, StaleIdOfAReplacedEffectStopsNothing) {
  std::vector<unsigned> ids;
  for (int i = 0; i < Audio::kEffectChannels; ++i) ids.push_back(audio().playEffect("tone.ogg", true));
  const int channel = audio().effectChannel(ids.front());
  const unsigned fresh = audio().playEffect("tone.mp3", true);
  ASSERT_EQ(audio().effectChannel(fresh), channel);

  Recorder rec;
  // The old id once stood for this channel, which now belongs to the new effect. Stopping has to
  // compare ids; going by channel alone would silence the wrong sound.
  audio().stopEffect(ids.front());
  EXPECT_TRUE(audio().isEffectPlaying(fresh));
  EXPECT_EQ(Mix_Playing(channel), 1);
  // The request is still traced with the old id although nothing stopped, so the trace does not
  // depend on whether an effect had already ended.
  EXPECT_EQ(rec.events(), (std::vector<Event>{{"stop-effect", {{"id", std::to_string(ids.front())}}}}));
}

TEST_P(DeviceTest, StaleIdOfAStoppedEffectStopsNothing) {
  const unsigned old = audio().playEffect("tone.ogg", true);
  const int channel = audio().effectChannel(old);
  audio().stopEffect(old);
  EXPECT_FALSE(audio().isEffectPlaying(old));
  const unsigned fresh = audio().playEffect("tone.mp3", true);
  ASSERT_EQ(audio().effectChannel(fresh), channel);  // the freed channel is reused

  // The same rule after an ordinary stop: the channel went to a new effect, and the old id must
  // not reach it.
  audio().stopEffect(old);
  EXPECT_TRUE(audio().isEffectPlaying(fresh));
  EXPECT_EQ(Mix_Playing(channel), 1);
}

TEST_P(DeviceTest, GainSetsTheChannelVolume) {
  struct Case {
    float gain, expected;
  };
  // Gains outside 0 to 1 are clamped, so 2 acts as 1 and -1 as 0. NaN, which no comparison would
  // clamp, counts as full volume.
  const Case cases[] = {{1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {NAN, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gain);
    const unsigned id = audio().playEffect("tone.ogg", true, 1.0f, 0.0f, c.gain);
    const int ch = audio().effectChannel(id);
    ASSERT_GE(ch, 0);
    // A volume of -1 only queries. SDL_mixer's scale ends at 128, so a gain of 0.5 has to read
    // back as 64.
    EXPECT_EQ(Mix_Volume(ch, -1), static_cast<int>(std::lround(c.expected * MIX_MAX_VOLUME)));
  }
}

TEST_P(DeviceTest, PanAndPitchStillPlay) {
  // The last value lies outside the range from -1 to 1 and must still play.
  const float pans[] = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f, 3.0f};
  const float pitches[] = {0.5f, 1.0f, 2.0f};
  for (float pan : pans) {
    for (float pitch : pitches) {
      SCOPED_TRACE(testing::Message() << "pan " << pan << " pitch " << pitch);
      const unsigned id = audio().playEffect("tone.mp3", true, pitch, pan, 1.0f);
      ASSERT_GT(id, 0u);
      EXPECT_TRUE(audio().isEffectPlaying(id));
      // Each sound is stopped before the next, so none of the 18 combinations has to push out an
      // earlier one.
      audio().stopEffect(id);
      EXPECT_FALSE(audio().isEffectPlaying(id));
    }
  }
}

TEST_P(DeviceTest, MusicVolumeReachesTheMixer) {
  struct Case {
    float volume, expected;
  };
  const Case cases[] = {{0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {1.5f, 1.0f}};
  for (const auto& c : cases) {
    audio().setMusicVolume(c.volume);
    EXPECT_EQ(Mix_VolumeMusic(-1), static_cast<int>(std::lround(c.expected * MIX_MAX_VOLUME))) << c.volume;
  }
  // Kept across a restart of the device.
  audio().setMusicVolume(0.25f);
  // The volume belongs to the service and not to the device, so init has to apply it again: 0.25
  // of 128 reads back as 32.
  audio().shutdown();
  ASSERT_TRUE(audio().init(true));
  EXPECT_EQ(Mix_VolumeMusic(-1), static_cast<int>(std::lround(0.25f * MIX_MAX_VOLUME)));
  // As the volume outlives shutdown, it is put back to full for the tests that follow.
  audio().setMusicVolume(1.0f);
}

TEST_P(DeviceTest, StoppedMusicStaysDecoded) {
  const unsigned before = audio().trackLoads();
  ASSERT_TRUE(audio().playMusic("tone.mp3", true));
  audio().stopMusic();
  EXPECT_FALSE(audio().isMusicPlaying());
  EXPECT_EQ(audio().cachedTracks(), 1u);
  ASSERT_TRUE(audio().playMusic("tone.mp3", true));
  EXPECT_TRUE(audio().isMusicPlaying());
  // Played twice but decoded once: stopping does not discard the decoded track.
  EXPECT_EQ(audio().trackLoads() - before, 1u);
}

TEST_P(DeviceTest, UncacheKeepsWhatSoundsAndFreesTheRest) {
  const unsigned effectsBefore = audio().effectLoads();
  const unsigned tracksBefore = audio().trackLoads();
  const unsigned looping = audio().playEffect("tone.ogg", true);
  const unsigned once = audio().playEffect("tone.mp3", false);
  ASSERT_GT(looping, 0u);
  ASSERT_GT(once, 0u);
  // Stopped explicitly, because how soon a short sound ends on the dummy device is not
  // predictable. From here on tone.mp3 is decoded but silent.
  audio().stopEffect(once);
  ASSERT_TRUE(audio().playMusic("tone.ogg", true));
  ASSERT_TRUE(audio().playMusic("tone.mp3", true));  // tone.ogg is now silent but decoded
  EXPECT_EQ(audio().cachedEffects(), 2u);
  EXPECT_EQ(audio().cachedTracks(), 2u);

  // Effects and tracks are cached apart. Of the effects only the looping tone.ogg may stay, of the
  // tracks only the playing tone.mp3; freeing either would pull data from under the mixer.
  audio().uncacheAll();
  EXPECT_EQ(audio().cachedEffects(), 1u);
  EXPECT_EQ(audio().cachedTracks(), 1u);
  EXPECT_TRUE(audio().isEffectPlaying(looping));
  EXPECT_TRUE(audio().isMusicPlaying());

  audio().stopAllEffects();
  audio().stopMusic();
  audio().uncacheAll();
  EXPECT_EQ(audio().cachedEffects(), 0u);
  EXPECT_EQ(audio().cachedTracks(), 0u);

  // Decoded again on the next use.
  EXPECT_GT(audio().playEffect("tone.mp3", false), 0u);
  EXPECT_TRUE(audio().playMusic("tone.mp3", true));
  // Effects were loaded as tone.ogg, tone.mp3 and tone.mp3 again, tracks in the same pattern, so
  // each counter rises by 3.
  EXPECT_EQ(audio().effectLoads() - effectsBefore, 3u);
  EXPECT_EQ(audio().trackLoads() - tracksBefore, 3u);
}

TEST_P(DeviceTest, SameEffectIsDecodedOnce) {
  const unsigned before = audio().effectLoads();
  // Four plays, possibly overlapping, share one decoded copy.
  for (int i = 0; i < 4; ++i) EXPECT_GT(audio().playEffect("tone.ogg", false), 0u);
  EXPECT_EQ(audio().effectLoads() - before, 1u);
  EXPECT_EQ(audio().cachedEffects(), 1u);
}

// ---- headless ----

TEST_P(HeadlessTest, OpensNoDeviceAndDecodesNothing) {
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  const unsigned effects = audio().effectLoads(), tracks = audio().trackLoads();
  std::set<unsigned> ids;
  // Ids are handed out without a device too, distinct and never 0, so callers need no special
  // case.
  for (int i = 0; i < 3; ++i) ids.insert(audio().playEffect("tone.mp3", false));
  EXPECT_TRUE(audio().playMusic("tone.ogg", true));
  EXPECT_EQ(ids.size(), 3u);
  EXPECT_EQ(ids.count(0u), 0u);
  EXPECT_EQ(audio().cachedEffects(), 0u);
  EXPECT_EQ(audio().cachedTracks(), 0u);
  EXPECT_EQ(audio().effectLoads(), effects);
  EXPECT_EQ(audio().trackLoads(), tracks);
  // -1 stands for no channel, as there is no mixer behind the id.
  EXPECT_EQ(audio().effectChannel(*ids.begin()), -1);
  EXPECT_EQ(audio().decodedSeconds("tone.mp3"), 0.0);
}

TEST_P(HeadlessTest, LoopingSoundsCountAsPlayingUntilStopped) {
  const unsigned once = audio().playEffect("tone.mp3", false);
  const unsigned loopA = audio().playEffect("tone.mp3", true);
  const unsigned loopB = audio().playEffect("tone.ogg", true);
  // Without a device nothing measures time, so a sound played once counts as finished straight
  // away and only a looping one as playing. Music follows the same rule below.
  EXPECT_FALSE(audio().isEffectPlaying(once));
  EXPECT_TRUE(audio().isEffectPlaying(loopA));
  EXPECT_TRUE(audio().isEffectPlaying(loopB));
  audio().stopEffect(loopA);
  EXPECT_FALSE(audio().isEffectPlaying(loopA));
  EXPECT_TRUE(audio().isEffectPlaying(loopB));
  audio().stopAllEffects();
  EXPECT_FALSE(audio().isEffectPlaying(loopB));

  ASSERT_TRUE(audio().playMusic("tone.mp3", false));
  EXPECT_FALSE(audio().isMusicPlaying());
  ASSERT_TRUE(audio().playMusic("tone.mp3", true));
  EXPECT_TRUE(audio().isMusicPlaying());
  audio().stopMusic();
  EXPECT_FALSE(audio().isMusicPlaying());
}

// ---- both modes ----

TEST_P(AudioTest, EffectIdsAreDistinctAndPositive) {
  std::set<unsigned> ids;
  const int count = 8;
  for (int i = 0; i < count; ++i) {
    const unsigned id = audio().playEffect(i % 2 ? "tone.ogg" : "tone.mp3", true);
    EXPECT_GT(id, 0u);
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), static_cast<size_t>(count));
  // A restart hands out none of the old ids again.
  audio().shutdown();
  ASSERT_TRUE(audio().init(device()));
  // The id counter runs on through shutdown, so an id kept from before a restart cannot match a
  // new effect.
  EXPECT_EQ(ids.count(audio().playEffect("tone.mp3", false)), 0u);
}

TEST_P(AudioTest, EffectTraceFields) {
  struct Case {
    const char* file;
    bool loop;
  };
  const Case cases[] = {{"tone.mp3", false}, {"tone.ogg", true}, {"sounds/tone.ogg", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Recorder rec;
    ASSERT_GT(audio().playEffect(c.file, c.loop), 0u);
    // The whole event list is compared, so a start writes exactly one event and nothing besides.
    EXPECT_EQ(rec.events(), (std::vector<Event>{{"sound", {{"file", c.file}, {"loop", c.loop ? "true" : "false"}}}}));
  }
}

TEST_P(AudioTest, StopEffectTracesTheId) {
  const unsigned a = audio().playEffect("tone.ogg", true);
  const unsigned b = audio().playEffect("tone.mp3", true);
  Recorder rec;
  audio().stopEffect(a);
  EXPECT_FALSE(audio().isEffectPlaying(a));
  EXPECT_TRUE(audio().isEffectPlaying(b));
  // 0 is "no effect" and an id never handed out names nothing: neither is traced.
  audio().stopEffect(0);
  // Far above the ids handed out so far, so it has never named an effect. That differs from a
  // stale id, whose stop request is traced.
  audio().stopEffect(b + 1000);
  EXPECT_TRUE(audio().isEffectPlaying(b));
  EXPECT_EQ(rec.events(), (std::vector<Event>{{"stop-effect", {{"id", std::to_string(a)}}}}));
}

TEST_P(AudioTest, StopAllEffectsIsTraced) {
  std::vector<unsigned> ids;
  for (int i = 0; i < 3; ++i) ids.push_back(audio().playEffect("tone.ogg", true));
  Recorder rec;
  audio().stopAllEffects();
  for (unsigned id : ids) EXPECT_FALSE(audio().isEffectPlaying(id)) << id;
  // One event without fields covers all three effects; there is none per id.
  EXPECT_EQ(rec.events(), (std::vector<Event>{{"stop-effects", {}}}));
}

TEST_P(AudioTest, MusicTraceFields) {
  Recorder rec;
  audio().stopMusic();  // nothing started yet: no file
  ASSERT_TRUE(audio().playMusic("tone.ogg", true));
  EXPECT_TRUE(audio().isMusicPlaying());
  audio().stopMusic();
  EXPECT_FALSE(audio().isMusicPlaying());
  ASSERT_TRUE(audio().playMusic("sounds/tone.mp3", false));
  // Without a device a track that does not loop no longer counts as playing here, yet the stop
  // still names its file. The trace thus stays the same in both modes.
  audio().stopMusic();
  const std::vector<Event> expected = {
      {"music", {{"op", "stop"}}},
      {"music", {{"op", "play"}, {"file", "tone.ogg"}, {"loop", "true"}}},
      {"music", {{"op", "stop"}, {"file", "tone.ogg"}}},
      {"music", {{"op", "play"}, {"file", "sounds/tone.mp3"}, {"loop", "false"}}},
      {"music", {{"op", "stop"}, {"file", "sounds/tone.mp3"}}},
  };
  EXPECT_EQ(rec.events(), expected);
}

TEST_P(AudioTest, MusicVolumeIsClampedAndTraced) {
  struct Case {
    float volume, expected;
  };
  const Case cases[] = {{0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {-0.5f, 0.0f}, {2.0f, 1.0f}, {0.3f, 0.3f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.volume);
    Recorder rec;
    audio().setMusicVolume(c.volume);
    EXPECT_EQ(audio().musicVolume(), c.expected);
    // The traced value is the clamped one: a request for 2 is written as the text of 1.
    EXPECT_EQ(rec.events(), (std::vector<Event>{{"music", {{"op", "volume"}, {"value", text(c.expected)}}}}));
  }
  audio().setMusicVolume(1.0f);
}

TEST_P(AudioTest, MissingFileStartsNothingAndIsTracedAsMissing) {
  struct Case {
    const char* name;
    bool music;
  };
  // The empty name is treated like any other name that cannot be found.
  const Case cases[] = {{"nope.mp3", false}, {"sounds/nope.ogg", false}, {"nope.mp3", true}, {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << (c.music ? " music" : " effect"));
    Recorder rec;
    if (c.music) {
      EXPECT_FALSE(audio().playMusic(c.name, true));
    } else {
      EXPECT_EQ(audio().playEffect(c.name, true), 0u);
    }
    // This is the only event, so neither a "sound" nor a "music" event may come before the lookup
    // has succeeded.
    EXPECT_EQ(rec.events(), (std::vector<Event>{{"missing", {{"kind", "asset"}, {"name", c.name}, {"where", "audio"}}}}));
  }
  EXPECT_FALSE(audio().isMusicPlaying());
}

TEST_P(AudioTest, MissingTrackLeavesTheCurrentOnePlaying) {
  ASSERT_TRUE(audio().playMusic("tone.ogg", true));
  // The new file has to be found before the current track is touched; stopping first would leave
  // silence after a wrong name.
  EXPECT_FALSE(audio().playMusic("nope.ogg", true));
  EXPECT_TRUE(audio().isMusicPlaying());
  Recorder rec;
  audio().stopMusic();
  // The stop still names tone.ogg, so the failed request did not overwrite the remembered track
  // either.
  EXPECT_EQ(rec.events(), (std::vector<Event>{{"music", {{"op", "stop"}, {"file", "tone.ogg"}}}}));
}

// The trace of a run must not depend on whether it had a device.
std::vector<Event> scriptedRun(bool withDevice) {
  Audio& a = Audio::get();
  EXPECT_TRUE(a.init(withDevice));
  // Created after init, so the recording starts with the first scripted call in both modes.
  Recorder rec;
  std::vector<unsigned> ids;
  a.setMusicVolume(0.25f);
  a.playMusic("tone.mp3", true);
  ids.push_back(a.playEffect("tone.ogg", false));
  ids.push_back(a.playEffect("sounds/tone.mp3", true));
  ids.push_back(a.playEffect("gone.ogg", false));
  a.stopEffect(ids[1]);
  // With a device this short sound may or may not have ended by now. Its stop is traced either
  // way, which keeps the two runs comparable.
  a.stopEffect(ids[0]);
  a.playMusic("gone.mp3", true);
  a.stopAllEffects();
  a.stopMusic();
  a.setMusicVolume(1.0f);
  a.shutdown();
  EXPECT_GT(ids[0], 0u);
  EXPECT_GT(ids[1], 0u);
  EXPECT_EQ(ids[2], 0u);
  // Ids keep counting across runs: name them by their order instead.
  std::vector<Event> out = rec.events();
  for (auto& e : out) {
    // The binding is by reference, so the new text is written into the copied events. If the first
    // id was 41, its "41" becomes "effect#0" in one run, and another number becomes the same text
    // in the other run.
    for (auto& [k, v] : e.fields) {
      if (k != "id") continue;
      for (size_t i = 0; i < ids.size(); ++i)
        if (v == std::to_string(ids[i])) v = "effect#" + std::to_string(i);
    }
  }
  return out;
}

TEST(AudioModes, HeadlessTracesWhatTheDeviceRunTraces) {
  // A plain TEST has no fixture, so the search path is set here and cleared at the end.
  Files::setAssetRoot(SoundFiles::root.string());
  Files::clearSearchFolders();
  Files::addSearchFolder("sounds");
  const std::vector<Event> withDevice = scriptedRun(true);
  const std::vector<Event> headless = scriptedRun(false);
  EXPECT_EQ(withDevice, headless);
  // A fixed list besides the comparison of the runs, since two runs that both traced nothing would
  // also be equal. It follows the script call by call, with "missing" where a gone file was asked
  // for.
  const std::vector<std::string> kinds = {"music", "music", "sound", "sound", "missing", "stop-effect",
                                          "stop-effect", "missing", "stop-effects", "music", "music"};
  std::vector<std::string> seen;
  for (const auto& e : headless) seen.push_back(e.ev);
  EXPECT_EQ(seen, kinds);
  Files::clearSearchFolders();
}

}  // namespace
