// One run of the game inside the desktop host: engine services up, the game's
// native entry and application object called as a phone host would, the
// built-in host answering the game's messages.
#pragma once
#include <memory>
#include <string>

#include "host/options.h"

namespace host {

class DesktopHost;

// The host's own engine check scene, started by name like a screen.
void registerEngineTestScene();

class GameSession {
 public:
  GameSession(const Options& options, bool headless);
  ~GameSession();
  // Services, native entry, launch. False when the game could not start.
  bool start();
  void beforeFrame();
  void hostMessage(const std::string& text);
  void background();
  void foreground();
  void stop();
  // The built-in host application (null before start and after stop).
  const DesktopHost* desktopHost() const { return host_.get(); }

 private:
  const Options& options_;
  bool headless_;
  bool started_ = false;
  bool backgrounded_ = false;
  std::unique_ptr<DesktopHost> host_;
};

}  // namespace host
