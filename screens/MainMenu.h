// The title screen: an animated title, a boy whose eyes follow the finger, a play
// button to the level map and a more-fun button to the maker's store page. It
// allows banners from now on and hosts the house-ad popup.
#pragma once
#include "core/loadAd.h"
#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/ref.h"

namespace petal {
class Node;
class ParticleSystem;
class Scene;
class Timeline;
}  // namespace petal
class mainAd;

class MainMenu : public loadAd {
 public:
  static petal::Scene* createScene();
  MainMenu();
  ~MainMenu() override;
  bool init();
  void onEnter() override;
  void onEnterTransitionDidFinish() override;

  bool onTouchBegan(const petal::Touch& touch);
  void onTouchMoved(const petal::Touch& touch);
  void onTouchEnded(const petal::Touch& touch);

  bool playEnabled = false;     // play accepts taps once the title has played
  bool moreFunEnabled = false;

  // The edge box around the screen, made of the visible size with 200 more in height.
  static constexpr petal::Size kEdgeBoxSize{640, 960 + 200};

  petal::Node* layoutNode() const { return layout_; }
  petal::Node* playNode() const { return play_; }
  petal::Node* moreFunNode() const { return moreFun_; }
  petal::Node* eyeLens(int i) const { return lens_[i & 1]; }
  petal::Vec2 eyeRest(int i) const { return lensRest_[i & 1]; }
  mainAd* houseAd() const { return houseAd_; }
  petal::Node* edgeNode() const { return edgeNode_; }

 private:
  void moveEyes(petal::Vec2 p);

  petal::Node* edgeNode_ = nullptr;
  petal::Node* layout_ = nullptr;
  petal::Timeline* mainTimeline_ = nullptr;
  petal::Node* title_ = nullptr;
  petal::Timeline* titleTimeline_ = nullptr;
  petal::Node* play_ = nullptr;
  petal::Timeline* playTimeline_ = nullptr;
  petal::Node* flower_ = nullptr;
  petal::Timeline* flowerTimeline_ = nullptr;
  petal::Node* moreFun_ = nullptr;
  petal::Timeline* moreFunTimeline_ = nullptr;
  petal::Node* lamp_ = nullptr;
  petal::Timeline* lampTimeline_ = nullptr;
  petal::Node* character_ = nullptr;
  petal::Timeline* characterTimeline_ = nullptr;
  petal::Node* lens_[2] = {nullptr, nullptr};
  petal::Vec2 lensRest_[2];
  petal::ParticleSystem* stars_ = nullptr;       // added when entered
  petal::ParticleSystem* playHearts_ = nullptr;  // added when entered
  mainAd* houseAd_ = nullptr;
  petal::ListenerId touchListener_ = 0;
  // The particles and the layout, made at set-up and added when the menu is entered.
  petal::RefPtr<petal::Node> held_[3];
};
