#include "engine/render.h"

#include <algorithm>

#include "engine/canvas.h"
#include "engine/node.h"

namespace petal {

namespace {
void walk(Node* n, const Affine& parentWorld, float parentOpacity, Color3 parentTint, std::vector<DrawItem>& out) {
  if (!n->visible()) return;
  Affine world = parentWorld * n->localTransform();
  float opacity = parentOpacity * (static_cast<float>(n->opacity()) / 255.0f);
  Color3 c = n->color();
  Color3 tint{static_cast<uint8_t>(c.r * parentTint.r / 255), static_cast<uint8_t>(c.g * parentTint.g / 255),
              static_cast<uint8_t>(c.b * parentTint.b / 255)};
  const auto& kids = n->children();
  size_t i = 0;
  for (; i < kids.size() && kids[i]->localZ() < 0; ++i) walk(kids[i], world, opacity, tint, out);
  out.push_back({n, world, static_cast<uint8_t>(opacity * 255.0f + 0.5f), tint, n->globalZ()});
  for (; i < kids.size(); ++i) walk(kids[i], world, opacity, tint, out);
}
}  // namespace

void collectDrawOrder(Node* root, std::vector<DrawItem>& out) {
  out.clear();
  if (!root) return;
  Affine parent = root->parent() ? root->parent()->worldTransform() : Affine::identity();
  walk(root, parent, 1.0f, Color3{}, out);
  std::stable_sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) { return a.globalZ < b.globalZ; });
}

void renderTree(Canvas& canvas, Node* root) {
  static thread_local std::vector<DrawItem> items;
  collectDrawOrder(root, items);
  for (auto& it : items)
    if (it.node->drawsContent() && it.opacity > 0) it.node->draw(canvas, it.world, it.opacity, it.tint);
}

}  // namespace petal
