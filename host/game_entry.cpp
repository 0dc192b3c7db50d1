#include "host/game_entry.h"

#include <algorithm>
#include <chrono>

#include "app/GameApplication.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/bridge.h"
#include "engine/director.h"
#include "engine/download.h"
#include "engine/files.h"
#include "engine/http.h"
#include "engine/platform.h"
#include "engine/store.h"
#include "engine/texture.h"
#include "host/desktop_host.h"
#include "host/paths.h"

namespace host {

GameSession::GameSession(const Options& options, bool headless) : options_(options), headless_(headless) {}

GameSession::~GameSession() { stop(); }

bool GameSession::start() {
  petal::Audio::get().init(!headless_);
  // Temporary files of writers a killed run never finished are of no use to anyone.
  petal::Files::removeStalePartFiles(petal::Files::writablePath());
  petal::Store::openAt(petal::Files::writablePath());
  auto& director = petal::Director::get();
  director.addFrameHook([] {
    petal::HttpClient::pollAll();
    petal::Downloader::pollAll();
  });

  // A player's photos go to their pictures folder; test and scripted headless runs
  // keep theirs unless --gallery asks.
  std::string gallery = options_.gallery;
  if (gallery.empty() && !headless_) gallery = userPhotoDir();
  host_ = std::make_unique<DesktopHost>(
      DesktopHost::Settings{options_.hostBanner, options_.hostInterstitialClose, gallery, !headless_});
  petal::setUnopenedUrlHandler([h = host_.get()](const std::string& url) { h->urlNotOpened(url); });
  petal::Bridge::setHostReceiver([h = host_.get()](const std::string& text) { h->receive(text); });

  registerEngineTestScene();
  game::LaunchOptions launch;
  launch.firstScreen = options_.start;
  launch.promoServer = options_.promoServer;
  launch.webSite = options_.webSite;
  game::setLaunchOptions(launch);

  // As a phone host does: load the library (native entry), then report launching finished.
  game::nativeEntry();
  petal::Application* app = petal::Application::instance();
  if (!app) return false;
  app->requestSurfaceAttributes();
  if (!app->launchFinished()) return false;
  started_ = true;
  return true;
}

void GameSession::beforeFrame() {
  if (headless_ && started_) settleNetwork();
  if (host_) host_->update(petal::Director::get().gameTime());
}

void GameSession::settleNetwork() {
  auto inFlight = [] { return petal::HttpClient::shared().pending() + petal::Downloader::shared().pending(); };
  std::size_t n = inFlight();
  networkSettled_ = std::min(networkSettled_, n);
  if (n <= networkSettled_) return;
  using Clock = std::chrono::steady_clock;
  const auto wait = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kNetworkWaitSeconds));
  auto deadline = Clock::now() + wait;
  std::size_t last = n;
  for (;;) {
    // Answers run their callbacks here, on the frame thread, between two frames.
    petal::HttpClient::pollAll();
    petal::Downloader::pollAll();
    n = inFlight();
    if (n == 0) break;
    if (n != last) {
      last = n;
      deadline = Clock::now() + wait;  // progress (or new work from a callback): wait afresh
    } else if (Clock::now() >= deadline) {
      break;
    }
    petal::waitWallClock(0.001);
  }
  networkSettled_ = n;
}

void GameSession::hostMessage(const std::string& text) { petal::Bridge::deliverFromHost(text); }

void GameSession::background() {
  if (backgrounded_ || !started_) return;
  backgrounded_ = true;
  petal::Application::instance()->enteredBackground();
  petal::Audio::get().pauseDevice(true);  // the game leaves its sounds alone; the host silences them
}

void GameSession::foreground() {
  if (!backgrounded_ || !started_) return;
  backgrounded_ = false;
  petal::Application::instance()->enteringForeground();
  petal::Audio::get().pauseDevice(false);
}

void GameSession::stop() {
  if (!started_) return;
  started_ = false;
  petal::Director::get().reset();
  petal::HttpClient::destroyShared();
  petal::Downloader::destroyShared();
  petal::Bridge::setHostReceiver(nullptr);
  petal::setUnopenedUrlHandler(nullptr);
  petal::Bridge::setGameReceiver(nullptr);
  petal::CallbackRegistry::get().clear();
  petal::TextureCache::get().clear();
  petal::Audio::get().shutdown();
  delete petal::Application::instance();
  petal::Store::closeShared();
}

}  // namespace host
