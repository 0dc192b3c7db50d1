#include "engine/texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

#include "engine/files.h"
#include "engine/platform.h"
#include "engine/trace.h"

namespace petal {

namespace {
std::set<Texture*>& liveTextures() {
  static auto* live = new std::set<Texture*>();  // outlives every texture, also at exit
  return *live;
}

// Threads that decode pictures beside the frame thread; none where there are no threads
// (the browser's page), where every picture is decoded when it is loaded.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr size_t kDecodeWorkers = 0;
#else
constexpr size_t kDecodeWorkers = 6;
#endif

SDL_Surface* decode(const std::string& path) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return nullptr;
  // One pixel format everywhere keeps blending and captures predictable.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  return s;
}

// Width and height from a PNG file's header, without decoding it.
bool pngSize(const std::string& path, int& w, int& h) {
  unsigned char b[24];
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  const bool read = std::fread(b, 1, sizeof b, f) == sizeof b;
  std::fclose(f);
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!read || !std::equal(kSignature, kSignature + 8, b) || !std::equal(b + 12, b + 16, "IHDR")) return false;
  auto be = [&](int at) {
    return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
           static_cast<uint32_t>(b[at + 2]) << 8 | b[at + 3];
  };
  const uint32_t pw = be(16), ph = be(20);
  if (pw == 0 || ph == 0 || pw > 16384 || ph > 16384) return false;
  w = static_cast<int>(pw);
  h = static_cast<int>(ph);
  return true;
}
}  // namespace

struct Texture::Decoding {
  std::mutex lock;
  std::condition_variable finished;
  bool done = false;
  SDL_Surface* result = nullptr;
  std::string name;  // the asset name, for the trace
  ~Decoding() {
    if (result) SDL_FreeSurface(result);  // never taken: its texture went first
  }
};

namespace {
// Decodes on a few long-lived threads, in the order asked. A job whose texture has gone
// is skipped. Never destroyed: workers may still be waiting for work at exit.
class DecodeQueue {
 public:
  static DecodeQueue& get() {
    static auto* q = new DecodeQueue();
    return *q;
  }
  DecodeQueue() {
    // SDL shares one description per pixel format, counted and freed when unused; kept
    // alive here, decodes on several threads never free and remake them under each other.
    for (Uint32 f : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_BGR24})
      SDL_AllocFormat(f);
  }
  void add(std::shared_ptr<Texture::Decoding> job, std::string path) {
    if (!workerThreadsAvailable()) {
      job->result = decode(path);
      job->done = true;
      return;
    }
    {
      std::lock_guard<std::mutex> g(lock_);
      jobs_.emplace_back(std::move(job), std::move(path));
      while (workers_.size() < kDecodeWorkers) workers_.emplace_back([this] { work(); });
    }
    ready_.notify_one();
  }

 private:
  void work() {
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);  // the frame thread comes first
    for (;;) {
      std::shared_ptr<Texture::Decoding> job;
      std::string path;
      {
        std::unique_lock<std::mutex> g(lock_);
        ready_.wait(g, [this] { return !jobs_.empty(); });
        job = std::move(jobs_.front().first);
        path = std::move(jobs_.front().second);
        jobs_.pop_front();
      }
      SDL_Surface* s = job.use_count() > 1 ? decode(path) : nullptr;
      std::lock_guard<std::mutex> g(job->lock);
      job->result = s;
      job->done = true;
      job->finished.notify_all();
    }
  }
  std::mutex lock_;
  std::condition_variable ready_;
  std::deque<std::pair<std::shared_ptr<Texture::Decoding>, std::string>> jobs_;
  std::vector<std::thread> workers_;
};
}  // namespace

Texture::Texture(SDL_Surface* surface, std::string path)
    : surface_(surface), path_(std::move(path)), w_(surface ? surface->w : 0), h_(surface ? surface->h : 0) {
  liveTextures().insert(this);
}

Texture::Texture(std::shared_ptr<Decoding> decoding, std::string path, int w, int h)
    : surface_(nullptr), decoding_(std::move(decoding)), path_(std::move(path)), w_(w), h_(h) {
  liveTextures().insert(this);
}

SDL_Surface* Texture::surface() const {
  if (!decoding_) return surface_;
  std::string name;
  {
    std::unique_lock<std::mutex> g(decoding_->lock);
    decoding_->finished.wait(g, [this] { return decoding_->done; });
    surface_ = decoding_->result;
    decoding_->result = nullptr;
    name = decoding_->name;
  }
  decoding_.reset();
  // The header promised this size; pixels of another are no picture of it.
  if (surface_ && (surface_->w != w_ || surface_->h != h_)) {
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
  }
  if (!surface_) reportMissing(MissingKind::Asset, name, "texture");
  return surface_;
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
  if (!surface()) return nullptr;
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

std::shared_ptr<Texture> TextureCache::load(std::string_view name, std::string_view where) {
  std::string path = Files::find(name, where);
  if (path.empty()) return nullptr;
  auto it = byPath_.find(path);
  if (it != byPath_.end()) return it->second;
  if (auto t = decodeLater(std::string(name), path)) return t;
  SDL_Surface* s = decode(path);
  if (!s) {
    reportMissing(MissingKind::Asset, name, where);
    return nullptr;
  }
  auto t = std::make_shared<Texture>(s, path);
  byPath_[path] = t;
  return t;
}

std::shared_ptr<Texture> TextureCache::decodeLater(const std::string& name, const std::string& path) {
  int w = 0, h = 0;
  if (kDecodeWorkers == 0 || !pngSize(path, w, h)) return nullptr;
  auto job = std::make_shared<Texture::Decoding>();
  job->name = name;
  DecodeQueue::get().add(job, path);
  auto t = std::make_shared<Texture>(std::move(job), path, w, h);
  byPath_[path] = t;
  return t;
}

void TextureCache::preload(const std::vector<std::string>& names) {
  for (const auto& name : names) {
    std::string path = Files::resolve(name);
    if (!path.empty() && !byPath_.count(path)) decodeLater(name, path);
  }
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
