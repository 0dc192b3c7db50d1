// Scene graph: transforms and boxes against values worked out by hand, lookup,
// z-order and draw order, reference counting, and what happens to actions,
// owner tokens and the ticker when nodes leave the scene in the middle of a frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/ref.h"
#include "engine/render.h"
#include "engine/scene.h"

namespace {

using petal::Affine;
using petal::Color3;
using petal::Director;
using petal::DrawItem;
using petal::Node;
using petal::Rect;
using petal::RefPtr;
using petal::Scene;
using petal::Size;
using petal::Vec2;

// Absolute, not relative. Coordinates here reach several hundred, where neighbouring floats lie
// about 6e-5 apart, so 1e-3 leaves room for the rounding of a few chained transforms and still
// catches a wrong formula.
constexpr float kTol = 1e-3f;

// Checks corner and size separately with EXPECT, so one wrong rectangle reports each bad component
// and the caller's loop goes on. `what` names the table row in the failure text.
void expectRect(const Rect& got, const Rect& want, const std::string& what) {
  EXPECT_NEAR(got.origin.x, want.origin.x, kTol) << what;
  EXPECT_NEAR(got.origin.y, want.origin.y, kTol) << what;
  EXPECT_NEAR(got.size.w, want.size.w, kTol) << what;
  EXPECT_NEAR(got.size.h, want.size.h, kTol) << what;
}

void expectVec(Vec2 got, Vec2 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, kTol) << what;
  EXPECT_NEAR(got.y, want.y, kTol) << what;
}

// Counts its own destruction.
class Tracked : public Node {
 public:
  // The counter is borrowed and written by the destructor, so it has to outlive the node. Tests
  // declare it ahead of any RefPtr that may still hold a Tracked when the test ends.
  explicit Tracked(int* destroyed) : destroyed_(destroyed) {}
  ~Tracked() override { ++*destroyed_; }

 private:
  int* destroyed_;
};

// An endless action that counts its steps and runs a hook in each.
class Probe : public petal::Action {
 public:
  // May be empty. A hook may take nodes out of the scene, even the one this action runs on.
  std::function<void()> onStep;
  int steps = 0;
  float step(float) override {
    // Counted before the hook runs, so a hook that tests `steps == 1` recognises its own first
    // call.
    ++steps;
    if (onStep) onStep();
    return 0;
  }
  bool isDone() const override { return false; }
  float duration() const override { return -1; }
};

// The result has a reference count of one that belongs to the release pool. A test that reads the
// probe after a drain, or after its node let go of it, must wrap it in a RefPtr.
Probe* makeProbe() { return petal::make<Probe>(); }

class SceneGraph : public ::testing::Test {
 protected:
  // The Director is shared by the whole process. Resetting before and after keeps a scene or a
  // ticker entry of one test from being stepped in the next.
  void SetUp() override { Director::get().reset(); }
  void TearDown() override { Director::get().reset(); }
  // A running scene for tests that need nodes "in the scene".
  Scene* runScene() {
    // The returned pointer is borrowed. Nodes added to the scene afterwards count as running at
    // once, without a tick in between.
    Scene* s = Scene::create();
    Director::get().runWithScene(s);
    return s;
  }
};

// ---- boxes -----------------------------------------------------------------

struct BoxCase {
  const char* what;
  Size size;
  Vec2 pos, anchor;
  float sx, sy, rot;
  // Lower left corner and size, in a space where y points up; the size stays positive under
  // mirroring.
  Rect want;
};

TEST_F(SceneGraph, BoundingBoxUnderLocalTransforms) {
  // A w by h box turned 45 degrees spans (w + h) / sqrt(2) both ways: 150 / 1.414 = 106.07, so
  // half is 53.03.
  const float h45 = 150.0f / std::sqrt(2.0f) / 2;  // half extent of 100x50 turned 45 degrees
  // Each row is the content rectangle moved by the anchor, then scaled, turned and placed.
  // Mirrored x: 0..100 becomes -100..0, and adding 200 gives 100..200. Anticlockwise about the
  // right edge: x runs -100..0 and y 0..50; (x, y) turns into (-y, x), giving -50..0 by -100..0;
  // adding (10, 20) gives -40..10 by -80..20.
  const BoxCase cases[] = {
      {"centred anchor", {100, 50}, {200, 300}, {0.5f, 0.5f}, 1, 1, 0, {{150, 275}, {100, 50}}},
      {"scale x and y", {100, 50}, {200, 300}, {0.5f, 0.5f}, 2, 3, 0, {{100, 225}, {200, 150}}},
      {"mirrored x, anchor at origin", {100, 50}, {200, 300}, {0, 0}, -1, 1, 0, {{100, 300}, {100, 50}}},
      {"mirrored y, scale 2", {100, 50}, {200, 300}, {0.5f, 0.5f}, 1, -2, 0, {{150, 250}, {100, 100}}},
      // Clockwise: the node's x axis turns to point down.
      {"90 clockwise", {100, 50}, {0, 0}, {0, 0}, 1, 1, 90, {{0, -100}, {50, 100}}},
      {"90 anticlockwise about right edge", {100, 50}, {10, 20}, {1, 0}, 1, 1, -90, {{-40, -80}, {50, 100}}},
      {"45 about centre", {100, 50}, {0, 0}, {0.5f, 0.5f}, 1, 1, 45, {{-h45, -h45}, {2 * h45, 2 * h45}}},
      {"empty node", {0, 0}, {7, 9}, {0.5f, 0.5f}, 3, 3, 30, {{7, 9}, {0, 0}}},
  };
  for (const auto& c : cases) {
    RefPtr<Node> n(Node::create());
    n->setContentSize(c.size);
    n->setPosition(c.pos);
    n->setAnchor(c.anchor);
    n->setScale(c.sx, c.sy);
    n->setRotation(c.rot);
    expectRect(n->boundingBox(), c.want, c.what);
    // Without a parent the world box is the same rectangle.
    expectRect(n->worldBox(), c.want, c.what);
  }
}

// Parent P: 200x100, anchor centre, at (320, 480). Child C: 20x10, anchor (0, 0), at (50, 25) in P.
struct Nested {
  // `grand` keeps its initial transform until a test changes it, so in the first two conversion
  // tests the world mapping is that of the parent alone.
  RefPtr<Node> grand, parent, child;
  Nested() : grand(Node::create()), parent(Node::create()), child(Node::create()) {
    grand->addChild(parent.get());
    parent->addChild(child.get());
    parent->setContentSize({200, 100});
    parent->setAnchor({0.5f, 0.5f});
    // The centre anchor puts the parent's own (0, 0) at (320 - 100, 480 - 50) = (220, 430).
    // Unscaled, a child point (x, y) in P therefore lands at (x + 220, y + 430).
    parent->setPosition(320, 480);
    child->setContentSize({20, 10});
    child->setPosition(50, 25);
  }
};

TEST_F(SceneGraph, AnEmptyBoxHoldsNoPoint) {
  struct Case {
    Rect box;
    Vec2 p;
    bool inside;
  };
  // Since edges count, a plain range check would let a box of no size contain its own corner. The
  // last three rows pin the extra rule that a box without width or without height contains
  // nothing.
  const Case cases[] = {
      {{{10, 10}, {20, 30}}, {10, 10}, true},   // edges count
      {{{10, 10}, {20, 30}}, {30, 40}, true},
      {{{10, 10}, {20, 30}}, {31, 20}, false},
      {{{10, 10}, {0, 0}}, {10, 10}, false},    // a point box: not even its own corner
      {{{10, 10}, {0, 30}}, {10, 20}, false},   // no width
      {{{10, 10}, {20, 0}}, {20, 10}, false},   // no height
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.box.contains(c.p), c.inside) << c.p.x << "," << c.p.y << " in " << c.box.size.w << "x" << c.box.size.h;

  // A button hidden by scale 0 (as at a level's end) is never hit, also on its centre.
  RefPtr<Node> button(Node::create());
  button->setContentSize({96, 96});
  button->setAnchor({0.5f, 0.5f});
  button->setPosition(60, 900);
  EXPECT_TRUE(button->boundingBox().contains({60, 900}));
  // The box shrinks from 12..108 by 852..948 to the single point (60, 900), which is exactly the
  // point asked about. An inclusive edge test alone would still report a hit.
  button->setScale(0);
  EXPECT_FALSE(button->boundingBox().contains({60, 900}));
  EXPECT_FALSE(button->worldBox().contains({60, 900}));
}

TEST_F(SceneGraph, WorldConversionsWithScaledParent) {
  Nested t;
  t.parent->setScale(2, 1);
  // P maps (x, y) to (2 (x - 100) + 320, (y - 50) + 480).
  expectRect(t.child->boundingBox(), {{50, 25}, {20, 10}}, "box in the parent's space");
  // The child covers 50..70 by 25..35 in P. In x, 2 (50 - 100) + 320 = 220 and 2 (70 - 100) + 320
  // = 260; in y, the shift of 430 gives 455..465.
  expectRect(t.child->worldBox(), {{220, 455}, {40, 10}}, "world box");
  expectVec(t.child->toWorld({0, 0}), {220, 455}, "origin to world");
  // Undone step by step: x is (240 - 320) / 2 + 100 = 60 in P, less the child's 50 is 10; y is 460
  // - 480 + 50 = 30, less 25 is 5.
  expectVec(t.child->toLocal({240, 460}), {10, 5}, "world to node");
}

TEST_F(SceneGraph, WorldConversionsWithRotatedScaledParent) {
  Nested t;
  t.parent->setScale(2, 1);
  // Scale applies before rotation. (2 (x - 100), y - 50) is turned clockwise, which takes (u, v)
  // to (v, -u), so the doubling ends up on the world's y axis. In the other order it would stretch
  // the world's x axis, and the box would not come out 10 by 40.
  t.parent->setRotation(90);
  // P maps (x, y) to ((y - 50) + 320, -2 (x - 100) + 480).
  expectRect(t.child->worldBox(), {{295, 540}, {10, 40}}, "world box");
  expectVec(t.child->toWorld({0, 0}), {295, 580}, "origin");
  expectVec(t.child->toWorld({20, 0}), {295, 540}, "far end of the x axis");
  expectVec(t.child->toWorld({0, 10}), {305, 580}, "top of the y axis");
  expectVec(t.child->toLocal({305, 540}), {20, 10}, "back to node space");
}

TEST_F(SceneGraph, WorldConversionsUnderMirroredGrandparent) {
  Nested t;
  t.parent->setScale(2, 1);
  t.parent->setRotation(90);
  t.grand->setPosition(500, 10);
  // Mirroring swaps the ends of the x range: 295..305 becomes 205..195, so the box corner is 195
  // while the child's origin sits at 205. In y, 540..580 moves up by 10.
  t.grand->setScale(-1, 1);
  // G maps (x, y) to (500 - x, y + 10) on top of the previous case.
  expectRect(t.child->worldBox(), {{195, 550}, {10, 40}}, "world box");
  expectVec(t.child->toWorld({0, 0}), {205, 590}, "origin");
  expectVec(t.child->toWorld({20, 0}), {205, 550}, "x axis end");
  // Round trip through several levels, rotations and a mirror.
  t.child->setRotation(-30);
  // Turning the child by -30 degrees below an unevenly scaled parent shears it. The inverse then
  // can't be built from one overall angle and scale; toLocal has to undo the full chain.
  t.child->setAnchor({0.3f, 0.7f});
  t.child->setScale(0.5f, -1.5f);
  for (Vec2 p : {Vec2{0, 0}, Vec2{13, -4}, Vec2{-100, 250}}) {
    // A round trip proves just that the two directions agree with each other. A wrong transform
    // with a matching inverse would pass, which is why the chain is compared separately below.
    expectVec(t.child->toLocal(t.child->toWorld(p)), p, "round trip");
  }
  // The world transform is the chain of the local ones.
  Affine chain = t.grand->localTransform() * t.parent->localTransform() * t.child->localTransform();
  // The rightmost factor acts first, so the child's transform stands last in the product. The
  // point is not the origin, because the origin would show the translation and miss errors in
  // rotation or scale.
  expectVec(t.child->worldTransform().apply({3, 4}), chain.apply({3, 4}), "chain");
}

// ---- lookup ----------------------------------------------------------------

TEST_F(SceneGraph, NamedChildAndDescendantLookup) {
  RefPtr<Node> root(Node::create());
  root->setName("x");  // the root itself is never a match
  Node* a = Node::create();
  Node* b = Node::create();
  Node* deepX = Node::create();
  Node* laterX = Node::create();
  Node* dupB = Node::create();
  root->addChild(a, 0, "a");
  root->addChild(b, 0, "b");
  root->addChild(laterX, 0, "x");
  root->addChild(dupB, 0, "b");
  // Attached last of all, yet the depth-first search finds it first: the position in the tree
  // decides, not the time of insertion.
  a->addChild(deepX, 0, "x");

  EXPECT_EQ(root->child("a"), a);
  EXPECT_EQ(root->child("b"), b) << "first of two children with one name";
  EXPECT_EQ(root->child("x"), laterX) << "child() looks at direct children only";
  EXPECT_EQ(root->child("nope"), nullptr);
  EXPECT_EQ(a->child("x"), deepX);
  // Depth first: the x inside the first subtree comes before the later direct child.
  EXPECT_EQ(root->descendant("x"), deepX);
  EXPECT_EQ(deepX->descendant("x"), nullptr) << "self excluded";
  EXPECT_EQ(root->descendant("nope"), nullptr);
}

// ---- z-order and drawing order -----------------------------------------------

std::vector<std::string> names(const std::vector<Node*>& nodes) {
  std::vector<std::string> out;
  for (Node* n : nodes) out.push_back(n->name());
  return out;
}

// The same reduction for draw items, so that sibling order and draw order can both be compared
// with plain lists of names.
std::vector<std::string> names(const std::vector<DrawItem>& items) {
  std::vector<std::string> out;
  for (const auto& i : items) out.push_back(i.node->name());
  return out;
}

TEST_F(SceneGraph, ChildrenSortedByZThenInsertion) {
  RefPtr<Node> root(Node::create());
  // Grouped by z: -1 holds n1 and n4, 0 holds n3, and 2 holds n0 and n2. Both ties are listed in
  // insertion order, so an unstable sort can fail here.
  const int zs[] = {2, -1, 2, 0, -1};
  std::vector<Node*> kids;
  for (int i = 0; i < 5; ++i) {
    kids.push_back(Node::create());
    root->addChild(kids.back(), zs[i], "n" + std::to_string(i));
  }
  using V = std::vector<std::string>;
  EXPECT_EQ(names(root->children()), (V{"n1", "n4", "n3", "n0", "n2"}));
  kids[0]->setLocalZOrder(-5);
  EXPECT_EQ(names(root->children()), (V{"n0", "n1", "n4", "n3", "n2"}));
  // Equal z keeps the order of insertion (n2 was added before n3).
  kids[2]->setLocalZOrder(0);
  EXPECT_EQ(names(root->children()), (V{"n0", "n1", "n4", "n2", "n3"}));
  EXPECT_EQ(kids[2]->localZ(), 0);
}

TEST_F(SceneGraph, DrawOrderPutsNegativeZBehindTheParent) {
  RefPtr<Node> root(Node::create());
  root->setName("root");
  Node* a = Node::create();
  Node* b = Node::create();
  Node* a1 = Node::create();
  Node* a2 = Node::create();
  root->addChild(b, 1, "b");
  root->addChild(a, -1, "a");
  a->addChild(a2, 3, "a2");
  a->addChild(a1, -2, "a1");
  std::vector<DrawItem> items;
  // Local z is compared among siblings only, with the parent itself standing between the negative
  // and the other children. So a, at -1, is drawn with its whole subtree before root. Inside it a1
  // (-2) precedes a, and a2 follows; its z of 3 doesn't lift it above root.
  petal::collectDrawOrder(root.get(), items);
  using V = std::vector<std::string>;
  EXPECT_EQ(names(items), (V{"a1", "a", "a2", "root", "b"}));
}

struct FadeCase {
  uint8_t parent, child, grandchild;
  uint8_t wantChild, wantGrandchild;
};

TEST_F(SceneGraph, OpacityAndTintCascadeInDrawOrder) {
  // Opacities multiply down the tree as fractions of 255. In the 128 row the result is 32 whether
  // or not the 64.25 in between is rounded first (32.1 or 32.25). In the last row 51 * 5 / 255 is
  // exactly 1, so a faint node must not drop to 0.
  const FadeCase cases[] = {
      {255, 255, 255, 255, 255},
      {128, 255, 255, 128, 128},
      {128, 128, 128, 64, 32},  // 128*128/255 = 64.25, * 128/255 = 32.1
      {0, 255, 255, 0, 0},
      {255, 51, 5, 51, 1},
  };
  for (const auto& c : cases) {
    RefPtr<Node> p(Node::create());
    Node* ch = Node::create();
    Node* gc = Node::create();
    p->addChild(ch);
    ch->addChild(gc);
    p->setOpacity(c.parent);
    ch->setOpacity(c.child);
    gc->setOpacity(c.grandchild);
    std::vector<DrawItem> items;
    petal::collectDrawOrder(p.get(), items);
    // ASSERT, because the lines below index the items. They come out as p, ch, gc, since children
    // without a negative z follow their parent.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].opacity, c.parent);
    // The casts make the failure text show numbers; a uint8_t would be streamed as a character.
    EXPECT_EQ(items[1].opacity, c.wantChild) << int(c.parent) << " " << int(c.child);
    EXPECT_EQ(items[2].opacity, c.wantGrandchild) << int(c.parent) << " " << int(c.child) << " " << int(c.grandchild);
    // A node's own opacity property is left as set.
    EXPECT_EQ(gc->opacity(), c.grandchild);
  }

  RefPtr<Node> p(Node::create());
  Node* ch = Node::create();
  p->addChild(ch);
  p->setColor({255, 128, 0});
  ch->setColor({128, 255, 255});
  std::vector<DrawItem> items;
  petal::collectDrawOrder(p.get(), items);
  ASSERT_EQ(items.size(), 2u);
  // Tint multiplies per channel: 255 * 128 / 255 = 128, 128 * 255 / 255 = 128, and 0 * 255 / 255 =
  // 0.
  EXPECT_EQ(items[1].tint, (Color3{128, 128, 0}));
}

TEST_F(SceneGraph, HiddenSubtreesAreLeftOutOfTheDrawOrder) {
  RefPtr<Node> root(Node::create());
  root->setName("root");
  Node* shown = Node::create();
  Node* hidden = Node::create();
  Node* under = Node::create();
  root->addChild(hidden, 0, "hidden");
  root->addChild(shown, 0, "shown");
  hidden->addChild(under, 0, "under");
  // `under` keeps its own visible flag. It disappears because the walk doesn't enter a hidden
  // node.
  hidden->setVisible(false);
  std::vector<DrawItem> items;
  petal::collectDrawOrder(root.get(), items);
  using V = std::vector<std::string>;
  EXPECT_EQ(names(items), (V{"root", "shown"}));
  hidden->setVisible(true);
  under->setVisible(false);
  // The vector still holds the first result. Expecting exactly three names also pins that
  // collectDrawOrder replaces the contents and doesn't append.
  petal::collectDrawOrder(root.get(), items);
  EXPECT_EQ(names(items), (V{"root", "hidden", "shown"}));
}

TEST_F(SceneGraph, GlobalZSortsTheWholeTreeStably) {
  RefPtr<Node> root(Node::create());
  root->setName("root");
  Node* a = Node::create();
  Node* b = Node::create();
  Node* deep = Node::create();
  Node* back = Node::create();
  Node* top2 = Node::create();
  root->addChild(a, 0, "a");
  root->addChild(b, 1, "b");
  a->addChild(deep, 0, "deep");
  a->addChild(back, 0, "back");
  b->addChild(top2, 0, "top2");
  deep->setGlobalZOrder(10);  // deep inside a, still drawn after everything
  top2->setGlobalZOrder(10);  // same global z: tree order between the two is kept
  back->setGlobalZOrder(-1);
  std::vector<DrawItem> items;
  // Tree order is root, a, deep, back, b, top2 with global z 0, 0, 10, -1, 0, 10. A stable sort by
  // that key puts back first, leaves root, a, b as they were, and ends with deep, top2.
  petal::collectDrawOrder(root.get(), items);
  using V = std::vector<std::string>;
  EXPECT_EQ(names(items), (V{"back", "root", "a", "b", "deep", "top2"}));
  // The transform still comes from the node's own parents, not from where it is drawn.
  a->setPosition(100, 0);
  // Collected again so that the items take in a's new position. Moving a node doesn't change the
  // order, so deep is still at index 4.
  petal::collectDrawOrder(root.get(), items);
  expectVec(items[4].world.apply({0, 0}), {100, 0}, "deep's world origin");
}

// ---- reference counting --------------------------------------------------------

TEST_F(SceneGraph, ReleasePoolFreesUnheldNodes) {
  int destroyed = 0;
  // A made node starts with one reference, which the pool gives up at the drain. Nothing else took
  // one, so the drain destroys it.
  Node* n = petal::make<Tracked>(&destroyed);
  EXPECT_EQ(n->refCount(), 1);
  petal::ReleasePool::get().drain();
  EXPECT_EQ(destroyed, 1);
}

TEST_F(SceneGraph, ChildHeldByParentSurvivesTheDrain) {
  int parentGone = 0, childGone = 0;
  Node* parent = petal::make<Tracked>(&parentGone);
  Node* child = petal::make<Tracked>(&childGone);
  parent->addChild(child);
  // One reference is the pool's and one the parent's. After the drain the parent's is left.
  EXPECT_EQ(child->refCount(), 2);
  // Taken before the drain; without it the parent would be destroyed there and the child with it.
  RefPtr<Node> hold(parent);
  petal::ReleasePool::get().drain();
  EXPECT_EQ(parentGone, 0);
  EXPECT_EQ(childGone, 0);
  EXPECT_EQ(child->refCount(), 1);
  EXPECT_EQ(child->parent(), parent);
  hold.reset();  // the parent's last reference: it takes its child along
  EXPECT_EQ(parentGone, 1);
  EXPECT_EQ(childGone, 1);
}

TEST_F(SceneGraph, RemovedChildIsFreedWhenNothingElseHoldsIt) {
  // Both tracked nodes share this counter, so a value of 1 further down means that one of them is
  // gone and the other isn't. It also has to outlive `kept`, whose release at the end of the test
  // writes to it once more.
  int gone = 0;
  RefPtr<Node> parent(Node::create());
  Node* child = petal::make<Tracked>(&gone);
  parent->addChild(child);
  petal::ReleasePool::get().drain();
  ASSERT_EQ(gone, 0);
  RefPtr<Node> kept(petal::make<Tracked>(&gone));
  parent->addChild(kept.get());
  petal::ReleasePool::get().drain();
  // After the drain the parent's reference was the last one, so `child` dangles from here on.
  child->removeFromParent();
  EXPECT_EQ(gone, 1);
  parent->removeAllChildren();
  EXPECT_EQ(gone, 1) << "a node still held elsewhere survives removal";
  EXPECT_EQ(kept->parent(), nullptr);
  EXPECT_TRUE(parent->children().empty());
}

// ---- leaving the running scene --------------------------------------------------

TEST_F(SceneGraph, LeavingTheSceneDropsActionsAndExpiresOwners) {
  Scene* scene = runScene();
  RefPtr<Node> node(Node::create());
  Node* kid = Node::create();
  node->addChild(kid);
  scene->addChild(node.get());
  // Held by the test so that the step counts can still be read after the nodes have dropped their
  // actions.
  RefPtr<Probe> onNode(makeProbe()), onKid(makeProbe());
  node->runAction(onNode.get());
  kid->runAction(onKid.get());
  petal::Owner owner = node->owner(), kidOwner = kid->owner();
  ASSERT_TRUE(node->isRunning());
  Director::get().tick();
  EXPECT_EQ(onNode->steps, 1);
  EXPECT_EQ(onKid->steps, 1);
  EXPECT_TRUE(owner.alive());

  // The test still holds `node`, so it stays alive, and so does its kid. The tokens therefore
  // expire because the nodes leave the scene, not because they are destroyed.
  node->removeFromParent();
  EXPECT_FALSE(node->isRunning());
  EXPECT_FALSE(kid->isRunning());
  EXPECT_EQ(node->actionCount(), 0u);
  EXPECT_EQ(kid->actionCount(), 0u);
  EXPECT_FALSE(owner.alive());
  EXPECT_FALSE(kidOwner.alive());
  Director::get().tick();
  EXPECT_EQ(onNode->steps, 1);
  EXPECT_EQ(onKid->steps, 1);

  // Back in the scene: a fresh token; the old one stays expired.
  scene->addChild(node.get());
  EXPECT_TRUE(node->owner().alive());
  EXPECT_FALSE(owner.alive());
}

TEST_F(SceneGraph, ActionsWaitUntilTheNodeRuns) {
  Scene* scene = runScene();
  RefPtr<Node> node(Node::create());
  RefPtr<Probe> p(makeProbe());
  node->runAction(p.get());
  Director::get().tick();
  EXPECT_EQ(p->steps, 0) << "not in the scene yet";
  scene->addChild(node.get());
  Director::get().tick();
  // Exactly one step: the frame that passed while the node was outside the scene is not made up
  // for.
  EXPECT_EQ(p->steps, 1);
}

TEST_F(SceneGraph, OwnerExpiresWhenTheNodeIsDestroyed) {
  petal::Owner o;
  {
    RefPtr<Node> n(Node::create());
    o = n->owner();
    EXPECT_TRUE(o.alive());
  }
  // Leaving the block drops the test's reference, but the one from create() still sits in the
  // pool. The node dies here.
  petal::ReleasePool::get().drain();
  EXPECT_FALSE(o.alive());
  EXPECT_TRUE(petal::Owner::forever().alive());
}

// ---- the ticker when nodes go away mid-frame ------------------------------------

TEST_F(SceneGraph, TickerSurvivesASiblingRemovedDuringTheTick) {
  // The order matters. A victim ahead of the remover has had its step for this frame already; one
  // behind it must be skipped although the walk has begun.
  for (bool victimFirst : {true, false}) {
    SCOPED_TRACE(victimFirst ? "victim ticks first" : "remover ticks first");
    // SetUp runs once per test, not per pass, so the second pass has to clear the first one's
    // scene itself.
    Director::get().reset();
    Scene* scene = runScene();
    int gone = 0;
    Node* remover = Node::create();
    Node* victim = petal::make<Tracked>(&gone);
    scene->addChild(remover);
    scene->addChild(victim);
    RefPtr<Probe> r(makeProbe()), v(makeProbe());
    Probe* rp = r.get();
    // Captures a raw pointer. A copy of the RefPtr inside the probe's own hook would be a cycle,
    // and the probe would never be freed.
    r->onStep = [rp, victim] {
      // Limited to the first step, because the victim is destroyed in that tick and the pointer
      // dangles in the next.
      if (rp->steps == 1) victim->removeFromParent();
    };
    // The ticker walks nodes in the order they first asked to be ticked.
    if (victimFirst) victim->runAction(v.get());
    remover->runAction(r.get());
    if (!victimFirst) victim->runAction(v.get());
    // Drops the pool's references before the tick. Otherwise the pool would keep the victim alive
    // through the removal, and the test would not reach the case of a node losing its last
    // reference in mid-walk.
    petal::ReleasePool::get().drain();
    ASSERT_EQ(gone, 0);

    Director::get().tick();
    EXPECT_EQ(v->steps, victimFirst ? 1 : 0);
    EXPECT_EQ(gone, 1) << "the scene held the victim's last reference";
    Director::get().tick();
    EXPECT_EQ(v->steps, victimFirst ? 1 : 0);
    EXPECT_EQ(r->steps, 2);
  }
}

TEST_F(SceneGraph, NodeRemovingItselfStopsItsOtherActions) {
  Scene* scene = runScene();
  int gone = 0;
  Node* self = petal::make<Tracked>(&gone);
  scene->addChild(self);
  RefPtr<Probe> first(makeProbe()), second(makeProbe());
  // The hook belongs to `first`, which the test holds. It stays valid while it runs, even though
  // the removal makes the node drop its actions.
  first->onStep = [self] { self->removeFromParent(); };
  self->runAction(first.get());
  self->runAction(second.get());
  petal::ReleasePool::get().drain();
  Director::get().tick();
  EXPECT_EQ(first->steps, 1);
  EXPECT_EQ(second->steps, 0);
  EXPECT_EQ(gone, 1);
}

TEST_F(SceneGraph, NodeReleasedByAnotherDuringTheTickIsFreedAfterIt) {
  Scene* scene = runScene();
  int gone = 0;
  Node* killer = Node::create();
  scene->addChild(killer);
  // Held only by the test; not in the scene, but listed by the ticker with a pending action.
  Node* doomed = new Tracked(&gone);
  // Asks to be ticked before the killer does, so the ticker lists it ahead. It was built with
  // plain `new`, so its one reference is the test's and no drain will free it.
  doomed->runAction(makeProbe());
  RefPtr<Probe> k(makeProbe());
  k->onStep = [&doomed] {
    // Clears the variable before releasing. The hook runs again in the second tick and then finds
    // null, where a second release would touch a dead node.
    if (doomed) std::exchange(doomed, nullptr)->release();
  };
  killer->runAction(k.get());
  Director::get().tick();
  EXPECT_EQ(gone, 1);
  Director::get().tick();
  EXPECT_EQ(k->steps, 2);
}

TEST_F(SceneGraph, ActionStartedDuringTheTickStepsFromTheNextFrame) {
  Scene* scene = runScene();
  Node* starter = Node::create();
  scene->addChild(starter);
  RefPtr<Probe> late(makeProbe());
  RefPtr<Probe> s(makeProbe());
  s->onStep = [&] {
    // Later steps must not start `late` on yet another node, or its count would no longer tell
    // which frame it began in.
    if (s->steps != 1) return;
    Node* fresh = Node::create();
    scene->addChild(fresh);
    // The fresh node joins the ticker's list while the list is being walked, behind the starter. A
    // walk that took in new entries would step `late` in this same frame.
    fresh->runAction(late.get());
  };
  starter->runAction(s.get());
  Director::get().tick();
  EXPECT_EQ(late->steps, 0);
  Director::get().tick();
  EXPECT_EQ(late->steps, 1);
}

TEST_F(SceneGraph, UpdateHookRunsWhileScheduledAndRunning) {
  struct Counter : Node {
    int updates = 0;
    float last = 0;
    void update(float dt) override {
      ++updates;
      last = dt;
    }
  };
  Scene* scene = runScene();
  auto* c = petal::make<Counter>();
  scene->addChild(c);
  c->scheduleUpdate();
  Director::get().tick();
  Director::get().tick();
  EXPECT_EQ(c->updates, 2);
  // The hook receives the Director's fixed frame interval, not measured time, so the value can be
  // compared directly.
  EXPECT_FLOAT_EQ(c->last, Director::get().frameInterval());
  c->scheduleUpdate(false);
  Director::get().tick();
  EXPECT_EQ(c->updates, 2);
}

}  // namespace
