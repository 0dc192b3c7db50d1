// Settings store: typed key-value pairs in an SQLite file in the writable folder.
//
// Every set is committed and traced (`store`) before it returns. Every call may come
// from any thread. A key holds one value of one type: reading it as another type gives
// the default, as if it had never been written. Keys are compared byte for byte.
#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace petal {

class Store {
 public:
  // File name of the store inside its folder.
  static constexpr const char* kFileName = "settings.sqlite";

  // The process-wide store; opened at Files::writablePath() on first use if not open.
  // The reference stays valid for the whole run, across openAt and closeShared.
  static Store& shared();
  // (Re)opens the shared store at `dir` (created if absent).
  static void openAt(const std::string& dir);
  // Closes the shared store; the next use opens it again at Files::writablePath().
  static void closeShared();

  // Reads return `def` when the key was never written or holds another type.
  bool getBool(std::string_view key, bool def);
  int32_t getInt(std::string_view key, int32_t def);
  std::string getText(std::string_view key, std::string_view def);

  // Each set is one durable transaction, then one `store` trace line.
  void setBool(std::string_view key, bool value);
  void setInt(std::string_view key, int32_t value);
  void setText(std::string_view key, std::string_view value);

  // True while values go to the file; false when this run fell back to memory
  // (the file could neither be opened nor replaced). Opens the store if needed.
  bool persistent();
  // Full path of the store file in use, or "" in memory. Opens the store if needed.
  std::string filePath();

  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

 private:
  enum class Type : int { Bool = 1, Int = 2, Text = 3 };
  enum class Backing { Closed, File, Memory, None };
  enum class Outcome { Ok, Damaged, Unavailable };

  Store() = default;
  ~Store();

  // All below run with mutex_ held.
  void ensureOpen();
  void openLocked(const std::string& dir);
  void closeLocked();
  Outcome tryOpenFile(const std::string& path, std::string& why);
  Outcome prepareSchema(std::string& why);
  Outcome prepareStatements(std::string& why);
  void openMemory(bool copyCurrent, const std::string& why);
  // Renames a damaged store to "<path>.corrupt-N" (N one past the highest there) and
  // keeps only the newest few of those; the new name, or "" if it cannot be moved.
  std::string moveAside(const std::string& path);
  bool recover(int rc, std::string_view during);
  // Steps the get statement for `key`; true when it stands on a row of `type`
  // (the caller reads the value, then calls finishGet).
  bool findLocked(std::string_view key, Type type);
  void finishGet();
  // One committed write; false (logged) if it could not be made.
  bool writeLocked(std::string_view key, Type type, int64_t number, std::string_view text);

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  Backing backing_ = Backing::Closed;
  std::string path_;
};

}  // namespace petal
