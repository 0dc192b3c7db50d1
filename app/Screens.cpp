#include "app/Screens.h"

#include "engine/application.h"
#include "screens/Policy.h"

namespace game {

void registerScreens() {
  petal::SceneRegistry::add("Policy", [] { return Policy::createScene(); });
}

}  // namespace game
