// The first screen: writes the start values of the settings store, then hands
// over to the splash screen. It draws nothing and hears no input.
#pragma once
#include "core/loadAd.h"

namespace petal {
class Scene;
}

class Policy : public loadAd {
 public:
  static petal::Scene* createScene();
  bool init();
  void onEnterTransitionDidFinish() override;
};
