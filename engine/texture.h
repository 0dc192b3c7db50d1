// Pictures loaded once and shared by the nodes that show them.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace petal {

class Texture {
 public:
  explicit Texture(SDL_Surface* surface, std::string path);
  // A picture of known size whose pixels a worker thread is still decoding.
  struct Decoding;
  Texture(std::shared_ptr<Decoding> decoding, std::string path, int w, int h);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  int width() const { return w_; }
  int height() const { return h_; }
  const std::string& path() const { return path_; }
  // The pixels; waits for a decode still running. Null when the file would not decode
  // after all (traced as missing then). Frame thread.
  SDL_Surface* surface() const;
  // The GPU/software texture for a renderer, made on first use (one per renderer, any
  // number of renderers); null only when SDL cannot make it.
  SDL_Texture* forRenderer(SDL_Renderer* r);
  // Forgets what was made for a renderer that is going away.
  void dropRenderer(SDL_Renderer* r);
  // The same for every live texture, cached or not (a canvas calls it before it closes).
  static void dropRendererEverywhere(SDL_Renderer* r);

 private:
  mutable SDL_Surface* surface_;
  mutable std::shared_ptr<Decoding> decoding_;  // until the pixels are taken
  std::string path_;
  int w_, h_;
  struct Made {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
  };
  std::vector<Made> made_;
};

class TextureCache {
 public:
  static TextureCache& get();
  // Loads an asset picture once; a missing or undecodable file is traced as missing and
  // gives null. A PNG is sized from its header and decoded on a worker thread; pixels that
  // then do not decode are traced when they are first wanted (Texture::surface()).
  std::shared_ptr<Texture> load(std::string_view name, std::string_view where);
  // Loads the named asset pictures ahead, untraced (a layout's, before its nodes are built,
  // its picture tracks' among them): the frame that builds a screen does not wait for its
  // pictures, the first one that draws them may. Names that do not resolve or have no
  // readable header are left to load() to decode and trace.
  void preload(const std::vector<std::string>& names);
  // Loads a picture by full path (downloaded files); null when it does not decode. Not traced as missing.
  std::shared_ptr<Texture> loadFile(const std::string& path);
  // Forgets every texture (nodes keep the ones they show alive).
  void clear();
  // Forgets the textures no node uses.
  void removeUnused();
  size_t size() const { return byPath_.size(); }
  bool contains(const std::string& path) const { return byPath_.count(path) != 0; }
  // Full paths of the cached pictures, in path order.
  std::vector<std::string> paths() const;

 private:
  // A cached texture whose pixels a worker decodes; null when there are no workers or the
  // file has no PNG header.
  std::shared_ptr<Texture> decodeLater(const std::string& name, const std::string& path);
  std::map<std::string, std::shared_ptr<Texture>> byPath_;
};

}  // namespace petal
