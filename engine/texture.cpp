#include "engine/texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <set>

#include "engine/files.h"
#include "engine/trace.h"

namespace petal {

namespace {
std::set<Texture*>& liveTextures() {
  static auto* live = new std::set<Texture*>();  // outlives every texture, also at exit
  return *live;
}
}  // namespace

Texture::Texture(SDL_Surface* surface, std::string path)
    : surface_(surface), path_(std::move(path)), w_(surface ? surface->w : 0), h_(surface ? surface->h : 0) {
  liveTextures().insert(this);
}

void Texture::dropRendererEverywhere(SDL_Renderer* r) {
  for (Texture* t : liveTextures()) t->dropRenderer(r);
}

Texture::~Texture() {
  liveTextures().erase(this);
  for (auto& m : made_) SDL_DestroyTexture(m.texture);
  if (surface_) SDL_FreeSurface(surface_);
}

SDL_Texture* Texture::forRenderer(SDL_Renderer* r) {
  for (auto& m : made_)
    if (m.renderer == r) return m.texture;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, surface_);
  if (!t) return nullptr;  // not remembered: the next frame tries again
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  made_.push_back({r, t});
  return t;
}

void Texture::dropRenderer(SDL_Renderer* r) {
  for (auto it = made_.begin(); it != made_.end();) {
    if (it->renderer == r) {
      SDL_DestroyTexture(it->texture);
      it = made_.erase(it);
    } else {
      ++it;
    }
  }
}

TextureCache& TextureCache::get() {
  static TextureCache* cache = new TextureCache();  // never destroyed: textures at exit stay valid
  return *cache;
}

static SDL_Surface* decode(const std::string& path) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return nullptr;
  // One pixel format everywhere keeps blending and captures predictable.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  return s;
}

std::shared_ptr<Texture> TextureCache::load(std::string_view name, std::string_view where) {
  std::string path = Files::find(name, where);
  if (path.empty()) return nullptr;
  auto it = byPath_.find(path);
  if (it != byPath_.end()) return it->second;
  SDL_Surface* s = decode(path);
  if (!s) {
    reportMissing(MissingKind::Asset, name, where);
    return nullptr;
  }
  auto t = std::make_shared<Texture>(s, path);
  byPath_[path] = t;
  return t;
}

std::shared_ptr<Texture> TextureCache::loadFile(const std::string& path) {
  auto it = byPath_.find(path);
  if (it != byPath_.end()) return it->second;
  SDL_Surface* s = decode(path);
  if (!s) return nullptr;
  auto t = std::make_shared<Texture>(s, path);
  byPath_[path] = t;
  return t;
}

void TextureCache::clear() { byPath_.clear(); }

void TextureCache::removeUnused() {
  for (auto it = byPath_.begin(); it != byPath_.end();) {
    if (it->second.use_count() == 1)
      it = byPath_.erase(it);
    else
      ++it;
  }
}


}  // namespace petal
