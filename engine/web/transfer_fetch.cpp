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

struct TransferConnection {
  int id = 0;  // the fetch's number
};

void TransferConnectionDelete::operator()(TransferConnection* c) const {
  vr_fetch_forget(c->id);
  delete c;
}

namespace {

// Hands every piece that has arrived to the job; false when the job or the cap stops it.
bool drain(TransferEntry& e) {
  const int id = e.connection->id;
  std::vector<char> piece;
  while (const int size = vr_fetch_next_size(id)) {
    if (e.out.bodyBytes + size > e.maxBodyBytes) {
      e.out.tooLarge = true;
      return false;
    }
    piece.resize(static_cast<std::size_t>(size));
    vr_fetch_take(id, piece.data());
    if (!e.job->take(piece.data(), piece.size())) {
      e.out.error = "the receiver refused the body";
      return false;
    }
    e.out.bodyBytes += size;
  }
  return true;
}

}  // namespace

void Transfers::openNetwork() {}
void Transfers::closeNetwork() {}

bool Transfers::startOnNetwork(Entry& e) {
  e.connection.reset(new TransferConnection{gNextId++});
  auto ms = [](double seconds) { return seconds > 0 ? std::ceil(seconds * 1000.0) : 0.0; };
  vr_fetch_start(e.connection->id, e.job->url().c_str(), static_cast<double>(e.maxBodyBytes), ms(connectTimeout_),
                 ms(stallTimeout_));
  return true;
}

// Forgetting the fetch (when the entry goes) also stops it.
void Transfers::stopOnNetwork(Entry&) {}

void Transfers::collectFinished(std::vector<std::unique_ptr<Entry>>& ready) {
  auto it = running_.begin();
  while (it != running_.end()) {
    Entry& e = **it;
    const int id = e.connection->id;
    const bool flowing = drain(e);
    const int state = vr_fetch_state(id);
    if (flowing && state == 0) {
      ++it;
      continue;
    }
    TransferOutcome& out = e.out;
    out.status = vr_fetch_status(id);
    if (state == 3) out.tooLarge = true;
    out.completed = flowing && state == 1;
    if (out.tooLarge) {
      out.completed = false;
      out.error = "answer larger than " + std::to_string(e.maxBodyBytes) + " bytes";
    } else if (!out.completed && out.error.empty()) {
      char* text = vr_fetch_error(id);
      out.error = text;
      std::free(text);
    }
    if (!out.completed && out.status != 0 && out.error.empty()) out.error = "transfer failed";
    ready.push_back(std::move(*it));
    it = running_.erase(it);
  }
}

}  // namespace petal
