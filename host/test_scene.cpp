// A small scene of the host's own for checking the engine and the runner
// without the game: a picture to tap, a spinning one, and a marker that
// follows the finger. Started with --start EngineTestScene. It counts its visits in
// the settings store ("test scene: visit N"), so a restart shows what the store kept.
#include <string>

#include "engine/application.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "engine/trace.h"

namespace host {

class EngineTestScene : public petal::Layer {
 public:
  static petal::Scene* createScene() {
    petal::Scene* scene = petal::Scene::create();
    auto* layer = petal::make<EngineTestScene>();
    layer->build();
    scene->addChild(layer);
    return scene;
  }

  void onEnter() override {
    petal::Layer::onEnter();
    auto& store = petal::Store::shared();
    const int visits = store.getInt("engineTestVisits", 0) + 1;
    store.setInt("engineTestVisits", visits);
    petal::logLine("test scene: visit " + std::to_string(visits));
    petal::TouchHandlers h;
    h.began = [this](const petal::Touch& t) {
      marker_->setPosition(toLocal(t.location));
      if (button_->boundingBox().contains(toLocal(t.location))) petal::logLine("test scene: button tapped");
      return true;
    };
    h.moved = [this](const petal::Touch& t) { marker_->setPosition(toLocal(t.location)); };
    petal::Dispatcher::get().addTouch(this, std::move(h), true);
  }

  void update(float dt) override { spinner_->setRotation(spinner_->rotation() + 90.0f * dt); }

 private:
  void build() {
    auto* backdrop = petal::Sprite::create("black.png");
    backdrop->setAnchor({0, 0});
    backdrop->setScale(640.0f / std::max(1.0f, backdrop->contentSize().w), 960.0f / std::max(1.0f, backdrop->contentSize().h));
    backdrop->setColor({250, 214, 226});
    addChild(backdrop, -1, "backdrop");
    button_ = petal::Sprite::create("home.png");
    button_->setPosition(160, 800);
    addChild(button_, 1, "button");
    spinner_ = petal::Sprite::create("next_btn.png");
    spinner_->setPosition(480, 480);
    spinner_->setScale(2.0f, 1.0f);
    addChild(spinner_, 1, "spinner");
    marker_ = petal::Sprite::create("hand-XS.png");
    marker_->setPosition(320, 200);
    addChild(marker_, 2, "marker");
    scheduleUpdate();
  }
  petal::Sprite* button_ = nullptr;
  petal::Sprite* spinner_ = nullptr;
  petal::Sprite* marker_ = nullptr;
};

void registerEngineTestScene() {
  petal::SceneRegistry::add("EngineTestScene", [] { return EngineTestScene::createScene(); });
}

}  // namespace host
