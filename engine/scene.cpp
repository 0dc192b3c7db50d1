/*
 * Builds scenes and layers sized to the design area and names the screen a scene shows. The
 * factories return autoreleased objects, so a caller must retain one to keep it past the next
 * drain.
 */
#include "engine/scene.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/canvas.h"
#include "engine/physics.h"

namespace petal {

Scene* Scene::create() { return make<Scene>(); }

Scene* Scene::createWithPhysics() {
  Scene* s = create();
  s->physics_ = std::make_unique<PhysicsWorld>();
  return s;
}

Scene::Scene() { setContentSize({kDesignWidth, kDesignHeight}); }
Scene::~Scene() = default;

std::string Scene::screenName() const {
  if (children().empty()) return "Scene";
  const Node* layer = children().front();
  const char* mangled = typeid(*layer).name();
  int status = 0;
  char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  // If demangling fails, the raw type name is used.
  std::string name = (status == 0 && d) ? d : mangled;
  std::free(d);
  // Screens live in the global namespace; strip any namespace the engine's own layers have.
  auto pos = name.rfind("::");
  // Skips both colons: "a::Menu" becomes "Menu".
  if (pos != std::string::npos) name = name.substr(pos + 2);
  return name;
}

Layer* Layer::create() { return make<Layer>(); }

Layer::Layer() { setContentSize({kDesignWidth, kDesignHeight}); }

}  // namespace petal
