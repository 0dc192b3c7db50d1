// Particle definition files: the parser, then a system built from what it read, stepped,
// started, stopped, restarted and drawn.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/canvas.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/ref.h"
#include "engine/render.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace petal;
  static auto canvas = Canvas::offscreen(32, 48);
  ParticleDefinition def;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!ParticleSystem::parseDefinition(text, def)) return 0;
  // Pictures are not what is being fuzzed; keep the file system out of it.
  def.textureFile.clear();
  {
    RefPtr<Node> root = Node::create();
    root->onEnter();
    ParticleSystem* sys = ParticleSystem::createWith(def);
    sys->setPosition(320, 480);
    root->addChild(sys);
    const float steps[] = {1.0f / 30, 1.0f / 30, 0.5f, 1.0f / 30, 5.0f, 1.0f / 30};
    for (float dt : steps) sys->update(dt);
    sys->stop();
    sys->update(1.0f / 30);
    sys->setPosition(100, 100);
    sys->restart();
    sys->update(1.0f / 30);
    if (canvas) renderTree(*canvas, root.get());
    if (sys->particleCount() > 2000) __builtin_trap();
    root->onExit();
  }
  ReleasePool::get().drain();
  return 0;
}
