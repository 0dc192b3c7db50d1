/*
 * Resets the promotion keys, requests the feeds and starts the leaving timer, all in init; the
 * animation, particles and jingle start once the enter transition has finished. The timer fires
 * after 5 s, drops the shared HTTP client and calls loadNextScene, which waits one more second, so
 * the menu opens about 6 s after entry. isLeaving keeps that switch from being scheduled twice.
 */
#include "screens/Splash.h"

#include "core/GameKeys.h"
#include "core/ScreenFactory.h"
#include "engine/actions.h"
#include "engine/application.h"
#include "engine/http.h"
#include "engine/input.h"
#include "engine/layout.h"
#include "engine/particles.h"
#include "engine/texture.h"
#include "engine/timeline.h"
#include "engine/trace.h"
#include "promotion/Promotion.h"

using namespace petal;

namespace {
constexpr const char* kLayoutFile = "splashPortKV.csb";
}

Scene* Splash::createScene() { return plainSceneWith<Splash>(); }

bool Splash::init() {
  TextureCache::get().clear();

  // A fresh promotion state for this run.
  keys::set(keys::rulesMetaResponce, "NULL");
  // The stored value is the text "NULL", not a null pointer or an empty string, so readers have to
  // compare text.
  keys::set(keys::rulesExitMetaResponce, "NULL");
  keys::set(keys::exitImagePath, "NULL");
  keys::set(keys::adImagePath, "NULL");
  keys::set(keys::newImagePath, "NULL");
  keys::set(keys::laodingImages, true);
  keys::set(keys::downloadAdImageComplete, false);
  keys::set(keys::downloadExitImageComplete, false);
  keys::set(keys::downloadThumbImageComplete, false);

  podiumParticles_ = ParticleSystem::create("particles/onPodium.plist");
  podiumParticles_->setPosition(320, 430);
  addChild(podiumParticles_, 6, "podiumParticles");
  podiumParticles_->stop();
  candyParticles_ = ParticleSystem::create("particles/candy_0.plist");
  candyParticles_->setPosition(320, 420);
  addChild(candyParticles_, 6, "candyParticles");
  candyParticles_->stop();

  layout_ = Layout::load(kLayoutFile);
  timeline_ = Timeline::load(kLayoutFile);
  // Holds the first frame until onEnterTransitionDidFinish plays the animation.
  timeline_->pauseAt(0);
  layout_->setPosition(320, 480);
  layout_->setAnchor({0.5f, 0.5f});
  addChild(layout_, 0);
  timeline_->runOn(layout_);

  // Comes after the key reset above, because a reset made later could wipe out what an answer had
  // stored.
  Promotion::instance()->callForLinks();

  // Counted from the moment the screen is entered: requests still pending then are abandoned.
  layout_->runAction(act::sequence({act::wait(5.0f), act::call([this] {
                                      // With the switch already scheduled, the timer leaves the
                                      // HTTP client alone as well.
                                      if (isLeaving) return;
                                      HttpClient::destroyShared();
                                      loadNextScene();
                                    })}));
  return true;
}

void Splash::onEnterTransitionDidFinish() {
  loadAd::onEnterTransitionDidFinish();
  timeline_->play("timeLineSN", false);
  runAction(act::sequence({act::wait(1.0f), act::call([this] {
                             podiumParticles_->restart();
                             candyParticles_->restart();
                             playEffect("allPubSounds/kelvra.mp3");
                           })}));
}

void Splash::loadNextScene() {
  if (isLeaving) return;
  logLine("load next scene crash");
  // Set before the wait and not after it, so a second call during that second returns at the top.
  isLeaving = true;
  runAction(act::sequence({act::wait(1.0f), act::call([this] {
                             // Listeners are dropped just before the switch, so input cannot reach
                             // this screen while the menu takes over.
                             Dispatcher::get().removeAll();
                             // Found by name, like every screen switch that tests watch.
                             if (Scene* menu = SceneRegistry::create("MainMenu")) runScene(menu);
                           })}));
}
