// Scene-graph node: transform, opacity and tint cascading to children, z-orders,
// named lookup, actions, and the lifetime token of everything pending on it.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/owner.h"
#include "engine/ref.h"

namespace petal {

class Action;
class Canvas;

class Node : public Ref {
 public:
  static Node* create();  // autoreleased
  Node();
  ~Node() override;

  // ---- tree ----------------------------------------------------------------
  // The parent retains the child. Children are kept sorted by local z-order, then by insertion.
  void addChild(Node* child, int z = 0);
  void addChild(Node* child, int z, std::string name);
  void removeChild(Node* child);
  void removeFromParent();
  void removeAllChildren();
  Node* parent() const { return parent_; }
  const std::vector<Node*>& children() const { return children_; }
  // Direct child with this exact name, or null (not traced: callers trace misses).
  Node* child(std::string_view name) const;
  // First node with this name in a depth-first walk below this node (self excluded).
  Node* descendant(std::string_view name) const;
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  int tag() const { return tag_; }
  void setTag(int t) { tag_ = t; }

  // ---- properties (design units, degrees clockwise, opacity 0..255) --------
  Vec2 position() const { return pos_; }
  void setPosition(Vec2 p) { pos_ = p; }
  void setPosition(float x, float y) { pos_ = {x, y}; }
  Vec2 anchor() const { return anchor_; }
  void setAnchor(Vec2 a) { anchor_ = a; }
  Size contentSize() const { return size_; }
  virtual void setContentSize(Size s) { size_ = s; }
  float scaleX() const { return sx_; }
  float scaleY() const { return sy_; }
  // The uniform scale (the x scale when they differ).
  float scale() const { return sx_; }
  void setScale(float s) { sx_ = sy_ = s; }
  void setScale(float sx, float sy) { sx_ = sx, sy_ = sy; }
  void setScaleX(float s) { sx_ = s; }
  void setScaleY(float s) { sy_ = s; }
  float rotation() const { return rot_; }
  void setRotation(float deg) { rot_ = deg; }
  uint8_t opacity() const { return opacity_; }
  void setOpacity(uint8_t o) { opacity_ = o; }
  Color3 color() const { return color_; }
  void setColor(Color3 c) { color_ = c; }
  bool visible() const { return visible_; }
  void setVisible(bool v) { visible_ = v; }
  int localZ() const { return z_; }
  void setLocalZOrder(int z);
  float globalZ() const { return globalZ_; }
  void setGlobalZOrder(float z) { globalZ_ = z; }

  // ---- space conversions -----------------------------------------------------
  // Node space -> parent space.
  Affine localTransform() const;
  // Node space -> world (design) space.
  Affine worldTransform() const;
  Vec2 toWorld(Vec2 local) const { return worldTransform().apply(local); }
  Vec2 toLocal(Vec2 world) const { return worldTransform().inverse().apply(world); }
  // The content rectangle in the parent's space (axis-aligned box of the transformed rectangle).
  Rect boundingBox() const;
  // The content rectangle in world space.
  Rect worldBox() const;

  // ---- actions ---------------------------------------------------------------
  // Starts the action on this node and returns it. Actions tick only while the node is in
  // the running scene; they are dropped when it leaves.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  size_t actionCount() const { return actions_.size(); }
  // Advances every action by dt seconds (the frame loop calls this).
  void tickActions(float dt);

  // Per-frame update hook, called while running when enabled.
  void scheduleUpdate(bool on = true);
  bool updateScheduled() const { return wantsUpdate_; }
  virtual void update(float dt) {}

  // ---- lifecycle -------------------------------------------------------------
  bool isRunning() const { return running_; }
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExit();
  // A token for services holding work for this node; expires when the node leaves the scene.
  Owner owner() { return life_.owner(); }

  // ---- drawing ---------------------------------------------------------------
  // Draws this node's own content (children are drawn by the renderer's walk).
  virtual void draw(Canvas& canvas, const Affine& world, uint8_t opacity, Color3 tint) {}
  // False when draw() paints nothing (plain nodes), so the walk can skip it.
  virtual bool drawsContent() const { return false; }

 private:
  void sortChildren();

  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  std::string name_;
  int tag_ = 0;
  Vec2 pos_;
  Vec2 anchor_;
  Size size_;
  float sx_ = 1, sy_ = 1, rot_ = 0;
  uint8_t opacity_ = 255;
  Color3 color_;
  bool visible_ = true;
  int z_ = 0;
  unsigned order_ = 0;  // insertion order among siblings
  float globalZ_ = 0;
  bool running_ = false;
  bool wantsUpdate_ = false;
  bool inTicker_ = false;
  std::vector<RefPtr<Action>> actions_;
  Lifeline life_;
  friend class Ticker;
};

// Every node of the tree below `root` (root included, hidden ones too) in the order they
// are drawn, back to front: global z first, then the tree's order.
std::vector<Node*> drawingOrder(Node* root);
// Of `nodes` (nulls skipped), the one drawn last, on top where they overlap; null when there
// is none. The nodes are compared within the tree of the first one.
Node* drawnOnTop(const std::vector<Node*>& nodes);
// Stops the actions of `root` and of every node below it.
void stopAllActionsBelow(Node* root);

// Keeps the nodes that have actions or an update hook, so the frame loop ticks
// only those. Frame thread only.
class Ticker {
 public:
  static Ticker& get();
  void add(Node* n);
  void remove(Node* n);
  // Ticks every running node's actions and update hook by dt.
  void tick(float dt);
  void clear();
  // The walk in progress (0 between walks).
  uint64_t walkInProgress() const { return walking_ ? serial_ : 0; }

 private:
  std::vector<Node*> nodes_;
  uint64_t serial_ = 0;
  bool walking_ = false;
};

}  // namespace petal
