#include "host/paths.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace host {

namespace fs = std::filesystem;

namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string home() {
  std::string h = env("HOME");
  return h.empty() ? "." : h;
}

// XDG_PICTURES_DIR="$HOME/Pictures" from user-dirs.dirs (the format xdg-user-dirs writes:
// one quoted value, $HOME only at its start). Empty when the file has no such line.
std::string picturesFromUserDirs() {
  std::string config = env("XDG_CONFIG_HOME");
  if (config.empty()) config = home() + "/.config";
  std::ifstream in(config + "/user-dirs.dirs");
  std::string line;
  const std::string key = "XDG_PICTURES_DIR=\"";
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) != 0) continue;
    const auto end = line.find('"', key.size());
    if (end == std::string::npos) return {};
    std::string value = line.substr(key.size(), end - key.size());
    if (value.rfind("$HOME", 0) == 0) value = home() + value.substr(5);
    if (value.empty() || value[0] != '/') return {};  // only absolute folders are meant
    return value;
  }
  return {};
}

}  // namespace

std::string assetsBesideBinary() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  const fs::path bin(base);
  SDL_free(base);
  std::error_code ec;
  for (const char* relative : {"../share/velvet-rose", "share/velvet-rose"}) {
    fs::path candidate = bin / relative;
    if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec).string();
  }
  return {};
}

std::string userDataDir() {
  const std::string data = env("XDG_DATA_HOME");
  return (data.empty() ? home() + "/.local/share" : data) + "/velvet-rose";
}

std::string userPhotoDir() {
#ifdef __EMSCRIPTEN__
  return {};  // the page offers the photo as a download instead
#else
  std::string pictures = env("XDG_PICTURES_DIR");
  if (pictures.empty()) pictures = picturesFromUserDirs();
  if (pictures.empty()) pictures = home() + "/Pictures";
  return pictures + "/Velvet Rose Atelier";
#endif
}

}  // namespace host
