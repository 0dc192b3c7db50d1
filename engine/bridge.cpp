/*
 * Passes message texts between game and host, and keeps an ordered list of callbacks found by
 * message name. Both directions write their trace event first, then call the installed receiver on
 * the calling thread. Nothing here links the two halves: a delivered text reaches a registered
 * callback only if the game receiver looks it up.
 */
#include "engine/bridge.h"

#include <jansson.h>

#include "engine/node.h"
#include "engine/trace.h"

namespace petal {

namespace {
std::mutex gReceiverLock;
Bridge::Receiver gHost;
Bridge::Receiver gGame;
}  // namespace

void Bridge::setHostReceiver(Receiver r) {
  std::lock_guard<std::mutex> g(gReceiverLock);
  gHost = std::move(r);
}

void Bridge::setGameReceiver(Receiver r) {
  std::lock_guard<std::mutex> g(gReceiverLock);
  gGame = std::move(r);
}

void Bridge::sendToHost(const std::string& text) {
  // `msg` repeats the text as a parsed object; a text that is not JSON gets null there.
  json_error_t err;
  // Bare values parse too: `5` is traced as 5, while `hello` without quotes stays null. The host
  // still gets the original text.
  json_t* parsed = json_loads(text.c_str(), JSON_DECODE_ANY, &err);
  std::string msg = "null";
  if (parsed) {
    char* dumped = json_dumps(parsed, JSON_COMPACT | JSON_ENCODE_ANY | JSON_ENSURE_ASCII);
    if (dumped) {
      msg = dumped;
      free(dumped);
    }
    json_decref(parsed);
  }
  Trace::event("host-out", {{"text", text}, {"msg", TraceValue::raw(msg)}});
  Receiver host;
  {
    // Copied under the lock but called after its release, so a receiver may replace itself without
    // deadlocking.
    std::lock_guard<std::mutex> g(gReceiverLock);
    host = gHost;
  }
  if (host) host(text);
}

void Bridge::deliverFromHost(const std::string& text) {
  Trace::event("host-in", {{"text", text}});
  Receiver game;
  {
    std::lock_guard<std::mutex> g(gReceiverLock);
    game = gGame;
  }
  if (game) game(text);
}

CallbackRegistry& CallbackRegistry::get() {
  static CallbackRegistry r;
  return r;
}

void CallbackRegistry::append(std::string group, std::string name, Node* target, Callback cb) {
  // The target must still be alive here, as its owner is read from it.
  Owner life = target ? target->owner() : Owner::forever();
  std::lock_guard<std::mutex> g(lock_);
  entries_.push_back({std::move(group), std::move(name), target, std::move(life), std::move(cb)});
}

void CallbackRegistry::removeGroup(const std::string& group) {
  std::lock_guard<std::mutex> g(lock_);
  // Keeps the order of the remaining entries, which decides what findFirst returns.
  std::erase_if(entries_, [&](const Entry& e) { return e.group == group; });
}

bool CallbackRegistry::findFirst(const std::string& name, Entry& out) const {
  std::lock_guard<std::mutex> g(lock_);
  for (const auto& e : entries_) {
    if (e.name == name) {
      out = e;
      return true;
    }
  }
  return false;
}

size_t CallbackRegistry::size() const {
  std::lock_guard<std::mutex> g(lock_);
  return entries_.size();
}

void CallbackRegistry::clear() {
  std::lock_guard<std::mutex> g(lock_);
  entries_.clear();
}

}  // namespace petal

// The host's way in: one message text, from any thread.
extern "C" void Java_com_kelvra_VelvetRoseAtelierPlay_AndroidNDKHelper_CPPNativeCallHandler(const char* text) {
  // A null text is delivered as an empty one.
  petal::Bridge::deliverFromHost(text ? std::string(text) : std::string());
}
