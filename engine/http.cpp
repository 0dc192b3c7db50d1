#include "engine/http.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/trace.h"

namespace petal {

namespace {

// Live clients, for pollAll(). Frame thread only. Declared before the shared client,
// so it is still there when that client leaves it at exit.
std::vector<HttpClient*> gClients;
std::unique_ptr<HttpClient> gShared;

bool isLive(const HttpClient* c) { return std::find(gClients.begin(), gClients.end(), c) != gClients.end(); }

class HttpJob final : public TransferJob {
 public:
  HttpJob(std::string url, Owner owner, HttpClient::Done done)
      : TransferJob(std::move(url), std::move(owner)), done_(std::move(done)) {}

  bool take(const char* data, std::size_t size) override {
    body_.append(data, size);
    return true;
  }

  void finish(const TransferOutcome& out) override {
    const int status = out.completed ? static_cast<int>(out.status) : 0;
    if (status == 0) {
      body_.clear();
      Trace::event("http-done", {{"url", url()}, {"status", 0}, {"error", out.error}});
    } else {
      Trace::event("http-done", {{"url", url()}, {"status", status}});
    }
    if (done_) done_(status, body_);
  }

  void drop() override { logLine("http dropped " + url()); }

 private:
  HttpClient::Done done_;
  std::string body_;
};

}  // namespace

HttpClient::HttpClient() : transfers_(kMaxAnswerBytes) {
  transfers_.setConnectTimeout(kDefaultConnectTimeout);
  transfers_.setStallTimeout(kDefaultStallTimeout);
  gClients.push_back(this);
}

HttpClient::~HttpClient() {
  gClients.erase(std::remove(gClients.begin(), gClients.end(), this), gClients.end());
}

HttpClient& HttpClient::shared() {
  if (!gShared) gShared = std::make_unique<HttpClient>();
  return *gShared;
}

void HttpClient::destroyShared() {
  // Detach first so a shared() from a dropped job's trace watcher gets a fresh client.
  std::unique_ptr<HttpClient> old = std::move(gShared);
  old.reset();
}

void HttpClient::pollAll() {
  const std::vector<HttpClient*> clients = gClients;
  for (HttpClient* c : clients) {
    // An earlier client's callback may have destroyed this one.
    if (isLive(c)) c->poll();
  }
}

void HttpClient::get(std::string url, std::string tag, Owner owner, Done done) {
  Trace::event("http", {{"url", url}, {"tag", tag}});
  transfers_.add(std::make_unique<HttpJob>(std::move(url), std::move(owner), std::move(done)));
}

void HttpClient::setConnectTimeout(double seconds) { transfers_.setConnectTimeout(seconds); }
void HttpClient::setStallTimeout(double seconds) { transfers_.setStallTimeout(seconds); }

void HttpClient::poll() { transfers_.poll(); }

}  // namespace petal
