/*
 * Flattens a node tree into a list of draw items, then draws them one by one; separately, it gives
 * a window a canvas to draw on. The walk passes transform, opacity and tint down from parent to
 * child, so each item carries its final values and needs no look back at the tree. WindowCanvas
 * settles its path at construction, and each frame is a draw followed by a present.
 */
#include "engine/render.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/canvas.h"
#include "engine/node.h"

namespace petal {

namespace {
void walk(Node* n, const Affine& parentWorld, float parentOpacity, Color3 parentTint, std::vector<DrawItem>& out) {
  if (!n->visible()) return;
  Affine world = parentWorld * n->localTransform();
  float opacity = parentOpacity * (static_cast<float>(n->opacity()) / 255.0f);
  Color3 c = n->color();
  // Channels multiply as fractions of 255: 128 under 128 gives 64, and 255 leaves the other value
  // unchanged.
  Color3 tint{static_cast<uint8_t>(c.r * parentTint.r / 255), static_cast<uint8_t>(c.g * parentTint.g / 255),
              static_cast<uint8_t>(c.b * parentTint.b / 255)};
  const auto& kids = n->children();
  size_t i = 0;
  // Stops at the first child with z of 0 or more, so the children must already be ordered by local
  // z.
  for (; i < kids.size() && kids[i]->localZ() < 0; ++i) walk(kids[i], world, opacity, tint, out);
  // Opacity is rounded only here; the children get the unrounded float, so errors do not build up
  // with depth.
  out.push_back({n, world, static_cast<uint8_t>(opacity * 255.0f + 0.5f), tint, n->globalZ()});
  for (; i < kids.size(); ++i) walk(kids[i], world, opacity, tint, out);
}
}  // namespace

void collectDrawOrder(Node* root, std::vector<DrawItem>& out) {
  out.clear();
  if (!root) return;
  // A subtree root keeps its ancestors' placement, but their opacity and tint are not carried in.
  Affine parent = root->parent() ? root->parent()->worldTransform() : Affine::identity();
  walk(root, parent, 1.0f, Color3{}, out);
  std::stable_sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) { return a.globalZ < b.globalZ; });
}

void renderTree(Canvas& canvas, Node* root) {
  // Kept between calls to reuse its memory. A node's draw must not call renderTree on the same
  // thread, as that would refill the list being iterated.
  static thread_local std::vector<DrawItem> items;
  collectDrawOrder(root, items);
  for (auto& it : items)
    if (it.node->drawsContent() && it.opacity > 0) it.node->draw(canvas, it.world, it.opacity, it.tint);
}

WindowCanvas::WindowCanvas(SDL_Renderer* renderer, bool forceSoftware) : renderer_(renderer) {
  SDL_RendererInfo info{};
  const bool accelerated = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) &&
                           !(info.flags & SDL_RENDERER_SOFTWARE);
  path_ = forceSoftware || !accelerated ? WindowPath::Software : WindowPath::Renderer;
}

WindowCanvas::~WindowCanvas() {
  canvas_.reset();  // first: a canvas over the renderer lets go of its textures
  if (frame_) SDL_DestroyTexture(frame_);
}

void WindowCanvas::draw(int w, int h, const std::function<void(Canvas&)>& draw) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  if (path_ == WindowPath::Renderer) {
    if (!canvas_) canvas_ = std::make_unique<Canvas>(renderer_, w, h);
    if (canvas_->width() != w || canvas_->height() != h) canvas_->resize(w, h);
    draw(*canvas_);
    return;
  }
  if (!frame_ || frameW_ != w || frameH_ != h) {
    canvas_.reset();  // it draws into the old texture's pixels
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    // Without blending, the copy replaces the output whatever alpha the frame's pixels hold.
    if (frame_) SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    frameW_ = w;
    frameH_ = h;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (!frame_ || SDL_LockTexture(frame_, nullptr, &pixels, &pitch) != 0) return;
  // The canvas draws straight into the texture; a renderer may hand out other memory per lock.
  if (!canvas_ || canvas_->pixels()->pixels != pixels || canvas_->pixels()->pitch != pitch)
    canvas_ = Canvas::overPixels(pixels, pitch, w, h);
  if (canvas_) {
    draw(*canvas_);
    SDL_RenderFlush(canvas_->renderer());  // fills still queued land in the pixels
  }
  // Unlocking hands the pixels to the renderer, so it must come before the copy.
  SDL_UnlockTexture(frame_);
  SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
}

void WindowCanvas::present() { SDL_RenderPresent(renderer_); }

}  // namespace petal
