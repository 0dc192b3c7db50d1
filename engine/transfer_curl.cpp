// The desktop's network under Transfers: one libcurl multi handle, moved along by poll().
#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/transfer.h"

namespace petal {

namespace {

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* e = static_cast<TransferEntry*>(user);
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

}  // namespace

struct TransferConnection {
  CURL* easy = nullptr;
  char errbuf[CURL_ERROR_SIZE] = {};
};

// Only ever reached once the handle is out of the multi handle.
void TransferConnectionDelete::operator()(TransferConnection* c) const {
  if (c->easy) curl_easy_cleanup(c->easy);
  delete c;
}

static CURLM* asMulti(void* p) { return static_cast<CURLM*>(p); }

void Transfers::openNetwork() {
  initCurlOnce();
  network_ = curl_multi_init();
}

void Transfers::closeNetwork() {
  if (network_) curl_multi_cleanup(asMulti(network_));
  network_ = nullptr;
}

bool Transfers::startOnNetwork(Entry& e) {
  CURL* easy = curl_easy_init();
  if (!easy || !network_) {
    if (easy) curl_easy_cleanup(easy);
    e.out.error = "cannot create a transfer";
    return false;
  }
  e.connection.reset(new TransferConnection{});
  e.connection->easy = easy;
  curl_easy_setopt(easy, CURLOPT_URL, e.job->url().c_str());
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
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(e.maxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &onBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &e);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, e.connection->errbuf);
  if (connectTimeout_ > 0) {
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::ceil(connectTimeout_ * 1000.0)));
  }
  if (stallTimeout_ > 0) {
    // A server that accepts and then goes quiet would otherwise hold the job for ever.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, std::max(1L, static_cast<long>(std::ceil(stallTimeout_))));
  }
  if (curl_multi_add_handle(asMulti(network_), easy) != CURLM_OK) {
    e.out.error = "cannot start a transfer";
    return false;
  }
  return true;
}

void Transfers::stopOnNetwork(Entry& e) { curl_multi_remove_handle(asMulti(network_), e.connection->easy); }

void Transfers::collectFinished(std::vector<std::unique_ptr<Entry>>& ready) {
  if (!network_) return;
  int running = 0;
  curl_multi_perform(asMulti(network_), &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(asMulti(network_), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* easy = msg->easy_handle;
    const CURLcode rc = msg->data.result;
    auto it = std::find_if(running_.begin(), running_.end(),
                           [easy](const auto& e) { return e->connection->easy == easy; });
    if (it == running_.end()) continue;
    std::unique_ptr<Entry> e = std::move(*it);
    running_.erase(it);
    curl_multi_remove_handle(asMulti(network_), easy);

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
      const char* errbuf = e->connection->errbuf;
      out.error = errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(rc));
    }
    ready.push_back(std::move(e));
  }
}

}  // namespace petal
