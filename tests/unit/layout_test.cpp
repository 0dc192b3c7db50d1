// Layout files and timelines: a fixture layout written into a temporary asset root
// (with real PNG pictures), node trees checked value by value, timelines ticked through
// the frame loop's ticker and compared with the closed forms of their curves.
#include "engine/layout.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/timeline.h"
#include "engine/trace.h"
#include "engine/widget.h"

namespace {

namespace fs = std::filesystem;
using petal::Files;
using petal::Layout;
using petal::Node;
using petal::RefPtr;
using petal::Sprite;
using petal::Timeline;
using petal::Trace;
using petal::TraceFields;

// One call to the trace, as its kind and its fields. Equality compares both, so a test can match a
// whole list of events at once and notices an extra or missing event as well as a wrong field.
struct Event {
  std::string ev;
  TraceFields fields;
  bool operator==(const Event& o) const { return ev == o.ev && fields == o.fields; }
};

// gtest finds this through argument-dependent lookup, so it has to stay in Event's own namespace.
// Without it a failed comparison of events would print raw bytes instead of names and values.
std::ostream& operator<<(std::ostream& os, const Event& e) {
  os << e.ev << " {";
  for (const auto& [k, v] : e.fields) os << k << "=" << v << " ";
  return os << "}";
}

// Collects every trace event written while it lives.
class Recorder {
 public:
  // The watcher captures this, so a Recorder must stay where it was built for as long as it lives.
  // The destructor clears the watcher rather than putting an earlier one back, so two Recorders
  // should not overlap; the loops below build a new one per round for that reason.
  Recorder() {
    Trace::setWatcher([this](std::string_view ev, const TraceFields& fields) {
      // The kind arrives as a string_view, which need not outlive the call, so it is copied into a
      // string before it is stored.
      events_.push_back(Event{std::string(ev), fields});
    });
  }
  ~Recorder() { Trace::setWatcher(nullptr); }
  // Returns copies in the order they were written. The result therefore stays valid after clear()
  // and does not grow when further events arrive.
  std::vector<Event> of(const std::string& kind) const {
    std::vector<Event> out;
    for (const auto& e : events_)
      if (e.ev == kind) out.push_back(e);
    return out;
  }
  void clear() { events_.clear(); }

 private:
  std::vector<Event> events_;
};

// Builds the event expected when something is not found. The last field says who looked: a fixed
// word such as "layout" or "sprite", the file of a timeline, or the label a caller gave to
// Layout::child or Layout::find.
Event missing(const std::string& kind, const std::string& name, const std::string& where) {
  return {"missing", {{"kind", kind}, {"name", name}, {"where", where}}};
}

// One such step is two frames of a 60 fps timeline and one frame of a 30 fps one. The lists of
// expected frames below are worked out from that.
constexpr float kFrame = 1.0f / 30;  // the game's frame interval

// Picture sizes of the fixture (pixels).
constexpr int kRedW = 16, kRedH = 8, kBlueW = 4, kBlueH = 6, kSheetW = 32, kSheetH = 32;

// Writes a picture of one flat colour. It returns void because the ASSERT macros need that, and a
// failed assertion leaves this function but not its caller.
void writePng(const fs::path& path, int w, int h, Uint32 argb) {
  // The masks put alpha in the top byte, then red, green and blue. The argb argument can therefore
  // be filled in as it is, with no mapping call: 0xffff0000 is opaque red.
  SDL_Surface* s = SDL_CreateRGBSurface(0, w, h, 32, 0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000);
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, argb);
  fs::create_directories(path.parent_path());
  ASSERT_EQ(IMG_SavePNG(s, path.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

// Replaces a file that is already there, which the cache test relies on. The stream is a temporary
// that closes at the end of its statement, so the text is on disk before anything loads it; binary
// mode keeps the bytes unchanged.
void writeText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Nested nodes of every type, values on each, and a timeline over them.
const char* const kScene = R"({
 "format": "petal-layout", "version": 1,
 "root": {"type": "node", "name": "root", "size": [640, 960], "children": [
  {"type": "sprite", "name": "bg", "picture": "pics/red.png", "pos": [320, 480]},
  {"type": "sprite", "name": "part", "picture": "pics/sheet.png", "rect": [4, 2, 8, 6], "pos": [10, 20],
   "anchor": [0, 1], "scale": [2, 3], "rotation": 45, "opacity": 128, "color": [255, 0, 10], "z": 3},
  {"type": "widget", "name": "button", "picture": "pics/red.png", "pos": [100, 200], "visible": false, "z": -1},
  {"type": "node", "name": "group", "pos": [5, 6], "scale": 0.5, "children": [
   {"type": "bone", "name": "arm", "rotation": -30, "children": [
    {"type": "node", "name": "hand", "size": [10, 12]}]}]},
  {"type": "particle", "name": "stars", "plist": "particles/stars.plist", "pos": [1, 2]},
  {"type": "sprite", "name": "sized", "picture": "pics/red.png", "size": [50, 40]},
  {"type": "particle", "name": "sparks", "plist": "particles/stars.plist", "autostart": true}
 ]},
 "timeline": {"fps": 60, "duration": 60,
  "animations": [{"name": "enter", "from": 0, "to": 30}, {"name": "idle", "from": 40, "to": 45},
                 {"name": "all", "from": 0, "to": 60}],
  "tracks": [
   {"node": "bg", "property": "position",
    "keys": [{"frame": 0, "value": [0, 0], "ease": "linear"}, {"frame": 60, "value": [120, -60], "ease": "linear"}]},
   {"node": "bg", "property": "scale",
    "keys": [{"frame": 0, "value": [1, 1], "ease": "quadOut"}, {"frame": 30, "value": [3, 5]}]},
   {"node": "hand", "property": "rotation",
    "keys": [{"frame": 0, "value": 0}, {"frame": 10, "value": 90, "ease": "backOut"}, {"frame": 20, "value": 0}]},
   {"node": "arm", "property": "opacity",
    "keys": [{"frame": 0, "value": 255}, {"frame": 40, "value": 55}]},
   {"node": "root", "property": "color",
    "keys": [{"frame": 0, "value": [255, 255, 255]}, {"frame": 20, "value": [0, 100, 200]}]},
   {"node": "button", "property": "visible",
    "keys": [{"frame": 0, "value": false}, {"frame": 10, "value": true}, {"frame": 20, "value": false}]},
   {"node": "bg", "property": "picture",
    "keys": [{"frame": 0, "value": "pics/red.png"}, {"frame": 15, "value": "pics/blue.png"}]}
  ]}
})";

// Timeline only, meant for a "Lamp" node inside other layouts.
const char* const kLamp = R"({
 "format": "petal-layout", "version": 1,
 "timeline": {"fps": 30, "duration": 10,
  "animations": [{"name": "swing", "from": 0, "to": 10}],
  "tracks": [
   {"node": "Lamp", "property": "rotation", "keys": [{"frame": 0, "value": -10}, {"frame": 10, "value": 10}]},
   {"node": "bulb", "property": "opacity", "keys": [{"frame": 0, "value": 0}, {"frame": 10, "value": 250}]},
   {"node": "ghost", "property": "scale", "keys": [{"frame": 0, "value": 1}]},
   {"node": "ghost", "property": "rotation", "keys": [{"frame": 0, "value": 1}]}
  ]}
})";

// A screen that holds a lamp, with a second "bulb" outside it that the lamp must not touch.
const char* const kScreen = R"({
 "format": "petal-layout", "version": 1,
 "root": {"name": "screen", "children": [
  {"name": "bulb", "opacity": 77},
  {"name": "Lamp", "pos": [300, 800], "children": [
   {"name": "shade", "children": [{"type": "sprite", "name": "bulb", "picture": "pics/blue.png"}]}]}
 ]}
})";

// The text begins right after the opening parenthesis because an XML declaration must be the very
// first thing in its document; a line break before it would make the file malformed.
const char* const kStars = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>maxParticles</key><integer>20</integer>
 <key>particleLifespan</key><real>1</real>
 <key>duration</key><real>-1</real>
 <key>startParticleSize</key><real>4</real>
</dict></plist>
)";

// Builds the asset folder once for the whole run and removes it at the end. Files that single
// tests add stay there for later tests, so those tests write under folder or file names of their
// own and leave the shared fixtures unchanged.
class AssetRoot : public ::testing::Environment {
 public:
  // Static so that the fixtures and the helpers can reach the folder without holding the
  // environment object, which belongs to gtest.
  static fs::path root;

  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "layout_test_XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs the string's writable buffer
    // and not c_str(). Afterwards tmpl holds the real name of the folder.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root = tmpl;
    writePng(root / "pics/red.png", kRedW, kRedH, 0xffff0000);
    writePng(root / "pics/blue.png", kBlueW, kBlueH, 0xff0000ff);
    writePng(root / "pics/sheet.png", kSheetW, kSheetH, 0xff00ff00);
    writeText(root / "scenes/scene.csb", kScene);
    writeText(root / "particles/stars.plist", kStars);
    writeText(root / "anim/lamp.csb", kLamp);
    writeText(root / "scenes/screen.csb", kScreen);
  }

  void TearDown() override {
    // With an error_code, remove_all reports a failure through ec instead of throwing, so a folder
    // that cannot be deleted does not abort the run.
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};
// Stands above kEnv on purpose: variables of one source file are initialised in the order they are
// written, so the path exists before the environment is created.
fs::path AssetRoot::root;

// The variable exists for the sake of its initialiser, which registers the environment before main
// starts. gtest takes ownership of the object and deletes it, so nothing here may do so.
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new AssetRoot);

// Gives each test a stage that counts as running and empties the process-wide state afterwards:
// search folders, ticker, release pool, texture cache and parsed layouts. Without that, a picture
// or a parse from one test could answer a load in the next.
class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Files::setAssetRoot(AssetRoot::root.string());
    Files::clearSearchFolders();
    // Lets "scene.csb" be found as "scenes/scene.csb". The tests use both spellings.
    Files::addSearchFolder("scenes");
    petal::setStrict(false);
    stage_ = Node::create();
    // The stage must have entered before trees are added: timelines step just while their node is
    // in a running scene, as TicksOnlyWhileItsNodeIsInTheRunningScene shows.
    stage_->onEnter();  // stands in for the running scene
  }

  void TearDown() override {
    // Works from the users to what they use. The stage leaves while its children are still
    // attached, then they are removed and the stage's own reference goes, and the caches are
    // emptied last, when the nodes no longer need them.
    stage_->onExit();
    stage_->removeAllChildren();
    stage_.reset();
    // Layout::load and Timeline::load hand out raw pointers that the release pool keeps alive.
    // Draining it drops those references, so a tree that nothing else holds ends here.
    petal::ReleasePool::get().drain();
    petal::Ticker::get().clear();
    petal::TextureCache::get().clear();
    Layout::clearCache();
    Files::clearSearchFolders();
  }

  // Loads a layout and puts it on stage.
  Node* show(std::string_view file) {
    // The loaded tree is held by the release pool at first; adding it gives the stage a reference
    // of its own. The returned pointer is borrowed, so tests must not delete it or use it after
    // the tree is gone.
    Node* n = Layout::load(file);
    stage_->addChild(n);
    return n;
  }

  // Steps the shared ticker without real time passing. A dt of 1/60 moves a 60 fps timeline by a
  // single frame, and a huge dt tries out a very long step.
  static void tick(int frames = 1, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) petal::Ticker::get().tick(dt);
  }

  static Node* must(Node* root, const char* name) {
    // The root is compared first because a search below a node does not consider the node itself,
    // and some tests ask for the root by name.
    Node* n = root->name() == name ? root : root->descendant(name);
    // EXPECT is used since ASSERT cannot stand in a function that returns a value. A miss is
    // recorded as a failure but null still comes back, so callers that want to stop there assert
    // it themselves.
    EXPECT_NE(n, nullptr) << name;
    return n;
  }

  RefPtr<Node> stage_;
};

// ---- closed forms of the curves the fixture uses ----------------------------------------

float lerp(float a, float b, float t) { return a + (b - a) * t; }
// Fast at first, then slowing: halfway through the time, 1 - 0.5 * 0.5 = 0.75 of the way is done.
float quadOut(float t) { return 1 - (1 - t) * (1 - t); }
float backOut(float t) {
  const float s = 1.70158f;
  const float u = t - 1;
  return u * u * ((s + 1) * u + s) + 1;
}

// ================================ node trees ==============================================

TEST_F(LayoutTest, EveryNodeTypeBecomesItsClass) {
  Node* root = show("scenes/scene.csb");
  ASSERT_EQ(root->name(), "root");
  // The flags are answers to dynamic_cast, so they tell what a node can be used as and not its
  // exact class. The button is expected to be both, because a Widget is also a Sprite.
  struct Case {
    const char* name;
    bool sprite, widget, particle;
  } cases[] = {
      {"root", false, false, false},  {"bg", true, false, false},    {"part", true, false, false},
      {"button", true, true, false},  {"group", false, false, false}, {"arm", false, false, false},
      {"hand", false, false, false},  {"stars", false, false, true},  {"sparks", false, false, true},
      {"sized", true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node* n = must(root, c.name);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(dynamic_cast<Sprite*>(n) != nullptr, c.sprite);
    EXPECT_EQ(dynamic_cast<petal::Widget*>(n) != nullptr, c.widget);
    EXPECT_EQ(dynamic_cast<petal::ParticleSystem*>(n) != nullptr, c.particle);
  }
  // Nesting as written.
  EXPECT_EQ(must(root, "hand")->parent(), must(root, "arm"));
  EXPECT_EQ(must(root, "arm")->parent(), must(root, "group"));
  EXPECT_EQ(must(root, "group")->parent(), root);
}

TEST_F(LayoutTest, ValuesLandOnTheNodes) {
  Recorder rec;
  Node* root = show("scene.csb");  // found through the "scenes" search folder
  // The rows mix written values with defaults. Nodes that show a picture have their anchor in the
  // middle by default and plain nodes at (0, 0). "part" takes its size from its 8 by 6 rectangle
  // and not from the 32 by 32 sheet, "sized" keeps its written 50 by 40 over the picture's 16 by
  // 8, and scale does not enter the content size.
  struct Case {
    const char* name;
    petal::Vec2 pos, anchor;
    float sx, sy, rot;
    uint8_t opacity;
    petal::Color3 color;
    bool visible;
    int z;
    petal::Size size;
  } cases[] = {
      {"root", {0, 0}, {0, 0}, 1, 1, 0, 255, {}, true, 0, {640, 960}},
      {"bg", {320, 480}, {0.5f, 0.5f}, 1, 1, 0, 255, {}, true, 0, {kRedW, kRedH}},
      {"part", {10, 20}, {0, 1}, 2, 3, 45, 128, {255, 0, 10}, true, 3, {8, 6}},
      {"button", {100, 200}, {0.5f, 0.5f}, 1, 1, 0, 255, {}, false, -1, {kRedW, kRedH}},
      {"group", {5, 6}, {0, 0}, 0.5f, 0.5f, 0, 255, {}, true, 0, {0, 0}},
      {"arm", {0, 0}, {0, 0}, 1, 1, -30, 255, {}, true, 0, {0, 0}},
      {"hand", {0, 0}, {0, 0}, 1, 1, 0, 255, {}, true, 0, {10, 12}},
      {"stars", {1, 2}, {0, 0}, 1, 1, 0, 255, {}, true, 0, {0, 0}},
      {"sized", {0, 0}, {0.5f, 0.5f}, 1, 1, 0, 255, {}, true, 0, {50, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node* n = must(root, c.name);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->position(), c.pos);
    EXPECT_EQ(n->anchor(), c.anchor);
    EXPECT_FLOAT_EQ(n->scaleX(), c.sx);
    EXPECT_FLOAT_EQ(n->scaleY(), c.sy);
    EXPECT_FLOAT_EQ(n->rotation(), c.rot);
    EXPECT_EQ(n->opacity(), c.opacity);
    EXPECT_EQ(n->color(), c.color);
    EXPECT_EQ(n->visible(), c.visible);
    EXPECT_EQ(n->localZ(), c.z);
    EXPECT_EQ(n->contentSize(), c.size);
  }
  // Runs after the whole tree is built, so it also proves that the pictures and particle
  // definitions of the scene were found.
  EXPECT_TRUE(rec.of("missing").empty());
}

TEST_F(LayoutTest, SpriteShowsItsSubRectangle) {
  Node* root = show("scenes/scene.csb");
  auto* part = dynamic_cast<Sprite*>(must(root, "part"));
  ASSERT_NE(part, nullptr);
  ASSERT_NE(part->texture(), nullptr);
  // The texture stays the whole sheet, 32 pixels wide; just the rectangle shown from it is
  // smaller. Sprites can thus share one texture.
  EXPECT_EQ(part->texture()->width(), kSheetW);
  EXPECT_EQ(part->pictureName(), "pics/sheet.png");
  const petal::Rect want{{4, 2}, {8, 6}};
  EXPECT_EQ(part->textureRect().origin, want.origin);
  EXPECT_EQ(part->textureRect().size, want.size);
  // A whole-picture sprite keeps the picture's rectangle.
  auto* bg = dynamic_cast<Sprite*>(must(root, "bg"));
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->textureRect().size, (petal::Size{kRedW, kRedH}));
}

TEST_F(LayoutTest, ParticleNodesWaitUnlessTheyAutostart) {
  // The two particle nodes use the same definition and differ in "autostart", so a difference
  // between them comes from that flag and not from the particle file.
  Recorder rec;
  Node* root = show("scenes/scene.csb");
  auto* stars = dynamic_cast<petal::ParticleSystem*>(must(root, "stars"));
  auto* sparks = dynamic_cast<petal::ParticleSystem*>(must(root, "sparks"));
  ASSERT_NE(stars, nullptr);
  ASSERT_NE(sparks, nullptr);
  EXPECT_EQ(stars->definition().maxParticles, 20);
  EXPECT_FALSE(stars->isActive());
  EXPECT_TRUE(sparks->isActive());
  // Ten ticks are a third of a second. The waiting system must still be empty after them, which
  // shows that being on a running stage is not enough to start it.
  tick(10);
  EXPECT_EQ(stars->particleCount(), 0u);
  EXPECT_GT(sparks->particleCount(), 0u);
  // restart() is what sets a waiting system going; the count two ticks later proves it.
  stars->restart();
  tick(2);
  EXPECT_GT(stars->particleCount(), 0u);
  EXPECT_TRUE(rec.of("missing").empty());
}

TEST_F(LayoutTest, ParticleNodeWithoutADefinitionEmitsNothing) {
  Recorder rec;
  // Node "a" names no definition at all and "b" names one that does not exist. Neither emits,
  // though "a" asks to autostart, but just "b" leaves a trace. The text has no "format" key: a
  // layout may leave it out, while a different value gets the file refused.
  RefPtr<Node> n(Layout::loadFromText(
      R"({"root": {"children": [{"type": "particle", "name": "a", "autostart": true},
                                {"type": "particle", "name": "b", "plist": "particles/none.plist"}]}})",
      "p.csb"));
  stage_->addChild(n.get());
  tick(5);
  for (const char* name : {"a", "b"}) {
    SCOPED_TRACE(name);
    auto* p = dynamic_cast<petal::ParticleSystem*>(n->child(name));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->particleCount(), 0u);
  }
  EXPECT_EQ(rec.of("missing"), (std::vector<Event>{missing("asset", "particles/none.plist", "particles")}));
}

TEST_F(LayoutTest, SubRectangleIsKeptInsideThePicture) {
  // A rectangle that starts inside the picture is cut at its edges: [20, 24, 100, 100] on the 32
  // by 32 sheet becomes 12 by 8 at (20, 24). One with a negative origin, with no width or wholly
  // outside is not cut but dropped, and the whole picture is shown.
  struct Case {
    const char* rect;
    petal::Rect want;
  } cases[] = {
      {"[20, 24, 100, 100]", {{20, 24}, {kSheetW - 20, kSheetH - 24}}},
      {"[0, 0, 32, 32]", {{0, 0}, {kSheetW, kSheetH}}},
      {"[40, 0, 5, 5]", {{0, 0}, {kSheetW, kSheetH}}},  // wholly outside: whole picture
      {"[-1, 0, 5, 5]", {{0, 0}, {kSheetW, kSheetH}}},  // invalid: whole picture
      {"[1, 2, 0, 5]", {{0, 0}, {kSheetW, kSheetH}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rect);
    std::string text = std::string(R"({"root": {"type": "sprite", "picture": "pics/sheet.png", "rect": )") + c.rect +
                       "}}";
    RefPtr<Node> n(Layout::loadFromText(text, "rect.csb"));
    auto* s = dynamic_cast<Sprite*>(n.get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->textureRect().origin, c.want.origin);
    EXPECT_EQ(s->textureRect().size, c.want.size);
    // The content size follows the repaired rectangle and not the one written, so touch areas and
    // anchors agree with what is drawn.
    EXPECT_EQ(s->contentSize(), c.want.size);
  }
}

TEST_F(LayoutTest, ChildrenAreOrderedByZThenAsWritten) {
  Node* root = show("scenes/scene.csb");
  std::vector<std::string> names;
  for (Node* c : root->children()) names.push_back(c->name());
  // "button" has z -1 and "part" has z 3, so they move to the two ends. The five between them all
  // have z 0 and must keep their written order, which a sort that is not stable could lose.
  EXPECT_EQ(names, (std::vector<std::string>{"button", "bg", "group", "stars", "sized", "sparks", "part"}));
}

TEST_F(LayoutTest, MissingPictureIsTracedAndLeavesAnEmptySprite) {
  // The Recorder has to exist before the load, since the miss is traced while the tree is being
  // built.
  Recorder rec;
  RefPtr<Node> n(Layout::loadFromText(R"({"root": {"type": "sprite", "name": "s", "picture": "pics/none.png"}})",
                                      "x.csb"));
  auto* s = dynamic_cast<Sprite*>(n.get());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->texture(), nullptr);
  EXPECT_EQ(s->contentSize(), (petal::Size{0, 0}));
  EXPECT_EQ(rec.of("missing"), (std::vector<Event>{missing("asset", "pics/none.png", "sprite")}));
}

TEST_F(LayoutTest, FullPathsAreNoAssetNames) {
  Recorder rec;
  // The file exists, so this path could be opened. It is refused because it is absolute, and the
  // event says "layout" where a picture that is merely absent says "sprite".
  const std::string abs = (AssetRoot::root / "pics/red.png").string();
  RefPtr<Node> n(Layout::loadFromText(R"({"root": {"type": "sprite", "picture": ")" + abs + R"("}})", "x.csb"));
  auto* s = dynamic_cast<Sprite*>(n.get());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->texture(), nullptr);
  EXPECT_EQ(rec.of("missing"), (std::vector<Event>{missing("asset", abs, "layout")}));
}

TEST_F(LayoutTest, UnusableFilesGiveAnEmptyNodeAndAreTraced) {
  // The first 200 characters end in the middle of the tree, so the JSON does not parse at all. The
  // other files do parse, except the empty one, but have the wrong format, a list on top or a root
  // that is no object.
  writeText(AssetRoot::root / "bad/truncated.csb", std::string(kScene).substr(0, 200));
  writeText(AssetRoot::root / "bad/other.csb", R"({"format": "something-else", "root": {"name": "x"}})");
  writeText(AssetRoot::root / "bad/array.csb", R"([{"name": "x"}])");
  writeText(AssetRoot::root / "bad/rootless.csb", R"({"format": "petal-layout", "root": 5})");
  writeText(AssetRoot::root / "bad/empty.csb", "");
  // "anim/lamp.csb" is a good file that holds a timeline and no root. Loaded as a tree it counts
  // as unusable, though Timeline::load accepts it.
  const char* files[] = {"bad/nothere.csb", "bad/truncated.csb", "bad/other.csb", "bad/array.csb",
                         "bad/rootless.csb", "anim/lamp.csb",    "bad/empty.csb"};
  for (const char* f : files) {
    SCOPED_TRACE(f);
    Recorder rec;
    Node* n = Layout::load(f);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(typeid(*n), typeid(Node));
    EXPECT_TRUE(n->children().empty());
    EXPECT_EQ(n->name(), "");
    EXPECT_EQ(rec.of("missing"), (std::vector<Event>{missing("asset", f, "layout")}));
  }
}

// A layout's pictures are cached with their size when it loads and decoded beside the
// frame thread; the first use of the pixels waits for them. A file whose header reads
// but whose pixels do not decode is traced when its pixels are wanted.
TEST_F(LayoutTest, PicturesAreDecodedInTheBackgroundAndWaitedForWhenDrawn) {
  std::string png;
  // The first 33 bytes, kept below, are the 8-byte PNG signature and the 25-byte header chunk, so
  // the size can still be read. The chunk after them claims 16 bytes, and the 20 letters fill its
  // data and its 4-byte checksum. Its string is given a length of 8 because it starts with zero
  // bytes, where a plain C string would end.
  ASSERT_TRUE(Files::readAll((AssetRoot::root / "pics/red.png").string(), png));
  // Its header, then a pixel chunk of noise.
  writeText(AssetRoot::root / "pics/broken.png",
            png.substr(0, 33) + std::string("\0\0\0\x10IDAT", 8) + std::string(20, 'x'));
  writeText(AssetRoot::root / "scenes/two.csb", R"({"format": "petal-layout", "version": 1,
    "root": {"type": "node", "name": "root", "children": [
      {"type": "sprite", "name": "red", "picture": "pics/red.png"},
      {"type": "sprite", "name": "broken", "picture": "pics/broken.png"}]}})");
  Recorder rec;
  Node* root = show("scenes/two.csb");
  auto* red = dynamic_cast<petal::Sprite*>(must(root, "red"));
  auto* broken = dynamic_cast<petal::Sprite*>(must(root, "broken"));
  ASSERT_TRUE(red && red->texture() && broken && broken->texture());
  EXPECT_EQ(red->texture()->width(), kRedW);
  EXPECT_EQ(red->texture()->height(), kRedH);
  EXPECT_EQ(broken->texture()->width(), kRedW);  // from the header it copied
  // Both sprites have a texture and a size by now and no miss is traced, as just the headers had
  // to be good so far.
  EXPECT_TRUE(rec.of("missing").empty());

  // Asking for the surface is the first use of the pixels, so this call waits until the background
  // decoding has finished.
  SDL_Surface* px = red->texture()->surface();
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(px->w, kRedW);
  EXPECT_EQ(px->format->format, SDL_PIXELFORMAT_ARGB8888);
  // The same value that writePng filled in. It checks the order of the channels too: with red and
  // blue swapped it would be 0xff0000ff.
  EXPECT_EQ(static_cast<const Uint32*>(px->pixels)[0], 0xffff0000u);
  // The size came from a readable header but there are no pixels, so a caller must expect null
  // here even if width() gave a number. The expected event has to be checked after this call,
  // which causes it.
  EXPECT_EQ(broken->texture()->surface(), nullptr);
  EXPECT_EQ(rec.of("missing"), (std::vector<Event>{missing("asset", "pics/broken.png", "texture")}));
  std::error_code ec;
  fs::remove(AssetRoot::root / "pics/broken.png", ec);
}

TEST_F(LayoutTest, ParsedFilesAreCached) {
  // Written under a folder of its own, since the file is changed later in the test and other tests
  // share the asset root.
  writeText(AssetRoot::root / "cache/a.csb", R"({"root": {"name": "first"}})");
  RefPtr<Node> a(Layout::load("cache/a.csb"));
  EXPECT_EQ(a->name(), "first");
  // Taken after the first load, so the count already includes this file. Two further loads, one of
  // them for the timeline, must leave it as it is.
  const size_t cached = Layout::cachedFiles();
  // A changed file is not read again: the second tree comes from the first parse.
  writeText(AssetRoot::root / "cache/a.csb", R"({"root": {"name": "second"}})");
  RefPtr<Node> b(Layout::load("cache/a.csb"));
  // The parse is shared but the nodes are not: two loads give two trees.
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(b->name(), "first");
  // The timeline of the same file comes from the same parse too.
  RefPtr<Timeline> t(Timeline::load("cache/a.csb"));
  EXPECT_EQ(Layout::cachedFiles(), cached);
  Layout::clearCache();
  EXPECT_EQ(Layout::cachedFiles(), 0u);
  RefPtr<Node> c(Layout::load("cache/a.csb"));
  // The new text is seen only now that the cache is empty, which also proves that the file had
  // really been changed above.
  EXPECT_EQ(c->name(), "second");
}

TEST_F(LayoutTest, EveryLoadBuildsAFreshTree) {
  RefPtr<Node> a(Layout::load("scenes/scene.csb"));
  RefPtr<Node> b(Layout::load("scenes/scene.csb"));
  // Moving a node in one tree must not reach the other, nor the cached parse from which later
  // trees are built.
  must(a.get(), "bg")->setPosition(1, 1);
  EXPECT_EQ(must(b.get(), "bg")->position(), (petal::Vec2{320, 480}));
}

TEST_F(LayoutTest, LookupsTraceTheirMisses) {
  Node* root = show("scenes/scene.csb");
  // Created after the scene was loaded, so the list holds nothing but the lookups' own events.
  Recorder rec;
  EXPECT_EQ(Layout::child(root, "group", "Screen"), must(root, "group"));
  EXPECT_EQ(Layout::find(root, "hand", "Screen"), must(root, "hand"));
  EXPECT_TRUE(rec.of("missing").empty());

  // child() looks one level down and find() at any depth, so "hand", two levels below "group"'s
  // parent, is found by one and missed by the other. A null start gives null and an event as well,
  // so callers may chain lookups without a check between them.
  EXPECT_EQ(Layout::child(root, "hand", "Screen"), nullptr);  // not a direct child
  EXPECT_EQ(Layout::find(root, "nobody", "Other"), nullptr);
  EXPECT_EQ(Layout::find(root, "root", "Other"), nullptr);  // the root itself is not below it
  EXPECT_EQ(Layout::child(nullptr, "bg", "Null"), nullptr);
  EXPECT_EQ(Layout::find(nullptr, "bg", "Null"), nullptr);
  EXPECT_EQ(rec.of("missing"),
            (std::vector<Event>{missing("node", "hand", "Screen"), missing("node", "nobody", "Other"),
                                missing("node", "root", "Other"), missing("node", "bg", "Null"),
                                missing("node", "bg", "Null")}));
}

// ================================ malformed input ========================================

TEST_F(LayoutTest, WrongTypesFallBackToDefaults) {
  // Each json is the value of the root node. A value of the wrong type or length is dropped as a
  // whole, so [1, 2, 3] does not give a position of (1, 2). Numbers that are merely out of range
  // are clamped instead, and colours are rounded: [300, -1, 7.6] becomes 255, 0, 8. A single
  // number for scale sets both axes.
  struct Case {
    const char* json;
    std::function<void(Node*)> check;
  } cases[] = {
      {R"({"pos": "x"})", [](Node* n) { EXPECT_EQ(n->position(), (petal::Vec2{0, 0})); }},
      {R"({"pos": [1]})", [](Node* n) { EXPECT_EQ(n->position(), (petal::Vec2{0, 0})); }},
      {R"({"pos": [1, 2, 3]})", [](Node* n) { EXPECT_EQ(n->position(), (petal::Vec2{0, 0})); }},
      {R"({"pos": [1, "2"]})", [](Node* n) { EXPECT_EQ(n->position(), (petal::Vec2{0, 0})); }},
      {R"({"pos": [1e300, -1e300]})", [](Node* n) { EXPECT_TRUE(std::isfinite(n->position().x)); }},
      {R"({"scale": [2]})", [](Node* n) { EXPECT_EQ(n->scaleX(), 1); }},
      {R"({"scale": true})", [](Node* n) { EXPECT_EQ(n->scaleY(), 1); }},
      {R"({"scale": 4})", [](Node* n) { EXPECT_EQ(n->scaleY(), 4); }},
      {R"({"opacity": 999})", [](Node* n) { EXPECT_EQ(n->opacity(), 255); }},
      {R"({"opacity": -5})", [](Node* n) { EXPECT_EQ(n->opacity(), 0); }},
      {R"({"opacity": "half"})", [](Node* n) { EXPECT_EQ(n->opacity(), 255); }},
      {R"({"color": [1, 2]})", [](Node* n) { EXPECT_EQ(n->color(), petal::Color3{}); }},
      {R"({"color": [300, -1, 7.6]})", [](Node* n) { EXPECT_EQ(n->color(), (petal::Color3{255, 0, 8})); }},
      {R"({"visible": "no"})", [](Node* n) { EXPECT_TRUE(n->visible()); }},
      {R"({"visible": 0})", [](Node* n) { EXPECT_TRUE(n->visible()); }},
      {R"({"name": 7})", [](Node* n) { EXPECT_EQ(n->name(), ""); }},
      {R"({"type": 7})", [](Node* n) { EXPECT_EQ(typeid(*n), typeid(Node)); }},
      {R"({"type": "spaceship"})", [](Node* n) { EXPECT_EQ(typeid(*n), typeid(Node)); }},
      {R"({"size": [-3, 4]})", [](Node* n) { EXPECT_EQ(n->contentSize(), (petal::Size{0, 0})); }},
      {R"({"rotation": null})", [](Node* n) { EXPECT_EQ(n->rotation(), 0); }},
      {R"({"children": 5})", [](Node* n) { EXPECT_TRUE(n->children().empty()); }},
      {R"({"children": [1, "a", null, {"name": "ok"}]})",
       [](Node* n) {
         // An ASSERT in a lambda leaves the lambda and not the test. That is enough here, as it
         // keeps the next line from indexing an empty list.
         ASSERT_EQ(n->children().size(), 1u);
         EXPECT_EQ(n->children()[0]->name(), "ok");
       }},
      {R"({"type": "sprite", "picture": 12})",
       [](Node* n) {
         ASSERT_NE(dynamic_cast<Sprite*>(n), nullptr);
         EXPECT_EQ(dynamic_cast<Sprite*>(n)->texture(), nullptr);
       }},
      {R"({"type": "widget"})", [](Node* n) { EXPECT_NE(dynamic_cast<petal::Widget*>(n), nullptr); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    Recorder rec;
    RefPtr<Node> n(Layout::loadFromText(std::string(R"({"root": )") + c.json + "}", "wrong.csb"));
    ASSERT_NE(n.get(), nullptr);
    c.check(n.get());
    // A bad value inside a readable file is repaired without a trace; "missing" is kept for files,
    // nodes and animations that were not found or could not be used.
    EXPECT_TRUE(rec.of("missing").empty());
  }
}

// A node without children has depth 1, the same way kMaxDepth counts, so the results can be
// compared with it directly.
int depthOf(const Node* n) {
  int d = 0;
  for (const Node* c : n->children()) d = std::max(d, depthOf(c));
  return d + 1;
}

// Counts the node itself too, so the result is never 0 and can be compared with kMaxNodes.
size_t countOf(const Node* n) {
  size_t k = 1;
  for (const Node* c : n->children()) k += countOf(c);
  return k;
}

TEST_F(LayoutTest, DeepNestingIsCut) {
  // Levels beyond kMaxDepth are left out quietly and the rest of the tree is kept. At 5000 levels
  // the JSON reader gives up before the layout is looked at, so the result is the single empty
  // node of an unusable file, with its event.
  struct Case {
    int depth, built;
    bool readable;
  } cases[] = {
      {Layout::kMaxDepth - 1, Layout::kMaxDepth - 1, true},
      {Layout::kMaxDepth, Layout::kMaxDepth, true},
      {Layout::kMaxDepth + 1, Layout::kMaxDepth, true},
      {1000, Layout::kMaxDepth, true},
      {5000, 1, false},  // deeper than the JSON reader goes: an unreadable file
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    std::string text = R"({"root": )";
    // Opens the objects one inside the other, and the loop below closes them in turn. The
    // innermost has an empty list, so the nesting equals the depth asked for.
    for (int i = 0; i < c.depth; ++i) text += R"({"name": "n", "children": [)";
    for (int i = 0; i < c.depth; ++i) text += "]}";
    text += "}";
    Recorder rec;
    RefPtr<Node> n(Layout::loadFromText(text, "deep.csb"));
    EXPECT_EQ(depthOf(n.get()), c.built);
    EXPECT_EQ(rec.of("missing").empty(), c.readable);
  }
}

TEST_F(LayoutTest, NodeCountIsBounded) {
  // 150 groups of 150 leaves: more than the bound, without one enormous sibling list.
  std::string group = R"({"children": [)";
  // The comma goes before each entry but the first, since JSON allows none after the last.
  for (int i = 0; i < 150; ++i) group += std::string(i ? "," : "") + "{}";
  group += "]}";
  std::string text = R"({"root": {"children": [)";
  for (int i = 0; i < 150; ++i) text += (i ? "," : "") + group;
  text += "]}}";
  // The text describes 1 root, 150 groups and 150 * 150 leaves, 22651 nodes. This guard makes the
  // test fail if the bound is ever raised past that, when it would no longer test a cut.
  ASSERT_GT(151 * 150 + 1, Layout::kMaxNodes);
  RefPtr<Node> n(Layout::loadFromText(text, "wide.csb"));
  // The bound is filled exactly: building stops at the limit and keeps what it has, rather than
  // refusing the file.
  EXPECT_EQ(countOf(n.get()), static_cast<size_t>(Layout::kMaxNodes));
}

TEST_F(LayoutTest, EveryTruncationOfAFileIsSafe) {
  const std::string full = kScene;
  // Steps of three characters keep the run short while still cutting inside names, numbers,
  // brackets and keys.
  for (size_t len = 0; len < full.size(); len += 3) {
    RefPtr<Node> n(Layout::loadFromText(full.substr(0, len), "cut.csb"));
    ASSERT_NE(n.get(), nullptr);
    // The same cut text is read as a timeline and run on whatever tree came out of it. The tracks
    // may then name nodes that are gone, and "enter" may not exist, so play and pauseAt must cope
    // with both.
    RefPtr<Timeline> t(Timeline::loadFromText(full.substr(0, len), "cut.csb"));
    t->runOn(n.get());
    t->play("enter", true);
    t->pauseAt(12);
  }
  RefPtr<Node> whole(Layout::loadFromText(full, "cut.csb"));
  // The root and its nine descendants. It shows that the uncut text is good, so the cuts above
  // really were cuts of a working file.
  EXPECT_EQ(countOf(whole.get()), 10u);
}

// ================================ timelines ==============================================

class TimelineTest : public LayoutTest {
 protected:
  void SetUp() override {
    // The base comes first because the asset root, the search folder and the stage must be ready
    // before the scene is loaded and shown.
    LayoutTest::SetUp();
    root_ = show("scenes/scene.csb");
    tl_ = Timeline::load("scenes/scene.csb");
    tl_->runOn(root_);
  }
  // Borrowed: the stage and the release pool keep the tree alive. tl_ below holds a reference of
  // its own, so the timeline can still be used after its node has let go of it.
  Node* root_ = nullptr;
  RefPtr<Timeline> tl_;
};

TEST_F(TimelineTest, RunningAppliesNothingUntilPlayed) {
  EXPECT_EQ(tl_->node(), root_);
  EXPECT_FALSE(tl_->isPlaying());
  tick(5);
  // This is the telling check. At frame 0 the tracks would put bg at (0, 0), whereas the button
  // and the arm have the same values in the layout as at frame 0.
  EXPECT_EQ(must(root_, "bg")->position(), (petal::Vec2{320, 480}));
  EXPECT_FALSE(must(root_, "button")->visible());
  EXPECT_EQ(must(root_, "arm")->opacity(), 255);
}

TEST_F(TimelineTest, LinearTrackMatchesItsLine) {
  Node* bg = must(root_, "bg");
  // Frame 15 is a quarter of the way, so (30, -15). Frames 61 and 200 lie behind the last key,
  // where the value holds at (120, -60) while currentFrame() still reports the frame asked for.
  for (int f : {0, 1, 15, 30, 59, 60, 61, 200}) {
    SCOPED_TRACE(f);
    tl_->pauseAt(f);
    const float t = std::min(f, 60) / 60.0f;
    EXPECT_NEAR(bg->position().x, lerp(0, 120, t), 1e-3);
    EXPECT_NEAR(bg->position().y, lerp(0, -60, t), 1e-3);
    EXPECT_EQ(tl_->currentFrame(), f);
  }
}

TEST_F(TimelineTest, EasedKeysFollowTheirCurves) {
  // An ease belongs to the key where a stretch begins and shapes the way to the next key. The
  // hand's "backOut" is written at frame 10 and so bends frames 10 to 20, and a key that names no
  // ease moves in a straight line.
  Node* bg = must(root_, "bg");
  Node* hand = must(root_, "hand");
  for (int f = 0; f <= 40; f += 3) {
    SCOPED_TRACE(f);
    tl_->pauseAt(f);
    // scale: quadOut from 1 to 3 (x) and 1 to 5 (y) over frames 0..30
    const float ts = std::min(f, 30) / 30.0f;
    // At frame 15 half the time is gone and quadOut gives 0.75, so the scale is 2.5 by 4.
    EXPECT_NEAR(bg->scaleX(), lerp(1, 3, quadOut(ts)), 1e-4);
    EXPECT_NEAR(bg->scaleY(), lerp(1, 5, quadOut(ts)), 1e-4);
    // rotation: linear 0 -> 90 over 0..10, then backOut 90 -> 0 over 10..20
    float want = f <= 10 ? lerp(0, 90, f / 10.0f) : f <= 20 ? lerp(90, 0, backOut((f - 10) / 10.0f)) : 0;
    EXPECT_NEAR(hand->rotation(), want, 1e-3);
  }
  // backOut overshoots: the hand swings past 0 before settling.
  tl_->pauseAt(18);
  // At frame 18 backOut(0.8) is about 1.046, so the rotation is 90 * (1 - 1.046), close to -4.2
  // degrees.
  EXPECT_LT(hand->rotation(), 0);
}

TEST_F(TimelineTest, OpacityAndColourAreRoundedBytes) {
  Node* arm = must(root_, "arm");
  for (int f : {0, 7, 20, 33, 40, 50}) {
    SCOPED_TRACE(f);
    tl_->pauseAt(f);
    // At frame 7 the opacity is 255 - 200 * 7 / 40 = 220. The colour is 35% of its way by then, so
    // red is 165.75 and must come out as 166; cutting off the fraction would give 165.
    const float t = std::min(f, 40) / 40.0f;
    EXPECT_EQ(arm->opacity(), static_cast<uint8_t>(std::lround(lerp(255, 55, t))));
    const float tc = std::min(f, 20) / 20.0f;
    const petal::Color3 want{static_cast<uint8_t>(std::lround(lerp(255, 0, tc))),
                             static_cast<uint8_t>(std::lround(lerp(255, 100, tc))),
                             static_cast<uint8_t>(std::lround(lerp(255, 200, tc)))};
    EXPECT_EQ(root_->color(), want);  // the node the timeline runs on is animated too
  }
}

TEST_F(TimelineTest, VisibilityAndPictureStep) {
  Node* button = must(root_, "button");
  auto* bg = dynamic_cast<Sprite*>(must(root_, "bg"));
  ASSERT_NE(bg, nullptr);
  // A step value changes on the frame of its key and not before: red at 14, blue at 15. The last
  // row goes back to frame 3 and expects the early values again, so a frame must not depend on
  // what was shown before it. The content size follows the picture.
  struct Case {
    int frame;
    bool visible;
    const char* picture;
    petal::Size size;
  } cases[] = {
      {0, false, "pics/red.png", {kRedW, kRedH}},   {9, false, "pics/red.png", {kRedW, kRedH}},
      {10, true, "pics/red.png", {kRedW, kRedH}},   {14, true, "pics/red.png", {kRedW, kRedH}},
      {15, true, "pics/blue.png", {kBlueW, kBlueH}}, {19, true, "pics/blue.png", {kBlueW, kBlueH}},
      {20, false, "pics/blue.png", {kBlueW, kBlueH}}, {3, false, "pics/red.png", {kRedW, kRedH}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    tl_->pauseAt(c.frame);
    EXPECT_EQ(button->visible(), c.visible);
    EXPECT_EQ(bg->pictureName(), c.picture);
    ASSERT_NE(bg->texture(), nullptr);
    EXPECT_EQ(bg->contentSize(), c.size);
  }
}

TEST_F(TimelineTest, PlayingShowsTheFirstFrameAtOnceThenAdvancesAtItsFps) {
  Recorder rec;
  tl_->play("idle", false);
  EXPECT_TRUE(tl_->isPlaying());
  // The start frame is applied inside play(), before any tick, so a node never shows a leftover
  // pose for one frame.
  EXPECT_EQ(tl_->currentFrame(), 40);
  EXPECT_NEAR(must(root_, "bg")->position().x, lerp(0, 120, 40 / 60.0f), 1e-3);
  // 60 fps on a 30 fps frame loop: two frames per tick.
  std::vector<int> frames;
  for (int i = 0; i < 4; ++i) {
    tick();
    frames.push_back(tl_->currentFrame());
  }
  // Two frames per tick lead to 42, 44 and then 46, which is held at the end, 45. The fourth tick
  // changes nothing because the run is over.
  EXPECT_EQ(frames, (std::vector<int>{42, 44, 45, 45}));
  EXPECT_FALSE(tl_->isPlaying());
  EXPECT_EQ(rec.of("anim"), (std::vector<Event>{{"anim",
                                                 {{"file", "scenes/scene.csb"},
                                                  {"node", "root"},
                                                  {"name", "idle"},
                                                  {"loop", "false"}}}}));
}

TEST_F(TimelineTest, LoopShowsToThenWrapsToFrom) {
  tl_->play("idle", true);
  std::vector<int> frames{tl_->currentFrame()};
  for (int i = 0; i < 13; ++i) {
    // A tick of 1/60 s is exactly one frame, so no frame of the loop is jumped over and the order
    // can be compared in full.
    tick(1, 1.0f / 60);
    frames.push_back(tl_->currentFrame());
  }
  std::vector<int> want;
  // Both ends are shown, so a round from 40 to 45 has six frames: 45 is followed by 40 and not by
  // 41.
  for (int i = 0; i < 14; ++i) want.push_back(40 + i % 6);
  EXPECT_EQ(frames, want);
  EXPECT_TRUE(tl_->isPlaying());
}

TEST_F(TimelineTest, LoopOnTheGamesFrameInterval) {
  tl_->playFrames(40, 45, true);
  std::vector<int> frames;
  for (int i = 0; i < 7; ++i) {
    tick();
    frames.push_back(tl_->currentFrame());
  }
  // Six frames per round, two per tick.
  EXPECT_EQ(frames, (std::vector<int>{42, 44, 40, 42, 44, 40, 42}));
}

TEST_F(TimelineTest, FrameRangeOnceStopsAtTo) {
  int finished = 0;
  tl_->setOnFinished([&] { ++finished; });
  tl_->playFrames(0, 7, false);
  std::vector<int> frames{tl_->currentFrame()};
  for (int i = 0; i < 6; ++i) {
    tick();
    frames.push_back(tl_->currentFrame());
  }
  // 6 + 2 would be 8, so the last step is cut to 7. The end is reached exactly, whatever the
  // length of the range.
  EXPECT_EQ(frames, (std::vector<int>{0, 2, 4, 6, 7, 7, 7}));
  EXPECT_FALSE(tl_->isPlaying());
  // Two more ticks ran after the end, so this also shows that the callback is not called again by
  // them.
  EXPECT_EQ(finished, 1);
  EXPECT_NEAR(must(root_, "bg")->position().x, lerp(0, 120, 7 / 60.0f), 1e-3);
}

TEST_F(TimelineTest, FrameRangeTakesItsLengthInGameTime) {
  // 200 frames at 60 fps: 200/60 s, that is 100 ticks of 1/30 s.
  const int from = 0, to = 200;
  bool done = false;
  tl_->setOnFinished([&] { done = true; });
  tl_->playFrames(from, to, false);
  // 200 / 60 s divided by 1/30 s is 100. Rounding is needed because the division is done in floats
  // and may land just below it.
  const int expected = static_cast<int>(std::lround((to - from) / tl_->fps() / kFrame));
  int ticks = 0;
  // The bound keeps a timeline that never ends from hanging the test; the check below then fails
  // instead.
  while (!done && ticks < 10 * expected) {
    tick();
    ++ticks;
  }
  EXPECT_EQ(ticks, expected);
  // The scene's timeline is 60 frames long, yet the range runs to 200: a frame range is not cut to
  // the duration.
  EXPECT_EQ(tl_->currentFrame(), to);
}

TEST_F(TimelineTest, LoopsNeverFinish) {
  int finished = 0;
  tl_->setOnFinished([&] { ++finished; });
  tl_->play("enter", true);
  // 100 ticks are 200 frames, more than six rounds of the 31 frames in "enter".
  tick(100);
  EXPECT_TRUE(tl_->isPlaying());
  EXPECT_EQ(finished, 0);
}

TEST_F(TimelineTest, EndCallbackMayPlayAgain) {
  int rounds = 0;
  tl_->setOnFinished([&] {
    // The callback starts a new run from inside the end of the last one. The timeline must
    // therefore have finished its own bookkeeping before it calls, or it would stop the run just
    // started. The callback also stays set for that new run.
    if (++rounds < 3) tl_->playFrames(0, 0, false);
  });
  tl_->playFrames(0, 0, false);
  EXPECT_EQ(rounds, 0);  // a single frame still ends in a step, not inside play
  tick(5);
  EXPECT_EQ(rounds, 3);
}

TEST_F(TimelineTest, PauseAtAppliesTheFrameAndStops) {
  Recorder rec;
  tl_->play("all", true);
  tick(3);
  tl_->pauseAt(20);
  // pauseAt ends the loop as well as showing a frame, so the ten ticks that follow must not move
  // it from 20.
  EXPECT_FALSE(tl_->isPlaying());
  EXPECT_EQ(tl_->currentFrame(), 20);
  tick(10);
  EXPECT_EQ(tl_->currentFrame(), 20);
  EXPECT_NEAR(must(root_, "bg")->position().x, lerp(0, 120, 20 / 60.0f), 1e-3);
  EXPECT_EQ(rec.of("anim-pause"),
            (std::vector<Event>{{"anim-pause", {{"file", "scenes/scene.csb"}, {"node", "root"}, {"frame", "20"}}}}));
}

TEST_F(TimelineTest, FrameRangeTrace) {
  Recorder rec;
  tl_->playFrames(0, 200, false);
  tl_->playFrames(5, 100, true);
  // A range is traced by its two frames where play() gives a name. The second call simply replaces
  // the first, which never got to its end.
  EXPECT_EQ(rec.of("anim"),
            (std::vector<Event>{
                {"anim", {{"file", "scenes/scene.csb"}, {"node", "root"}, {"from", "0"}, {"to", "200"}, {"loop", "false"}}},
                {"anim", {{"file", "scenes/scene.csb"}, {"node", "root"}, {"from", "5"}, {"to", "100"}, {"loop", "true"}}},
            }));
}

TEST_F(TimelineTest, UnknownAnimationIsTracedAndNothingPlays) {
  // Puts the timeline on a known frame first, so that a failed play() which jumped to frame 0
  // would be noticed.
  tl_->pauseAt(12);
  Node* bg = must(root_, "bg");
  const petal::Vec2 before = bg->position();
  Recorder rec;
  tl_->play("Enter", false);  // names are exact
  EXPECT_FALSE(tl_->isPlaying());
  EXPECT_EQ(tl_->currentFrame(), 12);
  tick(3);
  EXPECT_EQ(bg->position(), before);
  // A play that fails leaves no "anim" event, so counting those events counts real starts.
  EXPECT_TRUE(rec.of("anim").empty());
  EXPECT_EQ(rec.of("missing"), (std::vector<Event>{missing("anim", "Enter", "scenes/scene.csb")}));
}

TEST_F(TimelineTest, RestartPlaysTheLastRequestAgain) {
  Recorder rec;
  tl_->play("idle", false);
  tick(10);
  EXPECT_FALSE(tl_->isPlaying());
  tl_->restart();
  EXPECT_TRUE(tl_->isPlaying());
  EXPECT_EQ(tl_->currentFrame(), 40);
  EXPECT_EQ(rec.of("anim").size(), 2u);
  // restart() repeats the request in full, with its name and loop flag, and is traced just like
  // the first call.
  EXPECT_EQ(rec.of("anim")[0], rec.of("anim")[1]);
}

TEST_F(TimelineTest, AHeldTrackLeavesItsNodeToTheGame) {
  Node* arm = must(root_, "arm");
  tl_->play("idle", true);  // arm opacity holds at 55 after frame 40
  // The arm's last opacity key is at frame 40, so its value does not change within 40 to 45.
  // play() writes it once and the steps then leave it alone.
  EXPECT_EQ(arm->opacity(), 55);
  arm->setOpacity(200);
  // 40 frames are more than six rounds, so the game's value also survives each return to frame 40.
  tick(20);
  EXPECT_EQ(arm->opacity(), 200);
  // Moving tracks keep moving their nodes meanwhile.
  EXPECT_NE(must(root_, "bg")->position(), (petal::Vec2{320, 480}));
  // Pausing applies every track again.
  tl_->pauseAt(41);
  EXPECT_EQ(arm->opacity(), 55);
}

TEST_F(TimelineTest, TicksOnlyWhileItsNodeIsInTheRunningScene) {
  RefPtr<Node> off(Layout::load("scenes/scene.csb"));  // never added to the stage
  RefPtr<Timeline> t(Timeline::load("scenes/scene.csb"));
  t->runOn(off.get());
  t->play("all", false);
  tick(10);
  // play() has applied frame 0 and the timeline counts as playing, but ticks do not reach a node
  // that is off stage.
  EXPECT_EQ(t->currentFrame(), 0);
  EXPECT_TRUE(t->isPlaying());
  stage_->addChild(off.get());
  tick(1);
  // One tick gives frame 2: the ten ticks missed off stage are not made up for.
  EXPECT_EQ(t->currentFrame(), 2);
}

TEST_F(TimelineTest, GoesAwayWithItsNode) {
  tl_->play("all", true);
  // Read before the removal and compared by difference, as the number of holders besides the node
  // is not the point here.
  const int refs = tl_->refCount();
  root_->removeFromParent();  // leaves the scene: its actions are dropped
  EXPECT_EQ(tl_->refCount(), refs - 1);
  EXPECT_EQ(tl_->node(), nullptr);
  // Still safe to use, and it no longer touches the node.
  Node* bg = must(root_, "bg");
  const petal::Vec2 before = bg->position();
  tl_->pauseAt(3);
  // Without a node the calls must still work, and the tick must not bring back the old one. bg can
  // be read because the release pool still holds the removed tree.
  tl_->play("enter", false);
  tick(2);
  EXPECT_EQ(bg->position(), before);
  EXPECT_EQ(root_->actionCount(), 0u);
}

TEST_F(TimelineTest, MovesToAnotherNode) {
  RefPtr<Node> other(Layout::load("scenes/scene.csb"));
  stage_->addChild(other.get());
  tl_->runOn(other.get());
  EXPECT_EQ(tl_->node(), other.get());
  // A timeline has one node at a time: running it on another takes its action off the first, which
  // keeps the pose it had.
  EXPECT_EQ(root_->actionCount(), 0u);
  EXPECT_EQ(other->actionCount(), 1u);
  tl_->pauseAt(30);
  EXPECT_NEAR(must(other.get(), "bg")->position().x, 60, 1e-3);
  EXPECT_EQ(must(root_, "bg")->position(), (petal::Vec2{320, 480}));
}

TEST_F(LayoutTest, PauseBeforeRunOnIsAppliedWhenItRuns) {
  Recorder rec;
  Node* root = Layout::load("scenes/scene.csb");
  Timeline* t = Timeline::load("scenes/scene.csb");
  t->pauseAt(30);  // asked for before it runs anywhere
  // There is no node yet, so pauseAt can do no more than remember the frame. runOn applies it at
  // once, before the tree is on stage.
  EXPECT_EQ(must(root, "bg")->position(), (petal::Vec2{320, 480}));
  t->runOn(root);
  stage_->addChild(root);
  EXPECT_NEAR(must(root, "bg")->position().x, 60, 1e-3);
  EXPECT_EQ(rec.of("anim-pause"),
            (std::vector<Event>{{"anim-pause", {{"file", "scenes/scene.csb"}, {"node", ""}, {"frame", "30"}}}}));
  petal::ReleasePool::get().drain();  // the stage and the node keep both alive
  t->play("enter", false);
  tick();
  // The timeline and the tree are still in use after the pool let go of them, so this tick would
  // fail if the stage and the node did not hold them.
  EXPECT_EQ(t->currentFrame(), 2);
}

TEST_F(LayoutTest, TimelineOfOneFileRunsOnANodeOfAnother) {
  Recorder rec;
  Node* screen = show("scenes/screen.csb");
  Node* lamp = Layout::child(screen, "Lamp", "test");
  ASSERT_NE(lamp, nullptr);
  Timeline* t = Timeline::load("anim/lamp.csb");
  // Names are looked up at the node itself and below it. "Lamp" thus matches the node the timeline
  // runs on, and "bulb" the one inside the shade, although another bulb stands higher up.
  t->runOn(lamp);
  // "ghost" is named by two tracks but traced once.
  EXPECT_EQ(rec.of("missing"), (std::vector<Event>{missing("node", "ghost", "anim/lamp.csb")}));
  t->play("swing", true);
  EXPECT_EQ(rec.of("anim"), (std::vector<Event>{{"anim",
                                                 {{"file", "anim/lamp.csb"},
                                                  {"node", "Lamp"},
                                                  {"name", "swing"},
                                                  {"loop", "true"}}}}));
  Node* inner = Layout::find(lamp, "bulb", "test");
  Node* outer = Layout::child(screen, "bulb", "test");
  ASSERT_NE(inner, nullptr);
  ASSERT_NE(outer, nullptr);
  ASSERT_NE(inner, outer);
  // 30 fps on the 30 fps loop: one frame per tick.
  tick(5);
  EXPECT_EQ(t->currentFrame(), 5);
  // Frame 5 of 10 is halfway, so the rotation is 0 and the inner bulb's opacity 125. The outer
  // bulb keeps its 77, which proves that the search stayed inside the lamp.
  EXPECT_NEAR(lamp->rotation(), lerp(-10, 10, 0.5f), 1e-4);
  EXPECT_EQ(inner->opacity(), static_cast<uint8_t>(std::lround(lerp(0, 250, 0.5f))));
  EXPECT_EQ(outer->opacity(), 77);
}

TEST_F(LayoutTest, EveryRunLooksTheTracksUpAgain) {
  Node* screen = show("scenes/screen.csb");
  Recorder rec;
  Timeline* t = Timeline::load("anim/lamp.csb");
  t->runOn(screen->child("Lamp"));
  t->runOn(screen->child("Lamp"));
  // One miss for "ghost" per run, as the second runOn does not reuse the first one's lookups. The
  // old action is replaced, so the count stays at 1.
  EXPECT_EQ(rec.of("missing").size(), 2u);
  EXPECT_EQ(screen->child("Lamp")->actionCount(), 1u);
}

TEST_F(LayoutTest, MissingTimelineFileIsTracedAndSafe) {
  Node* root = show("scenes/scene.csb");
  Recorder rec;
  Timeline* t = Timeline::load("nothing/here.csb");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(rec.of("missing"), (std::vector<Event>{missing("asset", "nothing/here.csb", "timeline")}));
  rec.clear();
  t->runOn(root);
  t->play("enter", false);
  EXPECT_EQ(rec.of("missing"), (std::vector<Event>{missing("anim", "enter", "nothing/here.csb")}));
  // A timeline without a file has no animations but still counts frames. At the default 60 fps,
  // three ticks go 2, 4 and stay at 4.
  t->playFrames(0, 4, false);
  tick(3);
  EXPECT_EQ(t->currentFrame(), 4);
  EXPECT_FALSE(t->isPlaying());
  t->pauseAt(2);
  // Repeats the frame range, the last request that really started; the failed "enter" is not
  // remembered. Together with playFrames that makes the two "anim" events counted below.
  t->restart();
  t->runOn(nullptr);
  EXPECT_EQ(root->actionCount(), 0u);
  EXPECT_EQ(rec.of("anim").size(), 2u);
  EXPECT_EQ(rec.of("anim-pause").size(), 1u);
}

TEST_F(LayoutTest, FileWithoutTimelineGivesAnEmptyOneQuietly) {
  writeText(AssetRoot::root / "tree/only.csb", R"({"format": "petal-layout", "root": {"name": "x"}})");
  Recorder rec;
  // The file itself was found, so a missing timeline in it is a normal case and leaves no trace,
  // unlike a file that does not exist.
  Timeline* t = Timeline::load("tree/only.csb");
  EXPECT_TRUE(rec.of("missing").empty());
  EXPECT_TRUE(t->data().tracks.empty());
  EXPECT_FALSE(t->hasAnimation("x"));
}

TEST_F(LayoutTest, TimelineValuesAreCheckedAndRepaired) {
  // Almost each entry has one thing wrong, so the checks below can tell a value that is repaired
  // from an entry that is dropped.
  const char* text = R"({"timeline": {"fps": -3, "animations": [
      {"name": "back", "from": 20, "to": 10}, {"name": 5, "from": 0, "to": 1}, {"name": "open", "from": 4},
      {"name": "far", "from": -7, "to": 1e12}],
    "tracks": [
      {"node": "a", "property": "position", "keys": [
         {"frame": 30, "value": [3, 3]}, {"frame": 10, "value": [1, 1], "ease": "noSuchEase"},
         {"frame": 20, "value": "x"}, {"value": [9, 9]}, {"frame": 25, "value": [2]}]},
      {"node": "a", "property": "size", "keys": [{"frame": 0, "value": [1, 1]}]},
      {"node": "a", "property": "visible", "keys": [{"frame": 0, "value": 1}]},
      {"node": 3, "property": "opacity", "keys": [{"frame": 0, "value": 1}]},
      {"node": "a", "property": "scale", "keys": [{"frame": 0, "value": 2}, {"frame": 5, "value": [1, 3]}]},
      "junk", 17
    ]}})";
  RefPtr<Timeline> t(Timeline::loadFromText(text, "repair.csb"));
  const auto& d = t->data();
  EXPECT_EQ(d.fps, 60);
  // Three of four animations are left: the one whose name is a number is dropped. "far" is kept
  // with its range clamped, from -7 to 0 and from 1e12 to kMaxFrame.
  ASSERT_EQ(d.animations.size(), 3u);
  EXPECT_EQ(d.animations[0].from, 10);  // reversed range taken in order
  EXPECT_EQ(d.animations[0].to, 20);
  EXPECT_EQ(d.animations[1].name, "open");
  EXPECT_EQ(d.animations[1].to, d.lastFrame);  // no end: up to the last frame
  EXPECT_EQ(d.animations[2].from, 0);
  EXPECT_EQ(d.animations[2].to, petal::TimelineData::kMaxFrame);
  // Just the position and scale tracks remain. "size" cannot be animated, the "visible" track
  // loses its one key because 1 is no boolean, a node name must be text, and the last two entries
  // are no objects.
  ASSERT_EQ(d.tracks.size(), 2u);
  // Of five keys, three go: one has text for a value, one has no frame and one has a single
  // number. The others were written as 30, 10 and must come out as 10, 30, since finding the
  // stretch for a frame needs sorted keys.
  ASSERT_EQ(d.tracks[0].keys.size(), 2u);  // sorted, bad keys dropped
  EXPECT_EQ(d.tracks[0].keys[0].frame, 10);
  EXPECT_EQ(d.tracks[0].keys[0].ease, petal::Ease::Linear);
  EXPECT_EQ(d.tracks[0].keys[1].frame, 30);
  EXPECT_EQ(d.tracks[1].property, petal::TrackProperty::Scale);
  // The key gave the single number 2, which fills both axes, so y is 2 as well.
  EXPECT_EQ(d.tracks[1].keys[0].value[1], 2);

  RefPtr<Node> a(Node::create());
  a->setName("a");
  stage_->addChild(a.get());
  t->runOn(a.get());
  t->pauseAt(20);
  EXPECT_NEAR(a->position().x, 2, 1e-4);  // halfway between the two kept keys
  // Frame 20 lies behind the last scale key at 5, so its y value of 3 holds.
  EXPECT_NEAR(a->scaleY(), 3, 1e-4);
}

TEST_F(LayoutTest, ElasticKeysUseTheirPeriod) {
  const char* text = R"({"timeline": {"animations": [{"name": "a", "from": 0, "to": 10}], "tracks": [
      {"node": "n", "property": "rotation", "keys": [
         {"frame": 0, "value": 0, "ease": "elasticOut", "period": 1.0}, {"frame": 10, "value": 100}]}]}})";
  RefPtr<Timeline> t(Timeline::loadFromText(text, "elastic.csb"));
  RefPtr<Node> n(Node::create());
  n->setName("n");
  t->runOn(n.get());
  // The odd frames leave out 0 and 10, where each curve agrees, and test the swing between them.
  for (int f = 1; f < 10; f += 2) {
    SCOPED_TRACE(f);
    t->pauseAt(f);
    // s moves the sine by a quarter of the period. At frame 1 the result is 100 * (0.5 * sin(-0.15
    // * 2 * pi) + 1), about 59.5; at frame 5 it is about 103.1, past the target.
    const float x = f / 10.0f, p = 1.0f, s = p / 4;
    const float want = 100 * (std::exp2(-10 * x) * std::sin((x - s) * 2 * 3.14159265f / p) + 1);
    EXPECT_NEAR(n->rotation(), want, 1e-2);
  }
}

TEST_F(LayoutTest, MalformedTimelinesDoNotCrash) {
  const char* texts[] = {
      "",
      "{",
      "null",
      R"({"timeline": 5})",
      R"({"timeline": {"tracks": {"node": "a"}}})",
      R"({"timeline": {"tracks": [{"node": "a", "property": "position", "keys": 3}]}})",
      R"({"timeline": {"tracks": [{"node": "a", "property": "picture", "keys": [{"frame": 0, "value": ""}]}]}})",
      R"({"timeline": {"fps": 1e308, "duration": -5, "animations": [{"name": "x", "from": 1e308, "to": -1e308}]}})",
      R"({"timeline": {"fps": 0.000001, "animations": [{"name": "x", "from": 0, "to": 1000000}]}})",
  };
  // Named "a" like the node in the texts, so tracks that survive the reading do find a node. It is
  // used for all texts, so a broken value left by one of them would show up in the checks.
  RefPtr<Node> n(Layout::loadFromText(R"({"root": {"name": "a", "type": "sprite"}})", "n.csb"));
  stage_->addChild(n.get());
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    RefPtr<Timeline> t(Timeline::loadFromText(text, "bad.csb"));
    t->runOn(n.get());
    t->play("x", true);
    // Both ends lie far outside the useful range, and the loop flag keeps the timeline running
    // into the long ticks that follow.
    t->playFrames(-100, 5000000, true);
    // Each tick is 1000 s, which is 60,000 frames at the default 60 fps, so a step has to cope
    // with a very large jump.
    tick(3, 1000.0f);
    t->pauseAt(-5);
    EXPECT_EQ(t->currentFrame(), 0);
    // Frames are clamped at both ends: -5 gave 0, and this one gives kMaxFrame.
    t->pauseAt(1 << 30);
    EXPECT_EQ(t->currentFrame(), petal::TimelineData::kMaxFrame);
    EXPECT_FALSE(t->isPlaying());
    // One text asks for 1e308 fps and another for 0.000001. The rate must stay above 0, as time is
    // worked out by dividing by it, and at most 1000.
    EXPECT_GT(t->fps(), 0);
    EXPECT_LE(t->fps(), 1000);
    // Takes the timeline off the shared node, so the next text starts on a node without actions.
    t->runOn(nullptr);
    EXPECT_EQ(t->node(), nullptr);
    EXPECT_EQ(n->actionCount(), 0u);
    EXPECT_TRUE(std::isfinite(n->position().x) && std::isfinite(n->scaleX()) && std::isfinite(n->rotation()));
  }
}

}  // namespace
