// Layout files (".csb", docs/layout-format.md): a node tree and an optional timeline.
// Each file is read and parsed once; later loads build from the cached description.
#pragma once
#include <cstddef>
#include <memory>
#include <string_view>

namespace petal {

class Node;
struct TimelineData;

class Layout {
 public:
  // Deepest node level built (the root is level 1); deeper subtrees are dropped.
  static constexpr int kMaxDepth = 64;
  // Most nodes built from one file; later ones are dropped.
  static constexpr int kMaxNodes = 20000;

  // A fresh node tree of the layout file `file` (an asset name), autoreleased. A missing,
  // unparsable or tree-less file is traced as a missing asset (where "layout") and gives
  // an empty plain node, so the screen carries on.
  static Node* load(std::string_view file);
  // The same from text in memory (never cached); `nameForTrace` names it in the trace.
  static Node* loadFromText(std::string_view text, std::string_view nameForTrace);

  // Direct child of `parent` named `name`, or null traced as a missing node (`where` names the asker).
  static Node* child(Node* parent, std::string_view name, std::string_view where);
  // First node named `name` in a depth-first walk below `root` (root excluded), or null traced.
  static Node* find(Node* root, std::string_view name, std::string_view where);

  // The parsed timeline of a layout file, shared by every timeline made from it. Null when the
  // file is missing or unparsable (traced as a missing asset, where "timeline"); an empty
  // description when the file has no timeline (not traced).
  static std::shared_ptr<const TimelineData> timelineOf(std::string_view file);
  static std::shared_ptr<const TimelineData> timelineFromText(std::string_view text, std::string_view nameForTrace);

  // Forgets every cached file (the next load reads it again).
  static void clearCache();
  static size_t cachedFiles();
};

}  // namespace petal
