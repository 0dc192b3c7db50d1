#include "app/GameApplication.h"

#include "app/Screens.h"
#include "core/GameKeys.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/scene.h"
#include "engine/trace.h"
#include "promotion/HostMessages.h"
#include "screens/Policy.h"

namespace {
// The design resolution: every position in the game is in these units.
constexpr petal::Size kDesignResolution{640, 960};
game::LaunchOptions gLaunch;
}  // namespace

namespace game {

void setLaunchOptions(const LaunchOptions& options) { gLaunch = options; }
const LaunchOptions& launchOptions() { return gLaunch; }

void nativeEntry() {
  petal::logLine("main: native entry");
  new GameApplication();  // owned by the engine for the life of the process
}

}  // namespace game

GameApplication::GameApplication() = default;
GameApplication::~GameApplication() = default;

void GameApplication::requestSurfaceAttributes() {
  petal::View::setSurfaceAttributes({8, 8, 8, 8, 24, 8});
}

bool GameApplication::launchFinished() {
  auto& director = petal::Director::get();
  if (!petal::Application::view()) petal::Application::setView(petal::View::createFullScreen("thisGame"));
  director.setShowStats(false);
  director.setFrameInterval(1.0f / 30.0f);
  petal::Application::view()->setDesignResolution(kDesignResolution, petal::FitPolicy::ExactFit);
  for (const char* folder : {"Armatures", "misc", "scenes", "sounds", "starsPop", "popUpSounds"})
    petal::Files::addSearchFolder(folder);

  game::registerScreens();
  hostmsg::installReceiver();

  petal::Scene* scene = nullptr;
  if (gLaunch.firstScreen.empty()) {
    scene = Policy::createScene();
  } else {
    // The host asked for another first screen: the store starts as the policy screen leaves it.
    keys::writeStartValues();
    scene = petal::SceneRegistry::create(gLaunch.firstScreen);
    if (!scene) {
      petal::reportMissing(petal::MissingKind::Asset, gLaunch.firstScreen, "first screen");
      return false;
    }
  }
  director.runWithScene(scene);
  return true;
}

void GameApplication::enteredBackground() { petal::Director::get().stopLoop(); }

void GameApplication::enteringForeground() { petal::Director::get().startLoop(); }
