// The level-complete popup an activity shows when its level is done, and the
// mapping from a level number to its activity scene.
#pragma once
#include "core/Animations.h"
#include "core/Music.h"
#include "engine/input.h"

namespace petal {
class Menu;
class ParticleSystem;
class Sprite;
class Timeline;
}  // namespace petal

class LevelUp : public Animations, public Music {
 public:
  static LevelUp* createLevelUp(petal::Menu* menu, petal::Node* layer, int level);
  static LevelUp* create(petal::Menu* menu, petal::Node* layer, int level);
  ~LevelUp() override;

  // The show sequence: sound and board entry, then (next frame) stars; from then on taps count.
  void showLevel();
  // The screen class name of level n's activity (1..10), null for any other n.
  static const char* levelScreen(int n);
  // Switches with a 0.4 s fade to the activity of level n (1..10); any other n does nothing.
  static void runSceneNumber(int n);

  bool active() const { return active_; }
  void onEnterTransitionDidFinish() override;

 private:
  LevelUp();
  bool init(petal::Menu* menu, petal::Node* layer, int level);
  bool onTouchBegan(const petal::Touch& touch);

  petal::ListenerId touchListener_ = 0;
  petal::Node* hostLayer_ = nullptr;
  petal::Node* refresh_ = nullptr;
  petal::Node* home_ = nullptr;
  petal::Node* next_ = nullptr;
  petal::Node* board_ = nullptr;
  int level_ = 0;
  petal::Node* popupNode_ = nullptr;
  petal::Timeline* timeline_ = nullptr;
  petal::ParticleSystem* stars_[3] = {nullptr, nullptr, nullptr};
  bool active_ = false;
};
