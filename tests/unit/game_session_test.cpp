// A window run's game going out of sight and back: the engine's frame loop stops
// and starts (no game time passes while it is hidden) and the host holds the audio
// device so nothing is heard meanwhile.
#include "host/game_entry.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "tests/support/test_support.h"

namespace {

TEST(GameSession, HiddenStopsTheLoopAndHoldsTheAudioDevice) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  testsupport::TempDir data;
  petal::Files::setAssetRoot(std::string(VR_SOURCE_DIR) + "/assets");
  petal::Files::setWritablePath(data.path());
  host::Options options;
  options.start = "EngineTestScene";
  host::GameSession session(options, /*headless=*/false);  // a window run's services: a real audio device
  ASSERT_TRUE(session.start());
  ASSERT_TRUE(petal::Audio::get().hasDevice());
  auto& director = petal::Director::get();
  for (int i = 0; i < 3; ++i) director.tick();
  const double before = director.gameTime();
  EXPECT_FALSE(petal::Audio::get().devicePaused());

  session.background();
  EXPECT_FALSE(director.loopRunning());
  EXPECT_TRUE(petal::Audio::get().devicePaused());
  for (int i = 0; i < 10; ++i) director.tick();
  EXPECT_EQ(director.gameTime(), before) << "no frames while hidden";
  session.background();  // a second hide changes nothing
  EXPECT_TRUE(petal::Audio::get().devicePaused());

  session.foreground();
  EXPECT_TRUE(director.loopRunning());
  EXPECT_FALSE(petal::Audio::get().devicePaused());
  director.tick();
  EXPECT_GT(director.gameTime(), before);
  session.stop();
}

}  // namespace
