// HttpClient and Downloader against a real server on 127.0.0.1
// (tests/fixtures/http_server.py, started once for this program).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <jansson.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/download.h"
#include "engine/http.h"
#include "engine/owner.h"
#include "engine/trace.h"

namespace fs = std::filesystem;
using petal::Downloader;
using petal::DownloadError;
using petal::DownloadUnit;
using petal::HttpClient;
using petal::Lifeline;
using petal::Owner;

namespace {

// ---------------------------------------------------------------- the server

struct ServerPorts {
  int http = 0;
  int stuck = 0;   // connects never complete
  int closed = 0;  // nothing listens
};
// All three stay 0 until ServerEnv::SetUp() has parsed the server's first line, so a URL built
// before the tests start would point at port 0.
ServerPorts gPorts;

// Owns the server process for the whole run. One pipe serves as the server's input and is held
// open until TearDown(); a second one carries the line with the port numbers back.
class ServerEnv : public ::testing::Environment {
 public:
  void SetUp() override {
    // The requests must go straight to loopback.
    for (const char* v : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
      ::unsetenv(v);
    }
    // In each pair, index 0 is the read end and index 1 the write end. toChild becomes the child's
    // standard input and fromChild its standard output.
    int toChild[2];
    int fromChild[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(fromChild), 0);
    // Built before the fork, so the child has nothing left to do but rearrange descriptors and
    // exec.
    const std::string script = std::string(VR_TEST_DIR) + "/fixtures/http_server.py";
    pid_ = ::fork();
    ASSERT_GE(pid_, 0);
    // The child closes all four original descriptors after dup2. Keeping toChild[1] would leave it
    // holding a write end of its own input, and it would never see that input end. If exec fails,
    // _exit leaves without running the parent's exit handlers, and the closed output pipe makes
    // the parent's fgets return null.
    if (pid_ == 0) {
      ::dup2(toChild[0], 0);
      ::dup2(fromChild[1], 1);
      ::close(toChild[0]);
      ::close(toChild[1]);
      ::close(fromChild[0]);
      ::close(fromChild[1]);
      ::execl("/usr/bin/python3", "python3", script.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    ::fcntl(toChild[1], F_SETFD, FD_CLOEXEC);
    // This write end stays open while the tests run, because closing it is the stop signal. The
    // close-on-exec flag keeps a program started later from inheriting a copy that would hold the
    // server's input open.
    stdin_ = toChild[1];
    FILE* out = ::fdopen(fromChild[0], "r");
    ASSERT_NE(out, nullptr);
    char line[128] = {};
    // Blocks until the server prints its line or its output closes, so no test runs before the
    // ports are known.
    ASSERT_NE(std::fgets(line, sizeof line, out), nullptr) << "test server did not start";
    // Also closes fromChild[0], which the stream took over in fdopen.
    std::fclose(out);
    // For example, "PORTS 4001 4002 4003" sets http to 4001, stuck to 4002 and closed to 4003.
    // Fewer than three numbers fails the setup and shows the line received.
    ASSERT_EQ(std::sscanf(line, "PORTS %d %d %d", &gPorts.http, &gPorts.stuck, &gPorts.closed), 3) << line;
  }

  void TearDown() override {
    if (stdin_ >= 0) ::close(stdin_);  // the server ends when its input closes
    // Covers a fork that failed or was not reached. Going on with -1 would be dangerous:
    // waitpid(-1) waits for any child, and kill(-1) signals every process this one may signal.
    if (pid_ <= 0) return;
    // Gives the server 500 tries 10 ms apart, about 5 s, to end by itself. After that it is
    // killed, and the blocking waitpid reaps it so that no zombie remains.
    for (int i = 0; i < 500; ++i) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = -1;
  int stdin_ = -1;
};

// Runs during static initialisation, so the environment is registered before RUN_ALL_TESTS, as
// googletest requires. Googletest takes ownership of the object and deletes it; nothing here may
// do so.
const auto* const gEnv = ::testing::AddGlobalTestEnvironment(new ServerEnv);

// The path must bring its own leading slash. The port is read on each call, so call this from test
// bodies and not from static initialisers.
std::string url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(gPorts.http) + path; }

// The server's body pattern: byte i is i mod 256.
std::string pattern(std::size_t n) {
  // The result holds zero bytes, the very first one included: pattern(3) is the bytes 0, 1, 2.
  // Compare it as a std::string with its length, not as a C string.
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i % 256);
  return s;
}

// Frames: poll, then let the wall clock move a little, like a frame loop.
// True once `done` holds; false if it still does not after maxFrames.
bool pump(const std::function<void()>& poll, const std::function<bool()>& done, int maxFrames = 6000,
          int frameMs = 5) {
  // Polls before it asks `done`, so even a condition that already holds gets one poll. The
  // defaults sleep 6000 x 5 ms, so a wait that fails takes at least 30 s.
  for (int i = 0; i < maxFrames; ++i) {
    poll();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(frameMs));
  }
  return false;
}

// The condition never holds, so all the frames run. Tests use this to give a late or repeated
// callback time to show up, or to let requests get under way.
void pumpFrames(const std::function<void()>& poll, int frames) {
  pump(poll, [] { return false; }, frames);
}

// Accepted connections so far, counting the one that asks (read with a fresh client).
int serverConnections() {
  HttpClient c;
  // Stays -1 if the request fails, gets no answer in time or has a status other than 200. Callers
  // check that their first reading is above 0 before they compare a second one with it.
  int count = -1;
  bool got = false;
  c.get(url("/connections"), "count", Owner::forever(), [&](int status, const std::string& body) {
    got = true;
    if (status == 200) count = std::stoi(body);
  });
  pump([&] { c.poll(); }, [&] { return got; });
  return count;
}

// ---------------------------------------------------------------- trace and files

using Event = std::map<std::string, std::string>;

// Binary mode keeps the bytes unchanged. A file that cannot be opened reads as an empty string, so
// a check for existence has to be made separately.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The events of one kind in a trace file; values as text ("true", "404", ...).
std::vector<Event> traceEvents(const fs::path& file, const std::string& kind) {
  // The file is opened afresh on each call, so a test can look at the trace midway, even from
  // inside a callback.
  std::vector<Event> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    json_error_t err;
    json_t* obj = json_loads(line.c_str(), 0, &err);
    // A line that is not valid JSON fails the test, but reading goes on with the next line so the
    // remaining events are still collected.
    EXPECT_NE(obj, nullptr) << "bad trace line: " << line;
    if (!obj) continue;
    // Jansson returns a borrowed reference here, and the loop below borrows its values too. The
    // single json_decref on obj therefore frees everything, which is why strings are copied into
    // the Event first.
    json_t* ev = json_object_get(obj, "ev");
    if (json_is_string(ev) && kind == json_string_value(ev)) {
      Event e;
      const char* key;
      json_t* value;
      json_object_foreach(obj, key, value) {
        if (json_is_string(value)) {
          e[key] = json_string_value(value);
        } else if (json_is_integer(value)) {
          // The number 404 becomes "404", so expected events can be written as plain text. Values
          // of other types, such as null, reals and nested objects, are left out, and a search for
          // their key finds nothing.
          e[key] = std::to_string(json_integer_value(value));
        } else if (json_is_boolean(value)) {
          e[key] = json_is_true(value) ? "true" : "false";
        }
      }
      out.push_back(std::move(e));
    }
    json_decref(obj);
  }
  return out;
}

// Counts the events that contain every pair in `want`; extra keys in an event do not matter. An
// empty `want` therefore matches each event, and countEvents(x, {}) equals x.size().
int countEvents(const std::vector<Event>& events, const Event& want) {
  int n = 0;
  for (const Event& e : events) {
    bool all = true;
    for (const auto& [k, v] : want) {
      auto it = e.find(k);
      if (it == e.end() || it->second != v) all = false;
    }
    if (all) ++n;
  }
  return n;
}

// Gives bare names, sorted, of files and subfolders alike, without descending into them. A missing
// folder makes the iterator throw.
std::set<std::string> listDir(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

// Each test gets its own folder and trace file, and no shared client or downloader.
class HttpLoopback : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so the template has to be a writable string,
    // and tmpl holds the real folder name afterwards.
    std::string tmpl = (fs::temp_directory_path() / "petal-http-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl;
    dir_ = root_ / "files";
    fs::create_directory(dir_);
    // Kept beside dir_ and not inside it, so a listing of dir_ shows what the downloads left and
    // nothing else.
    tracePath_ = root_ / "trace.jsonl";
    ASSERT_TRUE(petal::Trace::open(tracePath_.string()));
  }
  void TearDown() override {
    // The shared objects go first, because destroying them can still write "dropped" lines to the
    // trace. The trace closes next, and its folder is removed last.
    HttpClient::destroyShared();
    Downloader::destroyShared();
    petal::Trace::close();
    std::error_code ec;
    // The error_code overload reports a failed removal in `ec` instead of throwing out of
    // TearDown().
    fs::remove_all(root_, ec);
  }
  std::vector<Event> events(const std::string& kind) const { return traceEvents(tracePath_, kind); }

  fs::path root_;
  fs::path dir_;  // the download folder; nothing else in it
  fs::path tracePath_;
};

// ---------------------------------------------------------------- HttpClient

struct Answer {
  // Counts callback runs, so a second delivery is noticed even if it brings the same result.
  int calls = 0;
  // -1 means the callback has not run. That keeps it apart from 0, the status given when a request
  // fails without a usable HTTP answer.
  int status = -1;
  std::string body;
};

struct GetCase {
  std::string name;
  std::string url;
  int status;
  std::string body;
};

// Queues all the cases on one client and lets them run together. Statuses from the server, 404 and
// 500 included, arrive with their body, while a request that fails or is refused arrives as status
// 0 with an empty body. The size limit is tested on both sides: 1 << 20 = 1048576 bytes pass and
// 1048577 fail, with or without a stated length.
TEST_F(HttpLoopback, AnswersAndFailures) {
  const std::string mib = pattern(1 << 20);
  const std::string stuck = "127.0.0.1:" + std::to_string(gPorts.stuck);
  // Each URL must appear once in this table, because the trace check at the end looks for exactly
  // one event per URL and status. For redirects, that is the address first asked for.
  const std::vector<GetCase> cases = {
      {"plain 200", url("/hello"), 200, "hello petal"},
      {"upper-case scheme", "HTTP://127.0.0.1:" + std::to_string(gPorts.http) + "/hello", 200, "hello petal"},
      {"404 keeps its body", url("/status/404"), 404, "status 404"},
      {"500", url("/status/500"), 500, "status 500"},
      {"relative redirect followed", url("/redirect/hello"), 200, "hello petal"},
      {"absolute redirect followed", url("/redirect-abs/hello"), 200, "hello petal"},
      {"two hops", url("/redirect/redirect-abs/bytes/3"), 200, pattern(3)},
      {"exactly 1 MiB with length", url("/bytes/1048576"), 200, mib},
      {"exactly 1 MiB without length", url("/stream/1048576"), 200, mib},
      {"1 MiB + 1 with length", url("/bytes/1048577"), 0, ""},
      {"1 MiB + 1 without length", url("/stream/1048577"), 0, ""},
      {"endless body", url("/endless"), 0, ""},
      {"cut body", url("/cut/1000/400"), 0, ""},
      {"redirect to file:", url("/to-file"), 0, ""},
      {"redirect to ftp:", url("/to-ftp/" + std::to_string(gPorts.stuck)), 0, ""},
      {"redirect loop", url("/loop"), 0, ""},
      {"connection refused", "http://127.0.0.1:" + std::to_string(gPorts.closed) + "/hello", 0, ""},
      {"file: address", "file:///etc/hostname", 0, ""},
      {"ftp: address", "ftp://" + stuck + "/x", 0, ""},
      {"no scheme", "127.0.0.1:" + std::to_string(gPorts.http) + "/hello", 0, ""},
      {"empty address", "", 0, ""},
  };
  HttpClient client;
  // Sized up front, so the references the callbacks write through stay valid. Each callback takes
  // its own copy of i, since the loop variable is gone by the time it runs.
  std::vector<Answer> answers(cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    client.get(cases[i].url, "case", Owner::forever(), [&answers, i](int status, const std::string& body) {
      answers[i].calls++;
      answers[i].status = status;
      answers[i].body = body;
    });
  }
  ASSERT_TRUE(pump([&] { client.poll(); }, [&] { return client.pending() == 0; }));
  // A few more frames: nothing may arrive twice.
  pumpFrames([&] { client.poll(); }, 20);

  const auto done = events("http-done");
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(answers[i].calls, 1);
    EXPECT_EQ(answers[i].status, cases[i].status);
    EXPECT_EQ(answers[i].body.size(), cases[i].body.size());
    // Compared inside EXPECT_TRUE so that a mismatch does not print a megabyte of binary data. The
    // size check above gives the readable part of the failure.
    EXPECT_TRUE(answers[i].body == cases[i].body);
    EXPECT_EQ(countEvents(done, {{"url", cases[i].url}, {"status", std::to_string(cases[i].status)}}), 1);
  }
}

// Addresses with another scheme must be answered with status 0 by the first poll, with nothing
// sent.
TEST_F(HttpLoopback, NonWebAddressFailsAtOnceWithoutNetwork) {
  // This count already includes the connection that asked for it. If it reads 5 and nothing else
  // connects, the second reading is 6, hence `before + 1` at the end.
  const int before = serverConnections();
  ASSERT_GT(before, 0);
  HttpClient client;
  std::vector<int> statuses;
  const std::string port = std::to_string(gPorts.http);
  // Each would reach the server (or hang on the stuck port) if it were fetched.
  for (const std::string& u : {"ftp://127.0.0.1:" + port + "/hello", "gopher://127.0.0.1:" + port + "/",
                               "ftp://127.0.0.1:" + std::to_string(gPorts.stuck) + "/", std::string("file:///etc/hostname")}) {
    client.get(u, "bad", Owner::forever(), [&](int status, const std::string&) { statuses.push_back(status); });
  }
  // One poll and no waiting: a request that really went to the network could not be relied on to
  // be finished here.
  client.poll();
  EXPECT_EQ(statuses, (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(client.pending(), 0u);
  // Only the two counting requests themselves reached the server.
  EXPECT_EQ(serverConnections(), before + 1);
}

TEST_F(HttpLoopback, RedirectOffHttpIsNotFollowed) {
  // From this reading on, the redirecting request adds one connection and the second reading adds
  // another, which gives `before + 2`. Following the redirect would add a third.
  const int before = serverConnections();
  ASSERT_GT(before, 0);
  HttpClient client;
  int status = -1;
  // The redirect points at this same server as ftp: following it would open a second connection.
  client.get(url("/to-ftp/" + std::to_string(gPorts.http)), "t", Owner::forever(),
             [&](int s, const std::string&) { status = s; });
  ASSERT_TRUE(pump([&] { client.poll(); }, [&] { return status != -1; }));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(serverConnections(), before + 2);
}

TEST_F(HttpLoopback, TraceLinesAroundTheCallback) {
  HttpClient client;
  const std::string u = url("/hello");
  // A null callback is allowed. The request is still sent and still gets its "http-done" event, as
  // the last check shows.
  client.get(u, "Get Response", Owner::forever(), nullptr);
  int seenInCallback = -1;
  // Reads the trace file from inside the callback, so it finds the event only if the client has
  // written it before making the call.
  client.get(url("/status/404"), "second", Owner::forever(), [&](int, const std::string&) {
    // Written before the game hears of it.
    seenInCallback = countEvents(events("http-done"), {{"url", url("/status/404")}, {"status", "404"}});
  });
  // Issued: traced before any poll.
  const auto sent = events("http");
  EXPECT_EQ(countEvents(sent, {{"url", u}, {"tag", "Get Response"}}), 1);
  EXPECT_EQ(countEvents(sent, {{"url", url("/status/404")}, {"tag", "second"}}), 1);
  // Even though both requests have been issued, nothing may be reported as done before the first
  // poll.
  EXPECT_TRUE(events("http-done").empty());

  ASSERT_TRUE(pump([&] { client.poll(); }, [&] { return client.pending() == 0; }));
  EXPECT_EQ(seenInCallback, 1);
  EXPECT_EQ(countEvents(events("http-done"), {{"url", u}, {"status", "200"}}), 1);
}

TEST_F(HttpLoopback, DestroyedSharedClientDropsPending) {
  std::vector<std::string> ran;
  // Builds a callback that adds its own label to `ran`. The label is copied into the callback,
  // while `ran` is shared by reference and must outlive the requests.
  auto note = [&ran](std::string what) { return [&ran, what](int, const std::string&) { ran.push_back(what); }; };
  HttpClient::shared().get(url("/hello"), "a", Owner::forever(), note("queued"));
  HttpClient::shared().get(url("/silent"), "b", Owner::forever(), note("silent"));
  pumpFrames([] { HttpClient::shared().poll(); }, 5);  // the silent one is now on the network
  HttpClient::shared().get(url("/hello?late"), "c", Owner::forever(), note("late"));
  // The silent and the late request are surely pending. The first one counts too if its answer did
  // not arrive within the five frames: 3 pending if `ran` is empty, otherwise 2.
  ASSERT_EQ(HttpClient::shared().pending(), 2u + (ran.empty() ? 1u : 0u));
  // Whether the first request made it depends on timing, so the outcome is noted before the
  // destroy and used for the final check on `ran`.
  const bool firstAnswered = !ran.empty();
  HttpClient::destroyShared();

  // After a destroy, shared() hands out a new client, which must start with nothing pending from
  // the old one.
  HttpClient& fresh = HttpClient::shared();
  EXPECT_EQ(fresh.pending(), 0u);
  bool freshDone = false;
  fresh.get(url("/hello?fresh"), "d", Owner::forever(), [&](int s, const std::string&) { freshDone = s == 200; });
  ASSERT_TRUE(pump([] { HttpClient::pollAll(); }, [&] { return freshDone; }));
  // Extra frames after the new answer, so that a callback surviving from the old client would have
  // time to run.
  pumpFrames([] { HttpClient::pollAll(); }, 20);

  EXPECT_EQ(ran, firstAnswered ? std::vector<std::string>{"queued"} : std::vector<std::string>{});
  const auto logs = events("log");
  EXPECT_EQ(countEvents(logs, {{"text", "http dropped " + url("/silent")}}), 1);
  EXPECT_EQ(countEvents(logs, {{"text", "http dropped " + url("/hello?late")}}), 1);
  const auto done = events("http-done");
  EXPECT_EQ(countEvents(done, {{"url", url("/silent")}}), 0);
  EXPECT_EQ(countEvents(done, {{"url", url("/hello?late")}}), 0);
}

TEST_F(HttpLoopback, DestroyingTheClientFromItsOwnCallback) {
  // Both callbacks destroy the client: whichever runs first, the other must not.
  // Long frames let both answers arrive by the same poll, so the client dies
  // while that poll still holds the second one.
  int runs = 0;
  for (const char* q : {"/hello?one", "/hello?two"}) {
    HttpClient::shared().get(url(q), "x", Owner::forever(), [&runs](int, const std::string&) {
      ++runs;
      HttpClient::destroyShared();
    });
  }
  // 300 frames of 100 ms each, so the limit is again about 30 s, although the frames are 20 times
  // longer than usual.
  ASSERT_TRUE(pump([] { HttpClient::pollAll(); }, [&] { return runs > 0; }, 300, 100));
  pumpFrames([] { HttpClient::pollAll(); }, 50);
  EXPECT_EQ(runs, 1);
  // An empty filter counts every event: one answer delivered in all, and below it a single log
  // line.
  EXPECT_EQ(countEvents(events("http-done"), {}), 1);
  EXPECT_EQ(countEvents(events("log"), {}), 1);  // the other one, dropped
}

TEST_F(HttpLoopback, DeadOwnerIsDropped) {
  HttpClient client;
  Lifeline beforeSend;
  Lifeline onNetwork;
  bool ranBefore = false;
  bool ranOnNetwork = false;
  client.get(url("/hello?gone"), "x", beforeSend.owner(), [&](int, const std::string&) { ranBefore = true; });
  // Ended before any poll, so this request is dropped without being answered. The other one gets
  // five frames on the network before its owner ends.
  beforeSend.end();
  client.get(url("/silent?gone"), "y", onNetwork.owner(), [&](int, const std::string&) { ranOnNetwork = true; });
  pumpFrames([&] { client.poll(); }, 5);
  EXPECT_EQ(client.pending(), 1u);
  onNetwork.end();
  // Allows just 10 frames, some 50 ms of sleep. The drop has to follow from the owner ending, not
  // from a time-out or from the server.
  ASSERT_TRUE(pump([&] { client.poll(); }, [&] { return client.pending() == 0; }, 10));
  pumpFrames([&] { client.poll(); }, 20);
  EXPECT_FALSE(ranBefore);
  EXPECT_FALSE(ranOnNetwork);
  const auto logs = events("log");
  EXPECT_EQ(countEvents(logs, {{"text", "http dropped " + url("/hello?gone")}}), 1);
  EXPECT_EQ(countEvents(logs, {{"text", "http dropped " + url("/silent?gone")}}), 1);
  EXPECT_TRUE(events("http-done").empty());
}

TEST_F(HttpLoopback, OwnerEndedByAnEarlierCallbackIsDropped) {
  // Each callback ends the other's owner, as a screen switch in one answer would.
  // Long frames let both answers arrive by the same poll, so the second one is
  // already finished when its owner ends.
  HttpClient client;
  Lifeline a;
  Lifeline b;
  int runs = 0;
  client.get(url("/hello?a"), "a", a.owner(), [&](int, const std::string&) {
    ++runs;
    b.end();
  });
  client.get(url("/hello?b"), "b", b.owner(), [&](int, const std::string&) {
    ++runs;
    a.end();
  });
  ASSERT_TRUE(pump([&] { client.poll(); }, [&] { return client.pending() == 0; }, 300, 100));
  // Whichever answer comes first ends the other's owner, so one callback runs, not two. The
  // dropped request writes no "http-done" event either, as the next check shows.
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(countEvents(events("http-done"), {}), 1);
}

TEST_F(HttpLoopback, ConnectTimeoutSetAfterTheRequestStillApplies) {
  HttpClient client;
  // The request is issued under this value. The later value of 1 is the one expected to govern it,
  // because no poll has run in between.
  client.setConnectTimeout(600);
  int status = -1;
  client.get("http://127.0.0.1:" + std::to_string(gPorts.stuck) + "/", "t", Owner::forever(),
             [&](int s, const std::string&) { status = s; });
  client.setConnectTimeout(1);  // same frame, before the request went out
  ASSERT_TRUE(pump([&] { client.poll(); }, [&] { return status != -1; }, 4000));
  EXPECT_EQ(status, 0);
}

TEST_F(HttpLoopback, ServerThatNeverAnswersFailsAfterTheStallTime) {
  HttpClient client;
  client.setStallTimeout(1);
  int status = -1;
  client.get(url("/silent"), "t", Owner::forever(), [&](int s, const std::string&) { status = s; });
  // The 4000 frames sleep about 20 s in total, which bounds the wait for the stall limit to take
  // effect.
  ASSERT_TRUE(pump([&] { client.poll(); }, [&] { return status != -1; }, 4000));
  EXPECT_EQ(status, 0);
}

// ---------------------------------------------------------------- Downloader

struct Report {
  int successes = 0;
  int errors = 0;
  // File is also the starting value, so it proves nothing by itself. A test that expects File must
  // check `errors` as well.
  DownloadError code = DownloadError::File;
  std::string message;
  std::string batch;
  DownloadUnit unit;
  // As seen from inside the callback.
  bool fileThere = false;
  // -1 means no callback has looked yet; 0 means one looked and found none.
  int tempFiles = -1;
};

// Files in the unit's folder whose name starts with the unit's file name and more.
int tempFilesOf(const DownloadUnit& u) {
  const fs::path p(u.path);
  std::error_code ec;
  // A missing folder counts as no temporary files. Without this check listDir() would throw.
  if (!fs::is_directory(p.parent_path(), ec)) return 0;
  int n = 0;
  const std::string stem = p.filename().string();
  for (const std::string& name : listDir(p.parent_path())) {
    // The longer-name condition leaves out the finished file itself: for "x.png", a name such as
    // "x.png.tmp" counts and "x.png" does not. The extension is part of the stem, so "cut with
    // stale file.png" is not taken for a leftover of "cut.png".
    if (name.size() > stem.size() && name.compare(0, stem.size(), stem) == 0) ++n;
  }
  return n;
}

// Callbacks that record into reports[unit.id].
struct Recorder {
  // The callbacks keep a pointer to this object, so it must not be moved or destroyed while a
  // download can still call them. An entry appears when a callback runs or when a test uses [] on
  // it, so tests for silence use count() or empty().
  std::map<std::string, Report> reports;
  Downloader::Success success() {
    return [this](const std::string& batch, const DownloadUnit& u) {
      Report& r = reports[u.id];
      r.successes++;
      r.batch = batch;
      r.unit = u;
      // Looked up during the callback, since a later look could not tell whether the file was in
      // place when the caller was told.
      r.fileThere = fs::exists(u.path);
      r.tempFiles = tempFilesOf(u);
    };
  }
  Downloader::Failure failure() {
    return [this](const std::string& batch, const DownloadUnit& u, DownloadError code, const std::string& message) {
      Report& r = reports[u.id];
      r.errors++;
      r.code = code;
      r.message = message;
      r.batch = batch;
      r.unit = u;
      r.fileThere = fs::exists(u.path);
      r.tempFiles = tempFilesOf(u);
    };
  }
};

// Covers redirects, a body without a length, an empty body, an existing target, and the largest
// size accepted: 8u << 20 = 8388608 bytes.
TEST_F(HttpLoopback, DownloadsLandAtTheirPaths) {
  struct Case {
    std::string id;
    std::string url;
    std::size_t size;
  };
  const std::vector<Case> cases = {
      {"small", url("/bytes/5000"), 5000},
      {"redirected", url("/redirect/redirect-abs/bytes/70000"), 70000},
      {"no length", url("/stream/1234"), 1234},
      {"empty", url("/bytes/0"), 0},
      {"exactly 8 MiB", url("/bytes/8388608"), 8u << 20},
      {"overwrites", url("/bytes/300"), 300},
  };
  std::ofstream(dir_ / "overwrites.bin") << "an older picture that is much longer than the new one";
  std::vector<DownloadUnit> units;
  // The id serves as file name and as key into the recorder's reports, so ids must be unique
  // within a batch.
  for (const Case& c : cases) units.push_back({c.url, (dir_ / (c.id + ".bin")).string(), c.id});

  Downloader dl;
  Recorder rec;
  dl.start("pictures", units, Owner::forever(), rec.success(), rec.failure());
  ASSERT_TRUE(pump([&] { dl.poll(); }, [&] { return dl.pending() == 0; }));
  pumpFrames([&] { dl.poll(); }, 20);

  std::set<std::string> expectedFiles;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const Report& r = rec.reports[c.id];
    EXPECT_EQ(r.successes, 1);
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(r.batch, "pictures");
    EXPECT_EQ(r.unit.url, c.url);
    EXPECT_EQ(r.unit.path, (dir_ / (c.id + ".bin")).string());
    EXPECT_TRUE(r.fileThere);  // in place before the callback runs
    EXPECT_EQ(r.tempFiles, 0);
    const std::string got = readFile(dir_ / (c.id + ".bin"));
    EXPECT_EQ(got.size(), c.size);
    EXPECT_TRUE(got == pattern(c.size));
    expectedFiles.insert(c.id + ".bin");
  }
  // No temporary file left behind.
  EXPECT_EQ(listDir(dir_), expectedFiles);
}

// Each way to fail must give one error callback with the right code and leave no file, whether
// temporary or older.
TEST_F(HttpLoopback, FailedDownloadsLeaveNothing) {
  struct Case {
    std::string id;
    std::string url;
    DownloadError code;
  };
  const std::string port = std::to_string(gPorts.http);
  const std::vector<Case> cases = {
      {"cut", url("/cut/100000/40000"), DownloadError::Network},
      {"cut with stale file", url("/cut/5000/10"), DownloadError::Network},
      {"not found", url("/status/404"), DownloadError::HttpStatus},
      {"server error", url("/status/503"), DownloadError::HttpStatus},
      {"8 MiB + 1 with length", url("/bytes/8388609"), DownloadError::TooLarge},
      {"8 MiB + 1 without length", url("/stream/8388609"), DownloadError::TooLarge},
      {"endless", url("/endless"), DownloadError::TooLarge},
      {"redirect to file:", url("/to-file"), DownloadError::Network},
      {"redirect to ftp:", url("/to-ftp/" + port), DownloadError::Network},
      {"redirect loop", url("/loop"), DownloadError::Network},
      {"refused", "http://127.0.0.1:" + std::to_string(gPorts.closed) + "/x", DownloadError::Network},
      {"connect time-out", "http://127.0.0.1:" + std::to_string(gPorts.stuck) + "/x", DownloadError::Network},
      {"never answers", url("/silent"), DownloadError::Network},
      {"file: address", "file:///etc/hostname", DownloadError::BadAddress},
      {"ftp: address", "ftp://127.0.0.1:" + port + "/x", DownloadError::BadAddress},
  };
  // An older file stands at the target of a download that breaks off. It must be gone afterwards
  // too, so a failure does not leave outdated content in place.
  std::ofstream(dir_ / "cut with stale file.png") << "stale";
  std::vector<DownloadUnit> units;
  for (const Case& c : cases) units.push_back({c.url, (dir_ / (c.id + ".png")).string(), c.id});

  Downloader dl;
  dl.setStallTimeout(1);
  Recorder rec;
  dl.start("broken", units, Owner::forever(), rec.success(), rec.failure());
  // Set after start() but before the first poll, and still expected to apply to the units already
  // queued. The stall time above is set before start().
  dl.setConnectTimeout(1);
  ASSERT_TRUE(pump([&] { dl.poll(); }, [&] { return dl.pending() == 0; }));
  pumpFrames([&] { dl.poll(); }, 20);

  const auto done = events("download-done");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const Report& r = rec.reports[c.id];
    EXPECT_EQ(r.successes, 0);
    EXPECT_EQ(r.errors, 1);
    // Compared as int so that a mismatch prints readable numbers, with the downloader's own
    // message beside them.
    EXPECT_EQ(static_cast<int>(r.code), static_cast<int>(c.code)) << r.message;
    EXPECT_EQ(r.batch, "broken");
    EXPECT_FALSE(r.fileThere);  // already cleaned up when the callback runs
    EXPECT_EQ(r.tempFiles, 0);
    EXPECT_FALSE(fs::exists(dir_ / (c.id + ".png")));
    EXPECT_EQ(countEvents(done, {{"url", c.url}, {"id", c.id}, {"ok", "false"}}), 1);
  }
  // Googletest evaluates the streamed part only when the check fails. The listing is then not
  // empty, so begin() can be dereferenced.
  EXPECT_TRUE(listDir(dir_).empty()) << *listDir(dir_).begin();
}

TEST_F(HttpLoopback, DownloadIntoMissingFolderFails) {
  Downloader dl;
  Recorder rec;
  dl.start("b", {{url("/bytes/10"), (dir_ / "no-such-folder" / "x.png").string(), "x"}}, Owner::forever(),
           rec.success(), rec.failure());
  ASSERT_TRUE(pump([&] { dl.poll(); }, [&] { return dl.pending() == 0; }));
  // This check carries the test together with the next one: File is the default code in Report, so
  // the code alone would match even if no callback had run.
  EXPECT_EQ(rec.reports["x"].errors, 1);
  EXPECT_EQ(static_cast<int>(rec.reports["x"].code), static_cast<int>(DownloadError::File));
  EXPECT_TRUE(listDir(dir_).empty());
}

TEST_F(HttpLoopback, DownloadTraceLines) {
  Downloader dl;
  Recorder rec;
  const std::string good = url("/bytes/64");
  const std::string bad = url("/status/404");
  const std::string goodPath = (dir_ / "good.png").string();
  const std::string badPath = (dir_ / "bad.png").string();
  // The first unit uses its own URL as id and the second a separate one, so the trace is seen to
  // carry the id as given.
  dl.start("exitLoader", {{good, goodPath, good}, {bad, badPath, "bad-id"}}, Owner::forever(), rec.success(),
           rec.failure());
  // Read before any poll: start() itself must have written these lines.
  const auto started = events("download");
  EXPECT_EQ(countEvents(started, {{"url", good}, {"path", goodPath}, {"id", good}}), 1);
  EXPECT_EQ(countEvents(started, {{"url", bad}, {"path", badPath}, {"id", "bad-id"}}), 1);
  ASSERT_TRUE(pump([&] { dl.poll(); }, [&] { return dl.pending() == 0; }));
  const auto done = events("download-done");
  EXPECT_EQ(countEvents(done, {{"url", good}, {"id", good}, {"ok", "true"}}), 1);
  EXPECT_EQ(countEvents(done, {{"url", bad}, {"id", "bad-id"}, {"ok", "false"}}), 1);
  EXPECT_EQ(done.size(), 2u);
}

TEST_F(HttpLoopback, DroppedDownloadsRunNoCallbackAndLeaveNoFile) {
  Recorder rec;
  Lifeline screen;
  // This reference is good until destroyShared() further down. After that the test goes through
  // shared() again.
  Downloader& dl = Downloader::shared();
  // A dead owner: one ended before the first poll, one while its body is on the way.
  Lifeline early;
  dl.start("early", {{url("/bytes/100"), (dir_ / "early.png").string(), "early"}}, early.owner(), rec.success(),
           rec.failure());
  early.end();
  dl.start("slow", {{url("/silent"), (dir_ / "slow.png").string(), "slow"}}, screen.owner(), rec.success(),
           rec.failure());
  pumpFrames([] { Downloader::pollAll(); }, 5);
  EXPECT_EQ(dl.pending(), 1u);
  // The temporary file already exists while the server is still silent, so there is really
  // something to clean up when the owner ends.
  EXPECT_EQ(listDir(dir_).size(), 1u);  // the slow one's temporary file
  screen.end();
  ASSERT_TRUE(pump([] { Downloader::pollAll(); }, [&] { return dl.pending() == 0; }, 10));
  EXPECT_TRUE(listDir(dir_).empty());

  // Destroying the downloader.
  Downloader::shared().start("gone", {{url("/silent"), (dir_ / "a.png").string(), "a"},
                                      {url("/bytes/100"), (dir_ / "b.png").string(), "b"}},
                             Owner::forever(), rec.success(), rec.failure());
  // Three frames may or may not be enough for "b", while "a" cannot finish. The checks below
  // accept either outcome for "b".
  pumpFrames([] { Downloader::pollAll(); }, 3);
  Downloader::destroyShared();
  EXPECT_EQ(Downloader::shared().pending(), 0u);
  pumpFrames([] { Downloader::pollAll(); }, 20);

  for (const char* id : {"early", "slow", "a"}) {
    // Uses count(), because [] would create the very entry whose absence is being checked.
    EXPECT_EQ(rec.reports.count(id), 0u) << id;
  }
  // "b" may have finished before the destroy; if not, it was dropped without a file.
  const bool bDelivered = rec.reports.count("b") == 1;
  EXPECT_EQ(listDir(dir_), bDelivered ? std::set<std::string>{"b.png"} : std::set<std::string>{});
  const auto logs = events("log");
  // The URL is shared by "early" and "b". "early" always gives one dropped line, and "b" adds a
  // second if it was not delivered.
  EXPECT_EQ(countEvents(logs, {{"text", "download dropped " + url("/bytes/100")}}), bDelivered ? 1 : 2);
  // One line for "slow", whose owner ended, and one for "a", lost with the downloader.
  EXPECT_EQ(countEvents(logs, {{"text", "download dropped " + url("/silent")}}), 2);
  EXPECT_EQ(events("download-done").size(), bDelivered ? 1u : 0u);
}

TEST_F(HttpLoopback, ChecksDecideOnWholeFilesOffTheFrameThread) {
  std::mutex lock;
  std::set<std::thread::id> checkThreads;
  std::map<std::string, std::size_t> checkedSizes;
  // Refuses anything but the 100-byte pattern.
  Downloader::Check check = [&](const std::string& file) -> std::string {
    const std::string got = readFile(file);
    // Checks run away from this thread, so the shared set and map are guarded. The file is read
    // before the lock is taken, which keeps the locked part short.
    std::lock_guard<std::mutex> g(lock);
    checkThreads.insert(std::this_thread::get_id());
    // The check is given the file under its temporary name, which begins with the final one. Four
    // characters identify it, and that is why the second file is called "bad_.png".
    checkedSizes[fs::path(file).filename().string().substr(0, 4)] = got.size();
    // The text returned for a refusal comes back unchanged as the failure message and as the
    // "error" field in the trace.
    return got == pattern(100) ? "" : "not the picture";
  };
  const std::string good = url("/bytes/100"), bad = url("/bytes/200"), missing = url("/status/404");
  Downloader dl;
  Recorder rec;
  dl.start("checked",
           {{good, (dir_ / "good.png").string(), "good"},
            {bad, (dir_ / "bad_.png").string(), "bad"},
            {missing, (dir_ / "miss.png").string(), "miss"}},
           Owner::forever(), rec.success(), rec.failure(), check);
  // Placed at the target after start() but before the first poll. The listing below shows that a
  // refused download removes an older file as well.
  std::ofstream(dir_ / "bad_.png") << "an older file";
  ASSERT_TRUE(pump([&] { dl.poll(); }, [&] { return dl.pending() == 0; }));

  EXPECT_EQ(rec.reports["good"].successes, 1);
  EXPECT_TRUE(rec.reports["good"].fileThere);
  EXPECT_EQ(readFile(dir_ / "good.png"), pattern(100));
  // A reference into a std::map stays valid when later lookups with [] add entries.
  const Report& refused = rec.reports["bad"];
  EXPECT_EQ(refused.errors, 1);
  EXPECT_EQ(static_cast<int>(refused.code), static_cast<int>(DownloadError::Refused));
  EXPECT_EQ(refused.message, "not the picture");
  EXPECT_FALSE(refused.fileThere);
  EXPECT_EQ(refused.tempFiles, 0);
  EXPECT_EQ(static_cast<int>(rec.reports["miss"].code), static_cast<int>(DownloadError::HttpStatus));
  EXPECT_EQ(listDir(dir_), std::set<std::string>{"good.png"});

  // The check saw each complete body, never an unfinished or failed one, and not on this thread.
  EXPECT_EQ(checkedSizes, (std::map<std::string, std::size_t>{{"good", 100}, {"bad_", 200}}));
  EXPECT_EQ(checkThreads.count(std::this_thread::get_id()), 0u);
  const auto done = events("download-done");
  EXPECT_EQ(countEvents(done, {{"url", good}, {"ok", "true"}}), 1);
  EXPECT_EQ(countEvents(done, {{"url", bad}, {"ok", "false"}, {"error", "not the picture"}}), 1);
}

TEST_F(HttpLoopback, ChecksOfAGoneOwnerOrDownloaderDeliverNothing) {
  // Atomic because the check raises it on another thread while pump() reads it here.
  std::atomic<int> started{0};
  Downloader::Check slowCheck = [&](const std::string&) -> std::string {
    ++started;
    // Long compared with a 5 ms frame, so the owner can end, or the downloader be destroyed, while
    // the check is still running.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return "";
  };
  Recorder rec;
  Lifeline screen;
  Downloader& dl = Downloader::shared();
  dl.start("owned", {{url("/bytes/10"), (dir_ / "owned.png").string(), "owned"}}, screen.owner(), rec.success(),
           rec.failure(), slowCheck);
  ASSERT_TRUE(pump([] { Downloader::pollAll(); }, [&] { return started == 1; }));
  screen.end();
  ASSERT_TRUE(pump([] { Downloader::pollAll(); }, [&] { return dl.pending() == 0; }));

  Downloader::shared().start("gone", {{url("/bytes/10"), (dir_ / "gone.png").string(), "gone"}}, Owner::forever(),
                             rec.success(), rec.failure(), slowCheck);
  // Wait until the second check has begun, so that the destroy meets a running check and not a
  // queued download.
  ASSERT_TRUE(pump([] { Downloader::pollAll(); }, [&] { return started == 2; }));
  Downloader::destroyShared();  // waits for the check, then drops the file
  pumpFrames([] { Downloader::pollAll(); }, 5);

  EXPECT_TRUE(rec.reports.empty());
  EXPECT_TRUE(listDir(dir_).empty());
  EXPECT_TRUE(events("download-done").empty());
  // Both downloads use the same URL, so the two dropped lines are counted together.
  EXPECT_EQ(countEvents(events("log"), {{"text", "download dropped " + url("/bytes/10")}}), 2);
}

}  // namespace
