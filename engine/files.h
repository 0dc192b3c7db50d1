// Asset lookup (root, then the search folders in order) and the writable folder.
#pragma once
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
};

}  // namespace petal
