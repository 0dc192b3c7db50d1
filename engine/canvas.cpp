#include "engine/canvas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>

#include "engine/texture.h"

namespace petal {

namespace {
constexpr float kEps = 1e-3f;
constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;
}  // namespace

Canvas::Canvas(SDL_Renderer* renderer, int w, int h) : renderer_(renderer) {
  resize(w, h);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

std::unique_ptr<Canvas> Canvas::offscreen(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (!r) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  auto c = std::make_unique<Canvas>(r, w, h);
  c->surface_ = s;
  c->ownsRenderer_ = true;
  return c;
}

Canvas::~Canvas() {
  Texture::dropRendererEverywhere(renderer_);
  if (ownsRenderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void Canvas::resize(int w, int h) {
  w_ = w;
  h_ = h;
  // Exact fit: x and y stretched independently; y flipped to the pixel grid's downward axis.
  view_ = Affine{static_cast<float>(w) / kDesignWidth, 0, 0, -static_cast<float>(h) / kDesignHeight, 0,
                 static_cast<float>(h)};
}

void Canvas::clear() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

void Canvas::present() { SDL_RenderPresent(renderer_); }

void Canvas::drawPicture(Texture& tex, const Rect& src, Size quad, const Affine& world, uint8_t opacity, Color3 tint) {
  if (opacity == 0 || quad.w <= 0 || quad.h <= 0 || src.size.w <= 0 || src.size.h <= 0) return;
  Affine m = view_ * world;
  // Picture corners in pixel space: p0 top-left, u along the picture's x axis, v down its y axis.
  Vec2 p0 = m.apply({0, quad.h});
  Vec2 u = m.apply({quad.w, quad.h}) - p0;
  Vec2 v = m.apply({0, 0}) - p0;
  float minX = std::min({p0.x, p0.x + u.x, p0.x + v.x, p0.x + u.x + v.x});
  float maxX = std::max({p0.x, p0.x + u.x, p0.x + v.x, p0.x + u.x + v.x});
  float minY = std::min({p0.y, p0.y + u.y, p0.y + v.y, p0.y + u.y + v.y});
  float maxY = std::max({p0.y, p0.y + u.y, p0.y + v.y, p0.y + u.y + v.y});
  if (maxX < 0 || maxY < 0 || minX > static_cast<float>(w_) || minY > static_cast<float>(h_) || maxX - minX < kEps ||
      maxY - minY < kEps) {
    ++stats_.culled;
    return;
  }
  SDL_Texture* t = tex.forRenderer(renderer_);
  if (!t) return;
  SDL_Rect s{static_cast<int>(src.origin.x), static_cast<int>(src.origin.y), static_cast<int>(src.size.w),
             static_cast<int>(src.size.h)};

  float lu = std::hypot(u.x, u.y), lv = std::hypot(v.x, v.y);
  bool orthogonal = std::fabs(u.x * v.x + u.y * v.y) <= kEps * lu * lv + 1e-6f;
  if (orthogonal) {
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, opacity);
    if (std::fabs(u.y) < kEps && std::fabs(v.x) < kEps) {
      // Axis-aligned: a plain copy, mirrored where a scale is negative.
      int flip = (u.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (v.y < 0 ? SDL_FLIP_VERTICAL : 0);
      // Snap both edges to the pixel grid: renderers that truncate x and w separately
      // would otherwise drop the last column at fractional scales (gaps at edges and seams).
      float x0 = std::round(minX), x1 = std::round(maxX), y0 = std::round(minY), y1 = std::round(maxY);
      if (x1 <= x0 || y1 <= y0) {
        ++stats_.culled;  // thinner than half a pixel
        return;
      }
      SDL_FRect d{x0, y0, x1 - x0, y1 - y0};
      if (flip == 0)
        SDL_RenderCopyF(renderer_, t, &s, &d);
      else
        SDL_RenderCopyExF(renderer_, t, &s, &d, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
      ++stats_.plainCopies;
      return;
    }
    // Rotated: the angle turns the picture's y axis onto v; mirror x when u points the other way.
    double a = std::atan2(-v.x, v.y);
    bool mirrored = std::cos(a) * u.x + std::sin(a) * u.y < 0;
    Vec2 c = p0 + (u + v) * 0.5f;
    SDL_FRect d{c.x - lu / 2, c.y - lv / 2, lu, lv};
    SDL_RenderCopyExF(renderer_, t, &s, &d, a * kRadToDeg, nullptr, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    ++stats_.rotatedCopies;
    return;
  }
  // Skewed by a non-uniform scale around a rotation: two textured triangles.
  float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
  float u0 = src.origin.x / tw, u1 = (src.origin.x + src.size.w) / tw;
  float v0 = src.origin.y / th, v1 = (src.origin.y + src.size.h) / th;
  SDL_Color col{tint.r, tint.g, tint.b, opacity};
  SDL_Vertex vert[4] = {
      {{p0.x, p0.y}, col, {u0, v0}},
      {{p0.x + u.x, p0.y + u.y}, col, {u1, v0}},
      {{p0.x + u.x + v.x, p0.y + u.y + v.y}, col, {u1, v1}},
      {{p0.x + v.x, p0.y + v.y}, col, {u0, v1}},
  };
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  SDL_RenderGeometry(renderer_, t, vert, 4, idx, 6);
  ++stats_.geometry;
}

void Canvas::fillRect(const Rect& r, const Affine& world, Color3 color, uint8_t alpha) {
  if (alpha == 0) return;
  Affine m = view_ * world;
  Rect px = m.applyRect(r);
  float x0 = std::round(px.minX()), y0 = std::round(px.minY());
  SDL_FRect d{x0, y0, std::round(px.maxX()) - x0, std::round(px.maxY()) - y0};
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, alpha);
  SDL_RenderFillRectF(renderer_, &d);
}

bool Canvas::savePng(const std::string& path) {
  if (surface_) return IMG_SavePNG(surface_, path.c_str()) == 0;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
            IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace petal
