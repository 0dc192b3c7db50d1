// Pixels drawn by the software canvas: where a picture lands, which way round it is
// (rotated, mirrored, skewed by a parent's uneven scale), how opacity and tint mix,
// what is culled, and how the design area is stretched over canvases of other shapes.
// The pictures are made here and written as PNG files into a temporary asset root.
// Every check runs twice: on an offscreen canvas (which writes its own surface directly)
// and on a canvas over a plain SDL software renderer (SDL's copy, turn and geometry calls).
#include "engine/canvas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/node.h"
#include "engine/render.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace {

namespace fs = std::filesystem;
using petal::Canvas;
using petal::Color3;
using petal::Node;
using petal::RefPtr;
using petal::Sprite;
using petal::Vec2;

// Channels are plain ints, so near() can subtract two of them and get a negative difference
// instead of a wrapped unsigned one.
struct Rgb {
  int r, g, b;
};
// near() streams both colours through this, so a failed check prints the numbers it compared.
std::ostream& operator<<(std::ostream& os, Rgb c) { return os << "(" << c.r << "," << c.g << "," << c.b << ")"; }

// kBlack doubles as the background: draw() clears the canvas first, and checks for "nothing here"
// compare against it.
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0}, kBlack{0, 0, 0},
    kWhite{255, 255, 255};

::testing::AssertionResult near(Rgb got, Rgb want, int tol = 2) {
  // The tolerance applies to each channel on its own. With the default of 2, 126 passes for 128
  // and 125 does not; callers pass 3 or 4 where blending or skewing rounds more.
  if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << got << ", want " << want;
}

// Reads one pixel back through the renderer, counted from the top-left corner. ARGB8888 is a
// packed 32-bit value, so the shifts below pick the right channels on any byte order. Alpha is
// dropped.
Rgb pixel(Canvas& c, int x, int y) {
  uint32_t px = 0;
  SDL_Rect r{x, y, 1, 1};
  SDL_RenderReadPixels(c.renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
  return {static_cast<int>((px >> 16) & 0xff), static_cast<int>((px >> 8) & 0xff), static_cast<int>(px & 0xff)};
}

// Design point -> pixel on a 640 x 960 canvas (y flipped).
Rgb at(Canvas& c, float x, float y) {
  // On the 640 x 960 canvas, design (320, 495) becomes pixel (320, 465). The casts cut off
  // fractions, so sample points should stay a little away from edges.
  Vec2 p = c.view().apply({x, y});
  return pixel(c, static_cast<int>(p.x), static_cast<int>(p.y));
}

// Takes the surface over: it is freed once written, and the caller must not use it afterwards. The
// function returns void because ASSERT_EQ leaves with a plain return.
void savePng(SDL_Surface* s, const fs::path& path) {
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

// The caller owns the result. Flags are 0 and the format carries alpha, so pixels have to be
// filled to become opaque.
SDL_Surface* surface(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888); }

void fill(SDL_Surface* s, int x, int y, int w, int h, Rgb c) {
  SDL_Rect r{x, y, w, h};
  // SDL_FillRect overwrites without blending, so the 255 alpha goes straight into the surface and
  // the area is fully opaque.
  SDL_FillRect(s, &r, SDL_MapRGBA(s->format, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g), static_cast<Uint8>(c.b), 255));
}

// A canvas of w x h pixels: offscreen, or through a renderer the test owns.
struct Target {
  // Stays null when the surface or the renderer could not be made, so tests check it before
  // drawing. The unique_ptr also makes Target uncopyable, which keeps the raw pointers below from
  // being freed twice.
  std::unique_ptr<Canvas> canvas;
  // Null in offscreen mode, as is renderer; there the canvas has its own surface and the
  // destructor has nothing more to free.
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  Target(int w, int h, bool offscreen) {
    if (offscreen) {
      canvas = Canvas::offscreen(w, h);
      return;
    }
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // The renderer draws straight into this surface, so the surface must outlive it.
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer) canvas = std::make_unique<Canvas>(renderer, w, h);
  }
  ~Target() {
    canvas.reset();  // first: it lets go of the renderer's textures
    // The renderer goes before the surface it draws into.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

// The parameter picks the drawing path: true for offscreen, false for the SDL renderer. The
// pictures are written once for the whole suite, while the canvas and the node tree are new for
// each test.
class CanvasTest : public ::testing::TestWithParam<bool> {
 protected:
  static void SetUpTestSuite() {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    root_ = new fs::path(fs::temp_directory_path() / ("vr_canvas_" + std::to_string(::getpid())));
    fs::create_directories(*root_);
    // quad.png, 40 x 40: red top-left, green top-right, blue bottom-left, yellow bottom-right.
    SDL_Surface* q = surface(40, 40);
    // Surface rows run downwards, so y 0 is the top of the picture. With four different colours,
    // each of the eight ways to turn or mirror a square looks different, and one sample per
    // quarter tells them apart.
    fill(q, 0, 0, 20, 20, kRed);
    fill(q, 20, 0, 20, 20, kGreen);
    fill(q, 0, 20, 20, 20, kBlue);
    fill(q, 20, 20, 20, 20, kYellow);
    savePng(q, *root_ / "quad.png");
    // A white picture shows a tint unchanged. At 20 x 20, a scale of 32 by 48 covers the 640 x 960
    // design area exactly.
    SDL_Surface* w = surface(20, 20);
    fill(w, 0, 0, 20, 20, kWhite);
    savePng(w, *root_ / "white.png");
  }
  static void TearDownTestSuite() {
    // With an error_code, remove_all reports a failure instead of throwing out of the teardown.
    std::error_code ec;
    fs::remove_all(*root_, ec);
    delete root_;
  }
  void SetUp() override {
    // Must come before the first sprite() call, which names its picture relative to this root.
    petal::Files::setAssetRoot(root_->string());
    target_ = std::make_unique<Target>(640, 960, GetParam());
    // Borrowed from target_, so it is valid only until TearDown resets that.
    canvas_ = target_->canvas.get();
    ASSERT_TRUE(canvas_);
    tree_ = Node::create();
  }
  void TearDown() override {
    // Users go before what they use: the tree with its sprites, then the canvas and its renderer,
    // then whatever still waits in the release pool, and last the cached textures. The next test
    // then starts with an empty cache, possibly on the other drawing path.
    tree_.reset();
    target_.reset();
    petal::ReleasePool::get().drain();
    petal::TextureCache::get().clear();
  }
  // Adds the sprite to the given parent, or to the root when there is none; pos is in that
  // parent's coordinates. The check is an EXPECT because a gtest ASSERT cannot be used in a
  // function that returns a value.
  Sprite* sprite(const char* picture, Vec2 pos, Node* parent = nullptr) {
    Sprite* s = Sprite::create(picture);
    EXPECT_TRUE(s->texture()) << picture;
    s->setPosition(pos);
    (parent ? parent : tree_.get())->addChild(s);
    return s;
  }
  void draw() {
    canvas_->clear();
    // Counters are zeroed for every draw, so a test that draws in a loop can expect the counts of
    // a single frame.
    canvas_->stats() = {};
    petal::renderTree(*canvas_, tree_.get());
  }
  // The four quarters of a 40 x 40 picture centred on design point c, as seen on screen.
  struct Quarters {
    Rgb topLeft, topRight, bottomLeft, bottomRight;
  };
  // Samples 10 units from the centre both ways, the middle of each 20 x 20 quarter, so rounding by
  // a pixel cannot cross a seam. Design y points up, so "top" is c.y + 10. This suits unscaled
  // pictures at quarter turns or mirrored; other angles need their own points.
  void expectQuarters(Vec2 c, const Quarters& q, const std::string& what) {
    EXPECT_TRUE(near(at(*canvas_, c.x - 10, c.y + 10), q.topLeft)) << what << " top left";
    EXPECT_TRUE(near(at(*canvas_, c.x + 10, c.y + 10), q.topRight)) << what << " top right";
    EXPECT_TRUE(near(at(*canvas_, c.x - 10, c.y - 10), q.bottomLeft)) << what << " bottom left";
    EXPECT_TRUE(near(at(*canvas_, c.x + 10, c.y - 10), q.bottomRight)) << what << " bottom right";
  }

  // Static because SetUpTestSuite runs before any test object exists; that function makes it and
  // TearDownTestSuite deletes it.
  static fs::path* root_;
  std::unique_ptr<Target> target_;
  Canvas* canvas_ = nullptr;
  RefPtr<Node> tree_;
};
fs::path* CanvasTest::root_ = nullptr;

// Checks exact pixels instead of the middles of areas, so a shift by a single pixel fails.
TEST_P(CanvasTest, PlainCopyLandsAtItsPlace) {
  Sprite* s = sprite("quad.png", {100, 200});
  s->setAnchor({0, 0});  // covers design x 100..140, y 200..240: pixel rows 720..759
  draw();
  EXPECT_EQ(canvas_->stats().plainCopies, 1);
  EXPECT_TRUE(near(pixel(*canvas_, 100, 720), kRed)) << "first pixel of the picture";
  EXPECT_TRUE(near(pixel(*canvas_, 139, 759), kYellow)) << "last pixel";
  // The seams lie 20 pixels in: columns 119 and 120 are red and green, rows 739 and 740 red and
  // blue.
  EXPECT_TRUE(near(pixel(*canvas_, 119, 739), kRed));
  EXPECT_TRUE(near(pixel(*canvas_, 120, 739), kGreen));
  EXPECT_TRUE(near(pixel(*canvas_, 119, 740), kBlue));
  // One pixel beyond each side of the picture: left, right, above and below. They must still be
  // background.
  for (auto [x, y] : {std::pair{99, 730}, {140, 730}, {120, 719}, {120, 760}})
    EXPECT_TRUE(near(pixel(*canvas_, x, y), kBlack)) << x << "," << y;
}

TEST_P(CanvasTest, ScaledCopyCoversItsScaledBox) {
  Sprite* s = sprite("quad.png", {320, 480});
  s->setScale(3, 0.5f);  // 120 x 20 around the centre
  draw();
  EXPECT_EQ(canvas_->stats().plainCopies, 1);
  // The box spans x 260..380 and y 470..490. The first two points lie 2 units inside opposite
  // corners; the black ones lie 5 units past the right edge and 3 above the top.
  EXPECT_TRUE(near(at(*canvas_, 262, 488), kRed));
  EXPECT_TRUE(near(at(*canvas_, 378, 472), kYellow));
  EXPECT_TRUE(near(at(*canvas_, 385, 480), kBlack));
  EXPECT_TRUE(near(at(*canvas_, 320, 493), kBlack));
}

TEST_P(CanvasTest, RotatedSpriteTurnsClockwise) {
  struct Case {
    float rot;
    Quarters want;
  };
  // Positive angles turn clockwise on screen. At 90 the left side becomes the top: blue moves from
  // bottom left to top left, and red from top left to top right.
  const Case cases[] = {
      {0, {kRed, kGreen, kBlue, kYellow}},
      {90, {kBlue, kRed, kYellow, kGreen}},
      {180, {kYellow, kBlue, kGreen, kRed}},
      {-90, {kGreen, kYellow, kRed, kBlue}},
  };
  Sprite* s = sprite("quad.png", {320, 480});
  for (const auto& c : cases) {
    s->setRotation(c.rot);
    draw();
    expectQuarters({320, 480}, c.want, "rotation " + std::to_string(c.rot));
  }
  // At 45 degrees clockwise the red quarter points straight up, green right.
  s->setRotation(45);
  // Stats cover just this frame, so the single rotated copy counted next is the 45 degree one.
  draw();
  EXPECT_EQ(canvas_->stats().rotatedCopies, 1);
  // Turned by 45 degrees, the square reaches 40/sqrt(2) = 28.3 units from the centre along the
  // axes, and the middle of each quarter sits about 14 out. Samples at 15 are well inside.
  EXPECT_TRUE(near(at(*canvas_, 320, 495), kRed));
  EXPECT_TRUE(near(at(*canvas_, 335, 480), kGreen));
  EXPECT_TRUE(near(at(*canvas_, 320, 465), kYellow));
  EXPECT_TRUE(near(at(*canvas_, 305, 480), kBlue));
  // Corners of the unrotated square are outside the turned one.
  EXPECT_TRUE(near(at(*canvas_, 338, 498), kBlack));
}

// A hair off a quarter turn, a row's span ends lie far outside int's range: the span is
// still the picture's, not a row dropped or a cast out of range.
TEST_P(CanvasTest, AlmostUnturnedSpriteDrawsAsItsQuarterTurn) {
  struct Case {
    float rot;
    Quarters want;
  };
  // Each angle is a float that really differs from the exact quarter turn: floats near 90 are
  // about 0.0000076 apart, so 90.00001f does not round to 90. The expected colours are those of
  // the nearest quarter turn.
  const Case cases[] = {
      {1e-6f, {kRed, kGreen, kBlue, kYellow}},
      {-1e-6f, {kRed, kGreen, kBlue, kYellow}},
      {90.00001f, {kBlue, kRed, kYellow, kGreen}},
      {179.99999f, {kYellow, kBlue, kGreen, kRed}},
      {-90.00001f, {kGreen, kYellow, kRed, kBlue}},
  };
  Sprite* s = sprite("quad.png", {320, 480});
  for (const auto& c : cases) {
    s->setRotation(c.rot);
    draw();
    expectQuarters({320, 480}, c.want, "rotation " + std::to_string(c.rot));
  }
}

TEST_P(CanvasTest, MirroredSpritesDrawMirrored) {
  struct Case {
    const char* what;
    float sx, sy, rot;
    // Flipping is set apart from the scale's sign, and the two combine: together they cancel and
    // the picture looks unmirrored.
    bool flipX;
    Quarters want;
  };
  // For the first turned case, mirroring in x gives green, red over yellow, blue. A clockwise
  // quarter turn then brings yellow to the top left, green to the top right, red to the bottom
  // right and blue to the bottom left. Turning first and mirroring afterwards would give another
  // picture.
  const Case cases[] = {
      {"scale x -1", -1, 1, 0, false, {kGreen, kRed, kYellow, kBlue}},
      {"scale y -1", 1, -1, 0, false, {kBlue, kYellow, kRed, kGreen}},
      {"both -1", -1, -1, 0, false, {kYellow, kBlue, kGreen, kRed}},
      {"flip x", 1, 1, 0, true, {kGreen, kRed, kYellow, kBlue}},
      {"flip x and scale x -1", -1, 1, 0, true, {kRed, kGreen, kBlue, kYellow}},
      // Mirrored in x first, then turned a quarter clockwise.
      {"scale x -1, 90", -1, 1, 90, false, {kYellow, kGreen, kBlue, kRed}},
      {"scale y -1, 90", 1, -1, 90, false, {kRed, kBlue, kGreen, kYellow}},
  };
  Sprite* s = sprite("quad.png", {320, 480});
  for (const auto& c : cases) {
    s->setScale(c.sx, c.sy);
    s->setRotation(c.rot);
    s->setFlipX(c.flipX);
    draw();
    // Either kind of copy is accepted, since the table mixes upright and turned cases. What
    // matters is that mirroring alone does not need the geometry path.
    EXPECT_EQ(canvas_->stats().plainCopies + canvas_->stats().rotatedCopies, 1) << c.what;
    expectQuarters({320, 480}, c.want, c.what);
  }
}

// The child's turn is applied before the parent's 2:1 stretch, so the picture's sides are no
// longer at right angles. A copy with scale and angle cannot show that, hence one geometry draw
// and no rotated copy.
TEST_P(CanvasTest, RotationInsideAnUnevenScaleIsDrawnSkewed) {
  Node* parent = Node::create();
  parent->setPosition(320, 480);
  parent->setScale(2, 1);
  tree_->addChild(parent);
  Sprite* s = sprite("quad.png", {0, 0}, parent);
  s->setRotation(45);
  draw();
  EXPECT_EQ(canvas_->stats().geometry, 1);
  EXPECT_EQ(canvas_->stats().rotatedCopies, 0);
  // A diamond stretched sideways: half width 40/sqrt(2)*2 = 56.6, half height 28.3.
  EXPECT_TRUE(near(at(*canvas_, 320, 500), kRed, 4));
  // 45 units out is beyond the 28.3 of an unstretched turn but inside the stretched 56.6, so green
  // here proves the parent's scale was applied.
  EXPECT_TRUE(near(at(*canvas_, 365, 480), kGreen, 4));
  EXPECT_TRUE(near(at(*canvas_, 320, 460), kYellow, 4));
  EXPECT_TRUE(near(at(*canvas_, 275, 480), kBlue, 4));
  // Inside the square an unskewed 45 degree turn would cover, outside the stretched diamond.
  EXPECT_TRUE(near(at(*canvas_, 320, 512), kBlack)) << "too tall for the stretched diamond";
  // Inside the diamond, dx/56.6 + dy/28.3 stays below 1. Here it is 40/56.6 + 15/28.3 = 1.24, so
  // the point is outside though neither offset alone is too large.
  EXPECT_TRUE(near(at(*canvas_, 360, 495), kBlack)) << "off the diamond's sloped edge";
}

TEST_P(CanvasTest, OpacityAndTintMix) {
  struct Case {
    const char* what;
    // The two opacities multiply: 128 under a parent of 255, or 255 under a parent of 128, both
    // draw at about half.
    uint8_t opacity, parentOpacity;
    Color3 tint;
    // skewed repeats the mixing on the geometry path; onWhite puts a backdrop underneath so that
    // the share of the background shows too.
    bool skewed, onWhite;
    Rgb want;
  };
  // Each channel is picture * tint * a + background * (1 - a). Blue at 64 over white leaves 255 *
  // 191/255 = 191 in red and green, while blue gets 64 + 191 = 255.
  const Case cases[] = {
      {"opaque", 255, 255, {255, 255, 255}, false, false, kWhite},
      {"half over black", 128, 255, {255, 255, 255}, false, false, {128, 128, 128}},
      {"tinted", 255, 255, {255, 0, 128}, false, false, {255, 0, 128}},
      {"tinted and half", 128, 255, {0, 255, 0}, false, false, {0, 128, 0}},
      {"parent half", 255, 128, {255, 255, 255}, false, false, {128, 128, 128}},
      {"black at half over white", 128, 255, {0, 0, 0}, false, true, {127, 127, 127}},
      {"skewed, tinted and half", 128, 255, {255, 0, 0}, true, false, {128, 0, 0}},
      {"skewed, quarter over white", 64, 255, {0, 0, 255}, true, true, {191, 191, 255}},
  };
  for (const auto& c : cases) {
    tree_->removeAllChildren();
    if (c.onWhite) {
      // Added before the parent node so that it lies under the tested sprite.
      Sprite* back = sprite("white.png", {0, 0});
      back->setAnchor({0, 0});
      back->setScale(32, 48);
    }
    Node* parent = Node::create();
    parent->setPosition(320, 480);
    parent->setOpacity(c.parentOpacity);
    // An uneven scale here and the 30 degree turn on the child are both needed to get a skew.
    if (c.skewed) parent->setScale(3, 1);
    tree_->addChild(parent);
    Sprite* s = sprite("white.png", {0, 0}, parent);
    // Makes the picture 80 x 80 around the sampled point, so the check reads flat colour far from
    // any edge.
    s->setScale(4);
    if (c.skewed) s->setRotation(30);
    s->setOpacity(c.opacity);
    s->setColor(c.tint);
    draw();
    // The backdrop is neither turned nor skewed, so it adds nothing to the geometry count.
    EXPECT_EQ(canvas_->stats().geometry, c.skewed ? 1 : 0) << c.what;
    EXPECT_TRUE(near(at(*canvas_, 320, 480), c.want, 3)) << c.what;
  }
}

TEST_P(CanvasTest, NothingIsDrawnThatCannotBeSeen) {
  struct Case {
    const char* what;
    Vec2 pos;
    float scale, rot;
    uint8_t opacity;
    bool visible;
    // Expected counts for the one sprite: rejected by the canvas, or drawn by any of the three
    // paths. Both are 0 when the picture is skipped without being counted as culled, as with
    // opacity 0 or a hidden node.
    int culled, drawn;
  };
  // The half size is 20, so at x -30 the right edge is at -10, off screen. Turned by 30 degrees
  // the half extent grows to 20 * (cos 30 + sin 30) = 27.3, and 720 - 27.3 is still past 640. At y
  // 975 a 45 degree turn reaches down to 946.7, below the top edge at 960, so it must be drawn.
  const Case cases[] = {
      {"left of the screen", {-30, 480}, 1, 0, 255, true, 1, 0},
      {"below", {320, -25}, 1, 0, 255, true, 1, 0},
      {"far right, rotated", {720, 480}, 1, 30, 255, true, 1, 0},
      {"above", {320, 1000}, 1, 0, 255, true, 1, 0},
      {"half off the left edge", {0, 480}, 1, 0, 255, true, 0, 1},
      {"rotated over the top edge", {320, 975}, 1, 45, 255, true, 0, 1},
      {"scale 0", {320, 480}, 0, 0, 255, true, 1, 0},
      {"opacity 0", {320, 480}, 1, 0, 0, true, 0, 0},
      {"hidden", {320, 480}, 1, 0, 255, false, 0, 0},
  };
  for (const auto& c : cases) {
    tree_->removeAllChildren();
    Sprite* s = sprite("quad.png", c.pos);
    s->setScale(c.scale);
    s->setRotation(c.rot);
    s->setOpacity(c.opacity);
    s->setVisible(c.visible);
    draw();
    const auto& st = canvas_->stats();
    EXPECT_EQ(st.culled, c.culled) << c.what;
    EXPECT_EQ(st.plainCopies + st.rotatedCopies + st.geometry, c.drawn) << c.what;
  }
}

TEST_P(CanvasTest, ExactFitStretchesTheDesignAreaOverAnyCanvas) {
  struct Case {
    int w, h;
  };
  // The last size has another shape than the design area: x is scaled by 1080/640 = 1.6875 and y
  // by 1920/960 = 2.
  for (const auto& c : {Case{640, 960}, Case{1280, 1920}, Case{1080, 1920}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // This target lives for one pass, while the tree and the cached pictures outlive it and are
    // drawn on the next one.
    Target target(c.w, c.h, GetParam());
    Canvas* canvas = target.canvas.get();
    ASSERT_TRUE(canvas);
    EXPECT_NEAR(canvas->view().apply({0, 0}).x, 0, 1e-3);
    EXPECT_NEAR(canvas->view().apply({0, 0}).y, c.h, 1e-3);
    EXPECT_NEAR(canvas->view().apply({640, 960}).x, c.w, 1e-3);
    EXPECT_NEAR(canvas->view().apply({640, 960}).y, 0, 1e-3);

    tree_->removeAllChildren();
    Sprite* back = sprite("white.png", {0, 0});
    back->setAnchor({0, 0});
    back->setScale(32, 48);  // exactly the design area
    back->setColor({100, 100, 100});
    struct Corner {
      // The anchor matches the corner, so each square lies inside the design area: at (640, 960)
      // with anchor (1, 1) it covers x 620..640 and y 940..960.
      Vec2 pos, anchor;
      Color3 tint;
    };
    for (const Corner& k : {Corner{{0, 0}, {0, 0}, {255, 0, 0}}, Corner{{640, 960}, {1, 1}, {0, 255, 0}},
                            Corner{{0, 960}, {0, 1}, {0, 0, 255}}, Corner{{640, 0}, {1, 0}, {255, 255, 0}}}) {
      Sprite* s = sprite("white.png", k.pos);
      s->setAnchor(k.anchor);
      s->setColor(k.tint);
    }
    canvas->clear();
    petal::renderTree(*canvas, tree_.get());
    const int r = c.w - 1, b = c.h - 1;
    EXPECT_TRUE(near(pixel(*canvas, 0, b), kRed)) << "design (0,0) is the bottom-left pixel";
    EXPECT_TRUE(near(pixel(*canvas, r, 0), kGreen)) << "design (640,960) is the top-right pixel";
    EXPECT_TRUE(near(pixel(*canvas, 0, 0), kBlue));
    EXPECT_TRUE(near(pixel(*canvas, r, b), kYellow));
    // The corner squares are stretched with the view: 20 design units = w/32 by h/48 pixels.
    const int cw = c.w * 20 / 640, ch = c.h * 20 / 960;
    EXPECT_TRUE(near(pixel(*canvas, cw - 2, b - ch + 2), kRed));
    EXPECT_TRUE(near(pixel(*canvas, cw + 1, b), {100, 100, 100}));
    EXPECT_TRUE(near(pixel(*canvas, 0, b - ch - 1), {100, 100, 100}));
    // The whole design area is visible: the backdrop reaches every edge, no bars.
    for (auto [x, y] : {std::pair{c.w / 2, 0}, {c.w / 2, b}, {0, c.h / 2}, {r, c.h / 2}})
      EXPECT_TRUE(near(pixel(*canvas, x, y), {100, 100, 100})) << x << "," << y;
  }
}

TEST_P(CanvasTest, SavePngWritesWhatWasDrawn) {
  // Placed in the top-left corner, the picture fills pixels 0..39 both ways, so a file saved
  // upside down would fail.
  Sprite* s = sprite("quad.png", {0, 960});
  s->setAnchor({0, 1});
  draw();
  fs::path out = *root_ / "saved.png";
  ASSERT_TRUE(canvas_->savePng(out.string()));
  SDL_Surface* png = IMG_Load(out.c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 640);
  EXPECT_EQ(png->h, 960);
  // IMG_Load picks a pixel format to suit the file. Converting to ARGB8888 gives px() one known
  // layout.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(png);
  ASSERT_NE(argb, nullptr);
  auto px = [&](int x, int y) {
    // The pitch is in bytes and may include padding, so the row start is taken from it and not
    // from the width.
    uint32_t v = static_cast<const uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x];
    return Rgb{static_cast<int>((v >> 16) & 0xff), static_cast<int>((v >> 8) & 0xff), static_cast<int>(v & 0xff)};
  };
  EXPECT_TRUE(near(px(5, 5), kRed));
  EXPECT_TRUE(near(px(35, 35), kYellow));
  EXPECT_TRUE(near(px(300, 500), kBlack));
  SDL_FreeSurface(argb);
}

TEST_P(CanvasTest, ProgressBarShowsItsLeftPart) {
  petal::ProgressBar* bar = petal::ProgressBar::create("quad.png");
  bar->setPosition(320, 480);
  tree_->addChild(bar);
  bar->setPercent(25);  // the left quarter: x 300..310 in design units
  draw();
  // The picture spans x 300..340 with its colour seam at 320. The point at 315 would be red in a
  // full bar, so black there comes from the cut at 310.
  EXPECT_TRUE(near(at(*canvas_, 305, 490), kRed));
  EXPECT_TRUE(near(at(*canvas_, 305, 470), kBlue));
  EXPECT_TRUE(near(at(*canvas_, 315, 490), kBlack));
  bar->setPercent(0);
  draw();
  EXPECT_TRUE(near(at(*canvas_, 305, 490), kBlack));
}

// One picture shown through many renderers at once (windows, captures, shots): every
// renderer gets a texture of its own, also past the first few, and losing one renderer
// leaves the others' alone.
TEST(TextureTest, EveryRendererGetsItsOwnTexture) {
  SDL_Surface* pic = surface(4, 4);
  fill(pic, 0, 0, 4, 4, kGreen);
  petal::Texture tex(pic, "green");
  constexpr int kRenderers = 6;
  std::vector<std::unique_ptr<Target>> targets;
  // Uses the SDL renderer path, because the test needs each target's renderer to ask the texture
  // about it.
  for (int i = 0; i < kRenderers; ++i) targets.push_back(std::make_unique<Target>(8, 8, false));
  auto drawAll = [&] {
    for (auto& t : targets) {
      t->canvas->clear();
      // Stretches the whole 4 x 4 picture over the design area, which fills the 8 x 8 canvas, so
      // pixel (4, 4) must be green.
      t->canvas->drawPicture(tex, {{0, 0}, {4, 4}}, {640, 960}, petal::Affine::identity(), 255, Color3{});
    }
  };
  drawAll();
  std::vector<SDL_Texture*> made;
  for (auto& t : targets) {
    SDL_Texture* m = tex.forRenderer(t->renderer);
    ASSERT_NE(m, nullptr);
    for (SDL_Texture* other : made) EXPECT_NE(m, other);
    made.push_back(m);
    EXPECT_TRUE(near(pixel(*t->canvas, 4, 4), kGreen));
  }
  targets.erase(targets.begin() + 1);  // its canvas lets go of its texture
  drawAll();
  for (size_t i = 0; i < targets.size(); ++i) {
    // After the second target is gone, the ones behind it moved down by one: index 0 still matches
    // made[0], index 1 matches made[2], and so on.
    EXPECT_EQ(tex.forRenderer(targets[i]->renderer), made[i == 0 ? 0 : i + 1]);
    EXPECT_TRUE(near(pixel(*targets[i]->canvas, 4, 4), kGreen)) << "renderer " << i;
  }
}

// The name function replaces the default index suffix, so a failure shows which drawing path it
// came from.
INSTANTIATE_TEST_SUITE_P(Paths, CanvasTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Offscreen" : "Renderer"; });

}  // namespace
