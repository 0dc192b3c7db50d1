/*
 * Reads and writes the shared settings store through typed keys, so the key's struct picks the
 * matching store call and supplies the default for a read. The start values are those same
 * defaults, written over whatever is stored. Running writeStartValues in mid-game would therefore
 * reset the sound switches and reopen the touch lock.
 */
#include "core/GameKeys.h"

#include "engine/store.h"

namespace keys {

std::string sceneKeyName(int index) { return "scene_" + std::to_string(index); }

bool get(BoolKey k) { return petal::Store::shared().getBool(k.name, k.fallback); }
int32_t get(IntKey k) { return petal::Store::shared().getInt(k.name, k.fallback); }
std::string get(TextKey k) { return petal::Store::shared().getText(k.name, k.fallback); }
std::string get(TextKey k, std::string_view fallback) { return petal::Store::shared().getText(k.name, fallback); }
void set(BoolKey k, bool v) { petal::Store::shared().setBool(k.name, v); }
void set(IntKey k, int32_t v) { petal::Store::shared().setInt(k.name, v); }
void set(TextKey k, std::string_view v) { petal::Store::shared().setText(k.name, v); }

void writeStartValues() {
  // No first-run test: every start writes the same values, whatever the last run left.
  set(scaleY, scaleY.fallback);
  set(adData, adData.fallback);
  set(totalCoins, totalCoins.fallback);
  set(currentLevel, currentLevel.fallback);
  set(soundState, soundState.fallback);
  set(effectState, effectState.fallback);
  set(touchState, touchState.fallback);
  set(bannerAllowed, bannerAllowed.fallback);
  // Index 0 alone is written true: "scene_0" starts as true, "scene_1" to "scene_9" as false.
  for (int i = 0; i < 10; ++i) petal::Store::shared().setBool(sceneKeyName(i), i == 0);
  set(useCase, useCase.fallback);
  set(load, load.fallback);
  set(show, show.fallback);
}

}  // namespace keys
