/*
 * Creates the application object and, once launching has finished, sets up the view, frame
 * interval and search folders before running the first scene. Launch options have to be set before
 * launchFinished(), which reads the first screen's name from them. The director's loop stops in
 * the background and starts again on return.
 */
#include "app/AppDelegate.h"

#include "engine/director.h"
#include "engine/files.h"
#include "engine/scene.h"
#include "engine/trace.h"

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
  new AppDelegate();  // owned by the engine for the life of the process
}

}  // namespace game

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

void AppDelegate::requestSurfaceAttributes() {
  petal::View::setSurfaceAttributes({8, 8, 8, 8, 24, 8});
}

bool AppDelegate::launchFinished() {
  auto& director = petal::Director::get();
  // A view that is already set is kept.
  if (!petal::Application::view()) petal::Application::setView(petal::View::createFullScreen("thisGame"));
  director.setShowStats(false);
  director.setFrameInterval(1.0f / 30.0f);
  petal::Application::view()->setDesignResolution(kDesignResolution, petal::FitPolicy::ExactFit);
  for (const char* folder : {"Armatures", "misc", "scenes", "sounds", "starsPop", "popUpSounds"})
    petal::Files::addSearchFolder(folder);

  // An empty option means Policy. The name has to be in the registry by now; an unknown one is
  // reported and the launch returns false with no scene run.
  const std::string first = gLaunch.firstScreen.empty() ? "Policy" : gLaunch.firstScreen;
  petal::Scene* scene = petal::SceneRegistry::create(first);
  if (!scene) {
    petal::reportMissing(petal::MissingKind::Asset, first, "first screen");
    return false;
  }
  director.runWithScene(scene);
  return true;
}

void AppDelegate::enteredBackground() { petal::Director::get().stopLoop(); }

void AppDelegate::enteringForeground() { petal::Director::get().startLoop(); }
