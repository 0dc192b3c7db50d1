// Timed actions: a node runs them; each advances by the frame's time step.
// Builders live in engine/actions.h.
#pragma once
#include <cstdint>

#include "engine/ref.h"

namespace petal {

class Node;

class Action : public Ref {
 public:
  // Binds the action to its node and resets it to its beginning.
  virtual void start(Node* target) { target_ = target; }
  // Advances by dt seconds. Returns the time left over once the action has finished
  // (carried into whatever comes next, so sequences do not drift with the frame rate).
  virtual float step(float dt) = 0;
  virtual bool isDone() const = 0;
  // Total length in seconds (0 for instant actions, a negative value for endless ones).
  virtual float duration() const = 0;
  Node* target() const { return target_; }

  // Set by the node: the frame walk this action was started in (0: outside any walk).
  // An action started during a frame's walk first steps in the next frame, wherever its
  // node comes in the walk.
  uint64_t startedInWalk = 0;

 protected:
  Node* target_ = nullptr;  // not owned: the node owns its actions
};

}  // namespace petal
