// Level 9: a shopping trip for accessories. Twelve items are bought one after
// another: the girl shows the item she wants, the player taps its card, a shop door
// opens on the item and a tap on the item puts it into the basket. After the fourth
// and the eighth item the boy looks in, says something and goes again.
#pragma once
#include "activities/ActivityScene.h"

class GamePlaySceneAccessories : public ActivityScene {
 public:
  static petal::Scene* createScene();
  static GamePlaySceneAccessories* create(petal::PhysicsWorld* world);
  GamePlaySceneAccessories();
  bool init(petal::PhysicsWorld* world);

  static constexpr int kItems = 12;

  // The stages, in the level's order; the two repeat for each item.
  enum class Stage {
    Card,  // the current item's card waits for a tap
    Item,  // the item behind its opened door waits for a tap
  };

  // expressionIndex is the frame's: the shopping voice of a card tap picks 0..3 into the
  // same field the idle lines pick 0..12 into.
  int itemIndex = 0;                       // the item being bought, 0..11
  Reading<bool> cardReady[kItems] = {};    // card i may be tapped; card 0 from the start
  Reading<bool> inItemReady[kItems] = {};  // the item behind door i may be tapped
  petal::Vec2 girlLensHome;
  petal::Vec2 boyLensHome;

  // Where the boy stands while he visits, and where he goes when he leaves.
  static constexpr petal::Vec2 kBoyVisiting{650, 200};
  static constexpr petal::Vec2 kBoyGone{800, 200};

  // ---- nodes (children of the layout root) ----
  petal::Node* root() const { return background_; }
  petal::Timeline* layoutTimeline() const { return backgroundTimeline_; }
  petal::Node* girl = nullptr;
  petal::Timeline* girlTimeline = nullptr;
  petal::Node* boy = nullptr;
  petal::Timeline* boyTimeline = nullptr;
  petal::Node* card[kItems] = {};
  petal::Node* inItem[kItems] = {};
  petal::Node* girlLens = nullptr;
  petal::Node* boyLens = nullptr;

 protected:
  void firstStep() override;

 private:
  void cardTapped();
  void itemTapped();
  void nextItemStep(int i);
  // The girl shows the next item and its card goes live.
  void showNextItem();
};
