// The built-in host application: answers the game's messages the way a phone
// host would (banner height, interstitial closed, photo saved to a gallery).
#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/notice.h"

struct SDL_Renderer;

namespace host {

class DesktopHost {
 public:
  struct Settings {
    std::optional<int> bannerHeight;          // device pixels; empty: never answers
    std::optional<double> interstitialClose;  // seconds after "loadAdMobInterstitial"
    std::string gallery;                      // folder for saved photos
    bool notices = false;                     // a window shows the player what happened (traced as "notice")
  };
  explicit DesktopHost(Settings s);
  // A message from the game (any thread).
  void receive(const std::string& text);
  // Delivers what is due at this game time (frame thread, before the frame).
  void update(double gameTime);
  bool bannerShown() const { return bannerShown_; }
  int bannerHeight() const { return settings_.bannerHeight.value_or(0); }
  // Draws the banner strip over the top `bannerHeight()` device pixels of a
  // w x h pixel frame showing `scale` pixels per device pixel, while the banner is
  // shown (window runs only; frame thread).
  void drawBanner(SDL_Renderer* renderer, int w, int h, float scale = 1.0f) const;
  // A short message and, with `flash`, a flash of the frame (window runs; frame thread).
  void notify(const std::string& text, bool flash = false);
  // An address the desktop cannot open (a store page): the player is told so.
  void urlNotOpened(const std::string& url);
  const Notice& notice() const { return notice_; }
  // Draws the current notice over a w x h pixel frame, `scale` pixels per device pixel.
  void drawNotice(SDL_Renderer* renderer, int w, int h, float scale) const;
  // The file names saved into the gallery so far.
  const std::vector<std::string>& saved() const { return saved_; }

 private:
  void handle(const std::string& name, double now);
  Settings settings_;
  std::mutex lock_;
  std::vector<std::string> inbox_;
  struct Due {
    double at;
    std::string text;
    bool fromHostThread = false;  // delivered as a phone's host thread would
  };
  std::vector<Due> due_;
  bool bannerShown_ = false;
  double now_ = 0;  // game time of the last update
  Notice notice_;
  std::vector<std::string> saved_;
};

}  // namespace host
