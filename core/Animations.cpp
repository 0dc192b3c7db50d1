#include "core/Animations.h"

#include "core/GameKeys.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/trace.h"

using namespace petal;

Animations::Animations() {
  // Every screen and popup opens the lock when it is built, so a lock left closed
  // by the screen being left never carries over.
  enableSceneTouch();
}

Animations::~Animations() { releaseSceneTouch(true); }

namespace {
// Frame thread only, like every use of the lock.
struct SceneTouchHold {
  const Animations* holder = nullptr;  // the open popup, or none
  bool openingAsked = false;           // someone asked to open the lock while it was held
};
SceneTouchHold& touchHold() {
  static SceneTouchHold h;
  return h;
}
}  // namespace

void Animations::enableSceneTouch() {
  if (touchHold().holder) {
    touchHold().openingAsked = true;
    return;
  }
  keys::set(keys::touchState, true);
}

void Animations::disableSceneTouch() {
  touchHold().openingAsked = false;
  keys::set(keys::touchState, false);
}

void Animations::holdSceneTouchClosed() {
  disableSceneTouch();
  touchHold().holder = this;
}

void Animations::releaseSceneTouch(bool keepOpening) {
  SceneTouchHold& h = touchHold();
  if (h.holder != this) return;
  const bool open = keepOpening && h.openingAsked;
  h = SceneTouchHold();
  if (open) enableSceneTouch();
}
bool Animations::isSceneTouchEnable() { return keys::get(keys::touchState); }

void Animations::runScene(Scene* scene) { Director::get().replaceScene(scene, 0.4f); }
void Animations::runWithInterScene(Scene* scene) { runScene(scene); }

void Animations::ScalingWithBounce(Node* node) {
  if (!node) return;
  node->runAction(act::forever(act::ease(act::sequence({act::scaleTo(0.5f, 1.0f), act::scaleTo(0.5f, 0.8f)}),
                                         Ease::BounceInOut)));
}

void Animations::simpleScale(Node* node, float a, float b) {
  if (!node) return;
  node->runAction(act::forever(act::sequence({act::scaleTo(0.6f, b), act::scaleTo(0.6f, a)})));
}

void Animations::scaleUpDown(Node* node, float d, float s1, float s2) {
  if (!node) return;
  node->runAction(act::forever(act::ease(
      act::sequence({act::wait(d), act::scaleTo(d, s1), act::wait(d), act::scaleTo(d, s2)}), Ease::BounceInOut)));
}

void Animations::verticalExponentialMovementDown(Node* node) {
  if (!node) return;
  node->runAction(act::forever(
      act::ease(act::sequence({act::moveBy(0.5f, {0, -10}), act::moveBy(0.5f, {0, 10})}), Ease::ExpoInOut)));
}

void Animations::horiZontalExponentialMovement(Node* node) {
  if (!node) return;
  node->runAction(act::forever(
      act::ease(act::sequence({act::moveBy(0.5f, {10, 0}), act::moveBy(0.5f, {-10, 0})}), Ease::ExpoInOut)));
}

void Animations::eyeBlink(Node* node, float d) {
  if (!node) return;
  node->runAction(act::forever(act::sequence({act::fadeIn(0.05f), act::wait(d), act::fadeOut(0.05f), act::wait(5.0f)})));
}

int Animations::getQuardent(Vec2 eye, Vec2 touch) {
  if (touch.x > eye.x && touch.y > eye.y) return 1;
  if (touch.x < eye.x && touch.y > eye.y) return 2;
  if (touch.x < eye.x && touch.y < eye.y) return 3;
  if (touch.x > eye.x && touch.y < eye.y) return 4;
  return 0;
}

void Animations::iMover(float t, Node* node, Vec2 rest, Vec2 touch) {
  if (!node) return;
  node->stopAllActions();
  Vec2 e = node->parent() ? node->parent()->toWorld(node->position()) : node->position();
  logf("eye position  = %f,%f", static_cast<double>(e.x), static_cast<double>(e.y));
  int q = getQuardent(e, touch);
  // An eye on the right or top edge would divide by zero: it then keeps that axis at rest.
  float dx = 640.0f - e.x, dy = 960.0f - e.y;
  float kx = dx != 0.0f ? t / dx : 0.0f;
  float ky = dy != 0.0f ? t / dy : 0.0f;
  // The four quadrant formulas are one signed formula; on an axis (q = 0) it leaves that
  // axis at rest, which is where the quadrant rules would put it.
  float x = rest.x + kx * (touch.x - e.x);
  float y = rest.y + ky * (touch.y - e.y);
  node->setPosition(x, y);
  logf("%d", q);
}
