/*
 * Writes the settings store's start values in init, so that they are in place before the splash
 * screen, opened 0.4 s after the enter transition ends, sets its own keys.
 */
#include "screens/Policy.h"

#include "core/GameKeys.h"
#include "core/ScreenFactory.h"
#include "engine/actions.h"
#include "engine/application.h"
#include "engine/texture.h"

petal::Scene* Policy::createScene() { return plainSceneWith<Policy>(); }

bool Policy::init() {
  petal::TextureCache::get().clear();
  keys::writeStartValues();
  return true;
}

void Policy::onEnterTransitionDidFinish() {
  loadAd::onEnterTransitionDidFinish();
  // If the registry gives null, no switch happens and this screen stays.
  runAction(petal::act::sequence({petal::act::wait(0.4f), petal::act::call([this] {
                                    // Found by name, like every screen switch that tests watch.
                                    if (petal::Scene* splash = petal::SceneRegistry::create("Splash")) runScene(splash);
                                  })}));
}
