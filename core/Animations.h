// The middle of the scene base layer: the scene touch lock, scene switching and
// the canned motions screens put on their nodes (pulses, bobs, blinks, eyes).
#pragma once
#include "core/loadBanner.h"
#include "engine/geometry.h"

namespace petal {
class Scene;
}

class Animations : public loadBanner {
 public:
  Animations();
  ~Animations() override;

  // ---- scene touch lock (shared by every screen through the store) ----
  void enableSceneTouch();
  void disableSceneTouch();
  bool isSceneTouchEnable();
  // An open exit popup holds the lock closed: nothing beneath it (a popup built
  // under it, a timer, a screen) can open it until the popup lets go. An opening
  // asked for meanwhile is carried out when the popup leaves with its screen
  // (`keepOpening`), and dropped when the popup closes, which opens the lock itself.
  void holdSceneTouchClosed();
  void releaseSceneTouch(bool keepOpening);

  // ---- scene switching: a 0.4 s fade through black ----
  void runScene(petal::Scene* scene);
  void runWithInterScene(petal::Scene* scene);

  // ---- recipes: each adds a forever action to the node and returns ----
  void ScalingWithBounce(petal::Node* node);
  void simpleScale(petal::Node* node, float a, float b);
  void scaleUpDown(petal::Node* node, float d, float s1, float s2);
  void verticalExponentialMovementDown(petal::Node* node);
  void horiZontalExponentialMovement(petal::Node* node);
  void eyeBlink(petal::Node* node, float d);
  // Puts an eye at rest + an offset towards the touch (screen coordinates); allocates nothing.
  void iMover(float t, petal::Node* node, petal::Vec2 rest, petal::Vec2 touch);
  // Quadrant of `touch` seen from `eye`: 1 up-right, 2 up-left, 3 down-left, 4 down-right, 0 on an axis.
  static int getQuardent(petal::Vec2 eye, petal::Vec2 touch);
};
