// The top of the scene base layer every screen derives from: the interstitial
// ad started behind a "loading" overlay, plus the sound facade.
#pragma once
#include "core/Animations.h"
#include "core/Music.h"

namespace petal {
class Menu;
class ProgressBar;
class ParticleSystem;
class Sprite;
}  // namespace petal

class loadAd : public Animations, public Music {
 public:
  loadAd();
  ~loadAd() override;

  // Remembers the layer (and menu) and puts the interstitial overlay up on the layer.
  void loadInterAd(petal::Node* layer, petal::Menu* menu);
  void showImage();
  // Host callbacks: the interstitial request was answered / the interstitial was closed.
  void returnFromAD(petal::Node* node, const petal::MessageParams& data);
  void onCloseReturn(petal::Node* node, const petal::MessageParams& data);

  // The screen starts leaving (before the next one is built): an overlay still up no
  // longer covers anything, so "isOnLoading" is cleared.
  void leavingScreen();

  // The overlay while it is up (null otherwise).
  petal::Sprite* interstitialOverlay() const { return overlay_; }

 private:
  void showStep();
  void overlayEnds(const char* logText);
  void removeOverlay();

  petal::Node* adLayer_ = nullptr;  // not owned: the layer the overlay is put on
  petal::Menu* adMenu_ = nullptr;
  petal::Sprite* overlay_ = nullptr;  // owned by adLayer_ while up
  petal::Sprite* strip_ = nullptr;
  petal::Sprite* textBg_ = nullptr;
  petal::Sprite* pub_ = nullptr;
  petal::Sprite* title_ = nullptr;
  petal::ProgressBar* progressBar_ = nullptr;
  petal::ParticleSystem* titleSparkle_ = nullptr;
  petal::Vec2 stripPosition_, textBgPosition_, pubPosition_, titlePosition_;
};
