// Level 5's rubbing and tapping: each rub finishes exactly past its threshold, counted
// in move events over the target whatever the distance; a release sends the tool home,
// keeps the progress and re-arms it; leaving the target stops the sound and coming back
// starts it once; the waxed arm's wobble never stacks; unarmed objects do nothing; the
// tested nodes sit in the layer's space.
#include <cmath>
#include <functional>
#include <string>

#include "activities/GamePlaySceneSpa.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "engine/timeline.h"
#include "tests/support/game_fixture.h"

using namespace petal;

namespace {

class SpaTest : public testsupport::GameFixture {
 protected:
  using Spa = GamePlaySceneSpa;

  void SetUp() override {
    GameFixture::SetUp();
    fresh();
  }
  // A new spa screen, past its entry.
  void fresh() {
    start(Spa::createScene());
    spa = dynamic_cast<Spa*>(Director::get().runningScene()->children().front());
    ASSERT_NE(spa, nullptr);
    seconds(0.5);
  }

  int runUntil(const std::function<bool()>& done, double maxSeconds = 20) {
    for (int n = 0; n <= maxSeconds * 30; ++n) {
      if (done()) return n;
      frames(1);
    }
    return -1;
  }
  int count(const std::string& kind, const std::string& field, const std::string& value) {
    int n = 0;
    for (auto& e : trace_.of(kind)) n += e.field(field) == value;
    return n;
  }
  static Vec2 centre(Node* n) { return n->boundingBox().center(); }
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
  // n moves over `target`, alternating a little either side of its centre.
  void rub(Node* target, int n, float reach = 6) {
    const Vec2 c = centre(target);
    for (int i = 0; i < n; ++i) move({c.x + (i % 2 ? -reach : reach), c.y});
  }
  // The wax stage, armed as the towel's sequence leaves it, with the brush at home.
  void armWax() {
    spa->scrubReady = false;
    spa->waxBrush->setPosition(Spa::kWaxBrushHome);
    spa->waxReady = true;
  }

  Spa* spa = nullptr;
};

TEST_F(SpaTest, EachRubFinishesJustPastItsThreshold) {
  struct Case {
    const char* what;
    std::function<void()> arm;
    std::function<Node*()> tool, target, layer;
    int start, step;            // the layer's opacity before the last moves, +1 or -1
    std::function<bool()> done;
  };
  Case cases[] = {
      {"scrub rises above 230", [] {}, [&] { return spa->scrubBrush; }, [&] { return spa->faceRect; },
       [&] { return spa->scrub; }, 229, +1, [&] { return !spa->scrubReady; }},
      {"drops fall below 120",
       [&] {
         spa->scrubReady = false;
         spa->towel->setPosition(Spa::kTowelHome);
         spa->towelReady = true;
       },
       [&] { return spa->towel; }, [&] { return spa->faceRect; }, [&] { return spa->faceDrops; }, 121, -1,
       [&] { return !spa->towelReady; }},
      {"wax rises above 230", [&] { armWax(); }, [&] { return spa->waxBrush; }, [&] { return spa->dummrRect1; },
       [&] { return spa->leftWax; }, 229, +1, [&] { return !spa->waxReady; }},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    c.arm();
    c.layer()->setOpacity(static_cast<uint8_t>(c.start));
    down(centre(c.tool()));
    move(centre(c.target()));  // one step: 230 / 120, not past yet
    EXPECT_EQ(c.layer()->opacity(), c.start + c.step);
    EXPECT_FALSE(c.done());
    move(centre(c.target()) + Vec2{3, 0});  // the next one finishes it
    EXPECT_TRUE(c.done());
    EXPECT_EQ(c.layer()->opacity(), c.step > 0 ? 255 : 0);
    up(centre(c.target()));
  }
}

TEST_F(SpaTest, OneWaxLayerPastItsThresholdFinishesBoth) {
  armWax();
  spa->leftWax->setOpacity(100);
  spa->rightWax->setOpacity(230);
  down(centre(spa->waxBrush));
  move(centre(spa->dummrRect1));
  EXPECT_FALSE(spa->waxReady);
  EXPECT_FALSE(spa->toolHeld);
  EXPECT_EQ(spa->leftWax->opacity(), 255);
  EXPECT_EQ(spa->rightWax->opacity(), 255);
  EXPECT_FLOAT_EQ(spa->rightWax->rotation(), Spa::kRightWaxRotation);
  EXPECT_FLOAT_EQ(spa->rightHand->rotation(), 0);
  EXPECT_EQ(count("sound", "file", "spa-scene/speaking/when-hand-hairs-remove-done.mp3"), 1);
}

TEST_F(SpaTest, ProgressIsMoveEventsOverTheFaceWhateverTheDistance) {
  down(centre(spa->scrubBrush));
  ASSERT_TRUE(spa->toolHeld);
  const int before = spa->scrub->opacity();
  const Vec2 c = centre(spa->faceRect);
  for (int i = 0; i < 20; ++i) move(c + Vec2{i % 2 ? 60.0f : -60.0f, 0});  // long strokes
  for (int i = 0; i < 20; ++i) move(c + Vec2{i % 2 ? 1.0f : -1.0f, 0});    // tiny ones
  EXPECT_EQ(spa->scrub->opacity(), before + 40);
  EXPECT_FLOAT_EQ(spa->scrubBrush->rotation(), -180);
  // Moves away from the face count nothing and point the hint hand at the face.
  move({560, 300});
  EXPECT_EQ(spa->scrub->opacity(), before + 40);
  // (the hand bobs up and down by 10 where it is put)
  EXPECT_FLOAT_EQ(spa->hintHand()->position().x, Spa::kHandOnFace.x);
  EXPECT_NEAR(spa->hintHand()->position().y, Spa::kHandOnFace.y, 10.01);
  move(c);
  EXPECT_FLOAT_EQ(spa->hintHand()->position().x, ActivityScene::kHandParked.x);
  EXPECT_NEAR(spa->hintHand()->position().y, ActivityScene::kHandParked.y, 10.01);
}

TEST_F(SpaTest, ReleaseSendsTheToolHomeKeepsTheProgressAndRearms) {
  down(centre(spa->scrubBrush));
  rub(spa->faceRect, 50);
  const int reached = spa->scrub->opacity();
  up(centre(spa->faceRect));
  EXPECT_FALSE(spa->scrubReady);  // not while it flies home
  EXPECT_FLOAT_EQ(spa->scrubBrush->rotation(), 0);
  tap(centre(spa->scrubBrush));
  EXPECT_FALSE(spa->toolHeld);
  ASSERT_GE(runUntil([&] { return spa->scrubReady; }, 1), 0);
  EXPECT_EQ(spa->scrubBrush->position(), Spa::kScrubBrushHome);
  EXPECT_EQ(spa->scrub->opacity(), reached);
  EXPECT_EQ(count("anim", "name", "scurbBrushAnimation"), 2);
  // The next drag goes on from there.
  down(centre(spa->scrubBrush));
  rub(spa->faceRect, 10);
  EXPECT_EQ(spa->scrub->opacity(), reached + 10);
}

TEST_F(SpaTest, LeavingTheTargetStopsTheSoundAndComingBackStartsItOnce) {
  down(centre(spa->scrubBrush));
  rub(spa->faceRect, 5);
  EXPECT_EQ(count("sound", "file", "spa-scene/wax-apply.mp3"), 1);
  EXPECT_TRUE(spa->rubSoundOn);
  move({560, 300});
  EXPECT_FALSE(spa->rubSoundOn);
  EXPECT_GE(trace_.of("stop-effects").size(), 1u);
  rub(spa->faceRect, 5);
  EXPECT_EQ(count("sound", "file", "spa-scene/wax-apply.mp3"), 2);
}

TEST_F(SpaTest, TheWaxedArmsWobbleNeverStacks) {
  armWax();
  down(centre(spa->waxBrush));
  for (int round = 0; round < 6; ++round) {
    rub(spa->dummrRect1, 7);
    move({600, 700});  // off the arms: the arm and its wax lie still
    EXPECT_FLOAT_EQ(spa->rightHand->rotation(), 0);
    EXPECT_FLOAT_EQ(spa->rightWax->rotation(), Spa::kRightWaxRotation);
  }
  rub(spa->dummrRect1, 20);
  EXPECT_LE(std::abs(spa->rightHand->rotation()), 5.01f);
  EXPECT_LE(std::abs(spa->rightWax->rotation() - Spa::kRightWaxRotation), 5.01f);
  // Let go over the arms: the brush goes home and the arm stops turning.
  up(centre(spa->dummrRect1));
  seconds(1);
  EXPECT_FLOAT_EQ(spa->rightHand->rotation(), 0);
  EXPECT_FLOAT_EQ(spa->rightWax->rotation(), Spa::kRightWaxRotation);
  EXPECT_TRUE(spa->waxReady);
  EXPECT_EQ(spa->waxBrush->position(), Spa::kWaxBrushHome);
}

TEST_F(SpaTest, ObjectsOfLaterStagesDoNothingUntilArmed) {
  // Everything in sight, nothing armed but the scrub brush.
  spa->shower->setPosition({450, 600});
  spa->towel->setPosition(Spa::kTowelHome);
  spa->machineBtn->setPosition({560, 300});
  spa->machine->setPosition({500, 200});
  trace_.clear();
  for (Node* n : {spa->plate, spa->shower, spa->towelbtn, spa->towel, spa->strip[0], spa->strip[1],
                  spa->machineBtn, spa->machine}) {
    tap(centre(n));
  }
  seconds(3);
  for (auto& e : trace_.of("anim")) EXPECT_NE(e.field("file"), "sPa/Spa.csb") << e.field("name");
  EXPECT_EQ(count("sound", "file", "selection.mp3"), 0);
  EXPECT_FALSE(spa->towelHeld);
}

TEST_F(SpaTest, AStageRunsOnceHoweverOftenItIsTapped) {
  spa->scrubReady = false;
  spa->plateReady = true;
  for (int i = 0; i < 4; ++i) tap(centre(spa->plate));
  EXPECT_EQ(count("anim", "name", "cucumberApplied"), 1);
  ASSERT_GE(runUntil([&] { return spa->showerReady; }, 3), 0);
  EXPECT_EQ(count("anim", "name", "showerMovesIn"), 1);
  EXPECT_EQ(spa->cucumber[0]->opacity(), 255);
  EXPECT_EQ(spa->cucumber[1]->opacity(), 255);
}

TEST_F(SpaTest, TestedNodesSitInTheLayersSpaceThroughTheTimeline) {
  Node* tested[] = {spa->scrubBrush, spa->faceRect, spa->plate, spa->shower, spa->towelbtn, spa->towel,
                    spa->waxBrush, spa->dummrRect1, spa->strip[0], spa->strip[1], spa->machineBtn, spa->machine};
  const char* names[] = {"scurbBrushAnimation", "cucumberApplied", "showerWorks", "btnsMOvesOut", "strip1Applied",
                         "girlMoves", "screenZooms", "trimmerWorks", "screenZoomsOut"};
  for (const char* name : names) {
    spa->spaTimeline()->play(name, false);
    seconds(0.5);
    SCOPED_TRACE(name);
    EXPECT_EQ(spa->root()->position(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(spa->root()->scaleX(), 1);
    EXPECT_FLOAT_EQ(spa->root()->rotation(), 0);
    for (Node* n : tested) {
      ASSERT_NE(n, nullptr);
      EXPECT_EQ(n->parent(), spa->root()) << n->name();
      const Rect box = n->boundingBox(), world = n->worldBox();
      EXPECT_NEAR(box.center().x, world.center().x, 1e-3) << n->name();
      EXPECT_NEAR(box.center().y, world.center().y, 1e-3) << n->name();
    }
  }
}

}  // namespace
