/*
 * Keeps accelerometer listeners in one process-wide list, each paired with its node's owner
 * handle; deliver skips entries whose owner is gone, and listenerCount erases them before
 * counting.
 */
#include "engine/physics.h"

#include <algorithm>

#include "engine/node.h"

namespace petal {

struct Accelerometer::Entry {
  Owner owner;
  Listener listener;
};

Accelerometer::State& Accelerometer::state() {
  static State* s = [] {
    auto* st = new State();  // never destroyed, like the engine's other registries
    st->entries = new std::vector<Entry>();
    return st;
  }();
  return *s;
}

void Accelerometer::addListener(Node* owner, Listener listener) {
  if (!owner) return;
  state().entries->push_back({owner->owner(), std::move(listener)});
}

size_t Accelerometer::listenerCount() {
  auto& e = *state().entries;
  e.erase(std::remove_if(e.begin(), e.end(), [](const Entry& x) { return !x.owner.alive(); }), e.end());
  return e.size();
}

void Accelerometer::deliver(const Acceleration& a) {
  if (!state().enabled) return;
  // Loops over a copy, since a listener that adds another may reallocate the shared list; alive()
  // is still asked just before each call, so an owner lost during an earlier one is skipped.
  std::vector<Entry> live = *state().entries;
  for (auto& e : live)
    if (e.owner.alive() && e.listener) e.listener(a);
}

}  // namespace petal
