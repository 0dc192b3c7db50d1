// Drawing target: an SDL renderer plus the exact-fit view that stretches the
// 640 x 960 design area over the target's pixels (independent x and y scales).
#pragma once
#include <memory>
#include <string>

#include "engine/geometry.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace petal {

class Texture;

inline constexpr float kDesignWidth = 640.0f;
inline constexpr float kDesignHeight = 960.0f;

struct DrawStats {
  int plainCopies = 0;    // axis-aligned copies
  int rotatedCopies = 0;  // rotated (and possibly mirrored) copies
  int geometry = 0;       // skewed quads drawn as two triangles
  int culled = 0;         // quads that could not be seen
};

class Canvas {
 public:
  // Draws through a window's renderer (not owned) of w x h pixels.
  Canvas(SDL_Renderer* renderer, int w, int h);
  // A software canvas that draws into a surface of its own.
  static std::unique_ptr<Canvas> offscreen(int w, int h);
  // The same over ARGB8888 pixels it does not own (a locked streaming texture); they must
  // outlive the canvas.
  static std::unique_ptr<Canvas> overPixels(void* pixels, int pitch, int w, int h);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return w_; }
  int height() const { return h_; }
  void resize(int w, int h);
  // Design space -> pixel space (y down).
  const Affine& view() const { return view_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // An offscreen canvas's pixels (null for a canvas over a renderer); flush the renderer first.
  const SDL_Surface* pixels() const { return surface_; }

  void clear();
  // Draws the sub-rectangle `src` (pixels, from the picture's top left) of a picture over the
  // node-space quad (0,0)-(quad.w, quad.h) placed by `world` (node -> design).
  void drawPicture(Texture& tex, const Rect& src, Size quad, const Affine& world, uint8_t opacity, Color3 tint);
  // Fills the node-space rectangle with a colour.
  void fillRect(const Rect& r, const Affine& world, Color3 color, uint8_t alpha);
  // Writes the pixels drawn so far as a PNG file, whole or not at all (FileWriter).
  bool savePng(const std::string& path);
  void present();

  DrawStats& stats() { return stats_; }

 private:
  static std::unique_ptr<Canvas> overSurface(SDL_Surface* s);  // takes the surface
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // only for offscreen canvases
  bool ownsRenderer_ = false;
  int w_ = 0, h_ = 0;
  Affine view_;
  DrawStats stats_;
};

}  // namespace petal
