#include "engine/director.h"

#include <algorithm>

#include "engine/canvas.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "engine/trace.h"

namespace petal {

Director& Director::get() {
  static Director* d = new Director();  // never destroyed: nothing runs after exit
  return *d;
}

void Director::runWithScene(Scene* scene) {
  if (!scene || running_) return;
  running_ = scene;
  Trace::event("scene", {{"name", scene->screenName()}});
  scene->onEnter();
  scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene, float fadeSeconds) {
  if (!scene) return;
  if (!running_) {
    runWithScene(scene);
    return;
  }
  // The screen being left ends what it scheduled now: none of its sequences reaches into
  // the fade (a voice line of the screen left playing over the next one).
  stopAllActionsBelow(running_.get());
  pending_ = scene;
  pendingFade_ = fadeSeconds;
}

void Director::beginTransition() {
  incoming_ = std::move(pending_);
  pending_.reset();
  fade_ = std::max(pendingFade_, 0.0f);
  fadeElapsed_ = 0;
  swapped_ = false;
  Trace::event("scene", {{"name", incoming_->screenName()}});
  Dispatcher::get().setEnabled(false);
  incoming_->onEnter();
}

void Director::finishTransition() {
  RefPtr<Scene> in = std::move(incoming_);
  incoming_.reset();
  Dispatcher::get().setEnabled(true);
  in->onEnterTransitionDidFinish();
}

void Director::end(int status) {
  if (ended_) return;
  ended_ = true;
  exitStatus_ = status;
}

void Director::post(Owner owner, std::function<void()> work) {
  std::lock_guard<std::mutex> g(postLock_);
  posted_.emplace_back(std::move(owner), std::move(work));
}

void Director::addFrameHook(std::function<void()> hook) { hooks_.push_back(std::move(hook)); }

void Director::tick() {
  if (!loopRunning_ || ended_) return;
  ++frames_;
  time_ = static_cast<double>(frames_) * static_cast<double>(interval_);
  Trace::setTime(time_);

  // Work from other threads and callbacks promised for this frame.
  std::vector<std::pair<Owner, std::function<void()>>> work;
  {
    std::lock_guard<std::mutex> g(postLock_);
    work.swap(posted_);
  }
  std::vector<std::pair<Owner, std::function<void()>>> due;
  due.swap(nextFrame_);
  // Promised callbacks first, in the order they were promised.
  work.insert(work.begin(), std::make_move_iterator(due.begin()), std::make_move_iterator(due.end()));
  for (auto& [owner, fn] : work)
    if (owner.alive() && !ended_) fn();

  for (auto& hook : hooks_) hook();

  Ticker::get().tick(interval_);

  // A fade starts after this frame's actions: the new scene is entered now and its actions
  // first step in the next frame, as a first scene's do. Its time counts from the next
  // frame too, so a 0.4 s fade finishes exactly 0.4 s (12 frames) after its `scene` trace.
  const bool starting = pending_ && !incoming_;
  if (starting) beginTransition();

  if (incoming_) {
    if (!starting) fadeElapsed_ += interval_;
    if (!swapped_ && fadeElapsed_ >= fade_ / 2 - 1e-6f) {
      // The black middle of the fade: the old scene leaves, the new one is what runs.
      RefPtr<Scene> old = std::move(running_);
      running_ = incoming_;
      swapped_ = true;
      if (old) old->onExit();
    }
    if (fadeElapsed_ >= fade_ - 1e-6f) finishTransition();
  }

  ReleasePool::get().drain();
}

void Director::draw(Canvas& canvas) {
  canvas.clear();
  if (running_) renderTree(canvas, running_.get());
  if (incoming_ && fade_ > 0) {
    float half = fade_ / 2;
    float a = swapped_ ? 1.0f - (fadeElapsed_ - half) / half : fadeElapsed_ / half;
    a = std::clamp(a, 0.0f, 1.0f);
    canvas.fillRect({{0, 0}, {kDesignWidth, kDesignHeight}}, Affine::identity(), Color3{0, 0, 0},
                    static_cast<uint8_t>(a * 255.0f + 0.5f));
  }
}

void Director::captureScreen(const std::string& fileName, Owner owner,
                             std::function<void(bool, const std::string&)> done) {
  std::string path = Files::writablePath() + fileName;
  bool ok = false;
  int w = std::max(1, static_cast<int>(window_.w)), h = std::max(1, static_cast<int>(window_.h));
  if (auto canvas = Canvas::offscreen(w, h)) {
    draw(*canvas);
    ok = canvas->savePng(path);
  }
  // The capture is traced as finished even when its screen has gone; only the callback is dropped.
  nextFrame_.emplace_back(Owner::forever(), [owner = std::move(owner), done = std::move(done), ok, path] {
    Trace::event("capture", {{"file", path}, {"ok", ok}});
    if (done && owner.alive()) done(ok, path);
  });
}

void Director::reset() {
  pending_.reset();
  RefPtr<Scene> in = std::move(incoming_);
  incoming_.reset();
  RefPtr<Scene> run = std::move(running_);
  running_.reset();
  if (in && in->isRunning()) in->onExit();
  if (run && run->isRunning()) run->onExit();
  in.reset();
  run.reset();
  {
    std::lock_guard<std::mutex> g(postLock_);
    posted_.clear();
  }
  nextFrame_.clear();
  Dispatcher::get().removeAll();
  Dispatcher::get().setEnabled(true);
  ReleasePool::get().drain();
  // A fresh start for the next run in the same process.
  ended_ = false;
  exitStatus_ = 0;
}

}  // namespace petal
