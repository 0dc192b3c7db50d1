// A short message over the bottom of the window (a photo saved, a store page that
// only opens on a phone), drawn by the host in a small built-in pixel font and gone
// after a few seconds; a photo's save also flashes the frame white for a moment.
#pragma once
#include <string>
#include <vector>

struct SDL_Renderer;

namespace host {

class Notice {
 public:
  static constexpr double kSeconds = 3.0;       // how long a message stays
  static constexpr double kFlashSeconds = 0.3;  // the flash's fade
  // Shows `text` from game time `now` on (replacing the one shown), with a flash if asked.
  void show(std::string text, double now, bool flash = false);
  const std::string& text() const { return text_; }
  bool shown(double now) const { return !text_.empty() && now < until_; }
  // Draws over a w x h pixel frame, `scale` pixels per device pixel (frame thread).
  void draw(SDL_Renderer* renderer, int w, int h, float scale, double now) const;

 private:
  std::string text_;
  double from_ = 0, until_ = 0;
  bool flash_ = false;
};

// Draws `text` in the 5 x 7 pixel font with its top left at (x, y), each font pixel a
// `cell` square, in the renderer's draw colour; letters are drawn as capitals.
// Returns the width drawn.
int drawPixelText(SDL_Renderer* renderer, const std::string& text, int x, int y, int cell);
int pixelTextWidth(const std::string& text, int cell);
// `text` in lines of at most `width` pixels at `cell`: broken at spaces, a longer word cut.
std::vector<std::string> wrapPixelText(const std::string& text, int width, int cell);

}  // namespace host
