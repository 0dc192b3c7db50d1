// Transfers on the fetch API of the browser (and of node for headless runs), with
// the rules of the native client: http(s) only, the byte cap enforced while the
// body streams in, the connect and stall time-outs. The network work runs in
// JavaScript; poll() pulls what has arrived, so jobs still finish on the frame thread.
// Redirects are followed by fetch itself, to http(s) only, up to the browser's own limit.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/transfer.h"

namespace petal {

namespace {

// Starts fetch number `id`; the state stays in Module.vrFetches until vr_fetch_forget.
EM_JS(void, vr_fetch_start, (int id, const char* url, double maxBytes, double connectMs, double stallMs), {
  var table = Module["vrFetches"] || (Module["vrFetches"] = {});
  var t = {chunks: [], done: false, status: 0, error: "", tooLarge: false, got: 0, ctrl: new AbortController()};
  table[id] = t;
  var timer = 0;
  function arm(ms, why) {
    if (timer) clearTimeout(timer);
    timer = ms > 0 ? setTimeout(function() { if (!t.error) t.error = why; t.ctrl.abort(); }, ms) : 0;
  }
  function end() {
    if (timer) clearTimeout(timer);
    t.done = true;
  }
  arm(connectMs, "no answer within " + (connectMs / 1000) + " s");
  fetch(UTF8ToString(url), {signal: t.ctrl.signal, redirect: "follow", credentials: "omit", cache: "no-store"})
    .then(function(r) {
      t.status = r.status;
      var announced = r.headers.get("Content-Length");
      if (announced !== null && Number(announced) > maxBytes) {
        // Refused before any of the body is read.
        t.tooLarge = true;
        t.ctrl.abort();
        end();
        return;
      }
      arm(stallMs, "nothing received for " + (stallMs / 1000) + " s");
      var reader = r.body.getReader();
      function pump() {
        return reader.read().then(function(part) {
          if (part.done) { end(); return; }
          t.got += part.value.length;
          if (t.got > maxBytes) {
            // Stop here rather than hold more than the cap.
            t.tooLarge = true;
            t.ctrl.abort();
            end();
            return;
          }
          t.chunks.push(part.value);
          arm(stallMs, "nothing received for " + (stallMs / 1000) + " s");
          return pump();
        });
      }
      return pump();
    })
    .catch(function(e) {
      if (!t.error && !t.tooLarge) t.error = String((e && e.message) || e);
      t.failed = true;
      end();
    });
});

// Size of the next piece that has arrived, 0 if none.
EM_JS(int, vr_fetch_next_size, (int id), {
  var t = Module["vrFetches"][id];
  return t && t.chunks.length ? t.chunks[0].length : 0;
});

// Copies the next piece into `to` and forgets it.
EM_JS(void, vr_fetch_take, (int id, char* to), {
  var t = Module["vrFetches"][id];
  HEAPU8.set(t.chunks.shift(), to);
});

// 0 running; 1 completed; 2 failed; 3 over the cap.
EM_JS(int, vr_fetch_state, (int id), {
  var t = Module["vrFetches"][id];
  if (!t || !t.done) return 0;
  if (t.tooLarge) return 3;
  return t.failed || t.error ? 2 : 1;
});

EM_JS(int, vr_fetch_status, (int id), {
  var t = Module["vrFetches"][id];
  return t ? t.status : 0;
});

EM_JS(char*, vr_fetch_error, (int id), {
  var t = Module["vrFetches"][id];
  var text = (t && t.error) || "transfer failed";
  var size = lengthBytesUTF8(text) + 1;
  var p = _malloc(size);
  stringToUTF8(text, p, size);
  return p;
});

// Stops the fetch if it still runs and forgets it.
EM_JS(void, vr_fetch_forget, (int id), {
  var t = Module["vrFetches"] && Module["vrFetches"][id];
  if (!t) return;
  if (!t.done) t.ctrl.abort();
  delete Module["vrFetches"][id];
});

int gNextId = 1;

}  // namespace

struct Transfers::Entry {
  std::unique_ptr<TransferJob> job;
  int id = 0;  // the fetch's number, 0 before it started
  long long maxBodyBytes = 0;
  TransferOutcome out;

  ~Entry() {
    if (id) vr_fetch_forget(id);
  }

  // Hands every piece that has arrived to the job; false when the job or the cap stops it.
  bool drain() {
    std::vector<char> piece;
    while (const int size = vr_fetch_next_size(id)) {
      if (out.bodyBytes + size > maxBodyBytes) {
        out.tooLarge = true;
        return false;
      }
      piece.resize(static_cast<std::size_t>(size));
      vr_fetch_take(id, piece.data());
      if (!job->take(piece.data(), piece.size())) {
        out.error = "the receiver refused the body";
        return false;
      }
      out.bodyBytes += size;
    }
    return true;
  }
};

Transfers::Transfers(long long maxBodyBytes) : maxBodyBytes_(maxBodyBytes) {}

Transfers::~Transfers() { dropAll(); }

void Transfers::setConnectTimeout(double seconds) { connectTimeout_ = seconds; }
void Transfers::setStallTimeout(double seconds) { stallTimeout_ = seconds; }

void Transfers::add(std::unique_ptr<TransferJob> job) {
  if (!isWebUrl(job->url())) {
    addFailed(std::move(job), "only http and https addresses are fetched");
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
    e->id = gNextId++;
    auto ms = [](double seconds) { return seconds > 0 ? std::ceil(seconds * 1000.0) : 0.0; };
    vr_fetch_start(e->id, e->job->url().c_str(), static_cast<double>(e->maxBodyBytes), ms(connectTimeout_),
                   ms(stallTimeout_));
    running_.push_back(std::move(e));
  }
}

void Transfers::dropDeadOwners() {
  auto it = running_.begin();
  while (it != running_.end()) {
    if ((*it)->job->owner().alive()) {
      ++it;
      continue;
    }
    std::unique_ptr<Entry> e = std::move(*it);
    it = running_.erase(it);
    e->job->drop();
  }
}

void Transfers::collectFinished(std::vector<std::unique_ptr<Entry>>& ready) {
  auto it = running_.begin();
  while (it != running_.end()) {
    Entry& e = **it;
    const bool flowing = e.drain();
    const int state = vr_fetch_state(e.id);
    if (flowing && state == 0) {
      ++it;
      continue;
    }
    TransferOutcome& out = e.out;
    out.status = vr_fetch_status(e.id);
    if (state == 3) out.tooLarge = true;
    out.completed = flowing && state == 1;
    if (out.tooLarge) {
      out.completed = false;
      out.error = "answer larger than " + std::to_string(e.maxBodyBytes) + " bytes";
    } else if (!out.completed && out.error.empty()) {
      char* text = vr_fetch_error(e.id);
      out.error = text;
      std::free(text);
    }
    if (!out.completed && out.status != 0 && out.error.empty()) out.error = "transfer failed";
    ready.push_back(std::move(*it));
    it = running_.erase(it);
  }
}

void Transfers::poll() {
  std::weak_ptr<int> alive = life_;
  std::vector<std::unique_ptr<Entry>> ready;
  ready.swap(failed_);
  startQueued();
  dropDeadOwners();
  collectFinished(ready);
  for (auto& e : ready) {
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
  for (auto& e : running_) all.push_back(std::move(e));
  for (auto& e : queued_) all.push_back(std::move(e));
  failed_.clear();
  running_.clear();
  queued_.clear();
  for (auto& e : all) e->job->drop();
}

}  // namespace petal
