#include "engine/store.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "engine/files.h"
#include "engine/platform.h"
#include "engine/trace.h"

namespace petal {

namespace fs = std::filesystem;

namespace {

// Keys are blobs so that they compare byte for byte whatever they hold.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS pairs("
    "key BLOB PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kGet = "SELECT type, value FROM pairs WHERE key = ?1";
constexpr const char* kSet =
    "INSERT INTO pairs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

// Errors that say the file is not a usable store: it is set aside, never written over.
bool isDamage(int rc) {
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_CANTOPEN:
    case SQLITE_FORMAT:
      return true;
    default:
      return rc == SQLITE_IOERR_SHORT_READ;
  }
}

// Errors of the file or the disk under it, after which the store moves elsewhere.
bool isStorageFault(int rc) {
  switch (rc & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PERM:
    case SQLITE_PROTOCOL:
    case SQLITE_NOLFS:
      return true;
    default:
      return isDamage(rc);
  }
}

bool entryExists(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

std::string errorText(sqlite3* db, int rc) {
  std::string s = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return s + " (" + std::to_string(rc) + ")";
}

const char* blobOf(std::string_view s) { return s.empty() ? "" : s.data(); }

}  // namespace

Store& Store::shared() {
  static Store store;
  return store;
}

void Store::openAt(const std::string& dir) {
  Store& s = shared();
  std::lock_guard<std::mutex> g(s.mutex_);
  s.openLocked(dir);
}

void Store::closeShared() {
  Store& s = shared();
  std::lock_guard<std::mutex> g(s.mutex_);
  s.closeLocked();
}

Store::~Store() {
  std::lock_guard<std::mutex> g(mutex_);
  closeLocked();
}

void Store::ensureOpen() {
  if (backing_ == Backing::Closed) openLocked(Files::writablePath());
}

void Store::closeLocked() {
  sqlite3_finalize(get_);
  sqlite3_finalize(set_);
  get_ = set_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  backing_ = Backing::Closed;
  path_.clear();
}

void Store::openLocked(const std::string& dir) {
  closeLocked();
  fs::path folder = dir.empty() ? fs::path(".") : fs::path(dir);
  std::error_code ec;
  fs::create_directories(folder, ec);
  const std::string path = (folder / kFileName).string();

  std::string why;
  Outcome o = tryOpenFile(path, why);
  if (o == Outcome::Ok) return;
  if (o == Outcome::Damaged && entryExists(path)) {
    std::string aside = moveAside(path);
    if (!aside.empty()) {
      logLine("store: " + path + " unusable (" + why + "), moved to " + aside + ", starting a new store");
      o = tryOpenFile(path, why);
      if (o == Outcome::Ok) return;
    }
  }
  openMemory(false, path + ": " + why);
}

Store::Outcome Store::tryOpenFile(const std::string& path, std::string& why) {
  sqlite3* db = nullptr;
  // Our mutex serialises every call, so the connection needs no lock of its own.
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  auto fail = [&](int code) {
    why = errorText(db, code);
    sqlite3_close(db);
    return isDamage(code) ? Outcome::Damaged : Outcome::Unavailable;
  };
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 2000);
  // One connection serves the whole process, so it keeps the file locked for its
  // life: no lock calls on every read and write, no shared-memory index beside the
  // file, and a second copy of the game cannot write the same file under us (it
  // finds the file busy and keeps its settings in memory). Set before the first read
  // so that WAL never uses shared memory.
  rc = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);

  // Look before writing anything: a file found unusable is set aside as it was.
  // A damaged page may hide anywhere; the store is tiny, so check it all now rather
  // than fail on some later read.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(check);
  std::string verdict;
  if (rc == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(check, 0);
    verdict = t ? reinterpret_cast<const char*>(t) : "";
  }
  sqlite3_finalize(check);
  if (rc != SQLITE_ROW) return fail(rc);
  if (verdict != "ok") {
    why = "integrity check: " + verdict;
    sqlite3_close(db);
    return Outcome::Damaged;
  }

  db_ = db;
  auto drop = [&](Outcome o) {
    sqlite3_finalize(get_);
    sqlite3_finalize(set_);
    get_ = set_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
    return o;
  };
  // A table of ours must have our shape; the statements will not prepare otherwise.
  sqlite3_stmt* probe = nullptr;
  rc = sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'pairs'", -1, &probe,
                          nullptr);
  if (rc != SQLITE_OK) {
    why = errorText(db_, rc);
    return drop(isDamage(rc) ? Outcome::Damaged : Outcome::Unavailable);
  }
  rc = sqlite3_step(probe);
  sqlite3_finalize(probe);
  if (rc == SQLITE_ROW) {
    Outcome o = prepareStatements(why);
    if (o != Outcome::Ok) return drop(o);
  } else if (rc != SQLITE_DONE) {
    why = errorText(db_, rc);
    return drop(isDamage(rc) ? Outcome::Damaged : Outcome::Unavailable);
  }

  // WAL with synchronous=NORMAL: a commit has reached the kernel (the WAL file) when
  // the write returns, so it survives any death of the process; only a power cut or
  // kernel crash can drop the last commits, never corrupt the file. The store is
  // rewritten with its start values at every start, so that loss is harmless here,
  // while FULL would make every write on the frame thread wait for the disk
  // (about seven times slower a write; bench/store_bench.cpp).
  for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"}) {
    rc = sqlite3_exec(db_, pragma, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      why = errorText(db_, rc);
      return drop(isDamage(rc) ? Outcome::Damaged : Outcome::Unavailable);
    }
  }
  if (!get_) {
    Outcome o = prepareSchema(why);
    if (o != Outcome::Ok) return drop(o);
  }
  backing_ = Backing::File;
  path_ = path;
  return Outcome::Ok;
}

Store::Outcome Store::prepareSchema(std::string& why) {
  int rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    why = errorText(db_, rc);
    return isDamage(rc) ? Outcome::Damaged : Outcome::Unavailable;
  }
  return prepareStatements(why);
}

Store::Outcome Store::prepareStatements(std::string& why) {
  int rc = sqlite3_prepare_v3(db_, kGet, -1, SQLITE_PREPARE_PERSISTENT, &get_, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db_, kSet, -1, SQLITE_PREPARE_PERSISTENT, &set_, nullptr);
  if (rc == SQLITE_OK) return Outcome::Ok;
  why = errorText(db_, rc);
  // A table of another shape under our name: not ours to write into.
  return (isDamage(rc) || (rc & 0xff) == SQLITE_ERROR) ? Outcome::Damaged : Outcome::Unavailable;
}

void Store::openMemory(bool copyCurrent, const std::string& why) {
  sqlite3* mem = nullptr;
  if (sqlite3_open_v2(":memory:", &mem, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    sqlite3_close(mem);
    mem = nullptr;
  }
  if (mem && copyCurrent && db_) {
    // Keep what this run has seen so far; the file just stops receiving writes.
    if (sqlite3_backup* b = sqlite3_backup_init(mem, "main", db_, "main")) {
      sqlite3_backup_step(b, -1);
      sqlite3_backup_finish(b);
    }
  }
  closeLocked();
  if (!mem) {
    backing_ = Backing::None;
    logLine("store: cannot keep settings (" + why + "), values are not kept this run");
    return;
  }
  db_ = mem;
  std::string err;
  if (prepareSchema(err) != Outcome::Ok) {
    closeLocked();
    backing_ = Backing::None;
    logLine("store: cannot keep settings (" + why + "; " + err + "), values are not kept this run");
    return;
  }
  backing_ = Backing::Memory;
  logLine("store: cannot keep settings in a file (" + why + "), keeping them in memory for this run");
}

namespace {

// Damaged stores kept beside the store for inspection: the newest few. Older
// ones go, so a store that keeps breaking cannot fill the folder.
constexpr std::size_t kKeptDamagedStores = 3;

// The numbers n of the "<store>.corrupt-n" entries (or their "-wal") beside `path`, ascending.
std::vector<unsigned long long> setAsideNumbers(const std::string& path) {
  const fs::path store(path);
  const std::string stem = store.filename().string() + ".corrupt-";
  std::vector<unsigned long long> numbers;
  std::error_code ec;
  for (fs::directory_iterator it(store.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.compare(0, stem.size(), stem) != 0) continue;
    std::string digits = name.substr(stem.size());
    if (digits.size() > 4 && digits.compare(digits.size() - 4, 4, "-wal") == 0) digits.resize(digits.size() - 4);
    if (digits.empty() || digits.size() > 18 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    numbers.push_back(std::stoull(digits));
  }
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

}  // namespace

std::string Store::moveAside(const std::string& path) {
  std::vector<unsigned long long> taken = setAsideNumbers(path);
  const std::string aside = path + ".corrupt-" + std::to_string(taken.empty() ? 1 : taken.back() + 1);
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) return {};
  // A journal left beside the old file belongs to it: replayed into a new store it
  // would write old pages over it.
  if (entryExists(path + "-wal")) fs::rename(path + "-wal", aside + "-wal", ec);
  fs::remove(path + "-shm", ec);
  fs::remove(path + "-journal", ec);
  // The one just set aside is the newest; only the few before it stay.
  if (taken.size() >= kKeptDamagedStores) {
    for (std::size_t i = 0; i + (kKeptDamagedStores - 1) < taken.size(); ++i) {
      const std::string old = path + ".corrupt-" + std::to_string(taken[i]);
      fs::remove(old, ec);
      fs::remove(old + "-wal", ec);
    }
  }
  return aside;
}

bool Store::recover(int rc, std::string_view during) {
  if (backing_ != Backing::File) return false;
  std::string why = std::string(during) + ": " + errorText(db_, rc);
  const std::string path = path_;
  if (isDamage(rc)) {
    closeLocked();
    std::string aside = moveAside(path);
    if (!aside.empty()) {
      logLine("store: " + path + " damaged (" + why + "), moved to " + aside + ", starting a new store");
      std::string err;
      if (tryOpenFile(path, err) == Outcome::Ok) return true;
      why += "; " + err;
    }
    openMemory(false, path + ": " + why);
  } else {
    openMemory(true, path + ": " + why);
  }
  return db_ != nullptr;
}

bool Store::findLocked(std::string_view key, Type type) {
  ensureOpen();
  if (!db_) return false;
  if (sqlite3_bind_blob(get_, 1, blobOf(key), static_cast<int>(key.size()), SQLITE_STATIC) != SQLITE_OK) return false;
  int rc = sqlite3_step(get_);
  if (rc == SQLITE_ROW) {
    if (sqlite3_column_int(get_, 0) != static_cast<int>(type)) return false;
    const int stored = sqlite3_column_type(get_, 1);
    return type == Type::Text ? stored == SQLITE_TEXT : stored == SQLITE_INTEGER;
  }
  if (rc != SQLITE_DONE) {
    const std::string what = "read of \"" + std::string(key) + "\"";
    const std::string err = errorText(db_, rc);
    finishGet();
    // Only a damaged file is replaced on a read; a busy one just gives the default.
    if (!isDamage(rc) || !recover(rc, what)) logLine("store: " + what + " failed: " + err);
  }
  return false;
}

void Store::finishGet() {
  if (!get_) return;
  sqlite3_reset(get_);
  sqlite3_clear_bindings(get_);
}

bool Store::writeLocked(std::string_view key, Type type, int64_t number, std::string_view text) {
  ensureOpen();
  const std::string what = "write of \"" + std::string(key) + "\"";
  std::string err = "no store this run";
  for (int attempt = 0; attempt < 2 && db_; ++attempt) {
    // Autocommit: the statement is its own transaction, committed when step returns.
    int rc = sqlite3_bind_blob(set_, 1, blobOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(set_, 2, static_cast<int>(type));
    if (rc == SQLITE_OK) {
      rc = type == Type::Text
               ? sqlite3_bind_text(set_, 3, blobOf(text), static_cast<int>(text.size()), SQLITE_STATIC)
               : sqlite3_bind_int64(set_, 3, number);
    }
    const bool bound = rc == SQLITE_OK;
    if (bound) rc = sqlite3_step(set_);
    err = rc == SQLITE_DONE ? std::string() : errorText(db_, rc);
    sqlite3_reset(set_);
    sqlite3_clear_bindings(set_);
    if (rc == SQLITE_DONE) {
      if (backing_ == Backing::File) persistWrites();
      return true;
    }
    // A value the database refuses (too big) says nothing about the file.
    if (!bound || !isStorageFault(rc) || !recover(rc, what)) break;
  }
  logLine("store: " + what + " failed: " + err);
  return false;
}

bool Store::getBool(std::string_view key, bool def) {
  std::lock_guard<std::mutex> g(mutex_);
  bool out = def;
  if (findLocked(key, Type::Bool)) {
    const int64_t v = sqlite3_column_int64(get_, 1);
    if (v == 0 || v == 1) out = v == 1;
  }
  finishGet();
  return out;
}

int32_t Store::getInt(std::string_view key, int32_t def) {
  std::lock_guard<std::mutex> g(mutex_);
  int32_t out = def;
  if (findLocked(key, Type::Int)) {
    const int64_t v = sqlite3_column_int64(get_, 1);
    if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
      out = static_cast<int32_t>(v);
    }
  }
  finishGet();
  return out;
}

std::string Store::getText(std::string_view key, std::string_view def) {
  std::lock_guard<std::mutex> g(mutex_);
  std::string out(def);
  if (findLocked(key, Type::Text)) {
    const unsigned char* t = sqlite3_column_text(get_, 1);
    const int n = sqlite3_column_bytes(get_, 1);
    out.assign(t ? reinterpret_cast<const char*>(t) : "", static_cast<size_t>(n));
  }
  finishGet();
  return out;
}

// The trace line is written under the lock so that its order is the commit order.
void Store::setBool(std::string_view key, bool value) {
  std::lock_guard<std::mutex> g(mutex_);
  if (writeLocked(key, Type::Bool, value ? 1 : 0, {})) {
    Trace::event("store", {{"key", key}, {"type", "bool"}, {"value", value}});
  }
}

void Store::setInt(std::string_view key, int32_t value) {
  std::lock_guard<std::mutex> g(mutex_);
  if (writeLocked(key, Type::Int, value, {})) {
    Trace::event("store", {{"key", key}, {"type", "int"}, {"value", static_cast<int>(value)}});
  }
}

void Store::setText(std::string_view key, std::string_view value) {
  std::lock_guard<std::mutex> g(mutex_);
  if (writeLocked(key, Type::Text, 0, value)) {
    Trace::event("store", {{"key", key}, {"type", "text"}, {"value", value}});
  }
}

bool Store::persistent() {
  std::lock_guard<std::mutex> g(mutex_);
  ensureOpen();
  return backing_ == Backing::File;
}

std::string Store::filePath() {
  std::lock_guard<std::mutex> g(mutex_);
  ensureOpen();
  return backing_ == Backing::File ? path_ : std::string();
}

}  // namespace petal
