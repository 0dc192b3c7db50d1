// Walks a scene graph in drawing order: children with negative z, the node,
// then the other children; then a stable sort by global z-order. And the window's
// drawing target.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/geometry.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace petal {

class Canvas;
class Node;

struct DrawItem {
  Node* node;
  Affine world;
  uint8_t opacity;
  Color3 tint;
  float globalZ;
};

// Visible nodes in the order they are drawn (back to front). Hidden subtrees are left out.
void collectDrawOrder(Node* root, std::vector<DrawItem>& out);
// Draws a tree onto the canvas (does not clear).
void renderTree(Canvas& canvas, Node* root);

// How a window's frames are drawn.
enum class WindowPath {
  Renderer,  // every quad through the window's renderer (accelerated renderers)
  Software,  // our canvas draws the frame into a streaming texture; the window gets it as one copy
};

// Draws frames into a window's renderer (not owned) by one of the two paths. Without an
// accelerated renderer, SDL's software renderer turns and blends far slower than our
// canvas, so the software path is the default there.
class WindowCanvas {
 public:
  WindowCanvas(SDL_Renderer* renderer, bool forceSoftware);
  ~WindowCanvas();
  WindowCanvas(const WindowCanvas&) = delete;
  WindowCanvas& operator=(const WindowCanvas&) = delete;

  WindowPath path() const { return path_; }
  // Draws one frame of w x h pixels with `draw` (which clears it) and puts it into the
  // renderer's whole output; what the renderer draws next goes over it.
  void draw(int w, int h, const std::function<void(Canvas&)>& draw);
  // Shows what was drawn.
  void present();

 private:
  SDL_Renderer* renderer_;
  WindowPath path_;
  std::unique_ptr<Canvas> canvas_;  // over the renderer, or over the streaming texture's pixels
  SDL_Texture* frame_ = nullptr;    // the software path's streaming texture
  int frameW_ = 0, frameH_ = 0;
};

}  // namespace petal
