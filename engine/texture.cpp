#include "engine/texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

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

// Threads that help the frame thread decode a screen's pictures.
constexpr size_t kDecodeHelpers = 7;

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

void TextureCache::preload(const std::vector<std::string>& names) {
  std::vector<std::string> paths;
  for (const auto& name : names) {
    std::string path = Files::resolve(name);
    if (!path.empty() && !byPath_.count(path) && std::find(paths.begin(), paths.end(), path) == paths.end())
      paths.push_back(std::move(path));
  }
  if (paths.empty()) return;
  // Decoding is most of a screen's build; SDL_image decodes to surfaces on any thread.
  // Textures, the cache and tracing stay on this thread.
  std::vector<SDL_Surface*> decoded(paths.size(), nullptr);
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < paths.size();) decoded[i] = decode(paths[i]);
  };
  const size_t helpers =
      std::min<size_t>({paths.size() - 1, std::max(1u, std::thread::hardware_concurrency()) - 1, kDecodeHelpers});
  std::vector<std::thread> threads;
  for (size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
  work();
  for (auto& t : threads) t.join();
  for (size_t i = 0; i < paths.size(); ++i)
    if (decoded[i]) byPath_[paths[i]] = std::make_shared<Texture>(decoded[i], paths[i]);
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

std::vector<std::string> TextureCache::paths() const {
  std::vector<std::string> out;
  for (const auto& [path, texture] : byPath_) out.push_back(path);
  return out;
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
