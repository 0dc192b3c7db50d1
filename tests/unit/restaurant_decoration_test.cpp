// Level 4's drag and taps: the flower pot picked up alone and sent to its spot when let
// go elsewhere, the basket parts, the cut times with taps during a cut ignored, a
// placement voice drawn for every petal and flower, the bouquets set back to half size,
// one flag at a time with the tested nodes in the layer's space, the hint hand, the lock.
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>

#include "activities/GamePlayScenerestaurantDecoration.h"
#include "core/LevelUp.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "engine/timeline.h"
#include "tests/support/game_fixture.h"

using namespace petal;

namespace {

class RestaurantDecorationTest : public testsupport::GameFixture {
 protected:
  using RD = GamePlayScenerestaurantDecoration;

  void SetUp() override {
    GameFixture::SetUp();
    start(RD::createScene());
    rd = dynamic_cast<RD*>(Director::get().runningScene()->children().front());
    ASSERT_NE(rd, nullptr);
  }

  // Advances frame by frame until `done` holds; the frames it took, or -1 after `maxSeconds`.
  int runUntil(const std::function<bool()>& done, double maxSeconds = 30) {
    for (int n = 0; n <= maxSeconds * 30; ++n) {
      if (done()) return n;
      frames(1);
    }
    return -1;
  }
  int animCount(const std::string& name) {
    int n = 0;
    for (auto& e : trace_.of("anim")) n += e.field("name") == name;
    return n;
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
  void tapNode(Node* n) {
    ASSERT_NE(n, nullptr);
    tap(centre(n));
  }

  // Sounds started since the recorder was last cleared, the two idle loops left out.
  std::vector<std::string> stageSounds() {
    std::vector<std::string> out;
    for (auto& e : trace_.of("sound"))
      if (e.field("file").rfind("expressions/", 0) != 0) out.push_back(e.field("file"));
    return out;
  }
  int played(const std::string& file) {
    int n = 0;
    for (auto& s : stageSounds()) n += s == file;
    return n;
  }

  int armedCount() const {
    int n = rd->basketFlowerReady + rd->glueReady + rd->coverReady + rd->coverApplyReady + rd->ribbonReady;
    for (int f : rd->petalReady) n += f != 0;
    for (bool f : rd->cutReady) n += f;
    for (bool f : rd->flowerReady) n += f;
    for (bool f : rd->bouquetButtonReady) n += f;
    for (bool f : rd->bouquetReady) n += f;
    return n;
  }

  // The node the armed flag asks the player to tap, or null (the pot is dragged instead).
  Node* armedTarget() const {
    if (rd->glueReady) return rd->glue;
    if (rd->petalReady[rd->petalIndex]) return rd->petals[rd->petalIndex];
    if (rd->cutReady[rd->cutIndex]) return rd->scissor;
    if (rd->flowerReady[rd->flowerIndex]) return rd->flowers[rd->flowerIndex];
    if (rd->coverReady || rd->coverApplyReady) return rd->cover;
    if (rd->ribbonReady) return rd->ribbon;
    for (int i = 0; i < 3; ++i) {
      if (rd->bouquetButtonReady[i]) return rd->bouquetButtons[i];
      if (rd->bouquetReady[i]) return rd->bouquets[i];
    }
    return nullptr;
  }

  // Drags the pot from where it is to the basket, one move at a time, and lets go.
  void potIntoBasket() {
    ASSERT_GE(runUntil([&] { return rd->basketFlowerReady; }), 0);
    const Vec2 from = centre(rd->flowerPot), to = centre(rd->basketPart[1]);
    down(from);
    for (int k = 1; k <= 10; ++k) move(from + (to - from) * (k / 10.0f));
    up(to);
  }

  // Plays on, dragging the pot in and tapping whatever is armed, until `stop` holds.
  void playUntil(const std::function<bool()>& stop, double maxSeconds = 200) {
    for (int n = 0; n < maxSeconds * 30 && !stop(); ++n) {
      if (rd->basketFlowerReady) {
        potIntoBasket();
      } else if (Node* t = armedTarget()) {
        tapNode(t);
      } else {
        frames(1);
      }
    }
    ASSERT_TRUE(stop());
  }

  RD* rd = nullptr;
};

TEST_F(RestaurantDecorationTest, IntroArmsThePotAfterItsSequence) {
  // 3 s start, then 2.1 s, 1 s and 4.5 s on the popup; the pot cannot be taken before.
  seconds(5);
  down(centre(rd->flowerPot));
  EXPECT_FALSE(rd->basketFlowerHeld);
  up(centre(rd->flowerPot));
  const int waited = runUntil([&] { return rd->basketFlowerReady; });
  ASSERT_GE(waited, 0);
  EXPECT_NEAR(5 + 2.0 / 30 + waited / 30.0, 3 + 2.1 + 1 + 4.5, 1.5 / 30);
  EXPECT_TRUE(rd->rootTimeline()->isPlaying());
  EXPECT_TRUE(at(rd->boy, RD::kBoySpot));
  EXPECT_TRUE(rd->boyTimeline->isPlaying());
}

TEST_F(RestaurantDecorationTest, PickingUpThePotTakesTheTouchAlone) {
  ASSERT_GE(runUntil([&] { return rd->basketFlowerReady; }), 0);
  rd->fingerSparkle()->stop();
  trace_.clear();
  down(centre(rd->flowerPot));
  EXPECT_TRUE(rd->basketFlowerHeld);
  EXPECT_FALSE(rd->fingerSparkle()->isActive());
  EXPECT_FALSE(rd->rootTimeline()->isPlaying());
  EXPECT_EQ(rd->rootTimeline()->currentFrame(), RD::kPotHeldFrame);
  EXPECT_FALSE(rd->basketPart[0]->visible());
  EXPECT_TRUE(rd->basketPart[1]->visible());
  EXPECT_EQ(stageSounds(), std::vector<std::string>{"selection.mp3"});
  // A plain tap elsewhere restarts the sparkle, so the check above can see a difference.
  up(centre(rd->flowerPot));
  seconds(0.6);
  down({600, 500});
  EXPECT_TRUE(rd->fingerSparkle()->isActive());
  up({600, 500});
}

TEST_F(RestaurantDecorationTest, PotLetGoOutsideGoesToItsSpotNotWhereItWasPicked) {
  ASSERT_GE(runUntil([&] { return rd->basketFlowerReady; }), 0);
  // Picked up away from its spot (as if an earlier drag had left it there), moved, let go.
  rd->flowerPot->setPosition({470, 120});
  down({470, 120});
  ASSERT_TRUE(rd->basketFlowerHeld);
  move({520, 100});
  EXPECT_TRUE(at(rd->flowerPot, {520, 100}));  // exactly at the finger
  EXPECT_FLOAT_EQ(rd->hintHand()->position().x, RD::kHandOnBasket.x);
  up({520, 100});
  EXPECT_FALSE(rd->basketFlowerReady);
  EXPECT_GT(rd->hintHand()->position().x, 640.0f);
  trace_.clear();
  seconds(0.5);
  EXPECT_TRUE(at(rd->flowerPot, RD::kPotHome));
  EXPECT_TRUE(rd->basketFlowerReady);
  EXPECT_FALSE(rd->basketFlowerHeld);
  EXPECT_EQ(animCount("flowerAnimation"), 1);
  // Basket part 0 stays hidden until the pot is in the basket.
  EXPECT_FALSE(rd->basketPart[0]->visible());

  // A cancelled touch sends it home the same way.
  down(centre(rd->flowerPot));
  move({500, 90});
  Dispatcher::get().touchCancel(0, {500, 90});
  frames(1);
  seconds(0.5);
  EXPECT_TRUE(at(rd->flowerPot, RD::kPotHome));
  EXPECT_TRUE(rd->basketFlowerReady);
  EXPECT_FALSE(rd->basketPart[0]->visible());
}

TEST_F(RestaurantDecorationTest, PotDroppedIntoTheBasketStaysThere) {
  ASSERT_GE(runUntil([&] { return rd->basketFlowerReady; }), 0);
  trace_.clear();
  const Vec2 from = centre(rd->flowerPot), to = centre(rd->basketPart[1]);
  down(from);
  int moves = 0;
  while (moves < 10 && rd->basketFlowerHeld) move(from + (to - from) * (++moves / 10.0f));
  EXPECT_LT(moves, 10);  // dropped as soon as the boxes touch, before the finger gets there
  EXPECT_FALSE(rd->basketFlowerHeld);
  EXPECT_FALSE(rd->basketFlowerReady);
  EXPECT_TRUE(at(rd->flowerPot, RD::kPotInBasket));
  EXPECT_TRUE(rd->basketPart[0]->visible());
  EXPECT_FALSE(rd->basketPart[1]->visible());
  ASSERT_NE(rd->flowerParticle, nullptr);
  EXPECT_TRUE(rd->flowerParticle->visible());
  EXPECT_GT(rd->hintHand()->position().x, 640.0f);
  EXPECT_EQ(played("flower-decoration/speaking/when-flower-drop-in-basket.mp3"), 1);
  // Further moves and the release leave it where it is.
  move({500, 100});
  up({500, 100});
  seconds(1);
  EXPECT_TRUE(at(rd->flowerPot, RD::kPotInBasket));
  // Then the hall grows, the first board comes and the glue is armed with its voice.
  ASSERT_GE(runUntil([&] { return rd->glueReady; }), 0);
  EXPECT_EQ(animCount("bgScaling"), 1);
  EXPECT_EQ(animCount("zoomScreenComes"), 1);
  EXPECT_EQ(played("flower-decoration/speaking/glue-add.mp3"), 1);
  EXPECT_TRUE(rd->lampTimeline->isPlaying());
}

TEST_F(RestaurantDecorationTest, CutsRunTheirTimesAndTapsDuringACutAreIgnored) {
  playUntil([&] { return rd->cutReady[0]; });
  for (int c = 0; c < 3; ++c) {
    ASSERT_TRUE(rd->cutReady[c]) << c;
    trace_.clear();
    const double tapped = Director::get().gameTime();
    tapNode(rd->scissor);
    ASSERT_FALSE(rd->cutReady[c]);
    // Taps during the cut start nothing.
    for (int k = 0; k < 3; ++k) {
      seconds(1.0);
      tapNode(rd->scissor);
    }
    EXPECT_EQ(animCount("scissorCuts" + std::to_string(c)), 1) << c;
    int loops = 0;
    for (auto& e : trace_.of("sound")) loops += e.field("file") == "scissor-loop.mp3" && e.field("loop") == "true";
    EXPECT_EQ(loops, 1) << c;
    EXPECT_TRUE(trace_.of("stop-effects").empty()) << c;  // the loop plays on until the cut time ends
    const int waited = c < 2 ? runUntil([&] { return rd->cutReady[c + 1]; })
                             : runUntil([&] { return animCount("zoom2MovesOut") == 1; });
    ASSERT_GE(waited, 0) << c;
    EXPECT_NEAR(Director::get().gameTime() - tapped, RD::kCutTime[c] + (c < 2 ? 0.0 : 0.3), 1.5 / 30) << c;
    EXPECT_EQ(trace_.of("stop-effects").size(), 1u) << c;
    EXPECT_EQ(rd->cutIndex, c < 2 ? c + 1 : 2);
  }
}

TEST_F(RestaurantDecorationTest, EveryPetalAndFlowerDrawsItsPlacementVoice) {
  petal::seedRandom(1);
  std::set<std::string> heard;
  int placements = 0;
  for (int n = 0; n < 250 * 30 && !rd->coverReady; ++n) {
    if (rd->basketFlowerReady) {
      potIntoBasket();
      continue;
    }
    Node* t = armedTarget();
    if (!t) {
      frames(1);
      continue;
    }
    const bool placing = t == rd->petals[rd->petalIndex] || t == rd->flowers[rd->flowerIndex];
    trace_.clear();
    tapNode(t);
    if (!placing) continue;
    seconds(1.0);  // the placed step runs 1 s after the tap
    std::vector<std::string> voices;
    for (auto& s : stageSounds())
      if (s.rfind("flower-decoration/speaking/", 0) == 0 && s.find("when-") == std::string::npos) voices.push_back(s);
    ASSERT_EQ(voices.size(), 1u) << "placement " << placements;
    ASSERT_GE(rd->expressionIndex, 0);
    ASSERT_LE(rd->expressionIndex, 2);
    EXPECT_EQ(voices[0], "flower-decoration/speaking/" + std::to_string(rd->expressionIndex) + ".mp3");
    heard.insert(voices[0]);
    ++placements;
  }
  EXPECT_TRUE(rd->coverReady);
  EXPECT_EQ(placements, 12);  // nine petals and three flowers
  EXPECT_GT(heard.size(), 1u);
}

TEST_F(RestaurantDecorationTest, OneFlagAtATimeThroughTheWholeLevel) {
  int petalsPlaced = 0, cuts = 0, flowersPlaced = 0, bouquetsPlaced = 0, coverTaps = 0;
  Node* root = rd->root();
  for (int n = 0; n < 300 * 30 && !(rd->levelUpPopup() && rd->levelUpPopup()->active()); ++n) {
    ASSERT_LE(armedCount(), 1) << "at " << Director::get().gameTime() << " s";
    // What the player sees is what a tap hits: the root stays in the layer's space.
    const Affine tr = root->worldTransform();
    ASSERT_TRUE(tr.a == 1 && tr.b == 0 && tr.c == 0 && tr.d == 1 && tr.tx == 0 && tr.ty == 0);
    if (rd->basketFlowerReady) {
      potIntoBasket();
      continue;
    }
    Node* t = armedTarget();
    if (!t) {
      frames(1);
      continue;
    }
    for (int i = 0; i < 9; ++i) petalsPlaced += t == rd->petals[i];
    cuts += t == rd->scissor;
    for (int i = 0; i < 3; ++i) flowersPlaced += t == rd->flowers[i];
    coverTaps += t == rd->cover;
    int bouquet = -1;
    for (int i = 0; i < 3; ++i)
      if (t == rd->bouquets[i]) bouquet = i;
    const Vec2 p = centre(t);
    Dispatcher::get().touchDown(0, p);
    if (bouquet >= 0) {
      // Wherever its pulse was, the tapped bouquet is back at half size before it moves off.
      EXPECT_FLOAT_EQ(rd->bouquets[bouquet]->scaleX(), 0.5f);
      EXPECT_FLOAT_EQ(rd->bouquets[bouquet]->scaleY(), 0.5f);
      ++bouquetsPlaced;
    }
    frames(1);
    up(p);
  }
  ASSERT_NE(rd->levelUpPopup(), nullptr);
  EXPECT_TRUE(rd->levelUpPopup()->active());
  EXPECT_EQ(petalsPlaced, 9);
  EXPECT_EQ(cuts, 3);
  EXPECT_EQ(flowersPlaced, 3);
  EXPECT_EQ(coverTaps, 2);
  EXPECT_EQ(bouquetsPlaced, 3);
  EXPECT_EQ(armedCount(), 0);
  for (Node* p : rd->petals) EXPECT_FALSE(p->visible());
  EXPECT_TRUE(at(rd->boy1, RD::kBoy1Spot));
  EXPECT_FLOAT_EQ(rd->homeButton()->scale(), 0.0f);
  EXPECT_FLOAT_EQ(rd->nextButton()->scale(), 0.0f);
}

TEST_F(RestaurantDecorationTest, BouquetsSayTheirLinesAndTheLastEndsTheLevel) {
  playUntil([&] { return rd->bouquetButtonReady[0]; });
  const char* lines[3] = {"flower-decoration/speaking/3.mp3", "flower-decoration/speaking/2.mp3",
                          "flower-decoration/speaking/1.mp3"};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(rd->bouquetButtonReady[i]) << i;
    tapNode(rd->bouquetButtons[i]);
    ASSERT_GE(runUntil([&] { return rd->bouquetReady[i]; }), 0) << i;
    trace_.clear();
    tapNode(rd->bouquets[i]);
    seconds(1.0);
    EXPECT_EQ(played(lines[i]), 1) << i;
    if (i < 2) {
      EXPECT_TRUE(rd->bouquetButtonReady[i + 1]);
      EXPECT_EQ(animCount("btn" + std::to_string(i + 1) + "Blinks"), 1);
    }
  }
  EXPECT_EQ(animCount("btnsMoveOut"), 1);
  EXPECT_EQ(rd->levelUpPopup(), nullptr);
  seconds(2.3);
  ASSERT_NE(rd->levelUpPopup(), nullptr);  // the ending sequence has begun
  EXPECT_FLOAT_EQ(rd->homeButton()->scale(), 0.0f);
}

TEST_F(RestaurantDecorationTest, HintHandPointsAtTheBasketAndTheCover) {
  ASSERT_GE(runUntil([&] { return rd->basketFlowerReady; }), 0);
  EXPECT_GT(rd->hintHand()->position().x, 640.0f);
  down(centre(rd->flowerPot));
  move(centre(rd->flowerPot) + Vec2{20, -10});
  Vec2 hand = rd->hintHand()->position();
  EXPECT_FLOAT_EQ(hand.x, RD::kHandOnBasket.x);
  EXPECT_NEAR(hand.y, RD::kHandOnBasket.y, 10.01f);  // it bobs by 10
  // Its fingertip, about 50 above its centre, is on the drop target.
  EXPECT_TRUE(rd->basketPart[1]->boundingBox().contains(RD::kHandOnBasket + Vec2{0, 50}));
  up(centre(rd->flowerPot) + Vec2{20, -10});

  playUntil([&] { return rd->coverApplyReady; });
  hand = rd->hintHand()->position();
  EXPECT_FLOAT_EQ(hand.x, RD::kHandOnCover.x);
  EXPECT_NEAR(hand.y, RD::kHandOnCover.y, 10.01f);
  EXPECT_TRUE(rd->cover->boundingBox().contains(RD::kHandOnCover + Vec2{0, 50}));
  EXPECT_TRUE(rd->cover->boundingBox().contains(RD::kHandOnCover));
  tapNode(rd->cover);
  EXPECT_GT(rd->hintHand()->position().x, 640.0f);
  EXPECT_FALSE(rd->coverApplyReady);
}

TEST_F(RestaurantDecorationTest, LockedTouchIsRefusedAndMovesNoPupil) {
  ASSERT_GE(runUntil([&] { return rd->basketFlowerReady; }), 0);
  for (Node* l : rd->lens) ASSERT_NE(l, nullptr);
  rd->disableSceneTouch();
  trace_.clear();
  down(centre(rd->flowerPot));
  move({630, 950});
  EXPECT_FALSE(rd->basketFlowerHeld);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(rd->lens[k]->position(), rd->lensHome[k]) << k;
  up({630, 950});
  EXPECT_TRUE(rd->basketFlowerReady);
  EXPECT_TRUE(at(rd->flowerPot, RD::kPotHome));
  EXPECT_TRUE(stageSounds().empty());

  // Open again, a touch moves all four pupils towards the finger and back on release.
  rd->enableSceneTouch();
  down({630, 950});
  for (int k = 0; k < 4; ++k) {
    EXPECT_GT(rd->lens[k]->position().x, rd->lensHome[k].x) << k;
    EXPECT_GT(rd->lens[k]->position().y, rd->lensHome[k].y) << k;
  }
  up({630, 950});
  for (int k = 0; k < 4; ++k) EXPECT_EQ(rd->lens[k]->position(), rd->lensHome[k]) << k;
}

}  // namespace
