// The timed actions a node runs: tweens, waits, calls, sequences, spawns, repeats and
// eased playback. Every builder returns an action handed to the frame's release pool;
// Node::runAction (or a composite taking it as a child) retains it. An action runs on
// one node at a time. Durations are seconds, angles degrees, opacity 0..255.
//
// Timing rules (the frame loop steps every action by the frame interval, 1/30 s):
// - Time is carried exactly: when a step ends an action, the time left over goes to the
//   next one, so sequences and repeats stay on the clock whatever the frame rate.
// - An action of length d ends in the first step after which the time it has received
//   reaches d - kTimeEpsilon, so float rounding never adds a frame (0.1 s is 3 frames at
//   1/30 s and 5 at 1/50 s, whose float interval is a hair short).
// - A call runs in the step in which its sequence's time reaches it; an action's first
//   step is the first frame after runAction, so sequence({wait(0.1f), call(f)}) runs f
//   in the 3rd step.
// - wait(0) is "the next frame": what follows it runs in the next step the action gets
//   (in the first step when the zero wait is where the action starts). Under an ease a
//   zero wait takes no time.
// - "To" actions capture the node's value when they start (inside a repeat or forever:
//   at every round), then set start + (target - start) * progress.
// - "By" actions add the change since their previous step to the node's current value,
//   so several of them (or setPosition calls) can move one node at once; alone, the node
//   ends at its start value plus the offset.
// - Repeat and forever restart their inner action at every round. A round of zero length
//   (repeat(call(f), 3)) completes at most once per step, so forever(call(f)) runs f once
//   per frame instead of locking up.
// - A call that stops its own node's actions (or takes the node out of the scene) ends
//   the composite it is in at once: nothing after it runs. (Seen as the node letting go
//   of the action it is stepping, so a call should not drop other owners' references to it.)
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/action.h"
#include "engine/ease.h"
#include "engine/geometry.h"

namespace petal {

// A node whose fill can be animated by progressTo (found on the target by dynamic_cast).
class ProgressTarget {
 public:
  virtual ~ProgressTarget() = default;
  virtual float percent() const = 0;  // 0..100
  virtual void setPercent(float) = 0;
};

namespace act {

// Time within which an action's end counts as reached (seconds).
inline constexpr double kTimeEpsilon = 1e-5;

// ---- tweens (to: from the value at start; by: relative offset) -------------------------
Action* moveTo(float d, Vec2 p);
Action* moveBy(float d, Vec2 offset);
Action* scaleTo(float d, float s);  // both axes
Action* scaleTo(float d, float sx, float sy);
// Ends at the start scale times s (per axis), added step by step like the other "by"s.
Action* scaleBy(float d, float s);
Action* scaleBy(float d, float sx, float sy);
// Straight from the current angle to deg: no wrapping, rotateTo(d, 360) from 0 turns once.
Action* rotateTo(float d, float deg);
Action* rotateBy(float d, float deg);
Action* fadeIn(float d);   // to opacity 255
Action* fadeOut(float d);  // to opacity 0
Action* fadeTo(float d, uint8_t opacity);
Action* tintTo(float d, Color3 c);
// `times` blinks over d: each blink hides (toggles) the node for the first half of its slice;
// the visibility the node had at the start is restored at the end.
Action* blink(float d, int times);
// Fills a ProgressTarget node to `percent` (0..100); on other nodes it only takes time.
Action* progressTo(float d, float percent);
Action* progressFromTo(float d, float from, float to);
Action* wait(float d);

// ---- instants ------------------------------------------------------------------------
Action* call(std::function<void()> fn);
Action* show();
Action* hide();
Action* place(Vec2 p);
// Removes the node from its parent (which drops all of its actions, this one included).
Action* removeSelf();

// ---- composites (null steps are skipped; children are retained) ---------------------
// One after another; length = sum (endless if a step is endless).
Action* sequence(std::initializer_list<Action*> steps);
Action* sequence(const std::vector<Action*>& steps);
// All at once; ends with the longest; the time left over is that of the last to end.
Action* spawn(std::initializer_list<Action*> steps);
Action* spawn(const std::vector<Action*>& steps);
// `times` rounds (none when times <= 0).
Action* repeat(Action* a, int times);
// Rounds until the node's actions are stopped; length() < 0.
Action* forever(Action* a);

// Plays a finite action (a tween or a whole sequence, spawn or repeat) along an easing
// curve spanning its total length: eased time is mapped back onto the children, and an
// overshooting curve carries the first / last tween past its ends. Instant children run
// exactly once, in the step in which eased time first reaches them (those at the very
// start in the first step), even when the curve later swings back past them. An eased
// repeat never goes back into an earlier round. An endless action runs uneased.
Action* ease(Action* a, Ease kind, float period = 0.3f);

}  // namespace act
}  // namespace petal
