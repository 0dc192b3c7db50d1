/*
 * Fills the scene registry with one creator per screen, so that a scene can be made from a name
 * alone, without the caller knowing its class. Registering builds nothing: each lambda calls its
 * class's createScene() when it is invoked. This has to run before the first lookup by name.
 */
#include "app/Screens.h"

#include "activities/GamePlaySceneAccessories.h"
#include "activities/GamePlaySceneDressDesigning.h"
#include "activities/GamePlaySceneInvitationMaking.h"
#include "activities/GamePlaySceneMakeUp.h"
#include "activities/GamePlaySceneResturantCleaning.h"
#include "activities/GamePlaySceneSpa.h"
#include "activities/GamePlaySceneTailorBotique.h"
#include "activities/GamePlaySceneWedding.h"
#include "activities/GamePlaySceneWeddingProposal.h"
#include "activities/GamePlayScenerestaurantDecoration.h"
#include "engine/application.h"
#include "screens/GamePlaySceneSelection.h"
#include "screens/GamePlaySceneSnapShot.h"
#include "screens/MainMenu.h"
#include "screens/Policy.h"
#include "screens/Splash.h"

namespace game {

void registerScreens() {
  // The key is a plain string that the compiler does not tie to the class. Renaming a class
  // without its key still builds, but a lookup by the new name then finds nothing.
  petal::SceneRegistry::add("Policy", [] { return Policy::createScene(); });
  petal::SceneRegistry::add("GamePlaySceneWeddingProposal", [] { return GamePlaySceneWeddingProposal::createScene(); });
  petal::SceneRegistry::add("GamePlaySceneDressDesigning", [] { return GamePlaySceneDressDesigning::createScene(); });
  petal::SceneRegistry::add("GamePlaySceneInvitationMaking", [] { return GamePlaySceneInvitationMaking::createScene(); });
  petal::SceneRegistry::add("GamePlaySceneMakeUp", [] { return GamePlaySceneMakeUp::createScene(); });
  petal::SceneRegistry::add("GamePlaySceneAccessories", [] { return GamePlaySceneAccessories::createScene(); });
  petal::SceneRegistry::add("GamePlaySceneResturantCleaning", [] { return GamePlaySceneResturantCleaning::createScene(); });
  petal::SceneRegistry::add("GamePlaySceneSpa", [] { return GamePlaySceneSpa::createScene(); });
  // This key has a lower-case r after Scene, unlike its neighbours, and lookups have to spell it
  // the same way.
  petal::SceneRegistry::add("GamePlayScenerestaurantDecoration", [] { return GamePlayScenerestaurantDecoration::createScene(); });
  petal::SceneRegistry::add("GamePlaySceneTailorBotique", [] { return GamePlaySceneTailorBotique::createScene(); });
  petal::SceneRegistry::add("GamePlaySceneWedding", [] { return GamePlaySceneWedding::createScene(); });
  petal::SceneRegistry::add("Splash", [] { return Splash::createScene(); });
  petal::SceneRegistry::add("GamePlaySceneSelection", [] { return GamePlaySceneSelection::createScene(); });
  petal::SceneRegistry::add("GamePlaySceneSnapShot", [] { return GamePlaySceneSnapShot::createScene(); });
  // A new screen needs its own line here, besides its include, before it can be created by name.
  petal::SceneRegistry::add("MainMenu", [] { return MainMenu::createScene(); });
}

}  // namespace game
