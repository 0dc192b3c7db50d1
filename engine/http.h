// HTTP client: GET requests answered on the frame thread.
//
// get() queues a request; poll(), called once per frame, moves the network
// along without blocking and runs the answers' callbacks. Only http and https
// are fetched (also where a server redirects to), redirects are followed, and an
// answer body over kMaxAnswerBytes is a failure. A failure is delivered as status 0.
// A callback whose owner is gone, or whose client was destroyed, never runs.
//
// Trace: `http` {url, tag} when a request is issued, `http-done` {url, status}
// (plus `error` on a failure) right before its callback runs; a request dropped
// undelivered writes the log line "http dropped <url>" instead.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "engine/owner.h"
#include "engine/transfer.h"

namespace petal {

class HttpClient {
 public:
  // status: the HTTP status of the answer, or 0 when there is none (refused,
  // timed out, cut, too large, not http(s)); body: the answer body, empty on status 0.
  using Done = std::function<void(int status, const std::string& body)>;

  // Largest answer body accepted, in bytes (1 MiB).
  static constexpr long long kMaxAnswerBytes = 1LL << 20;
  // Defaults, in seconds.
  static constexpr double kDefaultConnectTimeout = 30.0;
  static constexpr double kDefaultStallTimeout = 30.0;

  HttpClient();
  // Drops every pending request; none of their callbacks runs.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The process-wide client, created on first use.
  static HttpClient& shared();
  // Destroys the process-wide client (safe from inside one of its callbacks);
  // the next shared() makes a fresh one.
  static void destroyShared();
  // Polls every live client; the frame loop calls this once per frame.
  static void pollAll();

  // Queues a GET of `url`; `done` runs inside a later poll() if `owner` is still alive.
  void get(std::string url, std::string tag, Owner owner, Done done);
  // Seconds allowed to connect. Applies to every request not yet on the network,
  // including those queued earlier in the same frame.
  void setConnectTimeout(double seconds);
  // Seconds a connected request may receive nothing before it fails.
  void setStallTimeout(double seconds);

  // Non-blocking; runs the callbacks of finished requests. Frame thread only.
  void poll();
  // Requests issued and neither delivered nor dropped yet.
  std::size_t pending() const { return transfers_.pending(); }

 private:
  Transfers transfers_;
};

}  // namespace petal
