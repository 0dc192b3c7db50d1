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

  // The stages, in the level's order.
  enum class Stage {
    Garbage,  // six pieces dragged into the bin, one at a time, in any order
    Chair,    // a tap sets the chair
    Cleaner,  // a tap runs the vacuum cleaner (live from the start: off screen until it moves in)
    Sponge,   // the sponge rubbed over the dirty spot (live from the start, off screen too)
    Spray0,   // two sprays kill the germs
    Spray1,
    Pencil0,  // two pencil lines
    Pencil1,
    Stick,  // the magic stick lays the table cloth
  };

  // ---- what tests look at, read from the stages ----
  Reading<bool> garbageReady[6];   // piece i may be picked up / is following the finger
  Reading<bool> garbageBinned[6];  // piece i is in the bin
  Reading<bool> garbageHeld;       // a piece is being dragged (or is on its way home or into the bin)
  Reading<int> selectedGarbage;
  Reading<bool> chairReady;
  Reading<bool> cleanerReady;
  Reading<bool> brushReady;
  Reading<bool> brushHeld;
  Reading<bool> spongeSoundOn;
  Reading<bool> sprayReady[2];
  Reading<bool> pencilReady[2];
  Reading<bool> stickReady;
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

 private:
  void playGarbageAnimations(bool binnedToo);
  void binGarbage(int i);
  void wipeDone();
  // A spray's start and, `doneAfter` seconds on, the germs gone; what follows goes on the chain.
  Steps sprayGerms(int n, float voiceAfter, float doneAfter);
  // A pencil line drawn, `doneAfter` seconds on; what follows goes on the chain.
  Steps drawLine(int n, float doneAfter);

  std::shared_ptr<Drag> garbageDrag;
  std::shared_ptr<Rub> sponge;
};
