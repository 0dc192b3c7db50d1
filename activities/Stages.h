// An activity's stages and the triggers that move it on. Each activity lists its stages
// in a table, one row per stage in the level's order, with the trigger that takes the
// stage's touches. A stage is live once armed (several may be live at once); a touch that
// begins goes to the first live stage whose trigger takes it and to no other, so the
// overlapping nodes of two live stages never both act. Moves and ends go to the live
// triggers, which act only on what they hold. `Steps` chains what follows a trigger into
// one timed sequence.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace petal {
class Action;
class Node;
class Timeline;
}  // namespace petal

class ActivityScene;
class StageTable;

// What a trigger did with a touch that began on it.
enum class Touched {
  No,       // not for this trigger: the next live stage may take it
  Tapped,   // acted on; the touch goes on as any other (the finger sparkle starts)
  Taken,    // picked something up: the touch is the trigger's (no finger sparkle)
  Refused,  // acted on and ended there: no moves or end follow, the eyes rest at once
};

class Trigger {
 public:
  virtual ~Trigger() = default;
  virtual Touched began(petal::Vec2 p) = 0;
  virtual void moved(petal::Vec2) {}
  virtual void ended() {}

 protected:
  friend class StageTable;
  ActivityScene& scene() const { return *scene_; }
  // This trigger's own stage stops / starts taking touches.
  void disarm();
  void arm();

 private:
  ActivityScene* scene_ = nullptr;
  StageTable* table_ = nullptr;
  int stage_ = -1;
};

// ---- tap: a touch on a node ------------------------------------------------------------
struct TapRules {
  Touched answer = Touched::Tapped;
  bool staysLive = false;  // the stage stays live after a tap (a page turn, a free choice)
  bool topmost = false;    // of several nodes under the finger, the one drawn on top; else the first
  bool shownOnly = false;  // a hidden node takes no tap
};

class Tap : public Trigger {
 public:
  Tap(petal::Node* node, std::function<void()> then, TapRules rules = {});
  // Among `nodes` (nulls never hit), the one touched; `then` gets its index.
  Tap(std::vector<petal::Node*> nodes, std::function<void(int)> then, TapRules rules = {});
  // The node asked for at each touch (e.g. the current item's card).
  Tap(std::function<petal::Node*()> node, std::function<void()> then, TapRules rules = {});
  Touched began(petal::Vec2 p) override;

 private:
  std::vector<petal::Node*> nodes_;
  std::function<petal::Node*()> current_;
  std::function<void(int)> then_;
  TapRules rules_;
};

// ---- drag: pieces carried to their targets, one at a time, in any order ----------------
struct DragPiece {
  petal::Node* node = nullptr;        // what the finger picks up
  petal::Vec2 home{};                 // where it flies back when let go beside the target
  petal::Node* target = nullptr;      // meeting it delivers the piece
  petal::Node* carried = nullptr;     // what follows the finger, when not `node` itself
  std::optional<petal::Vec2> hand{};  // where the hint hand points while it is carried
};

struct DragRules {
  float homeTime = 0.5f;               // the flight home after a let-go beside the target
  bool topmost = false;                // of several pieces under the finger, the one on top; else the first
  std::function<void(int)> picked{};   // in hand (its sound, its pose)
  std::function<void(int)> carried{};  // at each move, after it followed the finger
  // Met its target. The hand stays busy (nothing is picked up) until the level calls landed().
  std::function<void(int)> reached{};
  std::function<void(int)> letGo{};  // let go beside the target, before the flight home
  std::function<void(int)> home{};   // back home, the hand free again
  std::function<void()> allIn{};     // the last piece reached its target; the stage is over
};

class Drag : public Trigger {
 public:
  Drag(std::vector<DragPiece> pieces, DragRules rules);
  Touched began(petal::Vec2 p) override;
  void moved(petal::Vec2 p) override;
  void ended() override;
  // The delivered piece has landed: another may be picked up.
  void landed() { busy_ = false; }

  // What tests and the level look at.
  bool busy() const { return busy_; }         // a piece is carried, or flying home or to its target
  int selected() const { return selected_; }  // the piece picked up last
  bool delivered(int i) const { return state_[i] == State::Delivered; }
  bool allDelivered() const;
  bool flyingHome(int i) const { return state_[i] == State::FlyingHome; }

 private:
  enum class State { Waiting, Held, FlyingHome, Delivered };
  petal::Node* carriedNode(int i) const;

  std::vector<DragPiece> pieces_;
  DragRules rules_;
  std::vector<State> state_;
  bool busy_ = false;
  int selected_ = 0;
};

// ---- rub: a tool rubbed over an area until marks on it fade in or out -----------------
struct RubRules {
  petal::Node* tool = nullptr;
  petal::Node* area = nullptr;          // the tool over it counts
  std::vector<petal::Node*> marks{};    // their opacity is the progress (nulls left out)
  int step = -1;                        // opacity added per move over the area
  int doneAt = 0;                       // done once a mark passes it (below when step < 0, above when > 0)
  std::string loop{};                   // the loop sound while over the area
  std::optional<petal::Vec2> hand{};    // where the hint hand points while off the area
  std::function<petal::Vec2()> home{};  // where the tool flies when let go early
  float homeTime = 0.5f;
  float restAtHome = 0;  // seconds at home before the tool may be taken again
  std::string pickSound = "selection.mp3";
  std::function<void()> picked{};                // in hand, before its sound
  std::function<void(petal::Vec2)> following{};  // at each move, after it followed the finger
  std::function<void()> over{};                  // each counted move, after the step
  std::function<void()> soundStarted{};          // the loop has just started
  std::function<void()> off{};                   // a move off the area, before the loop stops
  std::function<void()> letGo{};                 // let go early, before the flight home
  std::function<void()> rearmed{};               // home again and live
  std::function<void()> done{};                  // the marks are full; the stage is over
};

class Rub : public Trigger {
 public:
  explicit Rub(RubRules rules);
  Touched began(petal::Vec2 p) override;
  void moved(petal::Vec2 p) override;
  void ended() override;

  bool held() const { return held_; }
  bool soundOn() const { return soundOn_; }

 private:
  bool finished() const;
  void stopLoop();

  RubRules rules_;
  bool held_ = false;
  bool soundOn_ = false;
};

template <class T, class... A>
std::shared_ptr<T> trigger(A&&... args) {
  return std::make_shared<T>(std::forward<A>(args)...);
}

// ---- the table -------------------------------------------------------------------------
class StageTable {
 public:
  struct Row {
    template <class Stage>
    Row(Stage s, std::shared_ptr<Trigger> t) : stage(static_cast<int>(s)), trigger(std::move(t)) {}
    int stage;
    std::shared_ptr<Trigger> trigger;
  };

  void set(ActivityScene* scene, std::vector<Row> rows);
  void arm(int stage);
  void disarm(int stage);
  bool live(int stage) const;

  Touched began(petal::Vec2 p);
  void moved(petal::Vec2 p);
  void ended();

 private:
  std::vector<Row> rows_;
  std::vector<int> live_;  // live stages
};

// A value the level shows (to tests, say) without keeping a copy: read when used. Where
// the level gives `write`, setting the value acts on what it reads (arms a stage, say).
template <class T>
struct Reading {
  std::function<T()> read;
  std::function<void(T)> write{};
  operator T() const { return read(); }
  Reading& operator=(T value) {
    write(value);
    return *this;
  }
};

// ---- steps: what follows, as one sequence ---------------------------------------------
// Instants before the first timed step (wait or run) run at once, where the chain is
// written; the rest becomes one act::sequence started on the chain's node when the chain
// goes out of scope (for a temporary: at the end of its statement). With the node missing
// (its lookup traced the miss) the sequence runs on the activity's layer and its tweens
// become waits of their length, so what follows keeps its time.
class Steps {
 public:
  Steps(ActivityScene& scene, petal::Node* on);
  ~Steps();
  // A chain handed on (e.g. returned by a helper that starts it) starts once, from where it ends up.
  Steps(Steps&& other) noexcept;
  Steps(const Steps&) = delete;
  Steps& operator=(const Steps&) = delete;

  Steps& wait(float seconds);
  // A step of the sequence on the chain's node; from here on everything is in the sequence.
  Steps& run(petal::Action* tween);
  Steps& call(std::function<void()> fn);
  Steps& play(const std::string& animation, bool loop = false);  // on the scene root's timeline
  Steps& play(petal::Timeline* timeline, const std::string& animation, bool loop = false);
  Steps& playFrames(petal::Timeline* timeline, int from, int to, bool loop = false);
  Steps& sound(const std::string& file, bool loop = false);
  Steps& stopSounds();
  Steps& burst();
  Steps& pulse(petal::Node* node);  // the bouncing pulse of a node that waits for a tap
  Steps& settle(petal::Node* node, float scale = 1);  // stops its actions (a pulse) at `scale`
  Steps& sway(petal::Node* node);    // rocks it 5 degrees each way, a second a swing, until steadied
  Steps& steady(petal::Node* node);  // stops its actions (a sway) upright
  template <class Stage>
  Steps& arm(Stage stage) {
    return armStage(static_cast<int>(stage));
  }

 private:
  Steps& instant(std::function<void()> fn);
  Steps& armStage(int stage);

  ActivityScene& scene_;
  petal::Node* on_;
  bool timed_ = false;
  std::vector<petal::Action*> steps_;
};
