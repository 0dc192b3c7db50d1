// Asset lookup (root, then the search folders in order) and the writable folder.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace petal {

class Files {
 public:
  static void setAssetRoot(std::string root);
  static const std::string& assetRoot();
  // Appends a folder (relative to the asset root) at the end of the search list.
  static void addSearchFolder(std::string folder);
  static const std::vector<std::string>& searchFolders();
  static void clearSearchFolders();

  // Full path of the first match, or "" (not traced). Absolute paths are taken as they are.
  static std::string resolve(std::string_view name);
  // As resolve, but a failed lookup is traced as a missing asset, `where` naming the asker.
  static std::string find(std::string_view name, std::string_view where);

  static void setWritablePath(std::string dir);  // created if absent
  // The writable folder, with a trailing slash.
  static const std::string& writablePath();

  static bool exists(const std::string& path);
  static bool readAll(const std::string& path, std::string& out);

  // Removes the temporary files "<name>.part-XXXXXX" that writers which never
  // finished (a run that was killed) left in `folder`. Returns how many.
  static int removeStalePartFiles(const std::string& folder);
};

// A file written whole or not at all. The bytes go to a temporary file beside
// `path` (path + ".part-XXXXXX"); commit() renames it into place only when every
// write and the close succeeded. On any failure (full disk, missing folder)
// nothing of this writer is left: not at `path`, not as a temporary file.
class FileWriter {
 public:
  explicit FileWriter(std::string path);
  // Removes the temporary file unless it was committed.
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  // False once anything failed; later writes do nothing.
  bool write(const void* data, std::size_t size);
  // Flushes and closes the temporary file, which stays readable at tempPath()
  // until commit() or the writer's end. False if any write or the close failed.
  bool close();
  // close(), then the rename into place. False leaves nothing behind.
  bool commit();
  // Drops what was written: the temporary file is removed.
  void discard();

  bool failed() const { return !error_.empty(); }
  // Why it failed ("" while it has not).
  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }
  const std::string& tempPath() const { return tempPath_; }

 private:
  void fail(const char* what, const std::string& which);

  std::string path_;
  std::string tempPath_;
  std::FILE* file_ = nullptr;
  std::string error_;
};

// `bytes` into `path` through a FileWriter; on false `error` says why and no file was written.
bool writeFileWhole(const std::string& path, std::string_view bytes, std::string* error = nullptr);

}  // namespace petal
