// Touch and key dispatch. Touch listeners are one-by-one: the listener whose
// `began` claims a touch gets that touch's moves, end and cancel; a swallowing
// listener that claims a touch hides it from the listeners after it.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/geometry.h"
#include "engine/owner.h"

namespace petal {

class Node;

struct Touch {
  int id = 0;
  Vec2 location;       // design units, y up
  Vec2 startLocation;  // where it went down
  Vec2 previousLocation;
};

struct TouchHandlers {
  std::function<bool(const Touch&)> began;  // true claims the touch
  std::function<void(const Touch&)> moved;
  std::function<void(const Touch&)> ended;
  std::function<void(const Touch&)> cancelled;
};

enum class Key { Back, Backspace };

using ListenerId = unsigned;

class Dispatcher {
 public:
  static Dispatcher& get();

  // Ordered by the owner's place in the drawing order: the node drawn on top hears first.
  ListenerId addTouch(Node* owner, TouchHandlers handlers, bool swallow);
  // Fixed priority: lower numbers hear first; negative ones before every scene-graph
  // listener, positive ones after. `owner` (may be null) only bounds its lifetime.
  ListenerId addTouchFixed(int priority, TouchHandlers handlers, bool swallow, Node* owner = nullptr);
  // Key-released listeners at a fixed priority (lower first); every live one hears each key.
  ListenerId addKey(int priority, std::function<void(Key)> released, Node* owner = nullptr);
  void remove(ListenerId id);
  // Removes every listener, also in the middle of a dispatch (the rest of it is skipped).
  void removeAll();
  size_t listenerCount() const;

  // Host input (design units). A move/end/cancel of a touch nobody claimed goes nowhere.
  void touchDown(int id, Vec2 p);
  void touchMove(int id, Vec2 p);
  void touchUp(int id, Vec2 p);
  void touchCancel(int id, Vec2 p);
  void keyReleased(Key k);
  // Cancels every touch in progress, as the host's cancel does: each listener that
  // claimed one hears `cancelled` at the touch's last point, and the rest of that
  // touch (moves, end) goes nowhere. For a popup that takes over the screen.
  void cancelTouches();

  // Off while a scene transition runs.
  void setEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }

 private:
  struct Listener {
    ListenerId id = 0;
    bool touch = true;
    bool sceneGraph = false;
    int priority = 0;
    bool swallow = false;
    bool removed = false;
    Node* owner = nullptr;  // valid while ownerLife is alive
    Owner ownerLife;
    bool hasOwner = false;
    TouchHandlers handlers;
    std::function<void(Key)> keyReleased;
  };
  using Entry = std::shared_ptr<Listener>;
  bool live(const Entry& e) const;
  std::vector<Entry> touchOrder();
  void prune();
  void finish(int id, Vec2 p, bool cancelled);

  std::vector<Entry> listeners_;
  std::map<int, std::vector<Entry>> claims_;  // touch id -> listeners that claimed it
  std::map<int, Touch> touches_;
  ListenerId nextId_ = 1;
  bool enabled_ = true;
  unsigned generation_ = 0;  // bumped by removeAll, ends the dispatch in progress
};

}  // namespace petal
