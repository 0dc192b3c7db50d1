/*
 * Finds asset files by name, holds the writable folder, and writes files so that the final path
 * shows either its old content or the complete new one. Lookups join the root and the search
 * folders into candidate paths at call time, so a change to either affects the next lookup. A
 * FileWriter goes from constructor through write() to commit(); once its temporary file exists, a
 * failure records the first error and ends in discard(). The root, folders and writable path are
 * plain globals without a lock.
 */
#include "engine/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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
  // The error_code overload makes a path that cannot be examined count as absent instead of
  // throwing. A folder gives false too.
  return fs::is_regular_file(path, ec);
}

std::string Files::resolve(std::string_view name) {
  if (name.empty()) return {};
  std::string n(name);
  if (n.front() == '/') return exists(n) ? n : std::string();
  std::vector<std::string> candidates{gRoot + "/" + n};
  // With root "assets" and folder "hd", "a.png" gives "assets/a.png" and then "assets/hd/a.png".
  for (const auto& folder : gFolders) candidates.push_back(gRoot + "/" + folder + "/" + n);
  // Every folder is checked on disk before anything is fetched, so a file present in the last
  // folder wins over a fetch for the first.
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
  // An empty dir stays empty, since a slash alone would mean the filesystem root.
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

namespace {

constexpr std::string_view kPartMark = ".part-";
constexpr std::size_t kPartSuffix = 6;  // mkstemp's XXXXXX

bool isPartFileName(std::string_view name) {
  // Requires at least one character before the mark and keeps the subtraction below from wrapping.
  // "a.part-Xy12Zz" has 13 characters, so `at` is 13 - 6 - 6 = 1.
  if (name.size() <= kPartMark.size() + kPartSuffix) return false;
  const std::size_t at = name.size() - kPartSuffix - kPartMark.size();
  if (name.substr(at, kPartMark.size()) != kPartMark) return false;
  for (char c : name.substr(name.size() - kPartSuffix)) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  return true;
}

}  // namespace

int Files::removeStalePartFiles(const std::string& folder) {
  int removed = 0;
  std::error_code ec;
  // increment(ec) overwrites ec, so one file that cannot be removed does not end the scan. A
  // folder that cannot be opened gives 0.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || !isPartFileName(it->path().filename().string())) continue;
    if (fs::remove(it->path(), ec)) ++removed;
  }
  return removed;
}

FileWriter::FileWriter(std::string path) : path_(std::move(path)) {
  if (path_.empty()) {
    error_ = "no file name";
    return;
  }
  std::string name = path_ + std::string(kPartMark) + "XXXXXX";
  // mkstemp replaces the X's in place, so `name` holds the real path afterwards.
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    fail("cannot create", name);
    return;
  }
  // mkstemp makes it private to the user; the finished file is an ordinary one.
  ::fchmod(fd, 0644);
  // Set only once the file exists, so discard() has nothing to unlink when mkstemp failed.
  tempPath_ = std::move(name);
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    // fail() reads errno, so it comes before close(), which may change it.
    fail("cannot open", tempPath_);
    ::close(fd);
    discard();
  }
}

FileWriter::~FileWriter() { discard(); }

void FileWriter::fail(const char* what, const std::string& which) {
  if (error_.empty()) error_ = std::string(what) + " " + which + ": " + std::strerror(errno);
}

bool FileWriter::write(const void* data, std::size_t size) {
  if (failed() || !file_) return false;
  if (size != 0 && std::fwrite(data, 1, size, file_) != size) {
    fail("cannot write", tempPath_);
    discard();
    return false;
  }
  return true;
}

bool FileWriter::close() {
  if (!file_) return !failed();
  std::FILE* f = file_;
  // Cleared first because f is unusable after fclose, even a failed one, and discard() must not
  // close it again.
  file_ = nullptr;
  // What is still buffered is written here: a full disk often shows only now.
  const bool flushed = std::fflush(f) == 0 && !std::ferror(f);
  if (!flushed) fail("cannot write", tempPath_);
  if (std::fclose(f) != 0) fail("cannot write", tempPath_);
  if (failed()) discard();
  return !failed();
}

bool FileWriter::commit() {
  // tempPath_ is empty after a discard or an earlier commit, so a second commit() returns false.
  if (!close() || tempPath_.empty()) return false;
  if (std::rename(tempPath_.c_str(), path_.c_str()) != 0) {
    fail("cannot rename into", path_);
    discard();
    return false;
  }
  // Gives up the temporary name, so the destructor has nothing to unlink.
  tempPath_.clear();
  return true;
}

void FileWriter::discard() {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!tempPath_.empty()) {
    ::unlink(tempPath_.c_str());
    tempPath_.clear();
  }
}

bool writeFileWhole(const std::string& path, std::string_view bytes, std::string* error) {
  FileWriter out(path);
  const bool ok = out.write(bytes.data(), bytes.size()) && out.commit();
  if (!ok && error) *error = out.error();
  return ok;
}

}  // namespace petal
