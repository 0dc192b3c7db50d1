// Level 10's taps and drags: nothing armed before its stage, one dish at a time (also
// while one flies back), each dish eaten only by its own guest, the closing sound only
// after an odd last dish, the photo leading to the photo screen, a failed photo giving
// home and the camera back, and the layer's space kept for every tested node.
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "activities/GamePlaySceneWedding.h"
#include "engine/files.h"
#include "engine/sprite.h"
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

TEST_F(WeddingTest, AFailedPhotoGivesHomeAndTheCameraBack) {
  toParty();
  eatAll({0, 1, 2, 3});
  // A folder where the picture should go: the capture cannot be written.
  const std::string photo = Files::writablePath() + "GalleryImageName.png";
  std::filesystem::remove(photo);
  std::filesystem::create_directory(photo);
  trace_.clear();
  tap(centre(w->captureButton()));
  auto caps = trace_.of("capture");
  ASSERT_EQ(caps.size(), 1u);
  EXPECT_EQ(caps[0].field("ok"), "false");
  EXPECT_TRUE(trace_.of("scene").empty());
  EXPECT_TRUE(w->homeButton()->visible());
  EXPECT_TRUE(w->captureButton()->visible());
  EXPECT_TRUE(w->captureReady);
  // The screen hears touches again: home leaves for the level map.
  trace_.clear();
  tap(centre(w->homeButton()));
  seconds(0.5);
  EXPECT_EQ(played("sounds/selection.mp3"), 1);
  EXPECT_FALSE(keys::get(keys::touchState));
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
