// Level 3: the bride cleans a restaurant. Six pieces of garbage are dragged one by
// one into the dustbin, the chair is set, the vacuum cleaner runs, a sponge is rubbed
// over a dirty spot until it fades, a spray bottle kills the germs in two sprays, a
// pencil draws two lines and a magic stick lays the table cloth.
#pragma once
#include "activities/ActivityScene.h"

class GamePlaySceneResturantCleaning : public ActivityScene {
 public:
  static petal::Scene* createScene();
  static GamePlaySceneResturantCleaning* create(petal::PhysicsWorld* world);
  GamePlaySceneResturantCleaning();
  bool init(petal::PhysicsWorld* world);

  // ---- stage flags and counters (expressionIndex is the frame's) ----
  bool garbageReady[6] = {};   // garbage i may be picked up / is following the finger
  bool garbageBinned[6] = {};  // garbage i is in the bin
  bool garbageHeld = false;    // a piece is being dragged (or is on its way home or into the bin)
  int selectedGarbage = 0;
  bool chairReady = false;
  bool cleanerReady = true;  // the layout keeps the cleaner out of reach until it moves in
  bool brushReady = true;    // the same for the brush
  bool brushHeld = false;
  bool spongeSoundOn = false;
  bool sprayReady[2] = {};
  bool pencilReady[2] = {};
  bool stickReady = false;
  petal::Vec2 girlLensHome;

  // Where a piece of garbage returns when it is dropped outside the bin.
  static constexpr petal::Vec2 kGarbageHome[6] = {
      {356.55f, 135.28f}, {416.09f, 67.8f}, {241.74f, 147.53f},
      {121.72f, 377.37f}, {447.7f, 222.31f}, {159.81f, 216.39f},
  };
  // Where the hint hand points while something is dragged.
  static constexpr petal::Vec2 kHandOnBin{99.64f, 210.28f};
  static constexpr petal::Vec2 kHandOnDirtySpot{392.75f, 165.49f};
  // The bin's mouth, where a binned piece goes before it drops in.
  static constexpr petal::Vec2 kBinMouth{60.0f, 195.8f};
  // Where the brush waits between wipes.
  static constexpr petal::Vec2 kBrushHome{97.14f, 241.06f};
  // Where the bride stands once she has walked in.
  static constexpr petal::Vec2 kBrideSpot{120.0f, 519.34f};
  // The wipe is done when the dirty spot's opacity falls below this.
  static constexpr int kWipedOpacity = 100;
  // The root timeline's frame shown while the brush is held.
  static constexpr int kBrushHeldFrame = 500;

  // ---- nodes (children of the scene root unless said) ----
  petal::Node* root() const { return background_; }
  petal::Timeline* rootTimeline() const { return backgroundTimeline_; }
  petal::Node* cleaningDiary() const { return diary_; }
  petal::Node* garbage[6] = {};
  petal::Timeline* garbageTimeline[6] = {};
  petal::Node* lamp = nullptr;
  petal::Node* dustBinBack = nullptr;  // drop target for garbage
  petal::Node* binFront = nullptr;     // "front1", drawn over binned garbage
  petal::Node* chair = nullptr;
  petal::Node* cleaner = nullptr;
  petal::Node* dirtySpot = nullptr;    // "dust1": its opacity is the sponge's progress
  petal::Node* spongeBrush = nullptr;  // "cleanBrush"
  petal::Node* spongeDirt = nullptr;   // "dust" on the brush
  petal::Node* spray = nullptr;
  petal::Node* pencil = nullptr;
  petal::Node* stick = nullptr;
  petal::Node* bride = nullptr;  // "girl"
  petal::Timeline* brideTimeline = nullptr;
  petal::Node* girlLens = nullptr;
  petal::Node* introPopup = nullptr;  // "popUp"
  petal::Timeline* introPopupTimeline = nullptr;

 protected:
  void firstStep() override;
  void activityTouchBegan(petal::Vec2 p) override;
  void activityTouchMoved(petal::Vec2 p) override;
  void activityTouchEnded(petal::Vec2 p) override;

 private:
  // `node`, or this layer when the layout lacks it, so a sequence still runs its calls.
  petal::Node* orLayer(petal::Node* node) { return node ? node : this; }
  void playGarbageAnimations(bool binnedToo);
  void binGarbage(int i);
  void wipeDone();
};
