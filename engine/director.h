// The frame loop's owner: the running scene, fade transitions, game time,
// work posted from other threads, per-frame services, screen capture and exit.
#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/owner.h"
#include "engine/ref.h"

namespace petal {

class Canvas;
class Scene;

class Director {
 public:
  static Director& get();

  // ---- scenes --------------------------------------------------------------
  // Runs the first scene at once, without a transition.
  void runWithScene(Scene* scene);
  // Replaces the running scene behind a fade through black lasting `fadeSeconds`
  // (the old scene fades out in the first half, the new one in during the second).
  // Takes effect at the start of the next frame. Input is off while it runs. The scene
  // being left stops every action of its tree at once: nothing it scheduled runs in the fade.
  void replaceScene(Scene* scene, float fadeSeconds);
  Scene* runningScene() const { return running_.get(); }
  bool inTransition() const { return static_cast<bool>(incoming_); }

  // ---- the frame loop ----------------------------------------------------------
  float frameInterval() const { return interval_; }
  void setFrameInterval(float seconds) { interval_ = seconds; }
  // One frame: posted work, services, actions, transitions, then the release pool.
  void tick();
  uint64_t frameCount() const { return frames_; }
  double gameTime() const { return time_; }
  // Background / foreground: a stopped loop runs no frames (no drawing, no actions, no timers).
  void stopLoop() { loopRunning_ = false; }
  void startLoop() { loopRunning_ = true; }
  bool loopRunning() const { return loopRunning_; }
  void setShowStats(bool on) { showStats_ = on; }

  // Ends the engine; the host then exits the process with this status.
  void end(int status);
  bool ended() const { return ended_; }
  int exitStatus() const { return exitStatus_; }

  // ---- drawing -------------------------------------------------------------
  // Draws the running scene and the fade onto the canvas (clears first).
  void draw(Canvas& canvas);
  // The device screen in pixels (window size, or the virtual one headless).
  Size windowPixels() const { return window_; }
  void setWindowPixels(Size s) { window_ = s; }
  // Device pixels per design unit, vertically and horizontally (exact fit).
  float scaleX() const { return window_.w / 640.0f; }
  float scaleY() const { return window_.h / 960.0f; }

  // Renders the current frame at the window's pixel size into `fileName` in the writable
  // folder; `done(ok, fullPath)` runs on the next frame unless its owner is gone by then.
  void captureScreen(const std::string& fileName, Owner owner, std::function<void(bool, const std::string&)> done);

  // ---- threads and services --------------------------------------------------
  // Any thread: runs `work` on the frame thread at the next frame if `owner` is still alive.
  void post(Owner owner, std::function<void()> work);
  // A service polled once per frame (HTTP client, downloader).
  void addFrameHook(std::function<void()> hook);

  // Drops every scene and pending piece of work and forgets end() (end of the run, tests).
  void reset();

 private:
  Director() = default;
  void beginTransition();
  void finishTransition();

  RefPtr<Scene> running_;
  RefPtr<Scene> pending_;   // asked for, starts next frame
  RefPtr<Scene> incoming_;  // transition in progress towards this scene
  float pendingFade_ = 0;
  float fade_ = 0;
  float fadeElapsed_ = 0;
  bool swapped_ = false;  // the transition has passed its black middle

  float interval_ = 1.0f / 30.0f;
  double time_ = 0;
  uint64_t frames_ = 0;
  bool loopRunning_ = true;
  bool showStats_ = false;
  bool ended_ = false;
  int exitStatus_ = 0;
  Size window_{640, 960};

  std::mutex postLock_;
  std::vector<std::pair<Owner, std::function<void()>>> posted_;
  std::vector<std::pair<Owner, std::function<void()>>> nextFrame_;
  std::vector<std::function<void()>> hooks_;
};

}  // namespace petal
