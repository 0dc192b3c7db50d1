// A scene: the root of what is on screen, optionally with a physics world.
#pragma once
#include <memory>

#include "engine/node.h"

namespace petal {

class PhysicsWorld;

class Scene : public Node {
 public:
  static Scene* create();
  static Scene* createWithPhysics();
  Scene();
  ~Scene() override;
  // The scene's physics world, or null for a plain scene.
  PhysicsWorld* physicsWorld() const { return physics_.get(); }
  // The class name of the screen layer it holds (its first child), for the trace.
  std::string screenName() const;

 private:
  std::unique_ptr<PhysicsWorld> physics_;
};

// A plain layer filling the design area (screens derive from it).
class Layer : public Node {
 public:
  static Layer* create();
  Layer();
};

}  // namespace petal
