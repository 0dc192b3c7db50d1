// Layout files: the same bytes become a node tree and a timeline; the timeline runs on the
// tree, plays each animation and a frame range, is ticked and paused. The tree must stay
// within its bounds and every animated value finite. The bytes are written to a file and
// loaded as the game loads its files, so one parse (the file cache's) serves both.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/files.h"
#include "engine/layout.h"
#include "engine/node.h"
#include "engine/ref.h"
#include "engine/texture.h"
#include "engine/timeline.h"
#include "fuzz/scratch_folder.h"

namespace {

constexpr const char* kFile = "fuzz.csb";
std::string gFilePath;

void check(bool ok) {
  if (!ok) __builtin_trap();
}

int depthOf(const petal::Node* n) {
  int d = 0;
  for (const petal::Node* c : n->children()) d = std::max(d, depthOf(c));
  return d + 1;
}

size_t checkTree(const petal::Node* n) {
  check(std::isfinite(n->position().x) && std::isfinite(n->position().y));
  check(std::isfinite(n->scaleX()) && std::isfinite(n->scaleY()) && std::isfinite(n->rotation()));
  check(std::isfinite(n->contentSize().w) && std::isfinite(n->contentSize().h));
  size_t count = 1;
  for (const petal::Node* c : n->children()) count += checkTree(c);
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A small asset root with one picture, so sprite and picture-track paths are taken too.
  const std::string d = scratchFolder("layout_fuzz");
  if (!d.empty()) {
    petal::Files::setAssetRoot(d);
    gFilePath = d + "/" + kFile;
    if (SDL_Surface* s = SDL_CreateRGBSurface(0, 8, 8, 32, 0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000)) {
      IMG_SavePNG(s, (d + "/a.png").c_str());
      SDL_FreeSurface(s);
    }
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace petal;
  {
    std::ofstream out(gFilePath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    check(out.good());
  }
  {
    RefPtr<Node> stage = Node::create();
    stage->onEnter();
    Node* root = Layout::load(kFile);
    check(root != nullptr);
    stage->addChild(root);
    check(depthOf(root) <= Layout::kMaxDepth);
    check(checkTree(root) <= static_cast<size_t>(Layout::kMaxNodes));

    RefPtr<Timeline> tl = Timeline::load(kFile);
    tl->runOn(root);
    const auto& anims = tl->data().animations;
    for (size_t i = 0; i < anims.size() && i < 4; ++i) {
      tl->play(anims[i].name, i % 2 == 0);
      for (float dt : {1.0f / 30, 1.0f / 30, 0.75f, 1.0f / 30}) Ticker::get().tick(dt);
      check(tl->currentFrame() >= 0 && tl->currentFrame() <= TimelineData::kMaxFrame);
    }
    const int from = size > 0 ? data[0] : 0, to = size > 1 ? data[size - 1] * 4 : 0;
    tl->playFrames(from, to, true);
    Ticker::get().tick(1.0f / 30);
    Ticker::get().tick(1000.0f);
    tl->playFrames(to, from, false);
    Ticker::get().tick(1.0f / 30);
    tl->pauseAt(from * 3);
    checkTree(root);
    tl->runOn(nullptr);
    stage->onExit();
    stage->removeAllChildren();
  }
  ReleasePool::get().drain();
  Ticker::get().clear();
  TextureCache::get().removeUnused();
  Layout::clearCache();
  // Removed, not rewritten in place: a file truncated and written again is flushed to disk
  // at close on some file systems, which cost most of the run time.
  std::remove(gFilePath.c_str());
  return 0;
}
