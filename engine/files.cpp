#include "engine/files.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform.h"
#include "engine/trace.h"

namespace petal {

namespace fs = std::filesystem;

namespace {
std::string gRoot = ".";
std::vector<std::string> gFolders;
std::string gWritable = "./";
}  // namespace

void Files::setAssetRoot(std::string root) { gRoot = std::move(root); }
const std::string& Files::assetRoot() { return gRoot; }
void Files::addSearchFolder(std::string folder) { gFolders.push_back(std::move(folder)); }
const std::vector<std::string>& Files::searchFolders() { return gFolders; }
void Files::clearSearchFolders() { gFolders.clear(); }

bool Files::exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::string Files::resolve(std::string_view name) {
  if (name.empty()) return {};
  std::string n(name);
  if (n.front() == '/') return exists(n) ? n : std::string();
  std::vector<std::string> candidates{gRoot + "/" + n};
  for (const auto& folder : gFolders) candidates.push_back(gRoot + "/" + folder + "/" + n);
  for (const auto& p : candidates) {
    if (exists(p)) return p;
  }
  // Where assets come in packs, the one holding a candidate may not be here yet.
  for (const auto& p : candidates) {
    if (fetchAssetsFor(p) && exists(p)) return p;
  }
  return {};
}

std::string Files::find(std::string_view name, std::string_view where) {
  std::string p = resolve(name);
  if (p.empty()) reportMissing(MissingKind::Asset, name, where);
  return p;
}

void Files::setWritablePath(std::string dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!dir.empty() && dir.back() != '/') dir.push_back('/');
  gWritable = std::move(dir);
}

const std::string& Files::writablePath() { return gWritable; }

bool Files::readAll(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

}  // namespace petal
