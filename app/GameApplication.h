// The application object: the engine calls it once launching has finished and
// whenever the game goes to the background or comes back.
#pragma once
#include <string>

#include "engine/application.h"

namespace game {

// What the host tells the game before it starts (from its command line).
struct LaunchOptions {
  std::string firstScreen;  // a screen class name to run instead of the policy screen
  std::string promoServer;  // base address of the promotion server
  std::string webSite;      // base address of the maker's web site
};
void setLaunchOptions(const LaunchOptions& options);
const LaunchOptions& launchOptions();

// Called by the host when it loads the game: one log line, then the application object.
void nativeEntry();

}  // namespace game

class GameApplication : public petal::Application {
 public:
  GameApplication();
  ~GameApplication() override;
  bool launchFinished() override;
  void enteredBackground() override;
  void enteringForeground() override;
  void requestSurfaceAttributes() override;
};
