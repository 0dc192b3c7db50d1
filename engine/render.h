// Walks a scene graph in drawing order: children with negative z, the node,
// then the other children; then a stable sort by global z-order.
#pragma once
#include <vector>

#include "engine/geometry.h"

namespace petal {

class Canvas;
class Node;

struct DrawItem {
  Node* node;
  Affine world;
  uint8_t opacity;
  Color3 tint;
  float globalZ;
};

// Visible nodes in the order they are drawn (back to front). Hidden subtrees are left out.
void collectDrawOrder(Node* root, std::vector<DrawItem>& out);
// Draws a tree onto the canvas (does not clear).
void renderTree(Canvas& canvas, Node* root);

}  // namespace petal
