// One run of the game inside the desktop host: engine services up, the game's
// native entry and application object called as a phone host would, the
// built-in host answering the game's messages.
#pragma once
#include <cstddef>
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
  // Host work due before the next frame. Headless, this first gives the requests
  // and downloads in flight up to kNetworkWaitSeconds of wall-clock time to
  // finish (the virtual clock would otherwise outrun any server), so a scripted
  // run against a server that answers sees each answer at the same frame every
  // time; what stays silent that long is waited for once, then left pending.
  void beforeFrame();
  static constexpr double kNetworkWaitSeconds = 2.0;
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
  std::size_t networkSettled_ = 0;  // transfers in flight already waited for
  void settleNetwork();
  std::unique_ptr<DesktopHost> host_;
};

}  // namespace host
