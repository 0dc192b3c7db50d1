// A fresh game world per test: an empty writable folder with its own store,
// the real assets, headless audio, the host messages receiver, and a director
// with no scene. Frames advance on the virtual clock.
#pragma once
#include <cmath>

#include "core/GameKeys.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/bridge.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "engine/texture.h"
#include "promotion/HostMessages.h"
#include "tests/support/test_support.h"

namespace testsupport {

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    petal::Files::setAssetRoot(std::string(VR_SOURCE_DIR) + "/assets");
    petal::Files::clearSearchFolders();
    for (const char* f : {"Armatures", "misc", "scenes", "sounds", "starsPop", "popUpSounds"})
      petal::Files::addSearchFolder(f);
    petal::Files::setWritablePath(data_.path());
    petal::Store::openAt(data_.path());
    petal::Audio::get().init(false);
    petal::Director::get().reset();
    petal::Director::get().setFrameInterval(1.0f / 30.0f);
    petal::Director::get().setWindowPixels({640, 960});
    petal::CallbackRegistry::get().clear();
    hostmsg::installReceiver();
  }
  void TearDown() override {
    petal::Director::get().reset();
    petal::CallbackRegistry::get().clear();
    petal::Bridge::setGameReceiver(nullptr);
    petal::TextureCache::get().clear();
    petal::Store::closeShared();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) petal::Director::get().tick();
  }
  void seconds(double s) { frames(static_cast<int>(std::ceil(s * 30.0 - 1e-6))); }
  // Runs the scene as the first scene and lets one frame pass.
  void start(petal::Scene* scene) {
    petal::Director::get().runWithScene(scene);
    frames(1);
  }
  // One finger's down, move and up, each followed by a frame.
  void down(petal::Vec2 p, int id = 0) {
    petal::Dispatcher::get().touchDown(id, p);
    frames(1);
  }
  void move(petal::Vec2 p, int id = 0) {
    petal::Dispatcher::get().touchMove(id, p);
    frames(1);
  }
  void up(petal::Vec2 p, int id = 0) {
    petal::Dispatcher::get().touchUp(id, p);
    frames(1);
  }
  void tap(petal::Vec2 p) {
    petal::Dispatcher::get().touchDown(0, p);
    frames(1);
    petal::Dispatcher::get().touchUp(0, p);
    frames(1);
  }

  TempDir data_;
  TraceRecorder trace_;
};

}  // namespace testsupport
