/*
 * Keeps the scene tree, computes its transforms and drives whatever needs time each frame. Parents
 * hold references to their children, and the sorted child lists also give the drawing order.
 * Entering and leaving the running scene spreads from a node down its subtree. Running an action
 * or scheduling updates lists the node in the Ticker, whose tick steps the actions, then calls the
 * update hook, and finally forgets nodes with nothing left to do.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"

namespace petal {

namespace {
// One counter serves all parents, since only the relative order among siblings matters.
unsigned gNextOrder = 1;
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}  // namespace

Node* Node::create() { return make<Node>(); }

Node::Node() = default;

Node::~Node() {
  // The Ticker holds bare pointers, so the node must leave its list before the memory goes.
  Ticker::get().remove(this);
  for (Node* c : children_) {
    // A child retained elsewhere outlives this node and must not keep a pointer to it.
    c->parent_ = nullptr;
    c->release();
  }
}

void Node::addChild(Node* child, int z) {
  // A child that already has a parent is left where it is, not moved; remove it from there first.
  if (!child || child->parent_) return;
  child->retain();
  child->parent_ = this;
  child->z_ = z;
  child->order_ = gNextOrder++;
  // The newest child goes after every sibling of the same or lower z-order.
  auto at = std::upper_bound(children_.begin(), children_.end(), z, [](int zz, const Node* n) { return zz < n->z_; });
  children_.insert(at, child);
  // Under a running parent both entry hooks run at once, after the insertion, so they already see
  // the parent and siblings.
  if (running_) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

void Node::addChild(Node* child, int z, std::string name) {
  if (!child) return;
  child->name_ = std::move(name);
  addChild(child, z);
}

void Node::removeChild(Node* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  // The exit hook runs while the child is still linked; the release comes last because it may
  // destroy the child.
  if (child->running_) child->onExit();
  children_.erase(it);
  child->parent_ = nullptr;
  child->release();
}

void Node::removeFromParent() {
  if (parent_) parent_->removeChild(this);
}

void Node::removeAllChildren() {
  std::vector<Node*> kids;
  // The list is emptied first, so exit hooks that change the children cannot disturb this loop.
  kids.swap(children_);
  for (Node* c : kids) {
    if (c->running_) c->onExit();
    c->parent_ = nullptr;
    c->release();
  }
}

Node* Node::child(std::string_view name) const {
  for (Node* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

Node* Node::descendant(std::string_view name) const {
  for (Node* c : children_) {
    if (c->name_ == name) return c;
    if (Node* d = c->descendant(name)) return d;
  }
  return nullptr;
}

void Node::setLocalZOrder(int z) {
  z_ = z;
  if (parent_) parent_->sortChildren();
}

void Node::sortChildren() {
  std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
    // The insertion number breaks ties, so a node that returns to an earlier z also returns to its
    // old place among equals.
    return a->z_ != b->z_ ? a->z_ < b->z_ : a->order_ < b->order_;
  });
}

Affine Node::localTransform() const {
  // translate(pos) * rotate(-rot, clockwise in y-up) * scale * translate(-anchor in points)
  float r = rot_ * kDegToRad;
  float cs = std::cos(r), sn = std::sin(r);
  Affine m;
  m.a = sx_ * cs;
  // With a rotation of 90 and scale 1, cs is 0 and sn is 1, so the x axis (1, 0) maps to (0, -1):
  // it points down, a clockwise turn.
  m.b = -sx_ * sn;
  m.c = sy_ * sn;
  m.d = sy_ * cs;
  float ax = anchor_.x * size_.w, ay = anchor_.y * size_.h;
  // Places the anchor point exactly on the position. A 100x40 node with anchor (0.5, 0.5), scale 2
  // and position (300, 200) gets tx = 300 - 100 = 200 and ty = 200 - 40 = 160.
  m.tx = pos_.x - (m.a * ax + m.c * ay);
  m.ty = pos_.y - (m.b * ax + m.d * ay);
  return m;
}

Affine Node::worldTransform() const {
  Affine m = localTransform();
  for (const Node* p = parent_; p; p = p->parent_) m = p->localTransform() * m;
  return m;
}

Rect Node::boundingBox() const { return localTransform().applyRect({{0, 0}, size_}); }

Rect Node::worldBox() const { return worldTransform().applyRect({{0, 0}, size_}); }

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  actions_.emplace_back(action);
  // Stamped before start, so an action started during a tick carries that walk's serial and
  // tickActions skips it until the next one.
  action->startedInWalk = Ticker::get().walkInProgress();
  action->start(this);
  Ticker::get().add(this);
  return action;
}

void Node::stopAllActions() { actions_.clear(); }

void Node::stopAction(Action* action) {
  auto it = std::find_if(actions_.begin(), actions_.end(), [&](const RefPtr<Action>& a) { return a.get() == action; });
  if (it != actions_.end()) actions_.erase(it);
}

void Node::tickActions(float dt) {
  if (actions_.empty()) return;
  // Callbacks may start or stop actions on this node: step a snapshot and keep the
  // ones that are still listed.
  std::vector<RefPtr<Action>> snapshot = actions_;
  for (auto& a : snapshot) {
    bool listed = std::any_of(actions_.begin(), actions_.end(), [&](const RefPtr<Action>& x) { return x.get() == a.get(); });
    if (!listed) continue;
    uint64_t walk = Ticker::get().walkInProgress();
    if (walk != 0 && a->startedInWalk == walk) continue;  // started this frame: steps from the next
    a->step(dt);
    if (!running_) return;  // the node left the scene inside a callback
    if (a->isDone()) stopAction(a.get());
  }
}

void Node::scheduleUpdate(bool on) {
  wantsUpdate_ = on;
  if (on) Ticker::get().add(this);
}

void Node::onEnter() {
  running_ = true;
  // Walks a copy because hooks may change the children. A child added meanwhile is entered by
  // addChild, as running_ is already true.
  for (Node* c : std::vector<Node*>(children_)) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
  for (Node* c : std::vector<Node*>(children_)) c->onEnterTransitionDidFinish();
}

void Node::onExit() {
  running_ = false;
  // Everything pending on a node that leaves the running scene is dropped.
  actions_.clear();
  // Expires the tokens handed out so far; a later owner() call issues a new one.
  life_.end();
  for (Node* c : std::vector<Node*>(children_)) c->onExit();
}

// ---- drawing order ---------------------------------------------------------------

namespace {
void treeOrder(Node* n, std::vector<Node*>& out) {
  const auto& kids = n->children();
  size_t i = 0;
  // Children with negative z go behind their parent: z values -1, 0, 2 give the order -1, parent,
  // 0, 2.
  for (; i < kids.size() && kids[i]->localZ() < 0; ++i) treeOrder(kids[i], out);
  out.push_back(n);
  for (; i < kids.size(); ++i) treeOrder(kids[i], out);
}
}  // namespace

std::vector<Node*> drawingOrder(Node* root) {
  std::vector<Node*> order;
  if (!root) return order;
  treeOrder(root, order);
  // The sort must be stable, so that nodes of equal global z keep the tree's order.
  std::stable_sort(order.begin(), order.end(), [](Node* a, Node* b) { return a->globalZ() < b->globalZ(); });
  return order;
}

Node* drawnOnTop(const std::vector<Node*>& nodes) {
  Node* first = nullptr;
  size_t count = 0;
  for (Node* n : nodes) {
    if (!n) continue;
    if (!first) first = n;
    ++count;
  }
  if (count <= 1) return first;
  Node* root = first;
  while (root->parent()) root = root->parent();
  const std::vector<Node*> order = drawingOrder(root);
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (std::find(nodes.begin(), nodes.end(), *it) != nodes.end()) return *it;
  return first;
}

void stopAllActionsBelow(Node* root) {
  if (!root) return;
  root->stopAllActions();
  for (Node* c : root->children()) stopAllActionsBelow(c);
}

// ---- Ticker ------------------------------------------------------------------

Ticker& Ticker::get() {
  static Ticker* t = new Ticker();  // never destroyed: nodes freed at exit still find it
  return *t;
}

void Ticker::add(Node* n) {
  if (n->inTicker_) return;
  n->inTicker_ = true;
  nodes_.push_back(n);
}

void Ticker::remove(Node* n) {
  if (!n->inTicker_) return;
  n->inTicker_ = false;
  auto it = std::find(nodes_.begin(), nodes_.end(), n);
  if (it != nodes_.end()) *it = nullptr;  // compacted in tick(), which may be walking the list
}

void Ticker::tick(float dt) {
  // Hold every listed node for the walk: a callback may remove or destroy any of them.
  std::vector<RefPtr<Node>> walk;
  walk.reserve(nodes_.size());
  for (Node* n : nodes_)
    if (n) walk.emplace_back(n);
  ++serial_;
  walking_ = true;
  for (auto& n : walk) {
    // Checked again for each node, as an earlier callback may have unlisted it or taken it out of
    // the scene.
    if (!n->inTicker_ || !n->running_) continue;
    n->tickActions(dt);
    if (n->wantsUpdate_ && n->running_) n->update(dt);
  }
  walking_ = false;
  // Forget nodes with nothing left to tick; keep not-yet-running ones with pending actions.
  std::vector<Node*> kept;
  kept.reserve(nodes_.size());
  // Reads the live list, not the snapshot, so nodes listed during the walk are kept as well.
  for (Node* n : nodes_) {
    if (!n) continue;
    if (n->actions_.empty() && !n->wantsUpdate_) {
      n->inTicker_ = false;
      continue;
    }
    kept.push_back(n);
  }
  nodes_.swap(kept);
}

void Ticker::clear() {
  for (Node* n : nodes_)
    if (n) n->inTicker_ = false;
  nodes_.clear();
}

}  // namespace petal
