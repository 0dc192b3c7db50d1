#include "host/run.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/application.h"
#include "engine/canvas.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/trace.h"
#include "host/desktop_host.h"
#include "host/game_entry.h"
#include "host/paths.h"
#include "host/script.h"

namespace host {

namespace {

// The window and what draws into it.
struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<petal::Canvas> canvas;
  ~Window() {
    canvas.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
  bool open(int w, int h) {
    window = SDL_CreateWindow("Velvet Rose Atelier", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return false;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return false;
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    canvas = std::make_unique<petal::Canvas>(renderer, pw, ph);
    return true;
  }
  // The game's frame, then what the host puts over it (the banner strip), then the screen.
  void present(const DesktopHost* host) {
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    if (pw != canvas->width() || ph != canvas->height()) canvas->resize(pw, ph);
    petal::Director::get().draw(*canvas);
    if (host) host->drawBanner(renderer, pw, ph);
    canvas->present();
  }
  // Mouse position in window points -> design units.
  petal::Vec2 toDesign(int x, int y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(x) * petal::kDesignWidth / static_cast<float>(w),
            petal::kDesignHeight - static_cast<float>(y) * petal::kDesignHeight / static_cast<float>(h)};
  }
};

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
  std::unique_ptr<Window> window;
  if (!headless) {
    window = std::make_unique<Window>();
    if (!window->open(o.windowW, o.windowH)) {
      std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
      window.reset();
      SDL_Quit();
      return 1;
    }
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(window->renderer, &pw, &ph);
    director.setWindowPixels({static_cast<float>(pw), static_cast<float>(ph)});
  } else {
    director.setWindowPixels({static_cast<float>(o.windowW), static_cast<float>(o.windowH)});
  }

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

  // One frame: window events (a window may be closed mid-script), the tick, the picture.
  auto frame = [&] {
    if (window) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quit = true;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MINIMIZED) session.background();
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_RESTORED) session.foreground();
        // A page that goes out of sight (another tab, the phone's home screen) is a backgrounded app.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_HIDDEN) session.background();
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SHOWN) session.foreground();
        if (!script.empty()) continue;  // a scripted run ignores the mouse
        if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT)
          petal::Dispatcher::get().touchDown(0, window->toDesign(e.button.x, e.button.y));
        if (e.type == SDL_MOUSEMOTION && (e.motion.state & SDL_BUTTON_LMASK))
          petal::Dispatcher::get().touchMove(0, window->toDesign(e.motion.x, e.motion.y));
        if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT)
          petal::Dispatcher::get().touchUp(0, window->toDesign(e.button.x, e.button.y));
        if (e.type == SDL_KEYUP && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
          petal::Dispatcher::get().keyReleased(petal::Key::Back);
        if (e.type == SDL_KEYUP && e.key.keysym.sym == SDLK_BACKSPACE)
          petal::Dispatcher::get().keyReleased(petal::Key::Backspace);
      }
    }
    if (quit || director.ended()) return;
    session.beforeFrame();
    director.tick();
    if (window && director.loopRunning()) window->present(session.desktopHost());
    petal::frameDone();
  };

  if (!script.empty()) {
    ScriptRunner runner({frame, writeShot, [&](const std::string& text) { session.hostMessage(text); }});
    status = runner.run(script, stopped);
    if (status != 0) std::fprintf(stderr, "%s: %s\n", o.script.c_str(), runner.error().c_str());
  } else if (headless) {
    if (!o.maxTime) std::fprintf(stderr, "headless run without --script or --max-time: runs until the game ends\n");
    while (!stopped()) frame();
  } else {
    // Real time: one frame every frame interval of wall-clock time (the host's pacing only).
    const double interval = director.frameInterval();
    uint64_t last = SDL_GetPerformanceCounter();
    double due = 0;
    while (!stopped()) {
      uint64_t now = SDL_GetPerformanceCounter();
      due += static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
      last = now;
      if (due > 0.25) due = 0.25;  // after a stall, catch up a little, not for ever
      if (due >= interval) {
        due -= interval;
        frame();
      } else {
        SDL_Delay(static_cast<Uint32>((interval - due) * 1000.0));
      }
    }
  }
  if (status == 0 && director.ended()) status = director.exitStatus();
  petal::Trace::event("exit", {{"status", status}});
  session.stop();
  window.reset();
  IMG_Quit();
  SDL_Quit();
  petal::Trace::close();
  return status;
}

}  // namespace host
