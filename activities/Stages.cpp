/*
 * Passes touches to the triggers of live stages and turns what follows into timed sequences. A
 * begin stops at the first trigger that answers anything but No, while moves and ends reach every
 * live trigger, so Drag and Rub check what they hold before acting. StageTable::set() has to come
 * before any touch, since it hands each trigger the scene and table it uses to arm and disarm its
 * stage. Flights home end in callbacks that capture the trigger, so it has to outlive them.
 */
#include "activities/Stages.h"

#include <algorithm>

#include "activities/ActivityScene.h"
#include "engine/actions.h"
#include "engine/particles.h"
#include "engine/timeline.h"

using namespace petal;

// ---------------------------------------------------------------- triggers

void Trigger::disarm() { table_->disarm(stage_); }
void Trigger::arm() { table_->arm(stage_); }

namespace {

// The index in `nodes` of the one touched at p: the first, or the one drawn on top; -1 for none.
int touchedIndex(const std::vector<Node*>& nodes, Vec2 p, bool topmost, bool shownOnly = false) {
  std::vector<Node*> hits;
  for (Node* n : nodes) {
    if (!ActivityScene::hit(n, p) || (shownOnly && !n->visible())) continue;
    // A node listed twice is reported by its first index.
    if (!topmost) return static_cast<int>(std::find(nodes.begin(), nodes.end(), n) - nodes.begin());
    hits.push_back(n);
  }
  Node* top = drawnOnTop(hits);
  return top ? static_cast<int>(std::find(nodes.begin(), nodes.end(), top) - nodes.begin()) : -1;
}

}  // namespace

Tap::Tap(Node* node, std::function<void()> then, TapRules rules)
    : Tap(std::vector<Node*>{node}, [then = std::move(then)](int) { then(); }, rules) {}

Tap::Tap(std::vector<Node*> nodes, std::function<void(int)> then, TapRules rules)
    : nodes_(std::move(nodes)), then_(std::move(then)), rules_(rules) {}

Tap::Tap(std::function<Node*()> node, std::function<void()> then, TapRules rules)
    : current_(std::move(node)), then_([then = std::move(then)](int) { then(); }), rules_(rules) {}

Touched Tap::began(Vec2 p) {
  // The node is asked for afresh at each touch, so the list holds one entry and the index passed
  // on is 0.
  if (current_) nodes_.assign(1, current_());
  const int i = touchedIndex(nodes_, p, rules_.topmost, rules_.shownOnly);
  if (i < 0) return Touched::No;
  // Disarming comes before the callback so that the callback can arm this same stage again; the
  // other way round, its arm would be undone.
  if (!rules_.staysLive) disarm();
  then_(i);
  return rules_.answer;
}

Drag::Drag(std::vector<DragPiece> pieces, DragRules rules)
    : pieces_(std::move(pieces)), rules_(std::move(rules)), state_(pieces_.size(), State::Waiting) {}

Node* Drag::carriedNode(int i) const { return pieces_[i].carried ? pieces_[i].carried : pieces_[i].node; }

Touched Drag::began(Vec2 p) {
  // Still set after a delivery until landed() is called, and during a flight home until the piece
  // arrives.
  if (busy_) return Touched::No;
  std::vector<Node*> waiting;
  // Pieces that can't be picked up leave a null in their place, so the index found also fits
  // pieces_ and state_. With piece 0 delivered the list is {null, node 1, node 2}, and a touch on
  // node 2 still gives 2.
  for (size_t i = 0; i < pieces_.size(); ++i)
    waiting.push_back(state_[i] == State::Waiting ? pieces_[i].node : nullptr);
  const int i = touchedIndex(waiting, p, rules_.topmost);
  if (i < 0) return Touched::No;
  busy_ = true;
  selected_ = i;
  state_[i] = State::Held;
  if (rules_.picked) rules_.picked(i);
  return Touched::Taken;
}

void Drag::moved(Vec2 p) {
  const int i = selected_;
  // busy_ alone is not enough here: it stays true after delivery and during the flight home, when
  // the finger must no longer move the piece.
  if (!busy_ || state_[i] != State::Held) return;
  const DragPiece& piece = pieces_[i];
  Node* carried = carriedNode(i);
  if (carried) carried->setPosition(p);
  if (rules_.carried) rules_.carried(i);
  if (piece.hand) scene().moveHintHand(*piece.hand);
  if (!ActivityScene::overlap(carried, piece.target)) return;
  // Marked before reached() runs, so a level that asks delivered() or allDelivered() there already
  // counts this piece. Later moves and the finger's lift then stop at the Held check.
  state_[i] = State::Delivered;
  if (piece.hand) scene().parkHintHand();
  if (rules_.reached) rules_.reached(i);
  if (!allDelivered()) return;
  // The stage goes off before allIn(), which may therefore arm this stage or the next.
  disarm();
  if (rules_.allIn) rules_.allIn();
}

bool Drag::allDelivered() const {
  return std::all_of(state_.begin(), state_.end(), [](State s) { return s == State::Delivered; });
}

void Drag::ended() {
  const int i = selected_;
  if (!busy_ || state_[i] != State::Held) return;
  state_[i] = State::FlyingHome;
  if (pieces_[i].hand) scene().parkHintHand();
  if (rules_.letGo) rules_.letGo(i);
  // This temporary chain starts at the end of the statement, after letGo(). The call waits for the
  // flight because run() has made the chain timed, so the piece can't be caught in mid-air and no
  // other can be picked up meanwhile.
  scene().steps(carriedNode(i)).run(act::moveTo(rules_.homeTime, pieces_[i].home)).call([this, i] {
    state_[i] = State::Waiting;
    busy_ = false;
    if (rules_.home) rules_.home(i);
  });
}

Rub::Rub(RubRules rules) : rules_(std::move(rules)) {
  // Later loops use the marks without a null check, so nulls have to go here.
  rules_.marks.erase(std::remove(rules_.marks.begin(), rules_.marks.end(), nullptr), rules_.marks.end());
}

Touched Rub::began(Vec2 p) {
  if (held_ || !ActivityScene::hit(rules_.tool, p)) return Touched::No;
  held_ = true;
  if (rules_.picked) rules_.picked();
  if (!rules_.pickSound.empty()) scene().playEffect(rules_.pickSound);
  return Touched::Taken;
}

// One mark past the limit is enough, and the comparison is strict: with step 5 and doneAt 250, a
// mark at 250 is not done but one at 255 is. With no marks the rub never finishes.
bool Rub::finished() const {
  return std::any_of(rules_.marks.begin(), rules_.marks.end(), [this](Node* m) {
    return rules_.step < 0 ? m->opacity() < rules_.doneAt : m->opacity() > rules_.doneAt;
  });
}

// Stops all of the scene's effects, not just the loop. Clearing the flag lets the next move over
// the area start the loop again.
void Rub::stopLoop() {
  soundOn_ = false;
  scene().stopAllEffect();
}

// Progress is clamped to 0..255 before it is narrowed to a byte: with step 40, a mark at 230 goes
// to 255 instead of wrapping to 14.
void Rub::moved(Vec2 p) {
  if (!held_) return;
  rules_.tool->setPosition(p);
  if (rules_.following) rules_.following(p);
  if (rules_.hand) scene().moveHintHand(*rules_.hand);
  if (!ActivityScene::overlap(rules_.tool, rules_.area)) {
    if (rules_.off) rules_.off();
    stopLoop();
    return;
  }
  scene().parkHintHand();
  // One step per move event over the area, however far the finger went.
  for (Node* m : rules_.marks) m->setOpacity(static_cast<uint8_t>(std::clamp(m->opacity() + rules_.step, 0, 255)));
  if (rules_.over) rules_.over();
  // The flag keeps the loop from being started again at each move while the tool stays over the
  // area.
  if (!soundOn_) {
    soundOn_ = true;
    scene().playEffect(rules_.loop, true);
    if (rules_.soundStarted) rules_.soundStarted();
  }
  if (!finished()) return;
  // The loop stops before whatever follows starts its own sounds.
  stopLoop();
  // Clearing this makes the finger's later lift do nothing, so the tool is not sent home after a
  // finished rub.
  held_ = false;
  disarm();
  for (Node* m : rules_.marks) m->setOpacity(rules_.step < 0 ? 0 : 255);
  if (rules_.done) rules_.done();
}

void Rub::ended() {
  if (!held_) return;
  // The marks stay as far as they got; the next rub goes on from there.
  held_ = false;
  // The stage is off during the flight and the rest at home, so the tool can't be taken until the
  // callback arms it again.
  disarm();
  stopLoop();
  scene().parkHintHand();
  if (rules_.letGo) rules_.letGo();
  // A named chain, since the rest is optional; it starts when this function returns and `back` is
  // destroyed.
  Steps back = scene().steps(rules_.tool);
  back.run(act::moveTo(rules_.homeTime, rules_.home()));
  if (rules_.restAtHome > 0) back.wait(rules_.restAtHome);
  back.call([this] {
    arm();
    if (rules_.rearmed) rules_.rearmed();
  });
}

// ---------------------------------------------------------------- the table

void StageTable::set(ActivityScene* scene, std::vector<Row> rows) {
  rows_ = std::move(rows);
  // Row order is touch priority. Rows sharing a stage number go live and off together.
  for (Row& row : rows_) {
    row.trigger->scene_ = scene;
    row.trigger->table_ = this;
    row.trigger->stage_ = row.stage;
  }
}

// A stage is listed at most once.
void StageTable::arm(int stage) {
  if (!live(stage)) live_.push_back(stage);
}

void StageTable::disarm(int stage) { live_.erase(std::remove(live_.begin(), live_.end(), stage), live_.end()); }

bool StageTable::live(int stage) const { return std::find(live_.begin(), live_.end(), stage) != live_.end(); }

Touched StageTable::began(Vec2 p) {
  for (Row& row : rows_) {
    if (!live(row.stage)) continue;
    const Touched t = row.trigger->began(p);
    if (t != Touched::No) return t;
  }
  return Touched::No;
}

void StageTable::moved(Vec2 p) {
  // Walks the rows rather than live_, so a trigger may arm or disarm stages during the loop.
  for (Row& row : rows_)
    if (live(row.stage)) row.trigger->moved(p);
}

void StageTable::ended() {
  for (Row& row : rows_)
    if (live(row.stage)) row.trigger->ended();
}

// ---------------------------------------------------------------- steps

Steps::Steps(ActivityScene& scene, Node* on) : scene_(scene), on_(on) {}

Steps::Steps(Steps&& other) noexcept
    : scene_(other.scene_), on_(other.on_), timed_(other.timed_), steps_(std::move(other.steps_)) {
  // Leaves the source with nothing to start when it is destroyed.
  other.steps_.clear();
}

Steps::~Steps() {
  if (!steps_.empty()) (on_ ? on_ : &scene_)->runAction(act::sequence(steps_));
}

// Keeps the written order: in sound(a).wait(1).sound(b), a plays at once and b is queued to play a
// second later.
Steps& Steps::instant(std::function<void()> fn) {
  if (timed_) {
    steps_.push_back(act::call(std::move(fn)));
  } else {
    fn();
  }
  return *this;
}

Steps& Steps::wait(float seconds) {
  timed_ = true;
  steps_.push_back(act::wait(seconds));
  return *this;
}

Steps& Steps::run(Action* tween) {
  timed_ = true;
  steps_.push_back(on_ ? tween : act::wait(tween->duration()));
  return *this;
}

Steps& Steps::call(std::function<void()> fn) { return instant(std::move(fn)); }

Steps& Steps::play(const std::string& animation, bool loop) {
  return play(scene_.backgroundTimeline(), animation, loop);
}

Steps& Steps::play(Timeline* timeline, const std::string& animation, bool loop) {
  // The name is copied because the step may run long after the caller's string is gone; the
  // timeline is only pointed to and must still exist then.
  return instant([timeline, animation, loop] { timeline->play(animation, loop); });
}

Steps& Steps::playFrames(Timeline* timeline, int from, int to, bool loop) {
  return instant([timeline, from, to, loop] { timeline->playFrames(from, to, loop); });
}

Steps& Steps::sound(const std::string& file, bool loop) {
  ActivityScene* scene = &scene_;
  return instant([scene, file, loop] { scene->playEffect(file, loop); });
}

Steps& Steps::stopSounds() {
  ActivityScene* scene = &scene_;
  return instant([scene] { scene->stopAllEffect(); });
}

Steps& Steps::burst() {
  ActivityScene* scene = &scene_;
  return instant([scene] { scene->burst()->restart(); });
}

Steps& Steps::pulse(Node* node) {
  ActivityScene* scene = &scene_;
  return instant([scene, node] { scene->ScalingWithBounce(node); });
}

Steps& Steps::settle(Node* node, float scale) {
  return instant([node, scale] {
    if (!node) return;
    // Ends every action on the node, so any other sequence running there stops too.
    node->stopAllActions();
    node->setScale(scale, scale);
  });
}

Steps& Steps::sway(Node* node) {
  return instant([node] {
    // Each cycle turns by 5 and back by 5, so the angle does not drift. It runs as an action of
    // its own, and the chain does not wait for it.
    if (node) node->runAction(act::forever(act::sequence({act::rotateBy(0.5f, 5), act::rotateBy(0.5f, -5)})));
  });
}

Steps& Steps::steady(Node* node) {
  return instant([node] {
    if (!node) return;
    node->stopAllActions();
    node->setRotation(0);
  });
}

Steps& Steps::armStage(int stage) {
  // The calls outlive the chain: they hold the scene, never the chain itself.
  ActivityScene* scene = &scene_;
  return instant([scene, stage] { scene->stages_.arm(stage); });
}
