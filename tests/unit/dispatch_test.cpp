// Input dispatch (touch claims, swallowing, priorities, removal while dispatching),
// image menus, touchable widgets, and the director's frame loop: scene changes
// with a fade, posted work, screen capture and the end of the run.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/actions.h"
#include "engine/canvas.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/menu.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/trace.h"
#include "engine/widget.h"

namespace {

namespace fs = std::filesystem;
using petal::Director;
using petal::Dispatcher;
using petal::Node;
using petal::RefPtr;
using petal::Scene;
using petal::Touch;
using petal::TouchHandlers;
using petal::Vec2;
using Log = std::vector<std::string>;

// A picture of w x h pixels made in memory, filled with one colour.
std::shared_ptr<petal::Texture> solid(int w, int h, uint32_t argb = 0xffffffff) {
  // Depth and format have to agree: 32 bits in ARGB8888. That also lets the argb argument go to
  // SDL_FillRect unmapped, so the default 0xffffffff is opaque white.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, argb);
  return std::make_shared<petal::Texture>(s, "memory");
}

// One trace event, copied out of the watcher's arguments so that a test can look at it after the
// call that raised it has returned.
struct Event {
  std::string ev;
  petal::TraceFields fields;
  uint64_t frame = 0;  // the director's frame when written
  std::string field(const std::string& k) const {
    for (const auto& [fk, v] : fields)
      if (fk == k) return v;
    return "<none>";
  }
};

// Collects trace events while it lives.
class Recorder {
 public:
  Recorder() {
    // The watcher captures this, so the recorder has to stay where it was built for as long as the
    // watcher is set. The event name arrives as a string_view and is copied into a string, since
    // the view need not outlive the call.
    petal::Trace::setWatcher([this](std::string_view ev, const petal::TraceFields& f) {
      events.push_back({std::string(ev), f, Director::get().frameCount()});
    });
  }
  // Clears the watcher before events is destroyed; otherwise the next trace would write through a
  // dangling this.
  ~Recorder() { petal::Trace::setWatcher(nullptr); }
  // Returns copies in the order they were traced, so a result stays valid while further events are
  // recorded.
  std::vector<Event> of(const std::string& kind) const {
    std::vector<Event> out;
    for (const auto& e : events)
      if (e.ev == kind) out.push_back(e);
    return out;
  }
  std::vector<Event> events;
};

// Gives each test a freshly reset director with an empty scene already running, so nodes added
// through node() are live at once. The director and the dispatcher are reached through get() and
// outlive the fixture, hence the reset both before and after the test body.
class Frame : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::get().reset();
    scene_ = Scene::create();
    Director::get().runWithScene(scene_);
  }
  void TearDown() override { Director::get().reset(); }

  // A node in the running scene at local z `z`.
  Node* node(const std::string& name, int z = 0, Node* parent = nullptr) {
    // The pointer returned is a plain one that the parent keeps alive. A test that takes the node
    // out of the scene and still needs it must hold a RefPtr of its own.
    Node* n = Node::create();
    (parent ? parent : scene_)->addChild(n, z, name);
    return n;
  }
  // Handlers that log each call as "name:phase"; began claims when `claims` says so.
  TouchHandlers logging(const std::string& name, bool claims = true) {
    TouchHandlers h;
    // The name and claims are captured by value because the handlers run long after logging() has
    // returned. The return value of began is the claim that decides whether moved, ended or
    // cancelled follow.
    h.began = [this, name, claims](const Touch&) {
      log_.push_back(name + ":began");
      return claims;
    };
    // The x coordinate is cut to an int so that the log reads "front:moved@6" and not a float with
    // its decimals.
    h.moved = [this, name](const Touch& t) { log_.push_back(name + ":moved@" + std::to_string(int(t.location.x))); };
    h.ended = [this, name](const Touch&) { log_.push_back(name + ":ended"); };
    h.cancelled = [this, name](const Touch&) { log_.push_back(name + ":cancelled"); };
    return h;
  }
  Dispatcher& d() { return Dispatcher::get(); }

  Scene* scene_ = nullptr;
  Log log_;
};

// ---- touches ---------------------------------------------------------------------

TEST_F(Frame, SwallowingHidesTheTouchFromListenersBehind) {
  struct Case {
    bool topSwallows, topClaims;
    Log want;
  };
  const Case cases[] = {
      {true, true, {"top:began"}},
      {false, true, {"top:began", "bottom:began"}},
      {true, false, {"top:began", "bottom:began"}},  // only a claim swallows
  };
  for (const auto& c : cases) {
    // Nodes from earlier rows stay in the scene, so their listeners must go or they would log
    // under the same names in this row.
    d().removeAll();
    log_.clear();
    Node* bottom = node("bottom", 0);
    Node* top = node("top", 1);
    d().addTouch(bottom, logging("bottom"), true);
    d().addTouch(top, logging("top", c.topClaims), c.topSwallows);
    d().touchDown(0, {10, 10});
    EXPECT_EQ(log_, c.want) << "swallow " << c.topSwallows << " claims " << c.topClaims;
    // Ends touch 0 so that the next row starts with no touch in progress. What this logs is thrown
    // away by the clear at the top of the loop.
    d().touchUp(0, {10, 10});
  }
}

// Hearing order is the draw order reversed. The listeners are added in a shuffled order, so
// registration order cannot produce the expected result, and none of them swallows, so all five
// are reached by a single touch.
TEST_F(Frame, TopmostDrawnHearsFirstIncludingGlobalZ) {
  // Drawn back to front: scene, a1 (z -1 under a), a, a2, b, then c (global z 5).
  Node* a = node("a", 0);
  Node* c = node("c", 0);
  node("b", 1);
  node("a1", -1, a);
  node("a2", 1, a);
  // Lifts c above b, although its local z of 0 would put it below b's 1.
  c->setGlobalZOrder(5);
  for (const char* n : {"a1", "b", "a", "c", "a2"})
    d().addTouch(petal::Director::get().runningScene()->descendant(n), logging(n), false);
  d().touchDown(0, {1, 1});
  EXPECT_EQ(log_, (Log{"c:began", "b:began", "a2:began", "a:began", "a1:began"}));
}

// Asks drawnOnTop for the front node of a list directly, over the same tree, so that its answer
// can be compared with the order in which the dispatcher calls listeners.
TEST_F(Frame, DrawnOnTopIsTheNodeTheDispatcherAsksFirst) {
  // The tree of the test above: scene, a1 (z -1 under a), a, a2, b, then c (global z 5).
  Node* a = node("a", 0);
  Node* c = node("c", 0);
  Node* b = node("b", 1);
  Node* a1 = node("a1", -1, a);
  Node* a2 = node("a2", 1, a);
  c->setGlobalZOrder(5);
  struct Case {
    std::vector<Node*> nodes;
    Node* want;
  };
  const Case cases[] = {
      {{a1, a}, a},          // a child below its parent
      {{a, a2}, a2},         // a child over its parent
      {{a2, b}, b},          // a later sibling's branch over an earlier one's
      {{b, a1, a2}, b},      // whatever the order asked in
      {{c, b, a}, c},        // global z over the tree
      {{nullptr, a1}, a1},   // nulls are skipped
      {{nullptr}, nullptr},
      {{}, nullptr},
  };
  for (const auto& k : cases) {
    // The wanted node may be null, so the message picks "none" before it would ask for a name.
    EXPECT_EQ(petal::drawnOnTop(k.nodes), k.want) << (k.want ? k.want->name() : "none");
  }
}

TEST_F(Frame, HiddenNodesListenAtTheirDrawPlaceToo) {
  // Visibility is the listener's own business (menus and widgets check it); order is by tree.
  Node* low = node("low", 0);
  Node* high = node("high", 1);
  high->setVisible(false);
  d().addTouch(low, logging("low"), false);
  d().addTouch(high, logging("high"), false);
  d().touchDown(0, {1, 1});
  EXPECT_EQ(log_, (Log{"high:began", "low:began"}));
}

// Fixed listeners with a negative priority hear before the scene graph and those with a positive
// one after it, lower numbers first within each group. They are added out of order, and none
// claims or swallows, so one touch shows the whole sequence.
TEST_F(Frame, FixedPrioritiesWrapTheSceneGraph) {
  Node* n = node("graph");
  d().addTouchFixed(3, logging("+3", false), false);
  d().addTouchFixed(-1, logging("-1", false), false);
  d().addTouch(n, logging("graph", false), false);
  d().addTouchFixed(1, logging("+1", false), false);
  d().addTouchFixed(-2, logging("-2", false), false);
  d().touchDown(0, {1, 1});
  EXPECT_EQ(log_, (Log{"-2:began", "-1:began", "graph:began", "+1:began", "+3:began"}));
}

TEST_F(Frame, FixedListenerCanSwallowBeforeTheSceneGraph) {
  Node* n = node("graph");
  d().addTouch(n, logging("graph"), true);
  // The gate claims and swallows at priority -1, so the node's listener misses began. Having
  // claimed nothing, it then gets neither the move nor the end.
  d().addTouchFixed(-1, logging("gate"), true);
  d().touchDown(0, {1, 1});
  d().touchMove(0, {2, 2});
  d().touchUp(0, {2, 2});
  EXPECT_EQ(log_, (Log{"gate:began", "gate:moved@2", "gate:ended"}));
}

TEST_F(Frame, ClaimersGetMovesEndAndCancelOthersDoNot) {
  Node* back = node("back", 0);
  Node* mid = node("mid", 1);
  Node* front = node("front", 2);
  d().addTouch(back, logging("back"), true);
  // Mid is set to swallow but does not claim, so the touch goes on to back. Front claims without
  // swallowing, so it and back both own the touch, and they get the later phases in the order in
  // which they heard began.
  d().addTouch(mid, logging("mid", false), true);
  d().addTouch(front, logging("front"), false);
  d().touchDown(0, {5, 5});
  d().touchMove(0, {6, 6});
  d().touchUp(0, {7, 7});
  EXPECT_EQ(log_, (Log{"front:began", "mid:began", "back:began", "front:moved@6", "back:moved@6", "front:ended",
                       "back:ended"}));
  log_.clear();
  d().touchDown(0, {5, 5});
  // A cancel takes the place of the end: the two claimers hear cancelled and no ended, and mid
  // again hears nothing after its began.
  d().touchCancel(0, {5, 5});
  EXPECT_EQ(log_, (Log{"front:began", "mid:began", "back:began", "front:cancelled", "back:cancelled"}));
  // After the end, moves of that touch go nowhere.
  log_.clear();
  d().touchMove(0, {9, 9});
  d().touchUp(0, {9, 9});
  EXPECT_TRUE(log_.empty());
}

TEST_F(Frame, CancelTouchesEndsEveryTouchInProgressAsACancel) {
  Node* a = node("a", 0);
  Node* b = node("b", 1);
  TouchHandlers ha = logging("a"), hb = logging("b");
  // With b claiming only beyond x 100, touch 1 at 50 is turned down by b and claimed by a, while
  // touch 2 at 150 is claimed and swallowed by b. Each listener therefore owns exactly one of the
  // two touches.
  hb.began = [this](const Touch& t) {
    log_.push_back("b:began");
    return t.location.x > 100;
  };
  hb.cancelled = [this](const Touch& t) { log_.push_back("b:cancelled@" + std::to_string(int(t.location.x))); };
  d().addTouch(a, ha, true);
  d().addTouch(b, hb, true);
  d().touchDown(1, {50, 0});
  d().touchDown(2, {150, 0});
  d().touchMove(2, {160, 0});
  log_.clear();
  d().cancelTouches();
  // The cancel carries the last known point of touch 2, which is 160 after its move and not the
  // 150 where it went down.
  EXPECT_EQ(log_, (Log{"a:cancelled", "b:cancelled@160"}));
  // The fingers still down move and lift into nothing.
  log_.clear();
  d().touchMove(1, {55, 0});
  d().touchMove(2, {170, 0});
  d().touchUp(1, {55, 0});
  d().touchUp(2, {170, 0});
  EXPECT_TRUE(log_.empty());
  // A new touch is heard as usual; with none in progress, cancelling hears nothing.
  d().touchDown(3, {50, 0});
  d().touchUp(3, {50, 0});
  EXPECT_EQ(log_, (Log{"b:began", "a:began", "a:ended"}));
  log_.clear();
  d().cancelTouches();
  EXPECT_TRUE(log_.empty());
}

TEST_F(Frame, EachTouchBelongsToItsOwnClaimer) {
  Node* left = node("left", 0);
  Node* right = node("right", 1);
  TouchHandlers l = logging("left"), r = logging("right");
  // Right is asked first about both touches. It declines the one at x 50, which falls to left, and
  // takes the one at 150. From then on the touch id decides who hears, even where moves and lifts
  // of the two are interleaved.
  r.began = [this](const Touch& t) {
    log_.push_back("right:began");
    return t.location.x > 100;
  };
  d().addTouch(left, l, true);
  d().addTouch(right, r, true);
  d().touchDown(1, {50, 0});
  d().touchDown(2, {150, 0});
  d().touchMove(1, {51, 0});
  d().touchMove(2, {152, 0});
  d().touchUp(2, {152, 0});
  d().touchUp(1, {51, 0});
  EXPECT_EQ(log_, (Log{"right:began", "left:began", "right:began", "left:moved@51", "right:moved@152",
                       "right:ended", "left:ended"}));
}

TEST_F(Frame, TouchCarriesItsStartAndPreviousPoints) {
  Node* n = node("n");
  std::vector<Touch> seen;
  TouchHandlers h;
  h.began = [&](const Touch& t) {
    seen.push_back(t);
    return true;
  };
  h.moved = [&](const Touch& t) { seen.push_back(t); };
  h.ended = [&](const Touch& t) { seen.push_back(t); };
  d().addTouch(n, h, true);
  d().touchDown(3, {10, 20});
  d().touchMove(3, {30, 40});
  d().touchUp(3, {50, 60});
  // Stops here if a phase was missed, since the checks below index the third entry, the one from
  // touchUp.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2].id, 3);
  EXPECT_EQ(seen[2].location, (Vec2{50, 60}));
  // The previous point is that of the last move, (30, 40), while the start point remains (10, 20)
  // through the whole touch.
  EXPECT_EQ(seen[2].previousLocation, (Vec2{30, 40}));
  EXPECT_EQ(seen[2].startLocation, (Vec2{10, 20}));
}

TEST_F(Frame, RemovingAnotherListenerInsideBegan) {
  Node* low = node("low", 0);
  Node* mid = node("mid", 1);
  Node* top = node("top", 2);
  d().addTouch(low, logging("low", false), false);
  petal::ListenerId midId = d().addTouch(mid, logging("mid"), false);
  TouchHandlers h = logging("top", false);
  // Mid is next in line when top removes it, so the removal has to count within the dispatch
  // already under way. Low, further down the same list, must still be reached. Capturing midId by
  // reference works because it outlives the touchDown below.
  h.began = [&](const Touch&) {
    log_.push_back("top:began");
    d().remove(midId);
    return false;
  };
  d().addTouch(top, h, false);
  d().touchDown(0, {0, 0});
  EXPECT_EQ(log_, (Log{"top:began", "low:began"}));
  // Low and top are left.
  EXPECT_EQ(d().listenerCount(), 2u);
}

TEST_F(Frame, RemovedClaimerHearsNoMoreOfItsTouch) {
  Node* n = node("n");
  petal::ListenerId id = d().addTouch(n, logging("n"), true);
  d().touchDown(0, {0, 0});
  // The listener goes while it owns touch 0. It gets no cancelled call as a farewell, and the
  // later move and end find no one.
  d().remove(id);
  d().touchMove(0, {1, 1});
  d().touchUp(0, {1, 1});
  EXPECT_EQ(log_, (Log{"n:began"}));
}

TEST_F(Frame, RemoveAllInsideBeganStopsTheRest) {
  Node* low = node("low", 0);
  Node* top = node("top", 1);
  d().addTouch(low, logging("low"), false);
  d().addTouchFixed(5, logging("late"), false);
  TouchHandlers h = logging("top");
  // This handler empties the dispatcher from inside one of its own calls. Low in the scene graph,
  // late among the fixed listeners and the key listener are all gone at once, and the claim
  // returned here brings top neither the move nor the end.
  h.began = [&](const Touch&) {
    log_.push_back("top:began");
    d().removeAll();
    return true;
  };
  d().addTouch(top, h, false);
  d().addKey(0, [&](petal::Key) { log_.push_back("key"); });
  d().touchDown(0, {0, 0});
  d().touchMove(0, {1, 1});
  d().touchUp(0, {1, 1});
  d().keyReleased(petal::Key::Back);
  EXPECT_EQ(log_, (Log{"top:began"}));
  EXPECT_EQ(d().listenerCount(), 0u);
}

TEST_F(Frame, ListenersOfNodesThatLeftTheSceneAreDropped) {
  // The RefPtr keeps the node alive after it leaves the scene, so it can be added again below.
  // This shows that leaving the scene is enough to drop listeners, with no destruction involved.
  RefPtr<Node> gone(node("gone", 1));
  Node* stays = node("stays", 0);
  d().addTouch(gone.get(), logging("gone"), false);
  // Passing the node as the last argument ties a fixed or key listener to it, so these two go
  // together with the scene graph one: four listeners before the removal, one after it.
  d().addTouchFixed(-1, logging("fixed-gone"), false, gone.get());
  d().addKey(0, [&](petal::Key) { log_.push_back("key-gone"); }, gone.get());
  d().addTouch(stays, logging("stays"), false);
  EXPECT_EQ(d().listenerCount(), 4u);
  gone->removeFromParent();
  EXPECT_EQ(d().listenerCount(), 1u);
  // Back in the scene, the node's old listeners stay dropped.
  scene_->addChild(gone.get(), 1);
  d().touchDown(0, {0, 0});
  d().keyReleased(petal::Key::Back);
  EXPECT_EQ(log_, (Log{"stays:began"}));
}

TEST_F(Frame, ListenerOfADestroyedNodeIsDropped) {
  Node* doomed = node("doomed", 1);
  d().addTouch(doomed, logging("doomed"), true);
  d().addTouch(node("other"), logging("other"), true);
  doomed->removeFromParent();  // the scene held the last reference
  // Lets go of references still waiting in the pool, so that the node is really destroyed before
  // the touch is dispatched.
  petal::ReleasePool::get().drain();
  d().touchDown(0, {0, 0});
  EXPECT_EQ(log_, (Log{"other:began"}));
}

TEST_F(Frame, ListenerAddedBeforeTheNodeEntersHearsOnceItRuns) {
  RefPtr<Node> later(Node::create());
  // The listener is accepted for a node outside the scene but stays silent until the node is
  // running. The first touch is lifted before the node is added, so the second is a fresh one.
  d().addTouch(later.get(), logging("later"), false);
  d().touchDown(0, {0, 0});
  d().touchUp(0, {0, 0});
  EXPECT_TRUE(log_.empty());
  scene_->addChild(later.get());
  d().touchDown(0, {0, 0});
  EXPECT_EQ(log_, (Log{"later:began"}));
}

TEST_F(Frame, KeyListenersHearInPriorityOrder) {
  d().addKey(5, [&](petal::Key) { log_.push_back("5"); });
  d().addKey(-1, [&](petal::Key k) { log_.push_back(k == petal::Key::Back ? "-1 back" : "-1 backspace"); });
  d().addKey(2, [&](petal::Key) { log_.push_back("2"); }, node("bound"));
  // This node is never added to the scene, so its key listener stays silent, while the one bound
  // to a running node is heard at its place between -1 and 5. A key is not used up by the first
  // listener: all three hear both keys.
  RefPtr<Node> offstage(Node::create());
  d().addKey(0, [&](petal::Key) { log_.push_back("offstage"); }, offstage.get());
  d().keyReleased(petal::Key::Back);
  d().keyReleased(petal::Key::Backspace);
  EXPECT_EQ(log_, (Log{"-1 back", "2", "5", "-1 backspace", "2", "5"}));
}

TEST_F(Frame, DisabledDispatcherDeliversNothing) {
  d().addTouch(node("n"), logging("n"), true);
  d().addKey(0, [&](petal::Key) { log_.push_back("key"); });
  d().setEnabled(false);
  d().touchDown(0, {0, 0});
  d().keyReleased(petal::Key::Back);
  // Enabling again in the middle of a touch does not bring it back. Its began was never delivered,
  // so there is no claimer for the move and the end.
  d().setEnabled(true);
  d().touchMove(0, {1, 1});
  d().touchUp(0, {1, 1});
  EXPECT_TRUE(log_.empty());
}

// ---- menus -----------------------------------------------------------------------

class Menus : public Frame {
 protected:
  void SetUp() override {
    Frame::SetUp();
    menu_ = petal::Menu::create();
    menu_->setPosition(100, 0);  // items sit in the menu's own space
    scene_->addChild(menu_, 1, "menu");
    // The menu's offset of (100, 0) plus the item's (200, 300) puts the centre at (300, 300); half
    // of the 100 x 50 picture on each side gives the box.
    play_ = item("play", {200, 300});  // world box (250..350, 275..325)
    other_ = item("other", {200, 500});
    // Whatever the menu does not claim falls through to this one.
    d().addTouch(node("below", 0), logging("below"), true);
  }
  // Builds an item with a normal and a selected picture of the same size, so its box does not
  // depend on which one is showing. A tap is logged with the item's name.
  petal::MenuItem* item(const std::string& name, Vec2 at) {
    auto* it = petal::make<petal::MenuItem>();
    auto* normal = petal::make<petal::Sprite>();
    normal->setTexture(solid(100, 50));
    auto* selected = petal::make<petal::Sprite>();
    selected->setTexture(solid(100, 50));
    it->setNormalImage(normal);
    it->setSelectedImage(selected);
    it->setPosition(at);
    it->setName(name);
    it->setCallback([this](petal::MenuItem* m) { log_.push_back("tap " + m->name()); });
    menu_->addItem(it);
    return it;
  }
  petal::Menu* menu_ = nullptr;
  petal::MenuItem* play_ = nullptr;
  petal::MenuItem* other_ = nullptr;
};

TEST_F(Menus, TapOnAnItemCallsItBack) {
  d().touchDown(0, {300, 300});
  EXPECT_TRUE(play_->selected());
  EXPECT_TRUE(play_->selectedImage()->visible());
  EXPECT_FALSE(play_->normalImage()->visible());
  // Lifts at another point that is still inside the box (340 is below 350, 320 below 325), so a
  // tap does not need the finger to stay where it went down.
  d().touchUp(0, {340, 320});
  EXPECT_FALSE(play_->selected());
  EXPECT_EQ(log_, (Log{"tap play"}));
}

TEST_F(Menus, ReleaseOutsideTheItemDoesNotCallBack) {
  struct Case {
    const char* what;
    std::vector<Vec2> moves;
    Vec2 up;
    Log want;
  };
  // Moves shift the selection, and the release counts only if it falls on the item selected at
  // that time. Sliding to (300, 500) selects other, so it is tapped; lifting there without a move
  // leaves play selected, and nothing is called.
  const Case cases[] = {
      {"straight up elsewhere", {}, {10, 10}, {}},
      {"moved off", {{300, 400}}, {300, 400}, {}},
      {"moved onto another item", {{300, 500}}, {300, 500}, {"tap other"}},
      {"moved off and back", {{300, 400}, {310, 310}}, {310, 310}, {"tap play"}},
      {"up over the other item, no move", {}, {300, 500}, {}},
  };
  for (const auto& c : cases) {
    log_.clear();
    d().touchDown(0, {300, 300});
    for (Vec2 m : c.moves) d().touchMove(0, m);
    d().touchUp(0, c.up);
    EXPECT_EQ(log_, c.want) << c.what;
    EXPECT_FALSE(play_->selected()) << c.what;
    EXPECT_FALSE(other_->selected()) << c.what;
  }
}

TEST_F(Menus, DisabledOrHiddenMenusLetTouchesThrough) {
  struct Case {
    const char* what;
    std::function<void()> set, undo;
  };
  // Each row changes one setting and undoes it afterwards, so the rows do not add up. The last tap
  // after the loop shows that the menu works again once everything is restored.
  const Case cases[] = {
      {"item disabled", [&] { play_->setEnabled(false); }, [&] { play_->setEnabled(true); }},
      {"item hidden", [&] { play_->setVisible(false); }, [&] { play_->setVisible(true); }},
      {"menu disabled", [&] { menu_->setEnabled(false); }, [&] { menu_->setEnabled(true); }},
      {"menu hidden", [&] { menu_->setVisible(false); }, [&] { menu_->setVisible(true); }},
  };
  for (const auto& c : cases) {
    log_.clear();
    c.set();
    d().touchDown(0, {300, 300});
    d().touchUp(0, {300, 300});
    EXPECT_EQ(log_, (Log{"below:began", "below:ended"})) << c.what;
    c.undo();
  }
  log_.clear();
  d().touchDown(0, {300, 300});
  d().touchUp(0, {300, 300});
  EXPECT_EQ(log_, (Log{"tap play"}));
}

TEST_F(Menus, HiddenParentHidesTheMenu) {
  // Holds the menu while it moves from the scene to the holder; the scene had its last reference,
  // and the menu has no parent between the two calls.
  RefPtr<petal::Menu> keep(menu_);
  Node* holder = node("holder", 2);
  menu_->removeFromParent();
  holder->addChild(menu_);
  holder->setVisible(false);
  d().touchDown(0, {300, 300});
  d().touchUp(0, {300, 300});
  EXPECT_EQ(log_, (Log{"below:began", "below:ended"}));
}

TEST_F(Menus, ItemCallbackMayTakeTheMenuAway) {
  // The callback runs inside touchUp, so the menu and item are taken out while they are still
  // handling the touch. Draining the pool afterwards lets them be destroyed, and the next touch at
  // the same point reaches the listener below.
  play_->setCallback([this](petal::MenuItem*) {
    log_.push_back("leaving");
    menu_->removeFromParent();  // the scene held the menu's last reference
  });
  d().touchDown(0, {300, 300});
  d().touchUp(0, {300, 300});
  petal::ReleasePool::get().drain();
  d().touchDown(0, {300, 300});
  EXPECT_EQ(log_, (Log{"leaving", "below:began"}));
}

// ---- widgets ---------------------------------------------------------------------

TEST_F(Frame, WidgetReportsEveryPhaseOfItsTouch) {
  auto* w = petal::make<petal::Widget>();
  w->setTexture(solid(40, 40));
  w->setPosition(100, 100);  // world box (80..120, 80..120)
  scene_->addChild(w, 1, "w");
  d().addTouch(node("below", 0), logging("below"), true);
  auto phase = [](petal::TouchPhase p) {
    switch (p) {
      case petal::TouchPhase::Began: return "began";
      case petal::TouchPhase::Moved: return "moved";
      case petal::TouchPhase::Ended: return "ended";
      case petal::TouchPhase::Cancelled: return "cancelled";
    }
    return "?";
  };
  w->setCallback([&](petal::Widget* who, petal::TouchPhase p, const Touch& t) {
    log_.push_back(who->name() + ":" + phase(p) + "@" + std::to_string(int(t.location.x)));
  });
  d().touchDown(0, {110, 90});
  // Being inside the box matters for began alone. Once claimed, the touch is reported at x 300
  // too, and its end there is still reported as ended, not cancelled.
  d().touchMove(0, {300, 90});  // outside: still its touch
  d().touchUp(0, {300, 90});
  d().touchDown(0, {100, 100});
  d().touchCancel(0, {101, 100});
  EXPECT_EQ(log_, (Log{"w:began@110", "w:moved@300", "w:ended@300", "w:began@100", "w:cancelled@101"}));

  struct Case {
    const char* what;
    Vec2 at;
    std::function<void()> set, undo;
  };
  // Rows in which the widget must not claim. The first misses the box, as 130 lies beyond its
  // right edge at 120; the others hit its centre while it is switched off or hidden. The listener
  // below then gets both began and ended.
  const Case misses[] = {
      {"outside", {130, 100}, [] {}, [] {}},
      {"touch disabled", {100, 100}, [&] { w->setTouchEnabled(false); }, [&] { w->setTouchEnabled(true); }},
      {"hidden", {100, 100}, [&] { w->setVisible(false); }, [&] { w->setVisible(true); }},
  };
  for (const auto& c : misses) {
    log_.clear();
    c.set();
    d().touchDown(0, c.at);
    d().touchUp(0, c.at);
    EXPECT_EQ(log_, (Log{"below:began", "below:ended"})) << c.what;
    c.undo();
  }
}

// ---- the director ------------------------------------------------------------------

// A scene whose hooks note the frame they ran in.
class NotingScene : public Scene {
 public:
  NotingScene(Log* log, std::string name) : log_(log), name_(std::move(name)) {}
  // The base hook runs first, so the note is taken once the scene has entered. onExit does the
  // reverse and notes before the base class tears things down.
  void onEnter() override {
    Scene::onEnter();
    note("enter");
  }
  void onEnterTransitionDidFinish() override {
    Scene::onEnterTransitionDidFinish();
    note("ready");
  }
  void onExit() override {
    note("exit");
    Scene::onExit();
  }

 private:
  void note(const std::string& what) {
    log_->push_back(name_ + ":" + what + "@" + std::to_string(Director::get().frameCount()));
  }
  // Points at the fixture's log, which the scene does not own. TearDown resets the director while
  // that log still exists, so notes written by a late exit have a valid target.
  Log* log_;
  std::string name_;
};

// Starts with a reset director and no running scene, so each test decides how its first scene
// comes in. Tests compare frame numbers with a value read from frame(), since the count carries on
// across a reset.
class Screens : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::get().reset();
    // The frame counts in these tests rest on this interval: a fade of 0.4 s at 30 frames a second
    // takes 12 frames.
    ASSERT_FLOAT_EQ(Director::get().frameInterval(), 1.0f / 30.0f);
  }
  void TearDown() override {
    Director::get().reset();
    // The capture tests may change the window size, so it is put back here for whichever test
    // comes next.
    Director::get().setWindowPixels({640, 960});
  }
  // A scene named by its first child's class (as the trace reports it).
  NotingScene* scene(const std::string& name) {
    auto* s = petal::make<NotingScene>(&log_, name);
    s->addChild(petal::Layer::create());
    return s;
  }
  static uint64_t frame() { return Director::get().frameCount(); }
  Log log_;
};

TEST_F(Screens, FirstSceneRunsAtOnceWithoutTransition) {
  Recorder rec;
  uint64_t f = frame();
  NotingScene* s = scene("first");
  Director::get().runWithScene(s);
  EXPECT_EQ(Director::get().runningScene(), s);
  EXPECT_FALSE(Director::get().inTransition());
  // No tick has run since f was read, so entering and being ready must both carry that same frame.
  std::string at = "@" + std::to_string(f);
  EXPECT_EQ(log_, (Log{"first:enter" + at, "first:ready" + at}));
  auto scenes = rec.of("scene");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0].field("name"), "Layer");
  EXPECT_TRUE(Dispatcher::get().enabled());
}

TEST_F(Screens, ReplaceSceneFadesThroughBlack) {
  Director::get().runWithScene(scene("old"));
  Director::get().tick();
  log_.clear();
  Recorder rec;
  // Input is heard before the change, not during the fade.
  int touches = 0;
  TouchHandlers h;
  h.began = [&](const Touch&) {
    ++touches;
    return false;
  };
  Dispatcher::get().addTouchFixed(-1, h, false);

  NotingScene* next = scene("new");
  Director::get().replaceScene(next, 0.4f);
  EXPECT_TRUE(log_.empty()) << "takes effect at the next frame";
  // The change waits for the next tick, so the first fade frame is one past the current count.
  const uint64_t start = frame() + 1;
  std::vector<bool> inputDuring;
  // Fourteen ticks cover frames 0 to 11 of the fade, the frame 12 where it ends, and one more.
  // Each tick sends a complete touch, so the counter shows in which frames input gets through.
  for (int i = 0; i < 14; ++i) {
    Director::get().tick();
    inputDuring.push_back(Dispatcher::get().enabled());
    Dispatcher::get().touchDown(0, {1, 1});
    Dispatcher::get().touchUp(0, {1, 1});
  }
  auto at = [&](int k) { return "@" + std::to_string(start + static_cast<uint64_t>(k)); };
  // 0.4 s at 1/30 s: the black middle 6 frames after the start, the end 12 frames after it.
  EXPECT_EQ(log_, (Log{"new:enter" + at(0), "old:exit" + at(6), "new:ready" + at(12)}));
  auto scenes = rec.of("scene");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0].frame, start) << "traced when the fade starts";
  EXPECT_EQ(Director::get().runningScene(), next);
  // Disabled from the first fade frame through the last; touches during it are not heard.
  std::vector<bool> want(14, false);
  want[12] = want[13] = true;
  EXPECT_EQ(inputDuring, want);
  // One touch each from the last two ticks, the ones where input is enabled again.
  EXPECT_EQ(touches, 2);
}

TEST_F(Screens, TheSceneLeftEndsWhatItScheduled) {
  NotingScene* old = scene("old");
  Director::get().runWithScene(old);
  Node* child = Node::create();
  // The node goes under the scene's layer rather than the scene itself, to show that the stop
  // reaches down the tree.
  old->children().front()->addChild(child);
  Log ran;
  // Both due within the fade's first half, while the old scene is still drawn.
  old->runAction(petal::act::sequence({petal::act::wait(0.1f), petal::act::call([&] { ran.push_back("old"); })}));
  child->runAction(
      petal::act::sequence({petal::act::wait(0.1f), petal::act::call([&] { ran.push_back("old child"); })}));
  NotingScene* next = scene("new");
  // The new scene has the same wait of 0.1 s, about 3 frames, and its action does run. So it is
  // leaving that silences the old scene's actions, not the fade as such.
  next->runAction(petal::act::sequence({petal::act::wait(0.1f), petal::act::call([&] { ran.push_back("new"); })}));
  Director::get().replaceScene(next, 0.4f);
  // Twenty frames run well past the 12 of the fade, so anything late would have shown up by now.
  for (int i = 0; i < 20; ++i) Director::get().tick();
  EXPECT_EQ(ran, (Log{"new"}));
}

TEST_F(Screens, FadeIsBlackAtItsMiddle) {
  auto white = [](Scene* s) {
    auto* sp = petal::make<petal::Sprite>();
    sp->setTexture(solid(640, 960));
    // With the anchor at its corner and the position left at the origin, the 640 x 960 picture
    // covers the screen.
    sp->setAnchor({0, 0});
    s->addChild(sp);
  };
  NotingScene* a = scene("a");
  white(a);
  Director::get().runWithScene(a);
  NotingScene* b = scene("b");
  white(b);
  Director::get().replaceScene(b, 0.4f);
  // A tenth of 640 x 960 on each side, so the proportions hold and (32, 48) is the centre.
  auto canvas = petal::Canvas::offscreen(64, 96);
  ASSERT_TRUE(canvas);
  auto centre = [&] {
    Director::get().draw(*canvas);
    uint32_t px = 0;
    SDL_Rect r{32, 48, 1, 1};
    // Reads back a single pixel of 4 bytes, hence the pitch of 4. In ARGB8888 the lowest byte is
    // blue.
    SDL_RenderReadPixels(canvas->renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    return static_cast<int>(px & 0xff);  // blue channel: white scene, black fade
  };
  std::vector<int> levels;
  for (int i = 0; i < 13; ++i) {
    Director::get().tick();
    levels.push_back(centre());
  }
  EXPECT_EQ(levels[0], 255) << "the fade starts from the old scene";
  // Three of the six frames to black leave half of 255, which is 127.5; the margin of 3 allows for
  // rounding in the blend.
  EXPECT_NEAR(levels[3], 128, 3) << "half way to black";
  EXPECT_EQ(levels[6], 0) << "black middle";
  EXPECT_NEAR(levels[9], 128, 3);
  EXPECT_EQ(levels[12], 255) << "the new scene, fully shown";
  // Levels must change strictly on each frame, down to the middle and up after it, so a fade that
  // stalls or jumps back fails even when the points checked above are right.
  for (int i = 1; i <= 6; ++i) EXPECT_LT(levels[i], levels[i - 1]) << i;
  for (int i = 7; i <= 12; ++i) EXPECT_GT(levels[i], levels[i - 1]) << i;
}

TEST_F(Screens, PostedWorkRunsOnTheNextTickWhileItsOwnerLives) {
  Scene* s = scene("s");
  Director::get().runWithScene(s);
  RefPtr<Node> alive(Node::create()), leaving(Node::create());
  s->addChild(alive.get());
  s->addChild(leaving.get());
  std::vector<std::string> ran;
  std::thread::id frameThread = std::this_thread::get_id(), ranOn;
  // The worker does nothing but post; the work itself runs in tick() on this thread. That is why
  // ran needs no lock, and why the join comes before the first check.
  std::thread worker([&] {
    Director::get().post(alive->owner(), [&] {
      ran.push_back("alive");
      ranOn = std::this_thread::get_id();
    });
    Director::get().post(leaving->owner(), [&] { ran.push_back("leaving"); });
    Director::get().post(petal::Owner::forever(), [&] { ran.push_back("forever"); });
  });
  worker.join();
  EXPECT_TRUE(ran.empty()) << "nothing runs before the frame";
  // Leaves between the post and the tick, so its work is dropped. The RefPtr still holds the node,
  // so here the owner ends with leaving the scene, not with destruction.
  leaving->removeFromParent();
  Director::get().tick();
  EXPECT_EQ(ran, (std::vector<std::string>{"alive", "forever"}));
  EXPECT_EQ(ranOn, frameThread);
  Director::get().tick();
  EXPECT_EQ(ran.size(), 2u) << "each runs once";
}

// Adds a writable folder of its own to Screens. The process id in its name keeps test processes
// running side by side apart, and removing the folder first clears what an earlier process with
// the same id may have left.
class Capture : public Screens {
 protected:
  void SetUp() override {
    Screens::SetUp();
    dir_ = fs::temp_directory_path() / ("vr_capture_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    petal::Files::setWritablePath(dir_.string());
  }
  void TearDown() override {
    Screens::TearDown();
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

TEST_F(Capture, WritesAWindowSizedPngAndReportsOnTheNextFrame) {
  // Differs from the usual 640 x 960, so the size of the PNG proves that it follows the window.
  Director::get().setWindowPixels({270, 480});
  Scene* s = scene("s");
  Director::get().runWithScene(s);
  Recorder rec;
  std::vector<std::pair<bool, std::string>> done;
  // This call just files the request. The callback and the trace both come with the next tick, and
  // a second tick must not repeat the callback.
  Director::get().captureScreen("shot.png", s->owner(), [&](bool ok, const std::string& p) { done.emplace_back(ok, p); });
  EXPECT_TRUE(done.empty());
  EXPECT_TRUE(rec.of("capture").empty());
  Director::get().tick();
  const std::string want = (dir_ / "shot.png").string();
  ASSERT_EQ(done.size(), 1u);
  EXPECT_TRUE(done[0].first);
  EXPECT_EQ(done[0].second, want);
  auto caps = rec.of("capture");
  ASSERT_EQ(caps.size(), 1u);
  EXPECT_EQ(caps[0].field("file"), want);
  EXPECT_EQ(caps[0].field("ok"), "true");
  // Loads the file back to check that it is a readable picture of the right size, not merely that
  // something was written. The surface belongs to the caller, hence the free below.
  SDL_Surface* png = IMG_Load(want.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_EQ(png->w, 270);
  EXPECT_EQ(png->h, 480);
  SDL_FreeSurface(png);
  Director::get().tick();
  EXPECT_EQ(done.size(), 1u);
}

TEST_F(Capture, OwnerGoneDropsTheCallbackButNotTheTrace) {
  Scene* s = scene("s");
  Director::get().runWithScene(s);
  RefPtr<Node> screen(Node::create());
  s->addChild(screen.get());
  Recorder rec;
  int called = 0;
  Director::get().captureScreen("a.png", screen->owner(), [&](bool, const std::string&) { ++called; });
  // The owner leaves before the tick that takes the picture. The callback is dropped with it, but
  // the capture goes ahead and is traced as ok.
  screen->removeFromParent();
  Director::get().tick();
  EXPECT_EQ(called, 0);
  ASSERT_EQ(rec.of("capture").size(), 1u);
  EXPECT_EQ(rec.of("capture")[0].field("ok"), "true");
}

TEST_F(Capture, FailureIsReportedAndTwoCapturesKeepTheirOrder) {
  Scene* s = scene("s");
  Director::get().runWithScene(s);
  Recorder rec;
  std::vector<std::string> done;
  auto note = [&](bool ok, const std::string& p) { done.push_back((ok ? "ok " : "failed ") + fs::path(p).filename().string()); };
  Director::get().captureScreen("first.png", s->owner(), note);
  // The folder does not exist and is not made for the capture, so the write fails. The failure
  // still reaches the callback and the trace, after the first capture and within the same tick.
  Director::get().captureScreen("no-such-folder/second.png", s->owner(), note);
  Director::get().tick();
  EXPECT_EQ(done, (std::vector<std::string>{"ok first.png", "failed second.png"}));
  auto caps = rec.of("capture");
  ASSERT_EQ(caps.size(), 2u);
  EXPECT_EQ(caps[1].field("ok"), "false");
}

TEST_F(Screens, EndStopsTheLoopWithTheFirstStatus) {
  Director::get().runWithScene(scene("s"));
  Director::get().tick();
  uint64_t f = frame();
  EXPECT_FALSE(Director::get().ended());
  Director::get().end(7);
  // The second call must not replace the status: 7 stands, although 0 came later.
  Director::get().end(0);
  EXPECT_TRUE(Director::get().ended());
  EXPECT_EQ(Director::get().exitStatus(), 7);
  Director::get().tick();
  EXPECT_EQ(frame(), f) << "no frame runs after the end";
  // A reset makes a fresh director for the next run.
  Director::get().reset();
  EXPECT_FALSE(Director::get().ended());
  Director::get().tick();
  // The count goes on from f instead of starting over, so reset clears the end and its effect on
  // tick() but not the frame number.
  EXPECT_EQ(frame(), f + 1);
}

}  // namespace
