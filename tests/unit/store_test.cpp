/*
 * Checks that the settings store gives back exactly what was put in, across reopening, damaged or
 * locked files, a failing disk, racing threads and a killed process. The tests share one store
 * object, pointed at a temporary folder by the fixture, and reopen it so that values have to come
 * from the file. A trace watcher collects events under a lock, from which tests count the traced
 * sets and the problems logged. Where a test changes the store's files by hand, the shared store
 * has to be closed first.
 */
#include "engine/store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/files.h"
#include "engine/trace.h"

namespace fs = std::filesystem;
using petal::Files;
using petal::Store;
using petal::Trace;
using petal::TraceFields;

namespace {

struct Event {
  std::string ev;
  TraceFields fields;
  // A missing field gives a marker text rather than an empty string, so it cannot pass for a field
  // that was traced empty.
  std::string field(const std::string& name) const {
    for (const auto& [k, v] : fields)
      if (k == name) return v;
    return "<absent>";
  }
};

std::string readFile(const std::string& path) {
  std::string out;
  // The result of the read is not looked at, so a caller that depends on the content asserts that
  // the returned string is not empty.
  petal::Files::readAll(path, out);
  return out;
}

void writeFile(const std::string& path, const std::string& bytes) {
  // Binary mode keeps line ends and NULs as given, and truncation drops the rest of a longer file
  // already there.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Each test gets its own folder and a closed shared store, and records the trace.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name into this buffer, so it has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/store_test.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    Store::closeShared();
    // The watcher can be called from several threads at once in the threaded test, hence the lock.
    // The event name arrives as a view and is copied, since the record outlives the call.
    Trace::setWatcher([this](std::string_view ev, const TraceFields& f) {
      std::lock_guard<std::mutex> g(eventsLock_);
      events_.push_back({std::string(ev), f});
    });
  }
  // The store is closed before its folder is deleted, and the watcher is removed because it
  // captures this fixture. The error_code form keeps a failed removal from throwing.
  void TearDown() override {
    Store::closeShared();
    Trace::setWatcher(nullptr);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  std::string storeFile() const { return dir_ + "/settings.sqlite"; }
  void reopen() { reopen(dir_); }
  // Static and with a folder argument, for tests that use a subfolder per case. A reference from
  // Store::shared() taken earlier stays usable across it.
  static void reopen(const std::string& dir) {
    Store::closeShared();
    Store::openAt(dir);
  }
  // Returns copies made under the lock, so the caller can go through them while other threads go
  // on recording.
  std::vector<Event> events(const std::string& ev) {
    std::lock_guard<std::mutex> g(eventsLock_);
    std::vector<Event> out;
    for (const auto& e : events_)
      if (e.ev == ev) out.push_back(e);
    return out;
  }
  void clearEvents() {
    std::lock_guard<std::mutex> g(eventsLock_);
    events_.clear();
  }

  std::string dir_;
  std::mutex eventsLock_;
  std::vector<Event> events_;
};

// The length is given because a string built from the bare literal would end at the NUL and become
// plain "a".
const std::string kNulKey("a\0b", 3);
// Larger than the largest SQLite page of 65536 bytes, so the value has to be spread over several
// pages.
const std::string kBigText(300000, 'x');

// --- Round trips -----------------------------------------------------------------

TEST_F(StoreTest, IntsRoundTripAndPersist) {
  const std::vector<std::pair<std::string, int32_t>> cases = {
      {"adData", 0},
      {"totalCoins", 20},
      {"neg", -1},
      {"max", std::numeric_limits<int32_t>::max()},
      {"min", std::numeric_limits<int32_t>::min()},
      {"", 77},
      {"ключ-🌹", -123456},
      {"it's \"quoted\"", 5},
      {kNulKey, 9},
  };
  Store::openAt(dir_);
  Store& s = Store::shared();
  for (const auto& [k, v] : cases) s.setInt(k, v);
  // 4242 is none of the stored values, so a lost key shows up as a mismatch.
  for (const auto& [k, v] : cases) EXPECT_EQ(s.getInt(k, 4242), v) << "key " << k;
  reopen();
  for (const auto& [k, v] : cases) EXPECT_EQ(s.getInt(k, 4242), v) << "after reopen, key " << k;
}

TEST_F(StoreTest, BoolsRoundTripAndPersist) {
  // Both values against both defaults, so a default can never pass for a stored value.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"scaleY", true}, {"soundState", false}, {"", true}, {"é✿", false}, {"x'y", true}, {kNulKey, false},
  };
  Store::openAt(dir_);
  Store& s = Store::shared();
  for (const auto& [k, v] : cases) s.setBool(k, v);
  // The first round reads from the store as it was written, the second after the reopen at the end
  // of the first.
  for (int round = 0; round < 2; ++round) {
    for (const auto& [k, v] : cases) {
      EXPECT_EQ(s.getBool(k, true), v) << "key " << k << " round " << round;
      EXPECT_EQ(s.getBool(k, false), v) << "key " << k << " round " << round;
    }
    reopen();
  }
}

TEST_F(StoreTest, TextsRoundTripAndPersist) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"rulesMetaResponce", "NULL"},
      {"empty", ""},
      {"unicode", "Brautkleid ✿ 花嫁 🌹 ñ"},
      {"sql", "'); DROP TABLE pairs; --"},
      {"quotes", "a \"b\" 'c' \\d"},
      {"nul", std::string("left\0right", 10)},
      {"lines", "one\ntwo\r\nthree\t"},
      {"big", kBigText},
      {"", "empty key"},
      {kNulKey, "nul key"},
  };
  Store::openAt(dir_);
  Store& s = Store::shared();
  for (const auto& [k, v] : cases) s.setText(k, v);
  for (int round = 0; round < 2; ++round) {
    for (const auto& [k, v] : cases) EXPECT_EQ(s.getText(k, "default"), v) << "key " << k << " round " << round;
    reopen();
  }
}

TEST_F(StoreTest, KeysMatchExactlyByteForByte) {
  Store::openAt(dir_);
  Store& s = Store::shared();
  // Three keys differ only from a NUL onwards. If keys were cut there, "a", "a\0b" and "a\0" would
  // share one row, and reading "a" would give 104, the last of the three writes, instead of 100.
  const std::vector<std::string> keys = {"a", "A", "a ", kNulKey, std::string("a\0", 2), "", "x'", "x\"", "x"};
  for (size_t i = 0; i < keys.size(); ++i) s.setInt(keys[i], static_cast<int32_t>(i) + 100);
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(s.getInt(keys[i], -1), static_cast<int32_t>(i) + 100) << i;
  // Keys that would match something if they were pasted into the query text.
  for (const char* probe : {"x' OR '1'='1", "%", "_", "a%", "' OR 1 --"}) {
    EXPECT_EQ(s.getInt(probe, -7), -7) << probe;
    EXPECT_EQ(s.getText(probe, "none"), "none") << probe;
  }
}

TEST_F(StoreTest, OverwriteKeepsLastValue) {
  Store::openAt(dir_);
  Store& s = Store::shared();
  s.setBool("touchState", true);
  s.setBool("touchState", false);
  s.setText("path", "first");
  s.setText("path", "second");
  s.setInt("load", 5);
  s.setInt("load", -5);
  // Nothing is read before this, so the checks below show the last value in the file. Each default
  // differs from the value expected.
  reopen();
  EXPECT_FALSE(s.getBool("touchState", true));
  EXPECT_EQ(s.getText("path", ""), "second");
  EXPECT_EQ(s.getInt("load", 0), -5);
}

// --- Defaults and types ----------------------------------------------------------

TEST_F(StoreTest, NeverWrittenKeysGiveTheDefault) {
  Store::openAt(dir_);
  Store& s = Store::shared();
  // The near names are written at the end of the first round, so the second round's reads run with
  // those neighbours in the store.
  for (int round = 0; round < 2; ++round) {
    EXPECT_FALSE(s.getBool("isOnMain", false));
    EXPECT_TRUE(s.getBool("isOnMain", true));
    EXPECT_EQ(s.getInt("useCase", 2), 2);
    EXPECT_EQ(s.getInt("useCase", -9), -9);
    EXPECT_EQ(s.getText("adImagePath", "NULL"), "NULL");
    EXPECT_EQ(s.getText("adImagePath", ""), "");
    // A near name must not be taken for the key.
    s.setBool("isOnMainX", true);
    s.setInt("useCas", 7);
  }
}

TEST_F(StoreTest, ReadingAnotherTypeGivesTheDefault) {
  Store::openAt(dir_);
  Store& s = Store::shared();
  // All three values look like 1 or true, so a read that converted between types would give 1,
  // true or "1" instead of the default asked for.
  s.setInt("i", 1);
  s.setBool("b", true);
  s.setText("t", "1");
  for (int round = 0; round < 2; ++round) {
    EXPECT_FALSE(s.getBool("i", false));
    EXPECT_EQ(s.getText("i", "d"), "d");
    EXPECT_EQ(s.getInt("b", 9), 9);
    EXPECT_EQ(s.getText("b", "d"), "d");
    EXPECT_EQ(s.getInt("t", 9), 9);
    EXPECT_FALSE(s.getBool("t", false));
    reopen();
  }
  // A write of another type replaces the value and its type.
  s.setText("i", "now text");
  EXPECT_EQ(s.getInt("i", -3), -3);
  EXPECT_EQ(s.getText("i", ""), "now text");
}

// --- The trace ---------------------------------------------------------------------

TEST_F(StoreTest, EverySetWritesItsTraceLine) {
  const std::string tracePath = dir_ + "/trace.jsonl";
  ASSERT_TRUE(Trace::open(tracePath));
  // A fixed clock makes the time in each line predictable: 2.5 is written as 2.500.
  Trace::setTime(2.5);
  Store::openAt(dir_);
  Store& s = Store::shared();
  s.setBool("scaleY", true);
  s.setBool("bannerAllowed", false);
  s.setInt("adData", -120);
  s.setInt("min", std::numeric_limits<int32_t>::min());
  s.setText("rulesMetaResponce", "a \"b\"\n✿");
  s.getInt("adData", 0);  // reads are not traced
  // The trace is closed before its file is read so that no line is still buffered. The clock is
  // then set back, as it is shared with other tests.
  Trace::close();
  Trace::setTime(0);
  EXPECT_EQ(readFile(tracePath),
            "{\"t\":2.500,\"ev\":\"store\",\"key\":\"scaleY\",\"type\":\"bool\",\"value\":true}\n"
            "{\"t\":2.500,\"ev\":\"store\",\"key\":\"bannerAllowed\",\"type\":\"bool\",\"value\":false}\n"
            "{\"t\":2.500,\"ev\":\"store\",\"key\":\"adData\",\"type\":\"int\",\"value\":-120}\n"
            "{\"t\":2.500,\"ev\":\"store\",\"key\":\"min\",\"type\":\"int\",\"value\":-2147483648}\n"
            "{\"t\":2.500,\"ev\":\"store\",\"key\":\"rulesMetaResponce\",\"type\":\"text\","
            "\"value\":\"a \\\"b\\\"\\n✿\"}\n");
  // The same five sets must also have reached the watcher; a traced read would make it six.
  const auto ev = events("store");
  ASSERT_EQ(ev.size(), 5u);
  EXPECT_EQ(ev[2].field("key"), "adData");
  EXPECT_EQ(ev[2].field("type"), "int");
  EXPECT_EQ(ev[2].field("value"), "-120");
}

// --- Damaged and unusable files ----------------------------------------------------

// A store file with enough rows to span many pages.
void writeFullStore(const std::string& dir) {
  Store::openAt(dir);
  // 400 values of 200 bytes are 80000 bytes of text, about 20 pages of 4096. The close afterwards
  // matters because the damage is done to the main file, which must hold the rows by then.
  for (int i = 0; i < 400; ++i) Store::shared().setText("key" + std::to_string(i), std::string(200, 'v'));
  Store::closeShared();
}

// One way to spoil a store. `make` is a plain function pointer, so its lambdas cannot capture and
// get both paths as arguments; it must leave a non-empty file at `file` and the shared store
// closed.
struct Damage {
  const char* name;
  void (*make)(const std::string& dir, const std::string& file);
};

const Damage kDamages[] = {
    {"garbage bytes",
     [](const std::string&, const std::string& file) {
       std::string junk(8192, '\0');
       // Repeatable junk: the first bytes are 7, 138 and 18, so it does not begin like an SQLite
       // file. The pattern repeats every 251 bytes and so never lines up with pages.
       for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>((i * 131 + 7) % 251);
       writeFile(file, junk);
     }},
    {"plain text", [](const std::string&, const std::string& file) { writeFile(file, "not a database\n"); }},
    {"truncated store",
     [](const std::string& dir, const std::string& file) {
       writeFullStore(dir);
       // The extra 100 bytes make the cut fall inside a page, as half of a whole number of pages
       // is a multiple of half a page. The header survives and still describes the full file.
       fs::resize_file(file, fs::file_size(file) / 2 + 100);
     }},
    {"page overwritten",
     [](const std::string& dir, const std::string& file) {
       writeFullStore(dir);
       std::string bytes = readFile(file);
       ASSERT_GT(bytes.size(), 12000u);
       // With 4096-byte pages this leaves the first page and its header whole and spoils the
       // second and most of the third, so the file still looks like a database from its start.
       for (size_t i = 4096; i < 12000; ++i) bytes[i] = static_cast<char>(0xA5);
       writeFile(file, bytes);
     }},
    {"foreign database",
     [](const std::string&, const std::string& file) {
       // Some other program's table under our name.
       sqlite3* db = nullptr;
       // This file is sound SQLite, so a check for damage alone would accept it; what rules it out
       // is the shape of its `pairs` table.
       ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
       EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE pairs(a, b); INSERT INTO pairs VALUES(1, 2);", nullptr, nullptr,
                              nullptr),
                 SQLITE_OK);
       sqlite3_close(db);
     }},
};

TEST_F(StoreTest, DamagedFileIsMovedAsideAndAFreshStoreWorks) {
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.name);
    // The case's index in the table names its folder, so every case starts without set-aside files
    // and its own must become number 1.
    const std::string dir = dir_ + "/" + std::to_string(&d - kDamages);
    fs::create_directories(dir);
    const std::string file = dir + "/settings.sqlite";
    d.make(dir, file);
    const std::string damaged = readFile(file);
    ASSERT_FALSE(damaged.empty());
    // Making the damage may itself have traced 400 sets, and earlier cases left their log events.
    // Clearing here lets the test demand exactly one log event from the open.
    clearEvents();

    Store::openAt(dir);
    Store& s = Store::shared();
    EXPECT_TRUE(s.persistent());
    EXPECT_EQ(s.filePath(), file);
    // The damaged bytes are kept for inspection, not overwritten.
    EXPECT_TRUE(readFile(file + ".corrupt-1") == damaged);
    const auto logs = events("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].field("text").find("settings.sqlite.corrupt-1"), std::string::npos) << logs[0].field("text");
    // Nothing of the old file shows through.
    EXPECT_EQ(s.getText("key1", "gone"), "gone");
    s.setInt("adData", 96);
    s.setText("exitImagePath", "NULL");
    reopen(dir);
    EXPECT_EQ(s.getInt("adData", 0), 96);
    EXPECT_EQ(s.getText("exitImagePath", ""), "NULL");
    EXPECT_FALSE(Files::exists(file + ".corrupt-2")) << "the fresh store was taken for damaged";
    Store::closeShared();
  }
}

TEST_F(StoreTest, EarlierSetAsideFilesAreNotOverwritten) {
  writeFile(storeFile() + ".corrupt-1", "first");
  writeFile(storeFile(), "second");
  Store::openAt(dir_);
  EXPECT_TRUE(Store::shared().persistent());
  EXPECT_EQ(readFile(storeFile() + ".corrupt-1"), "first");
  EXPECT_EQ(readFile(storeFile() + ".corrupt-2"), "second");
}

TEST_F(StoreTest, OnlyTheNewestSetAsideFilesAreKept) {
  // The new number is one past the highest present, not the first gap, and three files are kept
  // counting the new one. With 1, 2 and 7 there, the damaged file becomes 8 and 1 is deleted.
  struct Case {
    const char* name;
    std::vector<int> before;  // ".corrupt-N" files already there
    std::set<std::string> after;
    const char* newest;  // where the damaged file goes
  };
  const Case cases[] = {
      {"none yet", {}, {".corrupt-1"}, ".corrupt-1"},
      {"a gap", {1, 2, 7}, {".corrupt-2", ".corrupt-7", ".corrupt-8"}, ".corrupt-8"},
      {"a thousand breakages", [] {
         std::vector<int> all;
         for (int n = 1; n <= 999; ++n) all.push_back(n);
         return all;
       }(),
       {".corrupt-998", ".corrupt-999", ".corrupt-1000"},
       ".corrupt-1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = dir_ + "/" + std::to_string(&c - cases);
    fs::create_directories(dir);
    const std::string file = dir + "/settings.sqlite";
    for (int n : c.before) writeFile(file + ".corrupt-" + std::to_string(n), "older");
    // The oldest file gets a journal beside it, which has to be deleted along with it; a leftover
    // would appear in the listing below and break the comparison.
    if (!c.before.empty()) writeFile(file + ".corrupt-" + std::to_string(c.before.front()) + "-wal", "older journal");
    writeFile(file, "damaged");
    Store::openAt(dir);
    EXPECT_TRUE(Store::shared().persistent());
    std::set<std::string> aside;
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string name = e.path().filename().string();
      // The dot at the end of the prefix leaves out the live file and its "-wal" and "-shm"
      // companions. Cutting off "settings.sqlite" leaves names such as ".corrupt-8".
      if (name.rfind("settings.sqlite.", 0) == 0) aside.insert(name.substr(std::string("settings.sqlite").size()));
    }
    EXPECT_EQ(aside, c.after);
    EXPECT_EQ(readFile(file + c.newest), "damaged");
    Store::closeShared();
  }
}

TEST_F(StoreTest, JournalOfAnUnusableFileIsNotReplayedIntoTheNewStore) {
  // Leave a journal with committed rows beside the file, as a killed run does.
  Store::openAt(dir_);
  Store::shared().setText("old", "from the old file");
  const std::string wal = storeFile() + "-wal";
  ASSERT_TRUE(Files::exists(wal));
  // The copy is taken while the store is open, because SQLite normally folds the journal into the
  // main file and deletes it when the last connection closes.
  const std::string journal = readFile(wal);
  ASSERT_FALSE(journal.empty());
  Store::closeShared();
  // The journal alone holds every page, so only a file that cannot be opened at all
  // is set aside while its journal is still valid.
  fs::remove(storeFile());
  fs::create_directories(storeFile());
  writeFile(wal, journal);

  Store::openAt(dir_);
  Store& s = Store::shared();
  EXPECT_EQ(s.getText("old", "absent"), "absent");
  // The journal has to move away with the file it belongs to. Left under the live name, it would
  // lie beside the new database, where SQLite looks for rows to recover.
  EXPECT_TRUE(readFile(storeFile() + ".corrupt-1-wal") == journal);
  s.setBool("fresh", true);
  reopen();
  EXPECT_TRUE(s.getBool("fresh", false));
  EXPECT_EQ(s.getText("old", "absent"), "absent");
}

TEST_F(StoreTest, StoreNameTakenByAFolderIsMovedAside) {
  // The subfolder shows that the folder is moved whole, with its content, and not deleted or
  // replaced by an empty one.
  fs::create_directories(storeFile() + "/inside");
  Store::openAt(dir_);
  Store& s = Store::shared();
  EXPECT_TRUE(s.persistent());
  EXPECT_TRUE(fs::is_directory(storeFile() + ".corrupt-1/inside"));
  s.setInt("k", 3);
  reopen();
  EXPECT_EQ(s.getInt("k", 0), 3);
}

TEST_F(StoreTest, UnusableFolderFallsBackToMemoryForTheRun) {
  // A folder below a plain file can be neither created nor written.
  writeFile(dir_ + "/blocker", "x");
  // A path through a plain file fails for every user, whereas removed permissions would not stop a
  // test run as root.
  Store::openAt(dir_ + "/blocker/data");
  Store& s = Store::shared();
  EXPECT_FALSE(s.persistent());
  EXPECT_EQ(s.filePath(), "");
  const auto logs = events("log");
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].field("text").find("memory"), std::string::npos) << logs[0].field("text");

  EXPECT_EQ(s.getInt("load", 5), 5);
  EXPECT_TRUE(s.getBool("soundState", true));
  s.setInt("load", 8);
  s.setBool("soundState", false);
  s.setText("rulesExitMetaResponce", "feed");
  EXPECT_EQ(s.getInt("load", 5), 8);
  EXPECT_FALSE(s.getBool("soundState", true));
  EXPECT_EQ(s.getText("rulesExitMetaResponce", "NULL"), "feed");
  // The three sets are traced even though nothing reaches a disk, and the reads add no events.
  EXPECT_EQ(events("store").size(), 3u);
}

TEST_F(StoreTest, FileHeldByAnotherProcessIsLeftAloneAndTheRunUsesMemory) {
  Store::openAt(dir_);
  Store::shared().setInt("adData", 50);
  Store::closeShared();
  const std::string before = readFile(storeFile());

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(storeFile().c_str(), &other), SQLITE_OK);
  // A second connection in this same process plays the other program; its open transaction keeps
  // the store from writing.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  Store::openAt(dir_);
  Store& s = Store::shared();
  EXPECT_FALSE(s.persistent());
  s.setInt("adData", 70);
  EXPECT_EQ(s.getInt("adData", 0), 70);
  // The lock has to be gone before the reopen below, which expects the file to be usable again.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_FALSE(Files::exists(storeFile() + ".corrupt-1")) << "a busy file is not damaged";
  EXPECT_TRUE(readFile(storeFile()) == before);
  reopen();
  EXPECT_TRUE(s.persistent());
  // The 70 lived in memory for that run only, so the file's 50 is back.
  EXPECT_EQ(s.getInt("adData", 0), 50);
}

TEST_F(StoreTest, WriteFailureMidRunKeepsTheRunGoingInMemory) {
  // The child fills its file-size limit, so one write fails on the disk; every check's
  // failure sets one bit of its exit status.
  const std::string big(200000, 'b');
  // The limit is set in a child because it holds for the whole process, and an unprivileged
  // process cannot raise a lowered hard limit again.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    Trace::setWatcher(nullptr);
    Store::openAt(dir_);
    Store& s = Store::shared();
    s.setInt("kept", 1);
    s.setText("path", "before");
    // Bit 1 means the store did not start on disk, 2 that it still claims to be after the failed
    // write, 4 that the failed value was lost, 8 that earlier values were, and 16 that a later
    // write was. A status of 12 is thus 4 and 8 together.
    int bad = s.persistent() ? 0 : 1;
    std::uintmax_t largest = 0;
    // The limit is 8192 bytes above the largest file there, so what is already stored fits but the
    // 200000-byte text does not.
    for (const auto& e : fs::directory_iterator(dir_)) largest = std::max(largest, e.file_size());
    // By default this signal ends the process; ignored, it lets the oversized write return an
    // error that the store can handle.
    signal(SIGXFSZ, SIG_IGN);
    rlimit lim{static_cast<rlim_t>(largest + 8192), static_cast<rlim_t>(largest + 8192)};
    // 100 cannot be mistaken for a result of the checks, whose bits add up to 31 at most.
    if (setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(100);
    s.setText("big", big);
    if (s.persistent()) bad |= 2;
    if (s.getText("big", "") != big) bad |= 4;
    if (s.getInt("kept", 0) != 1 || s.getText("path", "") != "before") bad |= 8;
    s.setText("path", "after");
    if (s.getText("path", "") != "after") bad |= 16;
    // _exit skips the exit handlers and static destructors the child inherited from the test
    // program, and leaves without closing the store.
    _exit(bad);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "failed checks (bits): " << WEXITSTATUS(status);

  // The file holds what was committed before the failure, and is not damaged by it.
  Store::openAt(dir_);
  Store& s = Store::shared();
  EXPECT_TRUE(s.persistent());
  EXPECT_EQ(s.getInt("kept", 0), 1);
  // "after" was set once the child had gone over to memory, so the file still has the earlier
  // text.
  EXPECT_EQ(s.getText("path", ""), "before");
  EXPECT_EQ(s.getText("big", "absent"), "absent");
  EXPECT_FALSE(Files::exists(storeFile() + ".corrupt-1"));
}

// --- Lifetime of the shared store --------------------------------------------------

TEST_F(StoreTest, SharedStoreOpensLazilyInTheWritableFolder) {
  // The writable folder is a setting of the whole process, so it is saved here and put back at the
  // end, after the store in it is closed.
  const std::string before = petal::Files::writablePath();
  petal::Files::setWritablePath(dir_ + "/lazy");
  Store& s = Store::shared();
  s.setInt("currentLevel", 4);
  EXPECT_EQ(s.filePath(), dir_ + "/lazy/settings.sqlite");
  EXPECT_TRUE(Files::exists(dir_ + "/lazy/settings.sqlite"));
  Store::closeShared();
  // Same reference, reopened on its next use.
  EXPECT_EQ(s.getInt("currentLevel", 0), 4);
  EXPECT_EQ(&Store::shared(), &s);
  Store::closeShared();
  petal::Files::setWritablePath(before);
}

TEST_F(StoreTest, OpenAtSwitchesFolders) {
  // The reference is taken before any folder is chosen and follows each switch. Reading 0 in the
  // second folder shows that no value is carried over from the first.
  Store& s = Store::shared();
  Store::openAt(dir_ + "/one");
  s.setInt("k", 1);
  Store::openAt(dir_ + "/two");
  EXPECT_EQ(s.getInt("k", 0), 0);
  s.setInt("k", 2);
  Store::openAt(dir_ + "/one");
  EXPECT_EQ(s.getInt("k", 0), 1);
}

// --- Threads -----------------------------------------------------------------------

TEST_F(StoreTest, ConcurrentSetsAndGetsFromManyThreads) {
  Store::openAt(dir_);
  Store& s = Store::shared();
  constexpr int kThreads = 6;
  constexpr int kPerThread = 160;
  std::atomic<int> wrongReads{0};
  std::atomic<bool> stop{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int j = 0; j < kPerThread; ++j) {
        // Each thread has 20 number keys and a text key of its own, so it can check its writes
        // despite the others. "shared" is written by all of them, so what it reads back is not
        // checked.
        const std::string key = "t" + std::to_string(t) + "-" + std::to_string(j % 20);
        const int32_t v = t * 100000 + j;
        s.setInt(key, v);
        if (s.getInt(key, -1) != v) ++wrongReads;
        s.setText("text" + std::to_string(t), key);
        if (s.getText("text" + std::to_string(t), "") != key) ++wrongReads;
        s.setBool("shared", j % 2 == 0);
        s.getBool("shared", false);
      }
    });
  }
  // Reopening the same folder under the others' feet loses nothing.
  std::thread reopener([&] {
    while (!stop) {
      Store::openAt(dir_);
      std::this_thread::yield();
    }
  });
  for (auto& th : threads) th.join();
  // Set after the writers are joined, so that reopening goes on for as long as any of them is at
  // work.
  stop = true;
  reopener.join();

  EXPECT_EQ(wrongReads.load(), 0);
  reopen();
  for (int t = 0; t < kThreads; ++t) {
    for (int k = 0; k < 20; ++k) {
      // The last 20 rounds, 140 to 159, leave the final values. For thread 2 and k = 5 the last
      // round is 145, so the key "t2-5" must hold 200145.
      const int lastJ = kPerThread - 20 + k;
      EXPECT_EQ(s.getInt("t" + std::to_string(t) + "-" + std::to_string(k), -1), t * 100000 + lastJ);
    }
  }
  // Six threads with 160 rounds of three sets make 2880 events, however the reopenings fall
  // between them.
  EXPECT_EQ(events("store").size(), static_cast<size_t>(kThreads * kPerThread * 3));
  EXPECT_TRUE(events("log").empty());
}

// --- A killed process ----------------------------------------------------------------

// The child writes key "k<i>" = i, then reports i on the pipe; the parent kills it
// once it has heard `killAfter` reports and checks that every reported write is there.
void killMidStream(const std::string& dir, int killAfter) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    Trace::setWatcher(nullptr);
    Store::openAt(dir);
    Store& s = Store::shared();
    for (int32_t i = 0; i < 10000000; ++i) {
      // The report must follow the set: it tells the parent that the call has returned, which is
      // the promise under test.
      s.setInt("k" + std::to_string(i), i);
      if (i % 7 == 0) s.setText("last", std::to_string(i));
      if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(2);
    }
    _exit(1);
  }
  // With the parent's own write end closed, the pipe reaches its end once the child is gone, and a
  // read returns 0 instead of blocking.
  close(fds[1]);
  std::vector<int32_t> reported;
  // Gives false on a timeout, an error or the end of the pipe, which ends the loops that call it.
  auto readOne = [&](int timeoutMs) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return false;
    int32_t i = 0;
    if (read(fds[0], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) return false;
    reported.push_back(i);
    return true;
  };
  // The wait is limited to 20 seconds per report, so a stuck child ends in a failed check below
  // and not in a hang.
  while (static_cast<int>(reported.size()) < killAfter && readOne(20000)) {
  }
  kill(pid, SIGKILL);
  int status = 0;
  // Once the child has been waited for, nothing more can enter the pipe, so the draining below is
  // sure to end.
  waitpid(pid, &status, 0);
  // Reports already in the pipe are writes that returned too.
  while (readOne(0)) {
  }
  close(fds[0]);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended on its own: " << status;
  ASSERT_GE(static_cast<int>(reported.size()), killAfter);

  Store::openAt(dir);
  Store& s = Store::shared();
  ASSERT_TRUE(s.persistent());
  int missing = 0;
  for (size_t n = 0; n < reported.size(); ++n) {
    // Reports must come in order without gaps, which lets n serve as both the key number and the
    // value expected.
    ASSERT_EQ(reported[n], static_cast<int32_t>(n));
    if (s.getInt("k" + std::to_string(n), -1) != static_cast<int32_t>(n)) ++missing;
  }
  EXPECT_EQ(missing, 0) << "of " << reported.size() << " reported writes";
  // The highest multiple of 7 reported: after 600 reports the last is 599, and 599 / 7 * 7 gives
  // 595.
  const int32_t lastSeven = (static_cast<int32_t>(reported.size()) - 1) / 7 * 7;
  const int32_t last = std::atoi(s.getText("last", "-1").c_str());
  // The stored number may be higher, as the child can be killed after writing "last" but before
  // reporting it.
  EXPECT_GE(last, lastSeven);
  // The child writes the key before "last", so if "last" survived, the key it names must have
  // survived too.
  EXPECT_EQ(s.getInt("k" + std::to_string(last), -1), last);
  Store::closeShared();
}

TEST_F(StoreTest, EveryReturnedWriteSurvivesAKill) {
  // The kill comes after the first write, after a few dozen and after hundreds, in a separate
  // folder each time so that no earlier run's keys can fill a gap.
  for (int killAfter : {1, 37, 600}) {
    SCOPED_TRACE(killAfter);
    killMidStream(dir_ + "/kill" + std::to_string(killAfter), killAfter);
  }
}

}  // namespace
