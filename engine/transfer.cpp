#include "engine/transfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace petal {

namespace {

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* asMulti(void* p) { return static_cast<CURLM*>(p); }

}  // namespace

struct Transfers::Entry {
  std::unique_ptr<TransferJob> job;
  CURL* easy = nullptr;
  long long maxBodyBytes = 0;
  TransferOutcome out;
  char errbuf[CURL_ERROR_SIZE] = {};

  ~Entry() {
    // Only ever reached once the handle is out of the multi handle.
    if (easy) curl_easy_cleanup(easy);
  }

  static size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* e = static_cast<Entry*>(user);
    const size_t len = size * count;
    if (e->out.bodyBytes + static_cast<long long>(len) > e->maxBodyBytes) {
      // Stop here rather than hold more than the cap in memory or on disk.
      e->out.tooLarge = true;
      return 0;
    }
    if (len == 0) return 0;
    if (!e->job->take(data, len)) return 0;
    e->out.bodyBytes += static_cast<long long>(len);
    return len;
  }
};

Transfers::Transfers(long long maxBodyBytes) : maxBodyBytes_(maxBodyBytes) {
  initCurlOnce();
  multi_ = curl_multi_init();
}

Transfers::~Transfers() {
  dropAll();
  if (multi_) curl_multi_cleanup(asMulti(multi_));
}

void Transfers::setConnectTimeout(double seconds) { connectTimeout_ = seconds; }
void Transfers::setStallTimeout(double seconds) { stallTimeout_ = seconds; }

void Transfers::add(std::unique_ptr<TransferJob> job) {
  if (std::string refusal = webUrlRefusal(job->url()); !refusal.empty()) {
    addFailed(std::move(job), "refused: " + refusal);
    return;
  }
  auto e = std::make_unique<Entry>();
  e->job = std::move(job);
  e->maxBodyBytes = maxBodyBytes_;
  queued_.push_back(std::move(e));
}

void Transfers::addFailed(std::unique_ptr<TransferJob> job, std::string error) {
  auto e = std::make_unique<Entry>();
  e->job = std::move(job);
  e->out.error = std::move(error);
  failed_.push_back(std::move(e));
}

std::size_t Transfers::pending() const { return queued_.size() + running_.size() + failed_.size(); }

void Transfers::startQueued() {
  std::vector<std::unique_ptr<Entry>> batch;
  batch.swap(queued_);
  for (auto& e : batch) {
    if (!e->job->owner().alive()) {
      e->job->drop();
      continue;
    }
    CURL* easy = curl_easy_init();
    if (!easy || !multi_) {
      if (easy) curl_easy_cleanup(easy);
      e->out.error = "cannot create a transfer";
      failed_.push_back(std::move(e));
      continue;
    }
    e->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, e->job->url().c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Never anything but http(s), also when a server redirects elsewhere (file:, ftp:, ...).
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "petal-engine");
    // Refuses an announced length over the cap before any body arrives; the
    // write callback enforces it for answers without a length.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(e->maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Entry::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, e.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, e->errbuf);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, e.get());
    if (connectTimeout_ > 0) {
      curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::ceil(connectTimeout_ * 1000.0)));
    }
    if (stallTimeout_ > 0) {
      // A server that accepts and then goes quiet would otherwise hold the job for ever.
      curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
      curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, std::max(1L, static_cast<long>(std::ceil(stallTimeout_))));
    }
    if (curl_multi_add_handle(asMulti(multi_), easy) != CURLM_OK) {
      curl_easy_cleanup(easy);
      e->easy = nullptr;
      e->out.error = "cannot start a transfer";
      failed_.push_back(std::move(e));
      continue;
    }
    running_.push_back(std::move(e));
  }
}

void Transfers::dropDeadOwners() {
  // Stop the network work of a gone owner now instead of when its answer comes.
  auto it = running_.begin();
  while (it != running_.end()) {
    if ((*it)->job->owner().alive()) {
      ++it;
      continue;
    }
    std::unique_ptr<Entry> e = std::move(*it);
    it = running_.erase(it);
    curl_multi_remove_handle(asMulti(multi_), e->easy);
    e->job->drop();
  }
}

void Transfers::collectFinished(std::vector<std::unique_ptr<Entry>>& ready) {
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(asMulti(multi_), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* easy = msg->easy_handle;
    const CURLcode rc = msg->data.result;
    auto it = std::find_if(running_.begin(), running_.end(), [easy](const auto& e) { return e->easy == easy; });
    if (it == running_.end()) continue;
    std::unique_ptr<Entry> e = std::move(*it);
    running_.erase(it);
    curl_multi_remove_handle(asMulti(multi_), easy);

    TransferOutcome& out = e->out;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    out.status = status;
    if (rc == CURLE_FILESIZE_EXCEEDED) out.tooLarge = true;
    out.completed = rc == CURLE_OK && !out.tooLarge;
    if (out.completed) {
      // libcurl already reports a short body; this also catches a body that ran over.
      curl_off_t announced = -1;
      if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK && announced >= 0 &&
          announced != out.bodyBytes) {
        out.completed = false;
        out.error = "body length differs from Content-Length";
      }
    } else if (out.tooLarge) {
      out.error = "answer larger than " + std::to_string(e->maxBodyBytes) + " bytes";
    } else {
      out.error = e->errbuf[0] ? std::string(e->errbuf) : std::string(curl_easy_strerror(rc));
    }
    ready.push_back(std::move(e));
  }
}

void Transfers::poll() {
  if (!multi_) return;
  std::weak_ptr<int> alive = life_;
  std::vector<std::unique_ptr<Entry>> ready;
  // Earlier failures first: they were queued before anything now on the network finished.
  ready.swap(failed_);
  startQueued();
  dropDeadOwners();
  int running = 0;
  curl_multi_perform(asMulti(multi_), &running);
  collectFinished(ready);

  for (auto& e : ready) {
    // A job's code may have destroyed this object (or the owner of a later job);
    // from then on only the local list is touched.
    if (alive.expired() || !e->job->owner().alive()) {
      e->job->drop();
      continue;
    }
    e->job->finish(e->out);
  }
}

void Transfers::dropAll() {
  std::vector<std::unique_ptr<Entry>> all;
  for (auto& e : failed_) all.push_back(std::move(e));
  for (auto& e : running_) {
    curl_multi_remove_handle(asMulti(multi_), e->easy);
    all.push_back(std::move(e));
  }
  for (auto& e : queued_) all.push_back(std::move(e));
  failed_.clear();
  running_.clear();
  queued_.clear();
  for (auto& e : all) e->job->drop();
}

}  // namespace petal
