#include "engine/actions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/node.h"

namespace petal::act {

namespace {

constexpr double kEps = kTimeEpsilon;

// The action a node is stepping right now. A call inside it that stops the node's
// actions makes the node drop its reference; taking the node out of the scene clears
// `running`. Either way the composites stop walking their children at once.
struct StepScope {
  const Action* root;
  int refs;
  const Node* node;
  bool wasRunning;
  StepScope* outer;
};
StepScope* gScope = nullptr;  // frame thread only

bool halted() {
  const StepScope* s = gScope;
  if (!s) return false;
  if (s->root->refCount() < s->refs) return true;
  return s->wasRunning && !s->node->isRunning();
}

// Base of every action built here: time in double precision (the frame clock must not
// drift over long loops) and seeking, which eased composites need.
class Timed : public Action {
 public:
  explicit Timed(double len) : len_(len) {}

  void start(Node* target) final { begin(target, false); }
  float step(float dt) final;
  bool isDone() const final { return done_; }
  float duration() const final { return static_cast<float>(len_); }
  double length() const { return len_; }

  // Back to the beginning on `target`. midStep: a composite reached it during a step
  // (matters to zero waits, which then last into the next step).
  virtual void begin(Node* target, bool midStep) {
    target_ = target;
    done_ = false;
    elapsed_ = 0;
  }
  // Adds dt of time; once finished returns the time left over (may be a hair below 0:
  // the end counts as reached kEps early and the debt is carried on).
  virtual double advance(double dt) = 0;
  // Puts the action at local time u, which an overshooting ease may push past either end.
  virtual void seek(double u) = 0;

 protected:
  double len_;  // < 0: endless
  double elapsed_ = 0;
  bool done_ = false;
};

float Timed::step(float dt) {
  if (done_) return dt;
  RefPtr<Action> hold(this);  // a call inside may stop us: stay alive to the end of the step
  StepScope scope{this, refCount(), target_, target_ && target_->isRunning(), gScope};
  gScope = &scope;
  struct Restore {
    StepScope* s;
    ~Restore() { gScope = s->outer; }
  } restore{&scope};
  return static_cast<float>(advance(dt));
}

// A child of a composite: ours (seekable, double time) or any other Action.
struct Child {
  RefPtr<Action> action;
  Timed* timed;
  double len;
  double fed = 0;  // time handed to a foreign action while seeking
  bool begun = false;
  bool finished = false;

  explicit Child(Action* a) : action(a), timed(dynamic_cast<Timed*>(a)), len(timed ? timed->length() : a->duration()) {}

  void begin(Node* target, bool midStep) {
    begun = true;
    finished = false;
    fed = 0;
    if (timed)
      timed->begin(target, midStep);
    else
      action->start(target);
  }
  double advance(double dt) { return timed ? timed->advance(dt) : action->step(static_cast<float>(dt)); }
  void seek(double u) {
    if (timed) {
      timed->seek(u);
    } else if (u > fed) {  // foreign actions only go forward
      action->step(static_cast<float>(u - fed));
      fed = u;
    }
  }
  bool done() const { return action->isDone(); }
};

float lerp(float a, float b, double p) { return static_cast<float>(a + (static_cast<double>(b) - a) * p); }

uint8_t toByte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// One component driven by a "by" action: the value is base + offset, where base takes in
// whatever others (setters, other actions) changed since our last step. Each step rounds
// once from exact bookkeeping, so a loop running for minutes does not creep.
struct Offset {
  double base = 0;
  float last = 0;  // what we set last
  void reset(float v) {
    base = v;
    last = v;
  }
  float at(float cur, double offset) {
    base += static_cast<double>(cur) - static_cast<double>(last);
    last = static_cast<float>(base + offset);
    return last;
  }
};

// ---- tweens ------------------------------------------------------------------------

class Tween : public Timed {
 public:
  explicit Tween(float d) : Timed(std::max(0.0f, d)) {}
  void begin(Node* target, bool midStep) override {
    Timed::begin(target, midStep);
    if (target_) capture();
  }
  double advance(double dt) override {
    elapsed_ += dt;
    if (elapsed_ >= len_ - kEps) {
      put(1.0);
      done_ = true;
      return elapsed_ - len_;
    }
    put(std::clamp(elapsed_ / len_, 0.0, 1.0));
    return 0;
  }
  void seek(double u) override { put(len_ > 0 ? u / len_ : (u >= -kEps ? 1.0 : 0.0)); }

 protected:
  virtual void capture() = 0;
  // p: progress, 0 at the start and 1 at the end; outside [0, 1] under an overshooting ease.
  virtual void apply(double p) = 0;

 private:
  void put(double p) {
    if (target_) apply(p);
  }
};

class MoveTo final : public Tween {
 public:
  MoveTo(float d, Vec2 to) : Tween(d), to_(to) {}

 private:
  void capture() override { from_ = target_->position(); }
  void apply(double p) override { target_->setPosition(lerp(from_.x, to_.x, p), lerp(from_.y, to_.y, p)); }
  Vec2 from_, to_;
};

class MoveBy final : public Tween {
 public:
  MoveBy(float d, Vec2 by) : Tween(d), by_(by) {}

 private:
  void capture() override {
    x_.reset(target_->position().x);
    y_.reset(target_->position().y);
  }
  void apply(double p) override {
    Vec2 c = target_->position();
    target_->setPosition(x_.at(c.x, by_.x * p), y_.at(c.y, by_.y * p));
  }
  Vec2 by_;
  Offset x_, y_;
};

class ScaleTo final : public Tween {
 public:
  ScaleTo(float d, float sx, float sy) : Tween(d), tx_(sx), ty_(sy) {}

 private:
  void capture() override {
    fx_ = target_->scaleX();
    fy_ = target_->scaleY();
  }
  void apply(double p) override { target_->setScale(lerp(fx_, tx_, p), lerp(fy_, ty_, p)); }
  float tx_, ty_, fx_ = 1, fy_ = 1;
};

class ScaleBy final : public Tween {
 public:
  ScaleBy(float d, float sx, float sy) : Tween(d), kx_(sx), ky_(sy) {}

 private:
  void capture() override {
    dx_ = target_->scaleX() * (static_cast<double>(kx_) - 1);
    dy_ = target_->scaleY() * (static_cast<double>(ky_) - 1);
    x_.reset(target_->scaleX());
    y_.reset(target_->scaleY());
  }
  void apply(double p) override {
    target_->setScale(x_.at(target_->scaleX(), dx_ * p), y_.at(target_->scaleY(), dy_ * p));
  }
  float kx_, ky_;
  double dx_ = 0, dy_ = 0;
  Offset x_, y_;
};

class RotateTo final : public Tween {
 public:
  RotateTo(float d, float deg) : Tween(d), to_(deg) {}

 private:
  void capture() override { from_ = target_->rotation(); }
  void apply(double p) override { target_->setRotation(lerp(from_, to_, p)); }
  float to_, from_ = 0;
};

class RotateBy final : public Tween {
 public:
  RotateBy(float d, float deg) : Tween(d), by_(deg) {}

 private:
  void capture() override { r_.reset(target_->rotation()); }
  void apply(double p) override { target_->setRotation(r_.at(target_->rotation(), by_ * p)); }
  float by_;
  Offset r_;
};

class FadeTo final : public Tween {
 public:
  FadeTo(float d, uint8_t to) : Tween(d), to_(to) {}

 private:
  void capture() override { from_ = target_->opacity(); }
  void apply(double p) override { target_->setOpacity(toByte(from_ + (to_ - from_) * p)); }
  double to_, from_ = 255;
};

class TintTo final : public Tween {
 public:
  TintTo(float d, Color3 to) : Tween(d), to_(to) {}

 private:
  void capture() override { from_ = target_->color(); }
  void apply(double p) override {
    auto mix = [p](uint8_t a, uint8_t b) { return toByte(a + (static_cast<double>(b) - a) * p); };
    target_->setColor({mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)});
  }
  Color3 to_, from_;
};

class Blink final : public Tween {
 public:
  Blink(float d, int times) : Tween(d), times_(times) {}

 private:
  void capture() override { original_ = target_->visible(); }
  void apply(double p) override {
    p = std::clamp(p, 0.0, 1.0);
    if (p >= 1.0 || times_ <= 0) {
      target_->setVisible(original_);
      return;
    }
    double slice = 1.0 / times_;
    bool toggled = std::fmod(p, slice) < slice / 2;
    target_->setVisible(toggled != original_);
  }
  int times_;
  bool original_ = true;
};

class Progress final : public Tween {
 public:
  Progress(float d, bool hasFrom, float from, float to) : Tween(d), hasFrom_(hasFrom), given_(from), to_(to) {}

 private:
  void capture() override {
    bar_ = dynamic_cast<ProgressTarget*>(target_);
    if (bar_) from_ = hasFrom_ ? given_ : bar_->percent();
  }
  void apply(double p) override {
    if (bar_) bar_->setPercent(lerp(from_, to_, p));
  }
  bool hasFrom_;
  float given_, to_, from_ = 0;
  ProgressTarget* bar_ = nullptr;  // the target itself
};

class Wait final : public Timed {
 public:
  explicit Wait(float d) : Timed(std::max(0.0f, d)) {}
  void begin(Node* target, bool midStep) override {
    Timed::begin(target, midStep);
    holdOver_ = midStep && len_ <= 0;
  }
  double advance(double dt) override {
    elapsed_ += dt;
    if (holdOver_) {  // a zero wait reached during a step: "the next frame"
      holdOver_ = false;
      return 0;
    }
    if (elapsed_ >= len_ - kEps) {
      done_ = true;
      return elapsed_ - len_;
    }
    return 0;
  }
  void seek(double) override {}

 private:
  bool holdOver_ = false;
};

// ---- instants ----------------------------------------------------------------------

class Instant : public Timed {
 public:
  Instant() : Timed(0) {}
  void begin(Node* target, bool midStep) override {
    Timed::begin(target, midStep);
    fired_ = false;
  }
  double advance(double dt) override {
    done_ = true;
    fire();
    return dt;
  }
  void seek(double u) override {
    if (u >= -kEps) fire();
  }

 protected:
  virtual void run() = 0;

 private:
  void fire() {
    if (fired_) return;
    fired_ = true;
    run();
  }
  bool fired_ = false;
};

class Call final : public Instant {
 public:
  explicit Call(std::function<void()> fn) : fn_(std::move(fn)) {}

 private:
  void run() override {
    if (fn_) fn_();
  }
  std::function<void()> fn_;
};

class SetVisible final : public Instant {
 public:
  explicit SetVisible(bool v) : v_(v) {}

 private:
  void run() override {
    if (target_) target_->setVisible(v_);
  }
  bool v_;
};

class Place final : public Instant {
 public:
  explicit Place(Vec2 p) : p_(p) {}

 private:
  void run() override {
    if (target_) target_->setPosition(p_);
  }
  Vec2 p_;
};

class RemoveSelf final : public Instant {
  void run() override {
    if (target_) target_->removeFromParent();
  }
};

// ---- composites --------------------------------------------------------------------

class Sequence final : public Timed {
 public:
  explicit Sequence(const std::vector<Action*>& steps) : Timed(0) {
    double at = 0;
    bool endless = false;
    for (Action* a : steps) {
      if (!a) continue;
      kids_.emplace_back(a);
      offsets_.push_back(at);
      if (kids_.back().len < 0)
        endless = true;
      else
        at += kids_.back().len;
    }
    len_ = endless ? -1 : at;
  }

  void begin(Node* target, bool midStep) override {
    Timed::begin(target, midStep);
    cur_ = 0;
    for (Child& k : kids_) k.begun = false;
    if (!kids_.empty()) kids_[0].begin(target, midStep);
  }

  double advance(double dt) override {
    while (cur_ < kids_.size()) {
      Child& k = kids_[cur_];
      if (!k.begun) k.begin(target_, true);
      double left = k.advance(dt);
      if (halted()) {
        done_ = true;
        return 0;
      }
      if (!k.done()) return 0;
      dt = left;
      ++cur_;
    }
    done_ = true;
    return dt;
  }

  void seek(double u) override {
    if (kids_.empty() || len_ < 0) return;
    // Walk on the clamped time; the child landed on gets the raw time, so an overshoot
    // carries the first or last tween past its end.
    double uc = std::clamp(u, 0.0, len_);
    for (;;) {
      Child& k = kids_[cur_];
      double local = uc - offsets_[cur_];
      bool last = cur_ + 1 == kids_.size();
      if (!last && local >= k.len - kEps) {
        if (!k.begun) k.begin(target_, true);
        k.seek(k.len);
        if (halted()) {
          done_ = true;
          return;
        }
        ++cur_;
        continue;
      }
      if (cur_ > 0 && local < -kEps) {
        if (k.begun && k.len > 0) k.seek(0);  // undo its progress; instants stay fired
        --cur_;
        continue;
      }
      if (!k.begun) k.begin(target_, true);
      k.seek(k.len > 0 ? u - offsets_[cur_] : local);
      if (halted()) done_ = true;
      return;
    }
  }

 private:
  std::vector<Child> kids_;
  std::vector<double> offsets_;
  size_t cur_ = 0;
};

class Spawn final : public Timed {
 public:
  explicit Spawn(const std::vector<Action*>& steps) : Timed(0) {
    double longest = 0;
    bool endless = false;
    for (Action* a : steps) {
      if (!a) continue;
      kids_.emplace_back(a);
      if (kids_.back().len < 0)
        endless = true;
      else
        longest = std::max(longest, kids_.back().len);
    }
    len_ = endless ? -1 : longest;
  }

  void begin(Node* target, bool midStep) override {
    Timed::begin(target, midStep);
    for (Child& k : kids_) k.begin(target, midStep);
  }

  double advance(double dt) override {
    bool all = true;
    double left = std::numeric_limits<double>::infinity();
    for (Child& k : kids_) {
      if (k.finished) continue;
      double l = k.advance(dt);
      if (halted()) {
        done_ = true;
        return 0;
      }
      if (k.done()) {
        k.finished = true;
        left = std::min(left, l);
      } else {
        all = false;
      }
    }
    if (!all) return 0;
    done_ = true;
    return kids_.empty() ? dt : left;
  }

  void seek(double u) override {
    if (len_ < 0) return;
    double uc = std::clamp(u, 0.0, len_);
    for (Child& k : kids_) {
      double local;
      if (k.len <= 0)
        local = uc;  // instants run as soon as the spawn does
      else if (u < 0 || k.len >= len_)
        local = u;  // the overshoot belongs to the longest children
      else
        local = std::min(u, k.len);
      k.seek(local);
      if (halted()) {
        done_ = true;
        return;
      }
    }
  }

 private:
  std::vector<Child> kids_;
};

// times < 0: forever.
class Repeat final : public Timed {
 public:
  Repeat(Action* inner, long long times) : Timed(0), inner_(inner), times_(times) {
    if (times_ < 0 || (times_ > 0 && inner_.len < 0))
      len_ = -1;
    else
      len_ = static_cast<double>(times_) * inner_.len;
  }

  void begin(Node* target, bool midStep) override {
    Timed::begin(target, midStep);
    round_ = 0;
    steps_ = 0;
    roundStep_ = 1;  // the round begun here gets its first time in the next advance
    pending_ = false;
    credit_ = 0;
    if (times_ != 0) inner_.begin(target, midStep);
  }

  double advance(double dt) override {
    if (times_ == 0) {
      done_ = true;
      return dt;
    }
    ++steps_;
    if (pending_) {
      pending_ = false;
      inner_.begin(target_, false);
      roundStep_ = steps_;
      dt += credit_;
      credit_ = 0;
    }
    for (;;) {
      double left = inner_.advance(dt);
      if (halted()) {
        done_ = true;
        return 0;
      }
      if (!inner_.done()) return 0;
      ++round_;
      if (times_ > 0 && round_ >= times_) {
        done_ = true;
        return left;
      }
      if (inner_.len <= kEps && roundStep_ == steps_) {
        // A round that took no time: the next one waits for the next step.
        pending_ = true;
        if (times_ > 0) credit_ = left;  // what follows a finite repeat keeps its clock
        return 0;
      }
      inner_.begin(target_, true);
      roundStep_ = steps_;
      dt = left;
    }
  }

  void seek(double u) override {
    if (times_ <= 0 || len_ < 0) return;
    const double l = inner_.len;
    double uc = std::clamp(u, 0.0, len_);
    long long want = times_ - 1;
    if (l > 0) want = std::min(want, static_cast<long long>(std::floor((uc + kEps) / l)));
    while (round_ < want) {
      inner_.seek(l);
      if (halted()) {
        done_ = true;
        return;
      }
      ++round_;
      inner_.begin(target_, true);
    }
    double local;
    if (want < round_)
      local = 0;  // never back into an earlier round
    else if (l <= 0)
      local = uc;
    else
      local = u - static_cast<double>(round_) * l;
    inner_.seek(local);
    if (halted()) done_ = true;
  }

 private:
  Child inner_;
  long long times_;
  long long round_ = 0;
  long long steps_ = 0;      // advance calls since begin
  long long roundStep_ = 1;  // the advance call in which the current round began
  bool pending_ = false;
  double credit_ = 0;
};

class Eased final : public Timed {
 public:
  Eased(Action* inner, Ease kind, float period) : Timed(0), inner_(inner), kind_(kind), period_(period) {
    len_ = inner_.len;
  }

  void begin(Node* target, bool midStep) override {
    Timed::begin(target, midStep);
    inner_.begin(target, midStep);
  }

  double advance(double dt) override {
    if (len_ < 0) {  // endless: no span to put a curve on
      double left = inner_.advance(dt);
      if (halted() || inner_.done()) done_ = true;
      return left;
    }
    elapsed_ += dt;
    bool end = elapsed_ >= len_ - kEps;
    inner_.seek(end ? len_ : len_ * curve(elapsed_ / len_));
    if (halted()) {
      done_ = true;
      return 0;
    }
    if (!end) return 0;
    done_ = true;
    return elapsed_ - len_;
  }

  void seek(double u) override {
    if (len_ < 0) return;
    inner_.seek(len_ > 0 ? len_ * curve(u / len_) : u);
  }

 private:
  double curve(double p) const { return applyEase(kind_, static_cast<float>(std::clamp(p, 0.0, 1.0)), period_); }

  Child inner_;
  Ease kind_;
  float period_;
};

Action* orNothing(Action* a) { return a ? a : make<Sequence>(std::vector<Action*>{}); }

}  // namespace

Action* moveTo(float d, Vec2 p) { return make<MoveTo>(d, p); }
Action* moveBy(float d, Vec2 offset) { return make<MoveBy>(d, offset); }
Action* scaleTo(float d, float s) { return make<ScaleTo>(d, s, s); }
Action* scaleTo(float d, float sx, float sy) { return make<ScaleTo>(d, sx, sy); }
Action* scaleBy(float d, float s) { return make<ScaleBy>(d, s, s); }
Action* scaleBy(float d, float sx, float sy) { return make<ScaleBy>(d, sx, sy); }
Action* rotateTo(float d, float deg) { return make<RotateTo>(d, deg); }
Action* rotateBy(float d, float deg) { return make<RotateBy>(d, deg); }
Action* fadeIn(float d) { return make<FadeTo>(d, uint8_t{255}); }
Action* fadeOut(float d) { return make<FadeTo>(d, uint8_t{0}); }
Action* fadeTo(float d, uint8_t opacity) { return make<FadeTo>(d, opacity); }
Action* tintTo(float d, Color3 c) { return make<TintTo>(d, c); }
Action* blink(float d, int times) { return make<Blink>(d, times); }
Action* progressTo(float d, float percent) { return make<Progress>(d, false, 0.0f, percent); }
Action* progressFromTo(float d, float from, float to) { return make<Progress>(d, true, from, to); }
Action* wait(float d) { return make<Wait>(d); }

Action* call(std::function<void()> fn) { return make<Call>(std::move(fn)); }
Action* show() { return make<SetVisible>(true); }
Action* hide() { return make<SetVisible>(false); }
Action* place(Vec2 p) { return make<Place>(p); }
Action* removeSelf() { return make<RemoveSelf>(); }

Action* sequence(std::initializer_list<Action*> steps) { return make<Sequence>(std::vector<Action*>(steps)); }
Action* sequence(const std::vector<Action*>& steps) { return make<Sequence>(steps); }
Action* spawn(std::initializer_list<Action*> steps) { return make<Spawn>(std::vector<Action*>(steps)); }
Action* spawn(const std::vector<Action*>& steps) { return make<Spawn>(steps); }
Action* repeat(Action* a, int times) { return make<Repeat>(orNothing(a), std::max(times, 0)); }
Action* forever(Action* a) { return make<Repeat>(orNothing(a), -1LL); }
Action* ease(Action* a, Ease kind, float period) { return make<Eased>(orNothing(a), kind, period); }

}  // namespace petal::act
