// The game's desktop window: the device screen (the --window size, or 640 x 960)
// shown at the largest size the window allows with its shape kept, black bars
// where the window's shape differs (a window of the device's shape is filled
// exactly); smooth scaling, the game's icon, F11 / Alt+Enter fullscreen, and the
// windowed size and place remembered in the data folder between runs.
#pragma once
#include <SDL2/SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/geometry.h"
#include "engine/render.h"

namespace host {

class DesktopHost;

// Where the device screen goes in a window of w x h pixels: centred, its shape kept,
// filling the window exactly when the shapes agree to a pixel.
SDL_Rect letterbox(int deviceW, int deviceH, int w, int h);

// The windowed place and size, as saved between runs.
struct WindowPlace {
  int x = 0, y = 0, w = 0, h = 0;
};
std::optional<WindowPlace> loadWindowPlace(const std::string& file);
bool saveWindowPlace(const std::string& file, const WindowPlace& place);

class GameWindow {
 public:
  struct Settings {
    int deviceW = 640, deviceH = 960;  // the device screen the game is given
    bool sizeGiven = false;            // --window: open at exactly that size
    bool softwareRender = false;
    std::string placeFile;  // remembered place and size; empty: none
    std::string iconFile;   // PNG; empty or missing: the system's default icon
  };
  ~GameWindow();
  bool open(const Settings& settings);
  // The game's frame, then what the host puts over it (the banner strip).
  void draw(const DesktopHost* host);
  void present();
  // A window event the window handles itself (fullscreen keys, moves and resizes).
  // True when it is used up and means nothing to the game.
  bool handle(const SDL_Event& e);
  // Mouse position in window points -> design units; empty outside the device
  // screen unless `clamp`, which brings it to the nearest edge.
  std::optional<petal::Vec2> toDesign(int x, int y, bool clamp) const;
  // Saves the windowed place and size for the next run.
  void rememberPlace() const;
  bool fullscreen() const;
  SDL_Window* sdl() const { return window_; }

 private:
  SDL_Rect frame() const;
  void noteWindowedPlace();
  Settings settings_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<petal::WindowCanvas> canvas_;
  WindowPlace windowed_;  // last place and size while neither fullscreen nor maximised
};

}  // namespace host
