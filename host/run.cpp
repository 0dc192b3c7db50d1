#include "host/run.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/application.h"
#include "engine/canvas.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/trace.h"
#include "host/desktop_host.h"
#include "host/game_entry.h"
#include "host/paths.h"
#include "host/recorder.h"
#include "host/script.h"
#include "host/window.h"

namespace host {

namespace {

// Window runs in real time: one frame per frame interval of wall-clock time.
class Pacer {
 public:
  explicit Pacer(double interval) : interval_(interval), last_(SDL_GetPerformanceCounter()) {}
  // Returns when the next frame is due.
  void wait() {
    for (;;) {
      const uint64_t now = SDL_GetPerformanceCounter();
      due_ += seconds(now - last_);
      last_ = now;
      if (due_ > 0.25) due_ = 0.25;  // after a stall, catch up a little, not for ever
      if (due_ >= interval_) {
        due_ -= interval_;
        return;
      }
      SDL_Delay(static_cast<Uint32>((interval_ - due_) * 1000.0));
    }
  }
  static double seconds(uint64_t ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
  }

 private:
  double interval_;
  uint64_t last_;
  double due_ = 0;
};

// What a window event means to the game, if anything: the left button is one finger,
// Escape (and a keyboard's back key) and Backspace are the back key.
// A press on the bars beside the device screen is no touch; a finger that is down
// and leaves it stays on its edge.
std::optional<PlayerInput> playerInput(const SDL_Event& e, const GameWindow& window) {
  using Kind = PlayerInput::Kind;
  auto touch = [&](Kind kind, int x, int y) -> std::optional<PlayerInput> {
    auto at = window.toDesign(x, y, kind != Kind::Down);
    if (!at) return std::nullopt;
    return PlayerInput{kind, *at};
  };
  if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT)
    return touch(Kind::Down, e.button.x, e.button.y);
  if (e.type == SDL_MOUSEMOTION && (e.motion.state & SDL_BUTTON_LMASK))
    return touch(Kind::Move, e.motion.x, e.motion.y);
  if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT)
    return touch(Kind::Up, e.button.x, e.button.y);
  if (e.type == SDL_KEYUP && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
    return PlayerInput{Kind::Key, {}, petal::Key::Back};
  if (e.type == SDL_KEYUP && e.key.keysym.sym == SDLK_BACKSPACE)
    return PlayerInput{Kind::Key, {}, petal::Key::Backspace};
  return std::nullopt;
}

// The command line that replays a recording of this run headless.
std::string replayCommand(const Options& o) {
  std::string c = "velvet-rose --script " + o.record;
  if (!o.start.empty()) c += " --start " + o.start;
  if (o.seed) c += " --seed " + std::to_string(*o.seed);
  if (o.windowGiven) c += " --window " + std::to_string(o.windowW) + "x" + std::to_string(o.windowH);
  if (o.hostBanner) c += " --host-banner " + std::to_string(*o.hostBanner);
  if (o.hostInterstitialClose) c += " --host-interstitial-close " + std::to_string(*o.hostInterstitialClose);
  if (o.promoServer != Options().promoServer) c += " --promo-server " + o.promoServer;
  return c;
}

// Draws the current frame at 640 x 960 into a PNG.
bool writeShot(const std::string& file) {
  static std::unique_ptr<petal::Canvas> shots;
  if (!shots) shots = petal::Canvas::offscreen(640, 960);
  if (!shots) return false;
  std::error_code ec;
  auto parent = std::filesystem::path(file).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  petal::Director::get().draw(*shots);
  return shots->savePng(file);
}

}  // namespace

int run(const Options& o) {
  if (!o.trace.empty() && !petal::Trace::open(o.trace)) {
    std::fprintf(stderr, "cannot open trace file %s\n", o.trace.c_str());
    return 2;
  }
  petal::setStrict(o.strict);
  if (o.seed) petal::seedRandom(*o.seed);

  std::vector<ScriptLine> script;
  if (!o.script.empty()) {
    std::string text, error;
    if (!petal::Files::readAll(o.script, text)) {
      std::fprintf(stderr, "cannot read script %s\n", o.script.c_str());
      return 2;
    }
    if (!parseScript(text, script, error)) {
      std::fprintf(stderr, "%s: %s\n", o.script.c_str(), error.c_str());
      return 2;
    }
  }
  const bool headless = o.headless || (!o.script.empty() && !o.windowGiven);

  if (headless) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
  if (SDL_Init(headless ? 0 : SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);

  const std::string assets = o.assets.empty() ? assetsBesideBinary() : o.assets;
  if (assets.empty()) {
    std::fprintf(stderr, "velvet-rose: no assets beside the binary (share/velvet-rose); give --assets DIR\n");
    SDL_Quit();
    return 1;
  }
  petal::Files::setAssetRoot(assets);
  petal::Files::setWritablePath(o.data.empty() ? userDataDir() : o.data);
  petal::setBrowserAllowed(!headless);

  auto& director = petal::Director::get();
  std::unique_ptr<GameWindow> window;
  if (!headless) {
    window = std::make_unique<GameWindow>();
    GameWindow::Settings ws;
    ws.deviceW = o.windowW;
    ws.deviceH = o.windowH;
    ws.sizeGiven = o.windowGiven;
    ws.softwareRender = o.softwareRender;
    ws.placeFile = petal::Files::writablePath() + "window-place.txt";
    ws.iconFile = petal::Files::assetRoot() + "/icons/velvet-rose-64.png";
    if (!window->open(ws)) {
      std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
      window.reset();
      SDL_Quit();
      return 1;
    }
  }
  // The device screen the game sees; a window shows it whatever the window's own size.
  director.setWindowPixels({static_cast<float>(o.windowW), static_cast<float>(o.windowH)});

  GameSession session(o, headless);
  if (!session.start()) {
    // A first screen that does not exist is a mistake on the command line, not a fault.
    const bool unknownStart = !o.start.empty() && !petal::SceneRegistry::has(o.start);
    if (unknownStart) std::fprintf(stderr, "velvet-rose: --start: no screen named %s\n", o.start.c_str());
    const int status = unknownStart ? 2 : 1;
    petal::Trace::event("exit", {{"status", status}});
    return status;
  }

  int status = 0;
  bool quit = false;
  auto overTime = [&] { return o.maxTime && director.gameTime() >= *o.maxTime - 1e-9; };
  auto stopped = [&] { return quit || director.ended() || overTime(); };

  std::FILE* frameTimes = nullptr;
  if (window && !o.frameTimes.empty()) {
    frameTimes = std::fopen(o.frameTimes.c_str(), "w");
    if (frameTimes) std::fputs("# frame update_ms draw_ms present_ms screen_change\n", frameTimes);
  }
  Pacer pacer(director.frameInterval());

  InputRecorder recorder;
  InputPacer inputs;
  if (!o.record.empty() && !recorder.open(o.record, replayCommand(o), director.frameInterval())) {
    std::fprintf(stderr, "velvet-rose: --record: cannot write %s\n", o.record.c_str());
    session.stop();
    petal::Trace::event("exit", {{"status", 2}});
    return 2;
  }
  // Hands one input to the game (and to the recording) before this frame ticks.
  auto deliver = [&](const PlayerInput& in) {
    auto& d = petal::Dispatcher::get();
    const std::uint64_t frame = director.frameCount();
    switch (in.kind) {
      case PlayerInput::Kind::Down:
        d.touchDown(0, in.at);
        recorder.touch('d', in.at, frame);
        break;
      case PlayerInput::Kind::Move:
        d.touchMove(0, in.at);
        recorder.touch('m', in.at, frame);
        break;
      case PlayerInput::Kind::Up:
        d.touchUp(0, in.at);
        recorder.touch('u', in.at, frame);
        break;
      case PlayerInput::Kind::Key:
        d.keyReleased(in.key);
        recorder.backKey(frame);  // the game takes either key as the back key
        break;
    }
  };

  // One frame: window events (a window may be closed mid-script), the tick, the picture.
  auto frame = [&] {
    const uint64_t start = SDL_GetPerformanceCounter();
    if (window) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quit = true;
        if (window->handle(e)) continue;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MINIMIZED) session.background();
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_RESTORED) session.foreground();
        // A page that goes out of sight (another tab, the phone's home screen) is a backgrounded app.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_HIDDEN) session.background();
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SHOWN) session.foreground();
        if (!script.empty()) continue;  // a scripted run ignores the mouse
        auto in = playerInput(e, *window);
        if (!in) continue;
        if (recorder.recording())
          inputs.push(*in);
        else
          deliver(*in);
      }
      // While recording, the game gets the player's input one item a frame, as a script gives it.
      if (director.loopRunning())
        if (auto in = inputs.next()) deliver(*in);
    }
    if (quit || director.ended()) return;
    session.beforeFrame();
    director.tick();
    if (window && director.loopRunning()) {
      const uint64_t updated = SDL_GetPerformanceCounter();
      window->draw(session.desktopHost());
      const uint64_t drawn = SDL_GetPerformanceCounter();
      window->present();
      if (frameTimes) {
        const uint64_t shown = SDL_GetPerformanceCounter();
        std::fprintf(frameTimes, "%llu %.3f %.3f %.3f %d\n", static_cast<unsigned long long>(director.frameCount()),
                     Pacer::seconds(updated - start) * 1000, Pacer::seconds(drawn - updated) * 1000,
                     Pacer::seconds(shown - drawn) * 1000, director.inTransition() ? 1 : 0);
      }
    }
    petal::frameDone();
  };

  if (!script.empty()) {
    // In a window a script plays in real time too, whatever the display's refresh.
    auto pacedFrame = [&] {
      if (window) pacer.wait();
      frame();
    };
    ScriptRunner runner({pacedFrame, writeShot, [&](const std::string& text) { session.hostMessage(text); }});
    status = runner.run(script, stopped);
    if (status != 0) std::fprintf(stderr, "%s: %s\n", o.script.c_str(), runner.error().c_str());
  } else if (headless) {
    if (!o.maxTime) std::fprintf(stderr, "headless run without --script or --max-time: runs until the game ends\n");
    while (!stopped()) frame();
  } else {
    while (!stopped()) {
      pacer.wait();
      frame();
    }
  }
  recorder.finish(director.frameCount());
  if (window) window->rememberPlace();
  if (status == 0 && director.ended()) status = director.exitStatus();
  petal::Trace::event("exit", {{"status", status}});
  session.stop();
  if (frameTimes) std::fclose(frameTimes);
  window.reset();
  IMG_Quit();
  SDL_Quit();
  petal::Trace::close();
  return status;
}

}  // namespace host
