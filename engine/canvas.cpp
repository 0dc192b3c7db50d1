#include "engine/canvas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/files.h"
#include "engine/png.h"
#include "engine/texture.h"

namespace petal {

namespace {
constexpr float kEps = 1e-3f;
constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

// x * y / 255, rounded, for bytes.
inline uint32_t mul255(uint32_t x, uint32_t y) {
  uint32_t t = x * y + 128;
  return (t + (t >> 8)) >> 8;
}

// ceil(x) held to [lo, hi] before the cast (NaN gives lo).
int ceilWithin(float x, int lo, int hi) {
  const float c = std::ceil(x);
  if (!(c > static_cast<float>(lo))) return lo;
  if (c >= static_cast<float>(hi)) return hi;
  return static_cast<int>(c);
}

// Pixel x range [lo, hi) of a row in which k * (x + 0.5) + o stays within [from, to).
void spanWithin(float k, float o, float from, float to, int& lo, int& hi) {
  if (lo >= hi) return;
  if (std::fabs(k) < 1e-9f) {
    if (o < from || o >= to) hi = lo;  // the whole row is out (or in)
    return;
  }
  float a = (from - o) / k - 0.5f, b = (to - o) / k - 0.5f;
  if (k < 0) std::swap(a, b);
  // A nearly flat k puts the ends far outside int's range: compare as floats, then cast.
  const int first = ceilWithin(a, lo, hi), end = ceilWithin(b, lo, hi);
  lo = first;
  hi = end;
}

// One span of texels onto n pixels: nearest texel at (fu, fv) in 16.16, stepping by
// (du, dv) per pixel, blended as SDL's BLEND mode. Specialised on tint and fade so the
// common cases carry no per-pixel test for them.
template <bool kTint, bool kFade>
void blendSpan(uint32_t* out, int n, const uint8_t* pic, ptrdiff_t pitch, int32_t fu, int32_t fv, int32_t du,
               int32_t dv, uint32_t fade, uint32_t tr, uint32_t tg, uint32_t tb) {
#if defined(__SSE2__)
  // Four pixels at a time in 16-bit lanes (B, G, R, A per pixel), the same sums as below.
  if (n >= 4) {
    const __m128i zero = _mm_setzero_si128(), c255 = _mm_set1_epi16(255), c128 = _mm_set1_epi16(128);
    const __m128i rgbMask = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i alpha255 = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i tintv = _mm_set_epi16(255, static_cast<short>(tr), static_cast<short>(tg), static_cast<short>(tb),
                                        255, static_cast<short>(tr), static_cast<short>(tg), static_cast<short>(tb));
    const __m128i fadev = _mm_set1_epi16(static_cast<short>(fade));
    auto div255 = [&](__m128i x) {  // x <= 255 * 255 in every lane
      x = _mm_add_epi16(x, c128);
      return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    auto blend = [&](__m128i sv, __m128i dvv) {
      if constexpr (kTint) sv = div255(_mm_mullo_epi16(sv, tintv));
      __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sv, 0xff), 0xff);
      if constexpr (kFade) a = div255(_mm_mullo_epi16(a, fadev));
      sv = _mm_or_si128(_mm_and_si128(sv, rgbMask), alpha255);
      return div255(_mm_add_epi16(_mm_mullo_epi16(sv, a), _mm_mullo_epi16(dvv, _mm_sub_epi16(c255, a))));
    };
    for (; n >= 4; n -= 4, out += 4) {
      // Built from registers: four narrow stores read back as one wide load would stall.
      auto texel = [&] {
        const uint32_t c = reinterpret_cast<const uint32_t*>(pic + (fv >> 16) * pitch)[fu >> 16];
        fu += du;
        fv += dv;
        return static_cast<int>(c);
      };
      const int t0 = texel(), t1 = texel(), t2 = texel(), t3 = texel();
      const __m128i sv = _mm_set_epi32(t3, t2, t1, t0);
      const __m128i dvv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
      const __m128i lo = blend(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dvv, zero));
      const __m128i hi = blend(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dvv, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(lo, hi));
    }
  }
#endif
  for (; n > 0; --n, ++out, fu += du, fv += dv) {
    const uint32_t c = reinterpret_cast<const uint32_t*>(pic + (fv >> 16) * pitch)[fu >> 16];
    uint32_t sa = c >> 24;
    if constexpr (kFade) sa = mul255(sa, fade);
    if (sa == 0) continue;
    uint32_t rb = c & 0x00ff00ffu, g = (c >> 8) & 0xffu;
    if constexpr (kTint) {
      rb = mul255(rb >> 16, tr) << 16 | mul255(rb & 0xffu, tb);
      g = mul255(g, tg);
    }
    if (sa == 255) {
      *out = 0xff000000u | rb | g << 8;
      continue;
    }
    // Two channels per multiply: each 16-bit lane holds s * sa + d * (255 - sa) <= 255 * 255.
    // The alpha lane blends 255 with the old alpha, giving sa + da * (255 - sa) / 255.
    const uint32_t d = *out, ia = 255 - sa;
    uint32_t xrb = rb * sa + (d & 0x00ff00ffu) * ia + 0x00800080u;
    uint32_t xag = (0x00ff0000u | g) * sa + ((d >> 8) & 0x00ff00ffu) * ia + 0x00800080u;
    xrb = ((xrb + ((xrb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    xag = ((xag + ((xag >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    *out = xag << 8 | xrb;
  }
}

// Keeps a linear 16.16 walk of n + 1 steps inside [lo, hi]: rounding may put a span's first
// or last pixel a hair off the picture, and pinning both ends keeps every pixel between on it.
void pinWalk(int32_t& start, int32_t& step, int32_t n, int32_t lo, int32_t hi) {
  int64_t a = start, b = start + static_cast<int64_t>(step) * n;
  if (a >= lo && a <= hi && b >= lo && b <= hi) return;
  a = std::clamp<int64_t>(a, lo, hi);
  b = std::clamp<int64_t>(b, lo, hi);
  start = static_cast<int32_t>(a);
  step = n > 0 ? static_cast<int32_t>((b - a) / n) : 0;
}

// Draws the pixel rectangle `s` of `pic`, stretched over the node-space quad (0,0)-(quad)
// placed by `m` (node -> pixels), straight into `dst`: any affine transform (turned,
// mirrored, skewed), nearest texel, blended as SDL's BLEND mode with colour and alpha
// mods. The software renderer turns a picture by building and freeing surfaces on every
// call; spans written in place are several times cheaper, and no slower for plain copies.
// False when the formats are not ours.
bool blitAffine(SDL_Surface* dst, SDL_Surface* pic, const SDL_Rect& s, petal::Size quad, const petal::Affine& m,
                float minY, float maxY, uint8_t opacity, petal::Color3 tint) {
  if (!dst || !pic || dst->format->format != SDL_PIXELFORMAT_ARGB8888 ||
      pic->format->format != SDL_PIXELFORMAT_ARGB8888 || pic->w > 16384 || pic->h > 16384 || s.w <= 0 || s.h <= 0 ||
      s.x < 0 || s.y < 0 || s.x + s.w > pic->w || s.y + s.h > pic->h)
    return false;
  // Pixel centre -> texel: node space first, then the picture (its rows run downwards).
  const petal::Affine toTexel =
      petal::Affine{static_cast<float>(s.w) / quad.w, 0, 0, -static_cast<float>(s.h) / quad.h,
                    static_cast<float>(s.x), static_cast<float>(s.y + s.h)} *
      m.inverse();
  // More texels per pixel than 16.16 steps hold: far too small to see, leave it to SDL.
  if (std::fabs(toTexel.a) > 16384 || std::fabs(toTexel.b) > 16384) return false;
  const float u0 = static_cast<float>(s.x), u1 = static_cast<float>(s.x + s.w);
  const float v0 = static_cast<float>(s.y), v1 = static_cast<float>(s.y + s.h);
  const int32_t uLo = s.x << 16, uHi = ((s.x + s.w) << 16) - 1, vLo = s.y << 16, vHi = ((s.y + s.h) << 16) - 1;
  const int32_t du = static_cast<int32_t>(std::lround(toTexel.a * 65536.0f));
  const int32_t dv = static_cast<int32_t>(std::lround(toTexel.b * 65536.0f));
  const int rowFirst = std::max(0, static_cast<int>(std::floor(minY)));
  const int rowEnd = std::min(dst->h, static_cast<int>(std::ceil(maxY)) + 1);
  const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255, faded = opacity != 255;
  auto span = tinted ? (faded ? blendSpan<true, true> : blendSpan<true, false>)
                     : (faded ? blendSpan<false, true> : blendSpan<false, false>);
  const auto* picPx = static_cast<const uint8_t*>(pic->pixels);
  auto* dstPx = static_cast<uint8_t*>(dst->pixels);
  for (int py = rowFirst; py < rowEnd; ++py) {
    const float cy = static_cast<float>(py) + 0.5f;
    const float ou = toTexel.c * cy + toTexel.tx, ov = toTexel.d * cy + toTexel.ty;
    int lo = 0, hi = dst->w;
    spanWithin(toTexel.a, ou, u0, u1, lo, hi);
    spanWithin(toTexel.b, ov, v0, v1, lo, hi);
    if (lo >= hi) continue;
    const float cx = static_cast<float>(lo) + 0.5f;
    int32_t fu = static_cast<int32_t>(std::lround((toTexel.a * cx + ou) * 65536.0f));
    int32_t fv = static_cast<int32_t>(std::lround((toTexel.b * cx + ov) * 65536.0f));
    int32_t stepU = du, stepV = dv;
    pinWalk(fu, stepU, hi - lo - 1, uLo, uHi);
    pinWalk(fv, stepV, hi - lo - 1, vLo, vHi);
    span(reinterpret_cast<uint32_t*>(dstPx + static_cast<ptrdiff_t>(py) * dst->pitch) + lo, hi - lo, picPx,
         pic->pitch, fu, fv, stepU, stepV, opacity, tint.r, tint.g, tint.b);
  }
  return true;
}
}  // namespace

Canvas::Canvas(SDL_Renderer* renderer, int w, int h) : renderer_(renderer) {
  resize(w, h);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

std::unique_ptr<Canvas> Canvas::offscreen(int w, int h) {
  return overSurface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

std::unique_ptr<Canvas> Canvas::overPixels(void* pixels, int pitch, int w, int h) {
  return overSurface(SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888));
}

std::unique_ptr<Canvas> Canvas::overSurface(SDL_Surface* s) {
  if (!s) return nullptr;
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (!r) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  auto c = std::make_unique<Canvas>(r, s->w, s->h);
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
  // Off the canvas, or no area at all (a zero scale, or a parent squashing it flat).
  if (maxX <= 0 || maxY <= 0 || minX >= static_cast<float>(w_) || minY >= static_cast<float>(h_) ||
      maxX - minX < kEps || maxY - minY < kEps || std::fabs(u.x * v.y - u.y * v.x) < kEps) {
    ++stats_.culled;
    return;
  }
  SDL_Rect s{static_cast<int>(src.origin.x), static_cast<int>(src.origin.y), static_cast<int>(src.size.w),
             static_cast<int>(src.size.h)};

  float lu = std::hypot(u.x, u.y), lv = std::hypot(v.x, v.y);
  bool orthogonal = std::fabs(u.x * v.x + u.y * v.y) <= kEps * lu * lv + 1e-6f;
  bool axisAligned = orthogonal && std::fabs(u.y) < kEps && std::fabs(v.x) < kEps;
  if (surface_) {
    // Our own surface: every quad is written in place (see blitAffine), no texture needed.
    SDL_RenderFlush(renderer_);  // anything the renderer still holds goes underneath
    if (blitAffine(surface_, tex.surface(), s, quad, m, minY, maxY, opacity, tint)) {
      ++(axisAligned ? stats_.plainCopies : orthogonal ? stats_.rotatedCopies : stats_.geometry);
      return;
    }
  }
  SDL_Texture* t = tex.forRenderer(renderer_);
  if (!t) return;
  if (orthogonal) {
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, opacity);
    if (axisAligned) {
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
  // Encoded in memory, then written whole or not at all: a full disk gives false
  // and no half-written picture at `path`.
  std::string png;
  if (surface_) return encodePng(surface_, png) && writeFileWhole(path, png);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
            encodePng(s, png);
  SDL_FreeSurface(s);
  return ok && writeFileWhole(path, png);
}

}  // namespace petal
