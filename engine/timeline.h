// Timelines of layout files: keyframed tracks that animate nodes found by name below the
// node the timeline runs on, played by animation name or frame range, once or looping.
// A running timeline is an action of its node: it ticks only while that node is in the
// running scene and goes away with the node's actions.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/action.h"
#include "engine/ease.h"
#include "engine/owner.h"
#include "engine/ref.h"

struct json_t;

namespace petal {

class Node;

enum class TrackProperty { Position, Scale, Rotation, Opacity, Color, Visible, Picture };

struct TimelineKey {
  int frame = 0;
  float value[3] = {0, 0, 0};  // position/scale: x, y; rotation/opacity: [0]; color: r, g, b; visible: 0 or 1
  std::string picture;         // picture tracks
  Ease ease = Ease::Linear;    // towards the next key
  float period = 0.3f;         // elastic eases only
};

struct TimelineTrack {
  std::string node;
  TrackProperty property = TrackProperty::Position;
  std::vector<TimelineKey> keys;  // sorted by frame, never empty
};

struct TimelineAnimation {
  std::string name;
  int from = 0, to = 0;  // from <= to
};

// The parsed timeline of one file, shared read-only by every Timeline made from it.
struct TimelineData {
  static constexpr int kMaxFrame = 1000000;
  static constexpr size_t kMaxTracks = 4096;
  static constexpr size_t kMaxKeys = 200000;  // over all tracks
  static constexpr size_t kMaxAnimations = 4096;

  float fps = 60;
  int lastFrame = 0;
  std::vector<TimelineAnimation> animations;
  std::vector<TimelineTrack> tracks;

  // Reads the "timeline" object of a layout file; invalid parts fall back to defaults or are dropped.
  static std::shared_ptr<TimelineData> parse(const json_t* timeline);
  const TimelineAnimation* animation(std::string_view name) const;
};

class Timeline : public Action {
 public:
  // The timeline of the layout file `file` (an asset name), autoreleased. A missing or
  // unparsable file is traced as a missing asset and gives an empty timeline that is still
  // safe to use.
  static Timeline* load(std::string_view file);
  // The same from text in memory; `nameForTrace` is its file name in the trace.
  static Timeline* loadFromText(std::string_view text, std::string_view nameForTrace);
  Timeline(std::string file, std::shared_ptr<const TimelineData> data);
  ~Timeline() override;

  // Runs the timeline as an action of `node` (leaving the node it ran on before). Each track
  // binds to the first node of its name in a depth-first walk from `node` (itself included);
  // a name not found is traced as a missing node once per run. If a play or pause was asked
  // for already, its frame is applied at once; otherwise nothing is changed until then.
  void runOn(Node* node);

  // Plays the named animation from its first frame (applied at once). An unknown name is
  // traced as a missing animation and leaves the timeline as it was.
  void play(std::string_view animation, bool loop);
  // Plays frames [from, to] (whole frames, reversed ranges taken in order).
  void playFrames(int from, int to, bool loop);
  // Plays the last animation or frame range asked for again from its start; nothing if none.
  void restart();
  // Applies `frame` and stops.
  void pauseAt(int frame);

  bool isPlaying() const { return playing_; }
  // The frame shown last (or to be shown first, before the timeline runs on a node).
  int currentFrame() const { return frame_; }
  // Called each time a play that does not loop reaches its last frame.
  void setOnFinished(std::function<void()> fn) { onFinished_ = std::move(fn); }

  bool hasAnimation(std::string_view name) const;
  float fps() const;
  int lastFrame() const;
  const std::string& file() const { return file_; }
  // The node it runs on, or null.
  Node* node() const;
  const TimelineData& data() const { return *data_; }

  // ---- Action ----------------------------------------------------------------------
  void start(Node* target) override;
  float step(float dt) override;
  bool isDone() const override { return false; }
  float duration() const override { return -1; }

 private:
  struct Binding {
    RefPtr<Node> held;  // descendants are held; the node itself is not (it owns this action)
    Node* node = nullptr;
    bool hasLast = false;
    TimelineKey last;  // the value this track set last
  };

  void begin(int from, int to, bool loop);
  void bind(Node* target);
  void unbind();
  bool bound() const;
  void apply(bool force);
  void traceAnim(std::string_view name, int from, int to, bool loop, bool byName);

  std::string file_;
  std::shared_ptr<const TimelineData> data_;
  std::vector<Binding> bindings_;  // one per track, same order
  Owner life_;                     // of the node it runs on
  bool playing_ = false;
  bool loop_ = false;
  bool hasState_ = false;  // a play or pause was asked for
  int from_ = 0, to_ = 0, frame_ = 0;
  double position_ = 0;  // frames since from_
  int applied_ = -1;     // frame applied last, -1: none yet
  // What restart() plays again.
  std::string lastName_;
  int lastFrom_ = 0, lastTo_ = 0;
  bool lastLoop_ = false, hasLast_ = false, lastByName_ = false;
  std::function<void()> onFinished_;
};

}  // namespace petal
