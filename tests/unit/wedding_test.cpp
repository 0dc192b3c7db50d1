// Level 10's taps and drags: nothing armed before its stage, one dish at a time (also
// while one flies back), each dish eaten only by its own guest, the closing sound only
// after an odd last dish, the photo leading to the photo screen, a failed photo giving
// back all it took, one tap acting on home or the camera only, each dish picked where it
// is seen, and the layer's space kept for every tested node; the hands stay inside the
// ring close-up's circle and the signatures on the register's paper.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "activities/GamePlaySceneWedding.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "promotion/exitMenu.h"
#include "tests/support/game_fixture.h"

using namespace petal;

namespace {

class WeddingTest : public testsupport::GameFixture {
 protected:
  using W = GamePlaySceneWedding;

  void SetUp() override {
    GameFixture::SetUp();
    start(W::createScene());
    w = dynamic_cast<W*>(Director::get().runningScene()->children().front());
    ASSERT_NE(w, nullptr);
  }

  int runUntil(const std::function<bool()>& done, double maxSeconds = 30) {
    for (int n = 0; n <= maxSeconds * 30; ++n) {
      if (done()) return n;
      frames(1);
    }
    return -1;
  }
  static Vec2 centre(Node* n) { return n->worldBox().center(); }
  static bool at(Node* n, Vec2 p) {
    return std::abs(n->position().x - p.x) < 1e-3f && std::abs(n->position().y - p.y) < 1e-3f;
  }
  void down(Vec2 p) {
    Dispatcher::get().touchDown(0, p);
    frames(1);
  }
  void move(Vec2 p) {
    Dispatcher::get().touchMove(0, p);
    frames(1);
  }
  void up(Vec2 p) {
    Dispatcher::get().touchUp(0, p);
    frames(1);
  }
  int played(const std::string& file) {
    int n = 0;
    for (auto& e : trace_.of("sound")) n += e.field("file") == file;
    return n;
  }
  int animCount(const std::string& name) {
    int n = 0;
    for (auto& e : trace_.of("anim")) n += e.field("name") == name;
    return n;
  }

  // Plays the rings and the signatures up to the moment the four dishes are ready.
  void toParty() {
    for (int r = 0; r < 2; ++r) {
      ASSERT_GE(runUntil([&] { return w->ringReady[r]; }), 0) << "ring " << r;
      tap(centre(w->ringBox[r]));
    }
    for (int s = 0; s < 2; ++s) {
      ASSERT_GE(runUntil([&] { return w->signatureReady[s]; }), 0) << "signature " << s;
      tap(centre(w->pen));
    }
    ASSERT_GE(runUntil([&] { return w->foodReady[0]; }), 0);
  }
  // Where dish d is picked: near its top, where the dish drawn over it does not reach.
  Vec2 pickPoint(int d) {
    const Rect box = w->food[d]->worldBox();
    return {box.center().x, box.maxY() - 8};
  }
  // Drags dish d from its place to the mouth box of guest g and lets go.
  void feed(int d, int g) {
    const Vec2 from = pickPoint(d), to = centre(w->mouthBox[g]);
    down(from);
    for (int k = 1; k <= 6; ++k) move(from + (to - from) * (k / 6.0f));
    up(to);
  }
  void eatAll(std::initializer_list<int> order) {
    for (int d : order) {
      feed(d, d % 2);
      ASSERT_GE(runUntil([&] { return w->foodEaten[d] && !w->foodInHand; }, 3), 0) << "dish " << d;
    }
  }

  W* w = nullptr;
};

TEST_F(WeddingTest, NothingIsArmedBeforeItsStage) {
  // Before the introduction has armed ring 0: ring boxes, pen and dishes do nothing.
  seconds(4);
  trace_.clear();
  for (Node* n : {w->ringBox[0], w->ringBox[1], w->pen, w->food[0], w->food[3]}) tap(centre(n));
  EXPECT_EQ(played("selection.mp3"), 0);
  EXPECT_EQ(animCount("ring0GoesToHand"), 0);
  EXPECT_EQ(animCount("signature0"), 0);
  EXPECT_FALSE(w->foodInHand);

  // Ring 0 armed: box 1 and the pen still do nothing, and ring 0 goes on once however often
  // it is tapped.
  ASSERT_GE(runUntil([&] { return w->ringReady[0]; }), 0);
  trace_.clear();
  tap(centre(w->ringBox[1]));
  tap(centre(w->pen));
  EXPECT_EQ(played("selection.mp3"), 0);
  tap(centre(w->ringBox[0]));
  tap(centre(w->ringBox[0]));
  EXPECT_EQ(animCount("ring0GoesToHand"), 1);
  EXPECT_EQ(played("church-wedding/speaking/when-wear-ring.mp3"), 1);
  EXPECT_FALSE(w->ringReady[0]);
  EXPECT_FALSE(w->ringReady[1]);
}

TEST_F(WeddingTest, TheCameraWorksOnlyAfterTheFourthDish) {
  toParty();
  trace_.clear();
  tap(centre(w->captureButton()));
  EXPECT_EQ(played("Camera.mp3"), 0);
  EXPECT_TRUE(trace_.of("capture").empty());
  EXPECT_FALSE(w->captureReady);
}

TEST_F(WeddingTest, OneDishAtATimeAlsoWhileOneGoesHome) {
  toParty();
  down(centre(w->food[0]));
  EXPECT_TRUE(w->foodInHand);
  EXPECT_EQ(w->foodIndex, 0);
  // Guest 0 opens her mouth for dish 0.
  EXPECT_FALSE(w->lipsClosed[0]->visible());
  EXPECT_TRUE(w->lipsOpen[0]->visible());
  move({250, 380});
  up({250, 380});
  EXPECT_TRUE(w->lipsClosed[0]->visible());
  // On its way home no dish can be picked, this one neither.
  trace_.clear();
  tap(centre(w->food[1]));
  tap(centre(w->food[0]));
  EXPECT_EQ(played("selection.mp3"), 0);
  EXPECT_EQ(w->foodIndex, 0);
  seconds(0.5);
  EXPECT_TRUE(at(w->food[0], W::kFoodHome[0]));
  EXPECT_FALSE(w->foodInHand);
  for (int d = 0; d < 4; ++d) EXPECT_TRUE(w->foodReady[d]) << d;
  down(centre(w->food[1]));
  EXPECT_EQ(w->foodIndex, 1);
  up(centre(w->food[1]));
}

TEST_F(WeddingTest, EachDishIsEatenOnlyByItsOwnGuest) {
  toParty();
  struct Case {
    int dish, guest;
    bool eaten;
  };
  for (Case c : {Case{0, 1, false}, Case{1, 0, false}, Case{2, 1, false}, Case{3, 0, false}, Case{0, 0, true},
                 Case{1, 1, true}, Case{2, 0, true}, Case{3, 1, true}}) {
    trace_.clear();
    feed(c.dish, c.guest);
    seconds(1);
    EXPECT_EQ(w->foodEaten[c.dish], c.eaten) << c.dish << " to " << c.guest;
    EXPECT_FALSE(w->foodInHand);
    if (c.eaten) {
      EXPECT_EQ(played(c.guest == 0 ? "church-wedding/eat1.mp3" : "church-wedding/eat2.mp3"), 1);
      EXPECT_NEAR(w->food[c.dish]->scaleX(), 0.0f, 1e-4f);
      EXPECT_TRUE(at(w->food[c.dish], W::kMouthPoint[c.dish]));
    } else {
      EXPECT_TRUE(at(w->food[c.dish], W::kFoodHome[c.dish])) << c.dish;
      EXPECT_TRUE(w->foodReady[c.dish]);
    }
    EXPECT_TRUE(w->lipsClosed[c.guest]->visible());
  }
  EXPECT_TRUE(w->captureReady);
}

// The last dish's flight ends with the camera pulsing; only guest 1's adds the sound.
TEST_F(WeddingTest, AnOddLastDishEndsThePartyWithTheClosingSound) {
  toParty();
  eatAll({0, 1, 2});
  trace_.clear();
  eatAll({3});
  EXPECT_TRUE(w->captureReady);
  EXPECT_EQ(played("completion.mp3"), 1);
}

TEST_F(WeddingTest, AnEvenLastDishEndsThePartyWithoutIt) {
  toParty();
  eatAll({0, 1, 3});
  trace_.clear();
  eatAll({2});
  EXPECT_TRUE(w->captureReady);
  EXPECT_EQ(played("completion.mp3"), 0);
}

TEST_F(WeddingTest, ThePhotoLeadsToThePhotoScreen) {
  toParty();
  eatAll({0, 1, 2, 3});
  w->setScaleY(0.9f);  // as squeezed for a banner
  trace_.clear();
  tap(centre(w->captureButton()));
  auto caps = trace_.of("capture");
  ASSERT_EQ(caps.size(), 1u);
  EXPECT_EQ(caps[0].field("ok"), "true");
  EXPECT_TRUE(std::filesystem::exists(Files::writablePath() + "GalleryImageName.png"));
  EXPECT_EQ(played("Camera.mp3"), 1);
  EXPECT_FLOAT_EQ(w->scaleY(), 1.0f);
  EXPECT_FALSE(w->homeButton()->visible());
  EXPECT_FALSE(w->captureButton()->visible());
  EXPECT_FALSE(w->guestEyes[0]->visible());
  EXPECT_FALSE(w->guestEyes[1]->visible());
  auto scenes = trace_.of("scene");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0].field("name"), "GamePlaySceneSnapShot");
}

TEST_F(WeddingTest, AFailedPhotoGivesBackEverythingThePhotoTookAway) {
  toParty();
  eatAll({0, 1, 2, 3});
  // A folder where the picture should go: the capture cannot be written.
  const std::string photo = Files::writablePath() + "GalleryImageName.png";
  std::filesystem::remove(photo);
  std::filesystem::create_directory(photo);
  w->setScaleY(0.9f);  // as squeezed for a banner
  const bool eyesShown[2] = {w->guestEyes[0]->visible(), w->guestEyes[1]->visible()};
  trace_.clear();
  tap(centre(w->captureButton()));
  auto caps = trace_.of("capture");
  ASSERT_EQ(caps.size(), 1u);
  EXPECT_EQ(caps[0].field("ok"), "false");
  EXPECT_TRUE(trace_.of("scene").empty());
  EXPECT_TRUE(w->homeButton()->visible());
  EXPECT_TRUE(w->captureButton()->visible());
  EXPECT_TRUE(w->captureReady);
  EXPECT_FLOAT_EQ(w->scaleY(), 0.9f) << "the banner's squeeze is put back";
  for (int g = 0; g < 2; ++g) EXPECT_EQ(w->guestEyes[g]->visible(), eyesShown[g]) << "guest " << g;

  // The back key opens the exit popup again, and closes it.
  auto* popup = dynamic_cast<exitMenu*>(w->exitPopupButton());
  ASSERT_NE(popup, nullptr);
  Dispatcher::get().keyReleased(Key::Back);
  frames(1);
  EXPECT_TRUE(popup->isOpen);
  Dispatcher::get().keyReleased(Key::Back);
  seconds(0.6);
  EXPECT_FALSE(popup->isOpen);
  EXPECT_TRUE(keys::get(keys::touchState));

  // The music button works again.
  ASSERT_NE(w->soundButton(), nullptr);
  EXPECT_TRUE(w->musicOn());
  tap(w->soundButton()->worldBox().center());
  EXPECT_FALSE(w->musicOn());
  EXPECT_FALSE(keys::get(keys::soundState));

  // The screen hears touches again: home leaves for the level map.
  trace_.clear();
  tap(centre(w->homeButton()));
  seconds(0.5);
  EXPECT_EQ(played("sounds/selection.mp3"), 1);
  EXPECT_FALSE(keys::get(keys::touchState));
}

TEST_F(WeddingTest, WhereHomeAndTheCameraOverlapOnlyTheOneOnTopActs) {
  // Home (60, 900) and the camera (150, 900) share a strip of a few units.
  const Rect home = w->homeButton()->worldBox(), camera = w->captureButton()->worldBox();
  ASSERT_LT(camera.minX(), home.maxX());
  const Vec2 shared{(camera.minX() + home.maxX()) / 2, 900};
  ASSERT_TRUE(home.contains(shared) && camera.contains(shared));
  toParty();
  eatAll({0, 1, 2, 3});
  ASSERT_TRUE(w->captureReady);
  trace_.clear();
  tap(shared);
  // The camera is drawn over home: the photo is taken, the level map is not asked for.
  EXPECT_EQ(trace_.of("capture").size(), 1u);
  EXPECT_EQ(played("Camera.mp3"), 1);
  EXPECT_EQ(played("sounds/selection.mp3"), 0);
  auto scenes = trace_.of("scene");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0].field("name"), "GamePlaySceneSnapShot");
}

TEST_F(WeddingTest, BeforeTheCameraWorksTheSharedStripIsHomes) {
  const Rect home = w->homeButton()->worldBox(), camera = w->captureButton()->worldBox();
  const Vec2 shared{(camera.minX() + home.maxX()) / 2, 900};
  seconds(4);
  trace_.clear();
  tap(shared);
  EXPECT_EQ(played("sounds/selection.mp3"), 1);
  EXPECT_EQ(played("Camera.mp3"), 0);
  EXPECT_FALSE(keys::get(keys::touchState));
}

// The alpha (0..255) of a picture file at (x, y) from its top left; 0 outside it.
int pictureAlpha(const std::string& path, int x, int y) {
  SDL_Surface* png = IMG_Load(path.c_str());
  if (!png) return -1;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(png);
  if (!argb) return -1;
  int a = 0;
  if (x >= 0 && y >= 0 && x < argb->w && y < argb->h)
    a = static_cast<int>(static_cast<uint32_t*>(argb->pixels)[y * (argb->pitch / 4) + x] >> 24);
  SDL_FreeSurface(argb);
  return a;
}

TEST_F(WeddingTest, EachDishIsPickedWhereItIsSeen) {
  toParty();
  // The tart ("food3") and the glass ("food4") stand in front of each other.
  Sprite* tart = dynamic_cast<Sprite*>(w->food[2]);
  Sprite* glass = dynamic_cast<Sprite*>(w->food[3]);
  ASSERT_TRUE(tart && glass);
  ASSERT_TRUE(tart->worldBox().intersects(glass->worldBox()));
  const std::string files[2] = {Files::resolve(tart->pictureName()), Files::resolve(glass->pictureName())};
  // Whether dish d's picture covers the world point p (its box as drawn now, pulsing or not).
  auto covers = [&](int which, Vec2 p) {
    Sprite* dish = which == 0 ? tart : glass;
    const Rect box = dish->worldBox();
    if (!box.contains(p)) return false;
    const Size pic = dish->contentSize();
    const int x = static_cast<int>((p.x - box.minX()) / box.size.w * pic.w);
    const int y = static_cast<int>((box.maxY() - p.y) / box.size.h * pic.h);
    return pictureAlpha(files[which], x, y) > 0;
  };
  Node* onTop = drawnOnTop({tart, glass});
  const Rect area = tart->worldBox();
  int probed[2] = {0, 0};
  for (float y = area.minY() + 4; y < area.maxY(); y += 9) {
    for (float x = area.minX() + 4; x < area.maxX(); x += 9) {
      const Vec2 p{x, y};
      // What the player sees there: the picture drawn on top that covers it.
      const bool tartSeen = covers(0, p), glassSeen = covers(1, p);
      if (!tartSeen && !glassSeen) continue;
      const int seen = tartSeen && glassSeen ? (onTop == glass ? 3 : 2) : (glassSeen ? 3 : 2);
      Dispatcher::get().touchDown(0, p);
      frames(1);
      ASSERT_TRUE(w->foodInHand) << p.x << "," << p.y;
      EXPECT_EQ(w->foodIndex, seen) << "at " << p.x << "," << p.y;
      ++probed[seen - 2];
      Dispatcher::get().touchUp(0, p);
      frames(1);
      ASSERT_GE(runUntil([&] { return !w->foodInHand && w->foodReady[2] && w->foodReady[3]; }, 2), 0);
    }
  }
  EXPECT_GT(probed[0], 5);
  EXPECT_GT(probed[1], 5);
}

TEST_F(WeddingTest, HandsStayInTheCloseUpAndSignaturesOnThePaper) {
  Node* zoom = w->root()->child("zoomScreen");
  Node* panel = zoom ? zoom->child("zoomPanel") : nullptr;
  Node* card = w->root()->child("card");
  ASSERT_TRUE(panel && card);
  Node* hands[2] = {w->root()->child("hand0"), w->root()->child("hand1")};
  Node* sigs[2] = {card->child("sig0"), card->child("sig1")};
  ASSERT_TRUE(hands[0] && hands[1] && sigs[0] && sigs[1]);
  int handFrames = 0, sigFrames = 0;
  // Every frame of the rings and the signatures: a hand seen while the close-up is fully
  // open keeps its corners inside the close-up's circle (its rim is 14 wide); a signature
  // being drawn keeps 24 inside the paper's edges.
  auto check = [&] {
    if (zoom->scaleX() > 0.999f) {
      const Rect circle = panel->worldBox();
      const float r = circle.size.w / 2 - 14;
      for (Node* h : hands) {
        if (!h->visible() || h->opacity() == 0) continue;
        const Rect b = h->worldBox();
        for (Vec2 c : {Vec2{b.minX(), b.minY()}, Vec2{b.maxX(), b.minY()}, Vec2{b.minX(), b.maxY()},
                       Vec2{b.maxX(), b.maxY()}}) {
          EXPECT_LE(std::hypot(c.x - circle.center().x, c.y - circle.center().y), r + 0.5f) << h->name();
        }
        ++handFrames;
      }
    }
    const Rect paper = card->worldBox();
    for (Node* s : sigs) {
      if (!s->visible() || s->opacity() == 0 || s->worldBox().size.w < 1) continue;
      const Rect b = s->worldBox();
      EXPECT_GE(b.minX(), paper.minX() + 24 - 0.5f) << s->name();
      EXPECT_LE(b.maxX(), paper.maxX() - 24 + 0.5f) << s->name();
      EXPECT_GE(b.minY(), paper.minY() + 24 - 0.5f) << s->name();
      EXPECT_LE(b.maxY(), paper.maxY() - 24 + 0.5f) << s->name();
      ++sigFrames;
    }
    return false;
  };
  for (int r = 0; r < 2; ++r) {
    ASSERT_GE(runUntil([&] { check(); return w->ringReady[r]; }), 0) << "ring " << r;
    tap(centre(w->ringBox[r]));
  }
  for (int s = 0; s < 2; ++s) {
    ASSERT_GE(runUntil([&] { check(); return w->signatureReady[s]; }), 0) << "signature " << s;
    tap(centre(w->pen));
  }
  ASSERT_GE(runUntil([&] { check(); return w->foodReady[0]; }), 0);
  EXPECT_GT(handFrames, 30);
  EXPECT_GT(sigFrames, 30);
}

TEST_F(WeddingTest, TestedNodesSitInTheLayersSpace) {
  toParty();
  std::vector<Node*> tested = {w->ringBox[0], w->ringBox[1], w->pen, w->mouthBox[0], w->mouthBox[1]};
  for (Node* f : w->food) tested.push_back(f);
  for (Node* n : tested) {
    ASSERT_NE(n, nullptr);
    const Rect box = n->boundingBox(), world = n->worldBox();
    EXPECT_NEAR(box.center().x, world.center().x, 0.01f) << n->name();
    EXPECT_NEAR(box.center().y, world.center().y, 0.01f) << n->name();
    EXPECT_NEAR(box.size.w, world.size.w, 0.01f) << n->name();
  }
}

}  // namespace
