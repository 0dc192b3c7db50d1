// The publisher's splash screen: plays its animation and jingle while it resets
// the run's promotion state and asks for the promotion feeds, then moves on to
// the main menu a fixed time after it was entered, whatever the network does.
#pragma once
#include "core/loadAd.h"

namespace petal {
class Node;
class ParticleSystem;
class Scene;
class Timeline;
}  // namespace petal

class Splash : public loadAd {
 public:
  static petal::Scene* createScene();
  bool init();
  void onEnterTransitionDidFinish() override;
  // Schedules the switch to the main menu, at most once.
  void loadNextScene();

  bool isLeaving = false;  // the switch to the main menu has been scheduled

 private:
  petal::Node* layout_ = nullptr;          // owned by this layer
  petal::Timeline* timeline_ = nullptr;    // an action of layout_
  petal::ParticleSystem* podiumParticles_ = nullptr;
  petal::ParticleSystem* candyParticles_ = nullptr;
};
