// The level map: an animated town with ten level buttons, one per activity.
// Every level is always open; a button zooms towards its house and opens the
// activity.
#pragma once
#include "core/loadAd.h"

namespace petal {
class Menu;
class MenuItem;
class Node;
class ParticleSystem;
class Scene;
class Timeline;
class Widget;
}  // namespace petal

class GamePlaySceneSelection : public loadAd {
 public:
  static petal::Scene* createScene();
  bool init();
  void onEnterTransitionDidFinish() override;
  // The home item's tap handler.
  void eventHandler(petal::MenuItem* sender);

  // The activity of level button i (0..9) by screen class name; null for any other i.
  static const char* levelScreen(int index);

  int chosenLevelIndex() const { return chosenLevelIndex_; }
  bool chosen() const { return chosen_; }
  petal::Node* layoutNode() const { return layoutNode_; }
  petal::ParticleSystem* sparkle() const { return sparkle_; }
  petal::MenuItem* homeItem() const { return homeItem_; }

 private:
  void startIdleAnimations();
  void setUpButtons();
  void levelButtonTouched(int index, petal::Widget* button);

  petal::Node* exitPopupButton_ = nullptr;
  petal::MenuItem* homeItem_ = nullptr;
  petal::Menu* menu_ = nullptr;
  petal::Node* layoutNode_ = nullptr;
  petal::Timeline* mainTimeline_ = nullptr;  // an action of layoutNode_
  petal::Node* bg_ = nullptr;
  petal::Node* boat_ = nullptr;
  petal::Timeline* boatTimeline_ = nullptr;
  petal::Node* car_ = nullptr;
  petal::Timeline* carTimeline_ = nullptr;
  petal::Node* trees_[6] = {};
  petal::Timeline* treeTimelines_[6] = {};
  petal::Node* pigeons_[4] = {};
  petal::Node* clouds_ = nullptr;
  petal::Timeline* cloudsTimeline_ = nullptr;
  petal::Node* fish_ = nullptr;
  petal::Timeline* fishTimeline_ = nullptr;
  petal::Node* handArrow_ = nullptr;
  int chosenLevelIndex_ = 0;
  bool chosen_ = false;
  petal::ParticleSystem* sparkle_ = nullptr;  // owned by bg_ once the buttons are live
};
