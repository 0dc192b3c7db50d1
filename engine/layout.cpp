/*
 * Turns JSON layout text into node trees and timelines. parseText() reads the text into a
 * LayoutDoc, a flat list of plain descriptions plus an optional timeline, and build() makes fresh
 * nodes from it for each load. Files go through document(), which caches the parsed result by
 * resolved path, so repeated loads share one LayoutDoc; text given directly is parsed every time.
 * Values of the wrong type or shape are skipped and leave the defaults. A missing or unusable
 * layout still yields an empty plain node.
 */
#include "engine/layout.h"

#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/files.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/timeline.h"
#include "engine/trace.h"
#include "engine/widget.h"

namespace petal {

namespace {

enum class Kind { Plain, Sprite, Particle, Widget, Bone };

// One node of a parsed file; children are indices into the file's node list.
struct NodeDesc {
  Kind kind = Kind::Plain;
  std::string name;
  // These flags tell a value given in the file from a default, so that applyCommon() and
  // makeNode() leave alone what the file did not mention.
  bool hasPos = false, hasAnchor = false, hasSize = false, hasScale = false, hasRotation = false;
  bool hasOpacity = false, hasColor = false, hasRect = false;
  Vec2 pos, anchor, scale{1, 1};
  Size size;
  Rect rect;
  float rotation = 0;
  uint8_t opacity = 255;
  Color3 color;
  bool visible = true;
  int z = 0;
  std::string picture, plist;
  bool autostart = false;
  std::vector<uint32_t> children;
};

struct LayoutDoc {
  // True once the text is a JSON object with an acceptable format. It can be true with no nodes,
  // as for a file that holds only a timeline.
  bool valid = false;
  std::vector<NodeDesc> nodes;  // nodes[0] is the root when there is one
  std::shared_ptr<const TimelineData> timeline;  // null when the file has none
  std::vector<std::string> pictures;  // every asset picture its nodes and picture tracks show, once
};

// Larger magnitudes are no layout value; clamping keeps later float maths finite.
constexpr double kMaxMagnitude = 1e7;

bool number(const json_t* v, float& out) {
  if (!v || !json_is_number(v)) return false;
  double d = json_number_value(v);
  if (!std::isfinite(d)) return false;
  // Clamped as a double before the cast, since a value such as 1e300 does not fit in a float; it
  // becomes 1e7.
  out = static_cast<float>(std::clamp(d, -kMaxMagnitude, kMaxMagnitude));
  return true;
}

// An array of exactly n numbers.
bool numbers(const json_t* v, float* out, size_t n) {
  if (!v || !json_is_array(v) || json_array_size(v) != n) return false;
  // tmp bounds n to 4. `out` is written only after every element passed, so [1, "x"] leaves it
  // untouched.
  float tmp[4];
  for (size_t i = 0; i < n; ++i)
    if (!number(json_array_get(v, i), tmp[i])) return false;
  std::copy(tmp, tmp + n, out);
  return true;
}

bool text(const json_t* v, std::string& out) {
  if (!v || !json_is_string(v)) return false;
  // Copies by length, so the result does not depend on the JSON tree, which parseText() frees.
  out.assign(json_string_value(v), json_string_length(v));
  return true;
}

// Clamps, then rounds to nearest: -4 gives 0, 127.5 gives 128 and 300 gives 255.
uint8_t byteOf(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); }

Kind kindOf(const json_t* v) {
  std::string t;
  if (!text(v, t)) return Kind::Plain;
  if (t == "sprite") return Kind::Sprite;
  if (t == "widget") return Kind::Widget;
  if (t == "particle") return Kind::Particle;
  if (t == "bone") return Kind::Bone;
  return Kind::Plain;  // "node" and anything unknown
}

// Fills doc_.nodes depth first from the JSON tree. The document is borrowed and must outlive the
// parser.
class Parser {
 public:
  explicit Parser(LayoutDoc& doc) : doc_(doc) {}

  // Appends the node described by `obj` and its children; returns its index or -1.
  long node(const json_t* obj, int depth) {
    // The root comes in at depth 1. A refused node is left out with its whole subtree, while its
    // siblings are still tried.
    if (!json_is_object(obj) || depth > Layout::kMaxDepth || doc_.nodes.size() >= Layout::kMaxNodes) return -1;
    size_t index = doc_.nodes.size();
    // Appended before its children, so the root gets index 0 and a child's index is higher than
    // its parent's. build() can therefore recurse without meeting a cycle.
    doc_.nodes.emplace_back();
    {
      NodeDesc& n = doc_.nodes[index];
      n.kind = kindOf(json_object_get(obj, "type"));
      text(json_object_get(obj, "name"), n.name);
      float v[4];
      if (numbers(json_object_get(obj, "pos"), v, 2)) n.pos = {v[0], v[1]}, n.hasPos = true;
      if (numbers(json_object_get(obj, "anchor"), v, 2)) n.anchor = {v[0], v[1]}, n.hasAnchor = true;
      // A negative width or height counts as no size at all, so hasSize stays false.
      if (numbers(json_object_get(obj, "size"), v, 2) && v[0] >= 0 && v[1] >= 0)
        n.size = {v[0], v[1]}, n.hasSize = true;
      const json_t* sc = json_object_get(obj, "scale");
      // Scale may be a pair or a single number: [2, 3] scales the axes apart, while 2 means 2 on
      // both.
      if (numbers(sc, v, 2)) {
        n.scale = {v[0], v[1]}, n.hasScale = true;
      } else if (number(sc, v[0])) {
        n.scale = {v[0], v[0]}, n.hasScale = true;
      }
      if (number(json_object_get(obj, "rotation"), v[0])) n.rotation = v[0], n.hasRotation = true;
      if (number(json_object_get(obj, "opacity"), v[0])) n.opacity = byteOf(v[0]), n.hasOpacity = true;
      if (numbers(json_object_get(obj, "color"), v, 3))
        n.color = {byteOf(v[0]), byteOf(v[1]), byteOf(v[2])}, n.hasColor = true;
      const json_t* vis = json_object_get(obj, "visible");
      if (json_is_boolean(vis)) n.visible = json_is_true(vis);
      // The tighter clamp keeps z within a range where a float still holds every whole number
      // exactly. 2.6 becomes 3.
      if (number(json_object_get(obj, "z"), v[0])) n.z = static_cast<int>(std::lround(std::clamp(v[0], -1e6f, 1e6f)));
      text(json_object_get(obj, "picture"), n.picture);
      // A rectangle needs a non-negative origin and a positive size; otherwise hasRect stays false
      // and showPicture() sets no sub-rectangle.
      if (numbers(json_object_get(obj, "rect"), v, 4) && v[0] >= 0 && v[1] >= 0 && v[2] > 0 && v[3] > 0)
        n.rect = {{v[0], v[1]}, {v[2], v[3]}}, n.hasRect = true;
      text(json_object_get(obj, "plist"), n.plist);
      const json_t* au = json_object_get(obj, "autostart");
      if (json_is_boolean(au)) n.autostart = json_is_true(au);
    }
    const json_t* kids = json_object_get(obj, "children");
    if (json_is_array(kids)) {
      for (size_t i = 0; i < json_array_size(kids); ++i) {
        long c = node(json_array_get(kids, i), depth + 1);
        // `doc_.nodes` may have grown: index again rather than keep a reference.
        if (c >= 0) doc_.nodes[index].children.push_back(static_cast<uint32_t>(c));
      }
    }
    return static_cast<long>(index);
  }

 private:
  LayoutDoc& doc_;
};

// Picture and particle names are asset names: full paths are not looked up.
bool assetName(const std::string& name) { return !name.empty() && name.front() != '/'; }

// Gathers the names that tree() preloads. It reads both the nodes and the timeline, so it must run
// after both are parsed.
void listPictures(LayoutDoc& doc) {
  std::unordered_set<std::string> seen;
  auto add = [&](const std::string& name) {
    // insert().second is true only for a new name, which keeps the first-seen order and drops
    // repeats.
    if (assetName(name) && seen.insert(name).second) doc.pictures.push_back(name);
  };
  for (const NodeDesc& n : doc.nodes)
    if (n.kind == Kind::Sprite || n.kind == Kind::Widget) add(n.picture);
  if (doc.timeline)
    for (const TimelineTrack& t : doc.timeline->tracks)
      if (t.property == TrackProperty::Picture)
        for (const TimelineKey& k : t.keys) add(k.picture);
}

std::shared_ptr<const LayoutDoc> parseText(std::string_view data) {
  auto doc = std::make_shared<LayoutDoc>();
  json_error_t err;
  json_t* top = json_loadb(data.data(), data.size(), 0, &err);
  // Broken JSON gives a document with valid false, not null, so callers can tell it from a file
  // that was not found.
  if (!top) return doc;
  if (json_is_object(top)) {
    const json_t* format = json_object_get(top, "format");
    std::string f;
    // A file that says it is something else is not read as a layout.
    if (!format || (text(format, f) && f == "petal-layout")) {
      doc->valid = true;
      const json_t* root = json_object_get(top, "root");
      if (root) Parser(*doc).node(root, 1);
      const json_t* tl = json_object_get(top, "timeline");
      if (json_is_object(tl)) doc->timeline = TimelineData::parse(tl);
      listPictures(*doc);
    }
  }
  // Releases the whole JSON tree, including `format`, `root` and `tl`, which json_object_get only
  // lent.
  json_decref(top);
  return doc;
}

std::unordered_map<std::string, std::shared_ptr<const LayoutDoc>>& cache() {
  static std::unordered_map<std::string, std::shared_ptr<const LayoutDoc>> files;
  return files;
}

// The parsed file, read once per resolved path. Null when the file is not there (traced).
std::shared_ptr<const LayoutDoc> document(std::string_view file, std::string_view where) {
  // Resolved on each call, so the cache key is the path found now. If the search folders change
  // and the name leads elsewhere, that other file gets its own entry.
  std::string path = Files::find(file, where);
  if (path.empty()) return nullptr;
  auto& files = cache();
  auto it = files.find(path);
  if (it != files.end()) return it->second;
  std::string data;
  if (!Files::readAll(path, data)) return nullptr;
  auto doc = parseText(data);
  // Invalid documents are cached as well, so a broken file is not parsed again until clearCache().
  files.emplace(path, doc);
  return doc;
}

// Sets what all kinds share. Name and visibility are always set; the rest only when the file gave
// it. z is missing here because build() passes it to addChild().
void applyCommon(Node* n, const NodeDesc& d) {
  n->setName(d.name);
  if (d.hasPos) n->setPosition(d.pos);
  if (d.hasAnchor) n->setAnchor(d.anchor);
  if (d.hasScale) n->setScale(d.scale.x, d.scale.y);
  if (d.hasRotation) n->setRotation(d.rotation);
  if (d.hasOpacity) n->setOpacity(d.opacity);
  if (d.hasColor) n->setColor(d.color);
  n->setVisible(d.visible);
}

void showPicture(Sprite* s, const NodeDesc& d) {
  if (d.picture.empty()) return;
  if (!assetName(d.picture)) {
    reportMissing(MissingKind::Asset, d.picture, "layout");
    // A full path is traced as missing and not tried, so the sprite stays without a picture.
    return;
  }
  if (!s->setPicture(d.picture) || !d.hasRect || !s->texture()) return;
  // Keep the sub-rectangle inside the picture.
  const float pw = static_cast<float>(s->texture()->width()), ph = static_cast<float>(s->texture()->height());
  Rect r = d.rect;
  r.origin.x = std::min(r.origin.x, pw);
  r.origin.y = std::min(r.origin.y, ph);
  // For a 100 by 50 picture and a rect at (80, 10) sized 40 by 20, the width becomes min(40, 100 -
  // 80) = 20 and the height stays 20. An origin at x = 120 is pulled to 100, which leaves width 0,
  // so no rect is set.
  r.size.w = std::min(r.size.w, pw - r.origin.x);
  r.size.h = std::min(r.size.h, ph - r.origin.y);
  if (r.size.w > 0 && r.size.h > 0) s->setTextureRect(r);
}

Node* makeNode(const NodeDesc& d) {
  Node* n = nullptr;
  switch (d.kind) {
    case Kind::Sprite:
    case Kind::Widget: {
      // The cast gives both branches of the conditional one type, Sprite*.
      Sprite* s = d.kind == Kind::Widget ? static_cast<Sprite*>(make<Widget>()) : make<Sprite>();
      showPicture(s, d);
      n = s;
      break;
    }
    case Kind::Particle: {
      ParticleSystem* p = nullptr;
      if (assetName(d.plist)) {
        p = ParticleSystem::create(d.plist);
      } else {
        if (!d.plist.empty()) reportMissing(MissingKind::Asset, d.plist, "layout");
        p = make<ParticleSystem>();  // no definition: emits nothing
      }
      // A system emits as soon as it runs; a layout's waits for the game unless told otherwise.
      if (!d.autostart) p->stop();
      n = p;
      break;
    }
    case Kind::Plain:
    case Kind::Bone:
      n = Node::create();
      break;
  }
  applyCommon(n, d);
  // Comes after the picture was shown, so a size from the file has the last word.
  if (d.hasSize) n->setContentSize(d.size);
  return n;
}

// Builds the subtree of nodes[index]; depth and count were bounded when parsing.
Node* build(const LayoutDoc& doc, uint32_t index) {
  const NodeDesc& d = doc.nodes[index];
  Node* n = makeNode(d);
  // Children are added in file order with the z from their own description. The root's z is not
  // used, since nothing here adds the root to a parent.
  for (uint32_t c : d.children) n->addChild(build(doc, c), doc.nodes[c].z);
  return n;
}

Node* tree(const std::shared_ptr<const LayoutDoc>& doc, std::string_view name) {
  // Reports only documents that were read but hold no usable tree; for a null one, Files::find()
  // has already traced a failed lookup.
  if (doc && (!doc->valid || doc->nodes.empty())) reportMissing(MissingKind::Asset, name, "layout");
  if (!doc || !doc->valid || doc->nodes.empty()) return Node::create();
  // Done before building, and it covers pictures that only timeline tracks show later.
  TextureCache::get().preload(doc->pictures);
  return build(*doc, 0);
}

std::shared_ptr<const TimelineData> timelineIn(const std::shared_ptr<const LayoutDoc>& doc, std::string_view name) {
  if (!doc) return nullptr;
  if (!doc->valid) {
    reportMissing(MissingKind::Asset, name, "timeline");
    return nullptr;
  }
  if (doc->timeline) return doc->timeline;
  // One shared empty timeline stands for a valid layout without one, so null keeps meaning that
  // the layout could not be read.
  static const std::shared_ptr<const TimelineData> empty = std::make_shared<TimelineData>();
  return empty;
}

}  // namespace

Node* Layout::load(std::string_view file) { return tree(document(file, "layout"), file); }

Node* Layout::loadFromText(std::string_view text, std::string_view nameForTrace) {
  return tree(parseText(text), nameForTrace);
}

std::shared_ptr<const TimelineData> Layout::timelineOf(std::string_view file) {
  return timelineIn(document(file, "timeline"), file);
}

std::shared_ptr<const TimelineData> Layout::timelineFromText(std::string_view text, std::string_view nameForTrace) {
  return timelineIn(parseText(text), nameForTrace);
}

Node* Layout::child(Node* parent, std::string_view name, std::string_view where) {
  // Asks the parent's child() only; Layout::find() goes through descendant() instead. A null
  // parent is traced like a missing name and gives null.
  Node* n = parent ? parent->child(name) : nullptr;
  if (!n) reportMissing(MissingKind::Node, name, where);
  return n;
}

Node* Layout::find(Node* root, std::string_view name, std::string_view where) {
  Node* n = root ? root->descendant(name) : nullptr;
  if (!n) reportMissing(MissingKind::Node, name, where);
  return n;
}

// Timelines already handed out stay usable, because their holders share ownership. The next load
// of each file reads it from disk again.
void Layout::clearCache() { cache().clear(); }

size_t Layout::cachedFiles() { return cache().size(); }

}  // namespace petal
