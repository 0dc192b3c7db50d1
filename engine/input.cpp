/*
 * Delivers host touches and key releases to registered listeners. A touch going down is offered
 * along touchOrder(), and the listeners that accept it are stored in claims_, which alone decides
 * who hears its moves and its end. Handlers may add or remove listeners or destroy nodes, so
 * dispatch loops run over copies of shared entries and check live() before each call. removeAll()
 * also bumps generation_, which the loops compare to stop at once.
 */
#include "engine/input.h"

#include <algorithm>
#include <unordered_map>

#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace petal {

Dispatcher& Dispatcher::get() {
  static Dispatcher* d = new Dispatcher();  // never destroyed: nothing runs after exit
  return *d;
}

ListenerId Dispatcher::addTouch(Node* owner, TouchHandlers handlers, bool swallow) {
  auto e = std::make_shared<Listener>();
  e->id = nextId_++;
  e->sceneGraph = true;
  e->swallow = swallow;
  e->owner = owner;
  // Remembered apart from the pointer, so that a listener whose owner died is told from one that
  // never had an owner.
  e->hasOwner = owner != nullptr;
  if (owner) e->ownerLife = owner->owner();
  e->handlers = std::move(handlers);
  listeners_.push_back(e);
  return e->id;
}

ListenerId Dispatcher::addTouchFixed(int priority, TouchHandlers handlers, bool swallow, Node* owner) {
  ListenerId id = addTouch(owner, std::move(handlers), swallow);
  // addTouch() has just appended the entry, so back() is the new listener.
  listeners_.back()->sceneGraph = false;
  listeners_.back()->priority = priority;
  return id;
}

ListenerId Dispatcher::addKey(int priority, std::function<void(Key)> released, Node* owner) {
  auto e = std::make_shared<Listener>();
  e->id = nextId_++;
  e->touch = false;
  e->priority = priority;
  e->owner = owner;
  e->hasOwner = owner != nullptr;
  if (owner) e->ownerLife = owner->owner();
  e->keyReleased = std::move(released);
  listeners_.push_back(e);
  return e->id;
}

void Dispatcher::remove(ListenerId id) {
  for (auto& e : listeners_)
    if (e->id == id) e->removed = true;
  prune();
}

void Dispatcher::removeAll() {
  for (auto& e : listeners_) e->removed = true;
  listeners_.clear();
  claims_.clear();
  ++generation_;
}

size_t Dispatcher::listenerCount() const {
  size_t n = 0;
  for (auto& e : listeners_)
    if (live(e)) ++n;
  return n;
}

bool Dispatcher::live(const Entry& e) const {
  if (e->removed) return false;
  // `owner` may dangle once ownerLife is dead, so callers test live() or prune() before they
  // dereference it.
  if (e->hasOwner && !e->ownerLife.alive()) return false;
  return true;
}

void Dispatcher::prune() {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return !live(e); }),
                   listeners_.end());
}

std::vector<Dispatcher::Entry> Dispatcher::touchOrder() {
  // Comes first because the loop below dereferences owners, which is valid only for live entries.
  prune();
  const std::vector<Node*> order = drawingOrder(Director::get().runningScene());
  std::unordered_map<const Node*, size_t> rank;
  for (size_t i = 0; i < order.size(); ++i) rank[order[i]] = i;

  std::vector<Entry> fixedNeg, graph, fixedPos;
  for (auto& e : listeners_) {
    if (!e->touch) continue;
    if (e->sceneGraph) {
      // Scene-graph listeners hear only while their node is in the running scene.
      if (e->owner && e->owner->isRunning() && rank.count(e->owner)) graph.push_back(e);
    } else if (e->priority < 0) {
      fixedNeg.push_back(e);
    } else {
      fixedPos.push_back(e);
    }
  }
  // The sorts are stable, so listeners with equal priority, or on the same node, hear in the order
  // they were added.
  auto byPriority = [](const Entry& a, const Entry& b) { return a->priority < b->priority; };
  std::stable_sort(fixedNeg.begin(), fixedNeg.end(), byPriority);
  std::stable_sort(fixedPos.begin(), fixedPos.end(), byPriority);
  std::stable_sort(graph.begin(), graph.end(),
                   [&](const Entry& a, const Entry& b) { return rank[a->owner] > rank[b->owner]; });
  std::vector<Entry> all;
  all.reserve(fixedNeg.size() + graph.size() + fixedPos.size());
  all.insert(all.end(), fixedNeg.begin(), fixedNeg.end());
  all.insert(all.end(), graph.begin(), graph.end());
  all.insert(all.end(), fixedPos.begin(), fixedPos.end());
  return all;
}

void Dispatcher::touchDown(int id, Vec2 p) {
  Touch t{id, p, p, p};
  touches_[id] = t;
  // Drops claims left by an earlier touch with this id that never ended.
  claims_.erase(id);
  // The touch is already recorded but unclaimed, so its later moves and end reach nobody even if
  // dispatch is enabled meanwhile.
  if (!enabled_) return;
  unsigned gen = generation_;
  for (auto& e : touchOrder()) {
    if (gen != generation_) return;
    if (!live(e) || !e->handlers.began) continue;
    if (e->handlers.began(t)) {
      // If `began` itself called removeAll(), recording the claim would put a removed listener
      // back into the emptied claims_.
      if (gen != generation_) return;
      claims_[id].push_back(e);
      if (e->swallow) break;
    }
  }
}

void Dispatcher::touchMove(int id, Vec2 p) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  it->second.previousLocation = it->second.location;
  it->second.location = p;
  Touch t = it->second;
  if (!enabled_) return;
  auto c = claims_.find(id);
  if (c == claims_.end()) return;
  // Copied because a handler may end this touch or clear claims_ while the loop runs.
  std::vector<Entry> hearing = c->second;
  unsigned gen = generation_;
  for (auto& e : hearing) {
    if (gen != generation_) return;
    if (live(e) && e->handlers.moved) e->handlers.moved(t);
  }
}

void Dispatcher::finish(int id, Vec2 p, bool cancelled) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  it->second.previousLocation = it->second.location;
  it->second.location = p;
  Touch t = it->second;
  // Touch and claims are taken out before any handler runs, so a nested finish() for this id
  // returns at once. Both go even while dispatch is disabled, which leaves no stale claim behind.
  touches_.erase(it);
  auto c = claims_.find(id);
  if (c == claims_.end()) return;
  std::vector<Entry> hearing = std::move(c->second);
  claims_.erase(c);
  if (!enabled_) return;
  unsigned gen = generation_;
  for (auto& e : hearing) {
    if (gen != generation_) return;
    if (!live(e)) continue;
    auto& h = cancelled ? e->handlers.cancelled : e->handlers.ended;
    if (h) h(t);
  }
}

void Dispatcher::cancelTouches() {
  // Collected first, since finish() erases from claims_ and its handlers may change both maps.
  std::vector<std::pair<int, Vec2>> inProgress;
  for (const auto& [id, claimants] : claims_)
    if (auto t = touches_.find(id); t != touches_.end()) inProgress.push_back({id, t->second.location});
  for (const auto& [id, at] : inProgress) finish(id, at, true);
}

void Dispatcher::touchUp(int id, Vec2 p) { finish(id, p, false); }
void Dispatcher::touchCancel(int id, Vec2 p) { finish(id, p, true); }

void Dispatcher::keyReleased(Key k) {
  if (!enabled_) return;
  prune();
  std::vector<Entry> keys;
  for (auto& e : listeners_)
    if (!e->touch && e->keyReleased) keys.push_back(e);
  std::stable_sort(keys.begin(), keys.end(), [](const Entry& a, const Entry& b) { return a->priority < b->priority; });
  unsigned gen = generation_;
  for (auto& e : keys) {
    if (gen != generation_) return;
    // Tested before owner->isRunning(), because an earlier handler may have destroyed the node.
    if (!live(e)) continue;
    // A node-bound key listener hears only while its node is in the running scene.
    if (e->hasOwner && !e->owner->isRunning()) continue;
    e->keyReleased(k);
  }
}

}  // namespace petal
