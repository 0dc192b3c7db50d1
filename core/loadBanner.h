// The root of the scene base layer: the banner request and the squeeze that
// makes room for a banner at the top of the screen.
#pragma once
#include "engine/bridge.h"
#include "engine/scene.h"

class loadBanner : public petal::Layer {
 public:
  loadBanner();
  ~loadBanner() override;

  // Asks for a banner or, when its height is already known, squeezes `layer`.
  void loadBannerAd(petal::Node* layer);
  // Squeezes `layer` for a known banner, or asks for one when banners are allowed.
  void setSceneScale(petal::Node* layer);
  // Sends the banner request and registers its (empty) answer callback.
  void setScale();
  void returnFromBanner(petal::Node* node, const petal::MessageParams& data);

 protected:
  petal::Node* bannerHostLayer_ = nullptr;  // not owned: the layer a banner request is made for
};
