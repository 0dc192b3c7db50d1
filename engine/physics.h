// A physics world holding static edge-box bodies and a contact listener.
// This game has only static bodies, and static bodies never touch each other,
// so the world never reports a contact: there is no simulation to run.
#pragma once
#include <functional>
#include <vector>

#include "engine/owner.h"

#include "engine/geometry.h"

namespace petal {

class Node;

struct PhysicsMaterial {
  float density = 0.1f;
  float restitution = 0.5f;
  float friction = 0.5f;
};

// A static box of edges around a node's centre.
struct EdgeBoxBody {
  Node* node = nullptr;  // the plain node carrying the body (owned by the scene graph)
  Size size;
  PhysicsMaterial material;
  float border = 1.0f;
};

struct ContactHandlers {
  std::function<bool()> begin;     // return false: no collision processing
  std::function<bool()> preSolve;  // return false: skip this contact
  std::function<void()> postSolve;
};

class PhysicsWorld {
 public:
  void addEdgeBox(const EdgeBoxBody& body) { bodies_.push_back(body); }
  const std::vector<EdgeBoxBody>& bodies() const { return bodies_; }
  void setContactHandlers(ContactHandlers h) { contacts_ = std::move(h); }
  const ContactHandlers& contactHandlers() const { return contacts_; }

 private:
  std::vector<EdgeBoxBody> bodies_;
  ContactHandlers contacts_;
};

// The device accelerometer. The desktop has none, so its listeners never hear anything;
// a platform with one would call `deliver` on the frame thread.
struct Acceleration {
  double x = 0, y = 0, z = 0, timestamp = 0;
};

class Accelerometer {
 public:
  using Listener = std::function<void(const Acceleration&)>;
  static void setEnabled(bool on) { state().enabled = on; }
  static bool enabled() { return state().enabled; }
  // Listens for as long as `owner` has not left the running scene.
  static void addListener(Node* owner, Listener listener);
  static size_t listenerCount();
  // Hands a reading to every live listener (only while enabled).
  static void deliver(const Acceleration& a);

 private:
  struct Entry;
  struct State {
    bool enabled = false;
    std::vector<Entry>* entries = nullptr;
  };
  static State& state();
};

}  // namespace petal
