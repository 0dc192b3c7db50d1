/*
 * Turns a JSON timeline into sorted keyframe tracks and named frame ranges, then plays them on a
 * node and its descendants. Parsing accepts anything and drops what it cannot read, so playback
 * works on data whose tracks have at least one key. A Timeline shares that data read-only and,
 * when bound, matches each track to a node by name. Starting a range or pausing sets the current
 * frame and writes it at once. After that each step advances a position in frames and writes the
 * tracks whose value changed. The playback state outlives a binding, so a timeline started while
 * unbound shows its frame as soon as it is bound.
 */
#include "engine/timeline.h"

#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/layout.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/trace.h"

namespace petal {

namespace {

constexpr float kMaxFps = 1000;
constexpr double kMaxMagnitude = 1e7;
// Accumulated frame positions may land a hair below a whole frame.
constexpr double kFrameEpsilon = 1e-4;

// Takes integers and reals alike. Non-finite values are refused and the rest clamped, so later
// casts to float or int stay in range; `out` is untouched on failure.
bool number(const json_t* v, double& out) {
  if (!v || !json_is_number(v)) return false;
  double d = json_number_value(v);
  if (!std::isfinite(d)) return false;
  out = std::clamp(d, -kMaxMagnitude, kMaxMagnitude);
  return true;
}

// Clamps before rounding, so a result is never negative: -4 gives 0 and 2.5 gives 3. parse()
// relies on this to use -1 as its own marker.
bool frameOf(const json_t* v, int& out) {
  double d;
  if (!number(v, d)) return false;
  out = static_cast<int>(std::lround(std::clamp(d, 0.0, static_cast<double>(TimelineData::kMaxFrame))));
  return true;
}

// The array must have exactly `n` numbers. On failure the first elements of `out` may already be
// overwritten, so the caller must drop the key or write them again.
bool numbers(const json_t* v, float* out, size_t n) {
  if (!v || !json_is_array(v) || json_array_size(v) != n) return false;
  for (size_t i = 0; i < n; ++i) {
    double d;
    if (!number(json_array_get(v, i), d)) return false;
    out[i] = static_cast<float>(d);
  }
  return true;
}

bool propertyOf(const json_t* v, TrackProperty& out) {
  if (!json_is_string(v)) return false;
  std::string_view s(json_string_value(v), json_string_length(v));
  static const std::pair<std::string_view, TrackProperty> kNames[] = {
      {"position", TrackProperty::Position}, {"scale", TrackProperty::Scale},     {"rotation", TrackProperty::Rotation},
      {"opacity", TrackProperty::Opacity},   {"color", TrackProperty::Color},     {"visible", TrackProperty::Visible},
      {"picture", TrackProperty::Picture},
  };
  for (const auto& [name, p] : kNames)
    if (s == name) {
      out = p;
      return true;
    }
  return false;
}

// Reads a key's value for the property; false drops the key.
bool valueOf(const json_t* v, TrackProperty p, TimelineKey& k) {
  double d;
  switch (p) {
    case TrackProperty::Position:
      return numbers(v, k.value, 2);
    case TrackProperty::Scale:
      // Scale is either a pair or one number for both axes: 2 is read as (2, 2).
      if (numbers(v, k.value, 2)) return true;
      if (!number(v, d)) return false;
      k.value[0] = k.value[1] = static_cast<float>(d);
      return true;
    case TrackProperty::Rotation:
    case TrackProperty::Opacity:
      if (!number(v, d)) return false;
      k.value[0] = static_cast<float>(d);
      return true;
    case TrackProperty::Color:
      return numbers(v, k.value, 3);
    case TrackProperty::Visible:
      if (!json_is_boolean(v)) return false;
      k.value[0] = json_is_true(v) ? 1.0f : 0.0f;
      return true;
    case TrackProperty::Picture:
      if (!json_is_string(v)) return false;
      k.picture.assign(json_string_value(v), json_string_length(v));
      return true;
  }
  return false;
}

// How many values are blended between two keys; 0 marks a property that jumps from key to key
// instead.
int components(TrackProperty p) {
  switch (p) {
    case TrackProperty::Position:
    case TrackProperty::Scale: return 2;
    case TrackProperty::Color: return 3;
    case TrackProperty::Rotation:
    case TrackProperty::Opacity: return 1;
    case TrackProperty::Visible:
    case TrackProperty::Picture: return 0;
  }
  return 0;
}

// Clamping comes first because eased values can leave the byte range, and the cast would wrap
// them: 260 gives 255, not 4.
uint8_t byteOf(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); }

// The track's value at `frame`: the last key at or before it, eased towards the next one.
TimelineKey valueAt(const TimelineTrack& t, int frame) {
  const auto& keys = t.keys;
  // Finds the first key strictly after `frame`. With keys at 0, 10 and 20, frame 10 gives the one
  // at 20, so `a` is the key at 10. Among keys on the same frame, the last in file order wins.
  auto next = std::upper_bound(keys.begin(), keys.end(), frame, [](int f, const TimelineKey& k) { return f < k.frame; });
  // Before the first key its value already holds. The track must not be empty here; parse() drops
  // those that are.
  if (next == keys.begin()) return keys.front();
  const TimelineKey& a = *(next - 1);
  if (next == keys.end()) return a;
  const TimelineKey& b = *next;
  int n = components(t.property);
  if (n == 0) return a;  // steps
  // The earlier key's ease shapes the whole stretch. The divisor is at least 1, since `b` lies
  // after `frame` and `a` does not. Between 0 at frame 10 and 100 at frame 20, frame 15 passes 0.5
  // to the ease, and a result of 0.5 gives 50.
  float p = applyEase(a.ease, static_cast<float>(frame - a.frame) / static_cast<float>(b.frame - a.frame), a.period);
  TimelineKey out = a;
  for (int i = 0; i < n; ++i) out.value[i] = a.value[i] + (b.value[i] - a.value[i]) * p;
  return out;
}

bool sameValue(const TimelineKey& a, const TimelineKey& b, TrackProperty p) {
  if (p == TrackProperty::Picture) return a.picture == b.picture;
  // Visible has no blended components but keeps its flag in value[0], so at least one value is
  // compared.
  int n = std::max(components(p), 1);
  for (int i = 0; i < n; ++i)
    if (a.value[i] != b.value[i]) return false;
  return true;
}

void set(Node* n, TrackProperty p, const TimelineKey& v) {
  switch (p) {
    case TrackProperty::Position: n->setPosition(v.value[0], v.value[1]); break;
    case TrackProperty::Scale: n->setScale(v.value[0], v.value[1]); break;
    case TrackProperty::Rotation: n->setRotation(v.value[0]); break;
    case TrackProperty::Opacity: n->setOpacity(byteOf(v.value[0])); break;
    case TrackProperty::Color: n->setColor({byteOf(v.value[0]), byteOf(v.value[1]), byteOf(v.value[2])}); break;
    case TrackProperty::Visible: n->setVisible(v.value[0] != 0); break;
    case TrackProperty::Picture:
      // Only sprites show pictures; an empty name or a full path is no asset name.
      if (auto* s = dynamic_cast<Sprite*>(n)) {
        // A picture already showing is not set again; one whose name matches but has no texture is
        // tried again.
        if (v.picture.empty() || v.picture.front() == '/')
          reportMissing(MissingKind::Asset, v.picture, "timeline");
        else if (s->pictureName() != v.picture || !s->texture())
          s->setPicture(v.picture);
      }
      break;
  }
}

}  // namespace

// ---- TimelineData ------------------------------------------------------------------------

std::shared_ptr<TimelineData> TimelineData::parse(const json_t* tl) {
  // The result is never null: input that is no object gives default data without tracks or
  // animations.
  auto data = std::make_shared<TimelineData>();
  if (!json_is_object(tl)) return data;
  double fps;
  if (number(json_object_get(tl, "fps"), fps) && fps > 0) data->fps = static_cast<float>(std::min<double>(fps, kMaxFps));
  int computedLast = 0;

  size_t keyCount = 0;
  const json_t* tracks = json_object_get(tl, "tracks");
  // Only tracks that are kept count towards kMaxTracks; skipped ones use up nothing.
  for (size_t i = 0; json_is_array(tracks) && i < json_array_size(tracks) && data->tracks.size() < kMaxTracks; ++i) {
    const json_t* t = json_array_get(tracks, i);
    TimelineTrack track;
    const json_t* node = json_object_get(t, "node");
    if (!json_is_string(node) || !propertyOf(json_object_get(t, "property"), track.property)) continue;
    track.node.assign(json_string_value(node), json_string_length(node));
    const json_t* keys = json_object_get(t, "keys");
    // keyCount runs across all tracks, so the limit is for the whole timeline. Once it is reached,
    // later tracks end up without keys and are dropped.
    for (size_t j = 0; json_is_array(keys) && j < json_array_size(keys) && keyCount < kMaxKeys; ++j) {
      const json_t* k = json_array_get(keys, j);
      TimelineKey key;
      if (!frameOf(json_object_get(k, "frame"), key.frame) || !valueOf(json_object_get(k, "value"), track.property, key))
        continue;
      const json_t* ease = json_object_get(k, "ease");
      if (json_is_string(ease)) easeFromName(std::string_view(json_string_value(ease), json_string_length(ease)), key.ease);
      double period;
      if (number(json_object_get(k, "period"), period) && period > 0) key.period = static_cast<float>(period);
      track.keys.push_back(std::move(key));
      ++keyCount;
    }
    if (track.keys.empty()) continue;
    // Files are meant to list keys in order; sort anyway, equal frames keeping file order.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const TimelineKey& a, const TimelineKey& b) { return a.frame < b.frame; });
    computedLast = std::max(computedLast, track.keys.back().frame);
    data->tracks.push_back(std::move(track));
  }

  const json_t* anims = json_object_get(tl, "animations");
  for (size_t i = 0; json_is_array(anims) && i < json_array_size(anims) && data->animations.size() < kMaxAnimations;
       ++i) {
    const json_t* a = json_array_get(anims, i);
    const json_t* name = json_object_get(a, "name");
    if (!json_is_string(name)) continue;
    TimelineAnimation anim;
    anim.name.assign(json_string_value(name), json_string_length(name));
    if (!frameOf(json_object_get(a, "from"), anim.from)) anim.from = 0;
    // -1 cannot come from frameOf, so it safely marks an end that has to wait until lastFrame is
    // known.
    if (!frameOf(json_object_get(a, "to"), anim.to)) anim.to = -1;  // resolved below
    data->animations.push_back(std::move(anim));
  }
  for (const auto& a : data->animations) computedLast = std::max({computedLast, a.from, a.to});

  int last;
  // A readable duration wins even when it is shorter than the last key; otherwise the highest
  // frame named by a key or animation is used.
  data->lastFrame = frameOf(json_object_get(tl, "duration"), last) ? last : computedLast;
  for (auto& a : data->animations) {
    // An open end runs to the last frame, but not to before its own start: from 30 with lastFrame
    // 20 becomes 30 to 30. A reversed range such as 20 to 10 is then swapped to 10 to 20.
    if (a.to < 0) a.to = std::max(a.from, data->lastFrame);
    if (a.to < a.from) std::swap(a.from, a.to);
  }
  return data;
}

// The first match wins when names repeat. The pointer refers into this data and lives no longer
// than it.
const TimelineAnimation* TimelineData::animation(std::string_view name) const {
  for (const auto& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

// ---- Timeline ----------------------------------------------------------------------------

namespace {
// One shared empty timeline stands in for data that could not be had, so data_ can be used without
// a null check.
const std::shared_ptr<const TimelineData>& emptyData() {
  static const std::shared_ptr<const TimelineData> empty = std::make_shared<TimelineData>();
  return empty;
}
}  // namespace

Timeline* Timeline::load(std::string_view file) {
  auto data = Layout::timelineOf(file);
  return make<Timeline>(std::string(file), data ? data : emptyData());
}

Timeline* Timeline::loadFromText(std::string_view text, std::string_view nameForTrace) {
  auto data = Layout::timelineFromText(text, nameForTrace);
  return make<Timeline>(std::string(nameForTrace), data ? data : emptyData());
}

Timeline::Timeline(std::string file, std::shared_ptr<const TimelineData> data)
    : file_(std::move(file)), data_(data ? std::move(data) : emptyData()) {}

Timeline::~Timeline() = default;

bool Timeline::hasAnimation(std::string_view name) const { return data_->animation(name) != nullptr; }
float Timeline::fps() const { return data_->fps; }
int Timeline::lastFrame() const { return data_->lastFrame; }

// target_ is a plain pointer and may outlive its node, so life_ has to be asked before target_ is
// used.
bool Timeline::bound() const { return target_ && life_.alive(); }

Node* Timeline::node() const { return bound() ? target_ : nullptr; }

void Timeline::runOn(Node* node) {
  RefPtr<Timeline> keep(this);  // leaving the old node may drop its last reference
  // The node may have stopped its actions since: take this off it either way and start afresh.
  if (bound()) target_->stopAction(this);
  unbind();
  if (node) node->runAction(this);
}

void Timeline::start(Node* target) { bind(target); }

// Clears only the link to the nodes. Frame, range and playing state stay, so a later bind()
// carries on from them.
void Timeline::unbind() {
  target_ = nullptr;
  life_ = Owner();
  bindings_.clear();
}

void Timeline::bind(Node* target) {
  unbind();
  if (!target) return;
  target_ = target;
  life_ = target->owner();
  // bindings_ runs parallel to the tracks: entry i serves track i, and its node stays null when
  // the name is not found.
  bindings_.resize(data_->tracks.size());
  std::set<std::string_view> missing;
  for (size_t i = 0; i < data_->tracks.size(); ++i) {
    const std::string& name = data_->tracks[i].node;
    Node* n = target->name() == name ? target : target->descendant(name);
    if (!n) {
      // Several tracks often name the same node; the set reports a missing one once per bind.
      if (missing.insert(name).second) reportMissing(MissingKind::Node, name, file_);
      continue;
    }
    bindings_[i].node = n;
    // The target itself is not put in `held`; its life is watched through life_ instead.
    if (n != target) bindings_[i].held = n;
  }
  // Frames are never negative, so -1 means nothing has been applied to these nodes yet.
  applied_ = -1;
  if (hasState_) apply(true);
}

void Timeline::traceAnim(std::string_view name, int from, int to, bool loop, bool byName) {
  std::string nodeName = bound() ? target_->name() : std::string();
  if (byName)
    Trace::event("anim", {{"file", file_}, {"node", nodeName}, {"name", name}, {"loop", loop}});
  else
    Trace::event("anim", {{"file", file_}, {"node", nodeName}, {"from", from}, {"to", to}, {"loop", loop}});
}

void Timeline::play(std::string_view animation, bool loop) {
  const TimelineAnimation* a = data_->animation(animation);
  // An unknown name is reported and changes nothing else: what was playing goes on, and restart()
  // still repeats the earlier request.
  if (!a) {
    reportMissing(MissingKind::Anim, animation, file_);
    return;
  }
  lastName_ = std::string(animation);
  lastLoop_ = loop;
  lastByName_ = hasLast_ = true;
  traceAnim(animation, a->from, a->to, loop, true);
  begin(a->from, a->to, loop);
}

void Timeline::playFrames(int from, int to, bool loop) {
  // The arguments are remembered and traced as given, before clamping and swapping, so restart()
  // repeats the same call and trace. Frames 8 to -5 then play as 0 to 8.
  lastFrom_ = from;
  lastTo_ = to;
  lastLoop_ = loop;
  lastByName_ = false;
  hasLast_ = true;
  traceAnim({}, from, to, loop, false);
  from = std::clamp(from, 0, TimelineData::kMaxFrame);
  to = std::clamp(to, 0, TimelineData::kMaxFrame);
  if (to < from) std::swap(from, to);
  begin(from, to, loop);
}

void Timeline::restart() {
  if (!hasLast_) return;
  // play() assigns lastName_ while still using its argument, so it is given a copy rather than a
  // view of that same string.
  if (lastByName_)
    play(std::string(lastName_), lastLoop_);
  else
    playFrames(lastFrom_, lastTo_, lastLoop_);
}

void Timeline::begin(int from, int to, bool loop) {
  from_ = from;
  to_ = to;
  loop_ = loop;
  frame_ = from;
  position_ = 0;
  hasState_ = true;
  playing_ = true;
  // Even a single frame ends in a later step, so an end callback that plays again cannot recurse.
  apply(true);
}

void Timeline::pauseAt(int frame) {
  frame = std::clamp(frame, 0, TimelineData::kMaxFrame);
  Trace::event("anim-pause", {{"file", file_}, {"node", bound() ? target_->name() : std::string()}, {"frame", frame}});
  // The remembered request is left alone, so restart() after a pause plays the last range from its
  // beginning.
  playing_ = false;
  hasState_ = true;
  frame_ = frame;
  apply(true);
}

// Forced calls write every bound track, even if its value is unchanged; they are used when
// playback starts, pauses or is bound. Otherwise a frame already applied is skipped.
void Timeline::apply(bool force) {
  if (!bound()) return;
  if (!force && frame_ == applied_) return;
  applied_ = frame_;
  for (size_t i = 0; i < bindings_.size(); ++i) {
    Binding& b = bindings_[i];
    if (!b.node) continue;
    const TimelineTrack& t = data_->tracks[i];
    TimelineKey v = valueAt(t, frame_);
    // While playing, a track that holds still leaves its node to the game's own actions.
    if (!force && b.hasLast && sameValue(v, b.last, t.property)) continue;
    set(b.node, t.property, v);
    b.last = std::move(v);
    b.hasLast = true;
  }
}

float Timeline::step(float dt) {
  // The negated test also turns away a NaN dt, which would otherwise spoil position_ for good.
  if (!playing_ || !bound() || !(dt > 0)) return 0;
  position_ += static_cast<double>(dt) * data_->fps;
  const double span = static_cast<double>(to_ - from_) + 1;  // a loop shows `to` before `from` again
  if (loop_) {
    // The remainder is kept, so a loop does not drift, and a long dt may pass several rounds. For
    // frames 10 to 19 the span is 10, and position 10.5 wraps to 0.5, which shows frame 10.
    position_ = std::fmod(position_, span);
    // The min is needed because the epsilon can round up past the end: with that span, position
    // 9.99995 would floor to 10 and show frame 20 instead of 19.
    frame_ = from_ + std::min(to_ - from_, static_cast<int>(std::floor(position_ + kFrameEpsilon)));
    apply(false);
    return 0;
  }
  double whole = std::floor(position_ + kFrameEpsilon);
  // A single run ends on reaching `to_`, without showing it for a full frame first: 0 to 10 ends
  // at position 10. When both ends are equal, the first step with a positive dt finishes it.
  if (whole < static_cast<double>(to_ - from_)) {
    frame_ = from_ + static_cast<int>(whole);
    apply(false);
    return 0;
  }
  frame_ = to_;
  // Cleared before the callback runs, so a play() made inside it stays in force. The last frame is
  // also written first, so the callback finds the nodes in their end state.
  playing_ = false;
  apply(false);
  if (onFinished_) {
    // The callback may drop the last reference to this timeline; this one keeps it alive until the
    // call returns.
    RefPtr<Timeline> keep(this);
    auto fn = onFinished_;  // the callback may replace itself
    fn();
  }
  return 0;
}

}  // namespace petal
