// Level 3's drags and taps: one piece of garbage at a time, nothing picked up while a
// piece flies into the bin or goes home, the sponge counted in move events and kept
// when the brush leaves the spot or is let go, no finger sparkle for a pick-up,
// unarmed objects, and the layer's space kept for every tested node.
#include <cmath>
#include <functional>
#include <string>

#include "activities/GamePlaySceneResturantCleaning.h"
#include "core/LevelUp.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "engine/timeline.h"
#include "tests/support/game_fixture.h"

using namespace petal;

namespace {

class RestaurantCleaningTest : public testsupport::GameFixture {
 protected:
  using RC = GamePlaySceneResturantCleaning;

  void SetUp() override {
    GameFixture::SetUp();
    start(RC::createScene());
    rc = dynamic_cast<RC*>(Director::get().runningScene()->children().front());
    ASSERT_NE(rc, nullptr);
  }

  // Advances frame by frame until `done` holds; the frames it took, or -1 after `maxSeconds`.
  int runUntil(const std::function<bool()>& done, double maxSeconds = 20) {
    for (int n = 0; n <= maxSeconds * 30; ++n) {
      if (done()) return n;
      frames(1);
    }
    return -1;
  }
  bool animPlayed(const std::string& name) {
    for (auto& e : trace_.of("anim"))
      if (e.field("name") == name) return true;
    return false;
  }
  int runUntilAnim(const std::string& name, double maxSeconds = 20) {
    return runUntil([&] { return animPlayed(name); }, maxSeconds);
  }

  static Vec2 centre(Node* n) { return n->worldBox().center(); }
  static bool at(Node* n, Vec2 p) {
    return std::abs(n->position().x - p.x) < 1e-3f && std::abs(n->position().y - p.y) < 1e-3f;
  }
  void down(Vec2 p, int id = 0) {
    Dispatcher::get().touchDown(id, p);
    frames(1);
  }
  void move(Vec2 p, int id = 0) {
    Dispatcher::get().touchMove(id, p);
    frames(1);
  }
  void up(Vec2 p, int id = 0) {
    Dispatcher::get().touchUp(id, p);
    frames(1);
  }

  // Sounds started since the recorder was last cleared, idle voice lines left out.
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

  void toGarbageStage() { ASSERT_GE(runUntil([&] { return rc->garbageReady[0]; }), 0); }
  // Drags piece i onto the bin and lets it fly in.
  void binPiece(int i) {
    down(centre(rc->garbage[i]));
    move(centre(rc->dustBinBack));
    up(centre(rc->dustBinBack));
    ASSERT_GE(runUntil([&] { return !rc->garbageHeld; }, 3), 0);
  }
  void toSpongeStage() {
    toGarbageStage();
    for (int i = 0; i < 6; ++i) binPiece(i);
    ASSERT_GE(runUntil([&] { return rc->chairReady; }, 3), 0);
    tap(centre(rc->chair));
    ASSERT_GE(runUntilAnim("vaccumBlinks", 5), 0);
    tap(centre(rc->cleaner));
    ASSERT_GE(runUntilAnim("brushBlinks", 8), 0);
    trace_.clear();
  }

  RC* rc = nullptr;
};

TEST_F(RestaurantCleaningTest, TapsOnUnarmedObjectsDoNothing) {
  seconds(5.5);  // the intro has said its lines: only the cleaner and the brush are armed, off screen
  EXPECT_TRUE(rc->cleanerReady);
  EXPECT_TRUE(rc->brushReady);
  const Rect screen{{0, 0}, {640, 960}};
  EXPECT_FALSE(rc->cleaner->boundingBox().intersects(screen));
  EXPECT_FALSE(rc->spongeBrush->boundingBox().intersects(screen));
  EXPECT_EQ(rc->dirtySpot->opacity(), 255);

  Node* targets[] = {rc->garbage[0], rc->garbage[3], rc->garbage[5], rc->chair, rc->dirtySpot, rc->dustBinBack};
  trace_.clear();
  for (Node* t : targets) tap(centre(t));
  EXPECT_TRUE(stageSounds().empty());
  EXPECT_FALSE(rc->garbageHeld);
  EXPECT_FALSE(rc->brushHeld);
  EXPECT_FALSE(rc->chairReady);

  // With the garbage armed, the tools and the chair still do nothing.
  toGarbageStage();
  trace_.clear();
  for (Node* t : {rc->chair, rc->dirtySpot, rc->spray, rc->pencil, rc->stick}) tap(centre(t));
  EXPECT_TRUE(stageSounds().empty());
  EXPECT_FALSE(rc->garbageHeld);
  for (bool ready : rc->sprayReady) EXPECT_FALSE(ready);
  for (bool ready : rc->pencilReady) EXPECT_FALSE(ready);
}

TEST_F(RestaurantCleaningTest, GarbageIsArmedAfterTheIntro) {
  // 3 s start, the popup 1.1 s + 1 s + 5.3 s, then 1.16 s after the basket.
  const int waited = runUntil([&] { return rc->garbageReady[0]; });
  EXPECT_NEAR(waited / 30.0, 3 + 1.1 + 1 + 5.3 + 1.16, 1.5 / 30);
  for (bool ready : rc->garbageReady) EXPECT_TRUE(ready);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(rc->garbageTimeline[i]->isPlaying()) << i;
  EXPECT_TRUE(at(rc->bride, RC::kBrideSpot));
}

TEST_F(RestaurantCleaningTest, OnlyOnePieceIsDraggedAtATime) {
  toGarbageStage();
  trace_.clear();
  down(centre(rc->garbage[0]));
  ASSERT_TRUE(rc->garbageHeld);
  EXPECT_EQ(rc->selectedGarbage, 0);
  EXPECT_EQ(rc->garbage[0]->localZ(), 2);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(rc->garbageTimeline[i]->isPlaying()) << i;

  // A second finger on another piece picks nothing up.
  const Vec2 home1 = rc->garbage[1]->position();
  down(centre(rc->garbage[1]), 1);
  EXPECT_EQ(rc->selectedGarbage, 0);
  EXPECT_EQ(played("selection.mp3"), 1);
  EXPECT_EQ(rc->garbage[1]->position(), home1);

  // The held piece sits exactly under the finger; the bin's front is hidden and the hand
  // points at the bin.
  move({300, 420});
  EXPECT_EQ(rc->garbage[0]->position(), Vec2(300, 420));
  EXPECT_FALSE(rc->binFront->visible());
  EXPECT_EQ(rc->hintHand()->position().x, RC::kHandOnBin.x);
  EXPECT_NEAR(rc->hintHand()->position().y, RC::kHandOnBin.y, 10.01f);
  // The hand's fingertip is on the bin, where the piece is to go.
  EXPECT_TRUE(rc->dustBinBack->boundingBox().contains({RC::kHandOnBin.x, RC::kHandOnBin.y}));
  EXPECT_EQ(rc->garbage[1]->position(), home1);
}

TEST_F(RestaurantCleaningTest, NothingIsPickedUpWhileAPieceFliesIntoTheBin) {
  toGarbageStage();
  down(centre(rc->garbage[0]));
  trace_.clear();
  move(centre(rc->dustBinBack));
  const double binned = Director::get().gameTime();
  EXPECT_EQ(played("restaurant-cleaning/put-in-dustbin.mp3"), 1);
  EXPECT_TRUE(rc->garbageBinned[0]);
  EXPECT_FALSE(rc->garbageReady[0]);
  EXPECT_GT(rc->hintHand()->position().x, 640.0f);
  // Further moves and the release do nothing to the flying piece.
  move({500, 500});
  up({500, 500});
  EXPECT_NE(rc->garbage[0]->position(), Vec2(500, 500));

  // Tapping the other pieces one after another while it flies picks none up.
  for (int n = 0; rc->garbageHeld && n < 200; ++n) {
    const int i = 1 + n % 5;
    down(centre(rc->garbage[i]));
    EXPECT_EQ(rc->selectedGarbage, 0);
    up(centre(rc->garbage[i]));
  }
  EXPECT_FALSE(rc->garbageHeld);
  EXPECT_EQ(played("selection.mp3"), 0);
  // It flew for 0.5 + 1.5 + 0.2 s, reached the mouth and went into the bin, out of sight.
  EXPECT_NEAR(Director::get().gameTime() - binned, 2.2, 1.5 / 30);
  EXPECT_FALSE(rc->garbage[0]->visible());
  EXPECT_TRUE(rc->binFront->visible());
  EXPECT_EQ(rc->binFront->localZ(), 3);
  EXPECT_FALSE(rc->garbageTimeline[0]->isPlaying());
  for (int i = 1; i < 6; ++i) EXPECT_TRUE(rc->garbageTimeline[i]->isPlaying()) << i;

  down(centre(rc->garbage[4]));
  EXPECT_TRUE(rc->garbageHeld);
  EXPECT_EQ(rc->selectedGarbage, 4);
}

TEST_F(RestaurantCleaningTest, BinnedPieceFallsFromTheMouthOnTheClock) {
  toGarbageStage();
  down(centre(rc->garbage[2]));
  move(centre(rc->dustBinBack));
  Node* piece = rc->garbage[2];
  seconds(0.5 - 1.0 / 30);  // the move's own frame was the first
  EXPECT_NEAR(piece->position().x, RC::kBinMouth.x, 0.01f);
  EXPECT_NEAR(piece->position().y, RC::kBinMouth.y, 0.01f);
  seconds(1.5);
  EXPECT_NEAR(piece->position().x, RC::kBinMouth.x + 100, 0.01f);
  EXPECT_NEAR(piece->position().y, RC::kBinMouth.y - 100, 0.01f);
  EXPECT_NEAR(piece->scale(), 0.0f, 1e-4f);
  EXPECT_TRUE(rc->garbageHeld);  // the 0.2 s before the next piece may be taken
  seconds(0.2);
  EXPECT_FALSE(rc->garbageHeld);
}

TEST_F(RestaurantCleaningTest, LongPiecesAreHalvedWhenTheyGoIn) {
  toGarbageStage();
  const float expected[6] = {1, 0.5f, 1, 0.5f, 1, 1};
  for (int i = 0; i < 6; ++i) {
    down(centre(rc->garbage[i]));
    move(centre(rc->dustBinBack));
    EXPECT_FLOAT_EQ(rc->garbage[i]->scaleX(), expected[i]) << i;
    up(centre(rc->dustBinBack));
    ASSERT_GE(runUntil([&] { return !rc->garbageHeld; }, 3), 0);
  }
  EXPECT_EQ(played("restaurant-cleaning/speaking/2.mp3"), 1);
  ASSERT_GE(runUntil([&] { return rc->chairReady; }, 3), 0);
}

// The back key mid-drag: the exit popup cancels the drag, so the piece goes home
// and the finger's later moves cannot bin it behind the popup.
TEST_F(RestaurantCleaningTest, TheExitPopupCancelsADragInProgress) {
  toGarbageStage();
  down(centre(rc->garbage[0]));
  move({330, 430});
  ASSERT_TRUE(rc->garbageHeld);
  Dispatcher::get().keyReleased(petal::Key::Back);
  frames(1);
  move(centre(rc->dustBinBack));
  up(centre(rc->dustBinBack));
  EXPECT_FALSE(rc->garbageBinned[0]);
  ASSERT_GE(runUntil([&] { return !rc->garbageHeld; }, 2), 0);
  EXPECT_TRUE(at(rc->garbage[0], RC::kGarbageHome[0]));
  EXPECT_FALSE(rc->garbageBinned[0]);
}

TEST_F(RestaurantCleaningTest, APieceLetGoBesideTheBinGoesHomeInHalfASecond) {
  toGarbageStage();
  for (int i = 0; i < 6; ++i) {
    trace_.clear();
    down(centre(rc->garbage[i]));
    move({330, 430});
    up({330, 430});
    EXPECT_FALSE(rc->garbageBinned[i]) << i;
    EXPECT_FALSE(rc->garbageReady[i]) << i;
    EXPECT_GT(rc->hintHand()->position().x, 640.0f);
    // Nothing can be picked up on its way home, not even the piece itself.
    const int other = (i + 1) % 6;
    down(centre(rc->garbage[other]));
    up(centre(rc->garbage[other]));
    EXPECT_EQ(rc->selectedGarbage, i);
    // 0.5 s from the release: its own frame and two on the other piece went already.
    EXPECT_EQ(runUntil([&] { return !rc->garbageHeld; }, 2) + 3, 15) << i;
    EXPECT_TRUE(at(rc->garbage[i], RC::kGarbageHome[i])) << i;
    EXPECT_TRUE(rc->garbageReady[i]) << i;
    EXPECT_EQ(played("selection.mp3"), 1) << i;
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(rc->garbageTimeline[k]->isPlaying()) << i << " " << k;
  }
}

TEST_F(RestaurantCleaningTest, PickingSomethingUpDoesNotRestartTheFingerSparkle) {
  toGarbageStage();
  tap({600, 600});  // an empty spot: the sparkle starts there, and stops on release
  EXPECT_FALSE(rc->fingerSparkle()->isActive());
  down({600, 600});
  EXPECT_TRUE(rc->fingerSparkle()->isActive());
  up({600, 600});
  EXPECT_FALSE(rc->fingerSparkle()->isActive());

  down(centre(rc->garbage[3]));
  ASSERT_TRUE(rc->garbageHeld);
  EXPECT_FALSE(rc->fingerSparkle()->isActive());
  EXPECT_EQ(rc->fingerSparkle()->position(), Vec2(600, 600));
  up(centre(rc->garbage[3]));
  ASSERT_GE(runUntil([&] { return !rc->garbageHeld; }, 2), 0);

  for (int i = 0; i < 6; ++i) binPiece(i);
  ASSERT_GE(runUntil([&] { return rc->chairReady; }, 3), 0);
  tap(centre(rc->chair));
  ASSERT_GE(runUntilAnim("vaccumBlinks", 5), 0);
  tap(centre(rc->cleaner));
  ASSERT_GE(runUntilAnim("brushBlinks", 8), 0);
  const Vec2 sparkleAt = rc->fingerSparkle()->position();
  down(centre(rc->spongeBrush));
  ASSERT_TRUE(rc->brushHeld);
  EXPECT_FALSE(rc->fingerSparkle()->isActive());
  EXPECT_EQ(rc->fingerSparkle()->position(), sparkleAt);
}

TEST_F(RestaurantCleaningTest, SpongeCountsMoveEventsOverTheSpotAndKeepsItsProgress) {
  toSpongeStage();
  const Vec2 spot = centre(rc->dirtySpot);
  down(centre(rc->spongeBrush));
  ASSERT_TRUE(rc->brushHeld);
  EXPECT_EQ(rc->rootTimeline()->currentFrame(), RC::kBrushHeldFrame);
  EXPECT_FALSE(rc->rootTimeline()->isPlaying());
  ASSERT_EQ(rc->dirtySpot->opacity(), 255);

  // A move of any length over the spot is one step; the brush sits under the finger.
  struct Move {
    Vec2 to;
    int opacity;
  };
  const Move moves[] = {
      {spot, 254},
      {{spot.x + 60, spot.y + 30}, 253},  // far across the spot: still one step
      {{spot.x + 61, spot.y + 30}, 252},  // a single unit: one step
      {{spot.x - 60, spot.y - 30}, 251},
  };
  for (const Move& m : moves) {
    move(m.to);
    EXPECT_EQ(rc->spongeBrush->position(), m.to);
    EXPECT_EQ(rc->dirtySpot->opacity(), m.opacity);
  }
  EXPECT_TRUE(rc->spongeDirt->visible());
  EXPECT_TRUE(rc->spongeSoundOn);
  EXPECT_EQ(played("restaurant-cleaning/sponge-cleaning.mp3"), 1);
  EXPECT_GT(rc->hintHand()->position().x, 640.0f);  // parked while it wipes

  // Off the spot: the sound stops, the progress stays, the hand points at the spot.
  trace_.clear();
  move({600, 800});
  EXPECT_EQ(rc->dirtySpot->opacity(), 251);
  EXPECT_FALSE(rc->spongeSoundOn);
  EXPECT_EQ(trace_.of("stop-effects").size(), 1u);
  EXPECT_EQ(rc->hintHand()->position().x, RC::kHandOnDirtySpot.x);
  EXPECT_TRUE(rc->dirtySpot->boundingBox().contains(RC::kHandOnDirtySpot));
  // Back over it: the sound starts again and the count goes on.
  move(spot);
  EXPECT_EQ(rc->dirtySpot->opacity(), 250);
  EXPECT_EQ(played("restaurant-cleaning/sponge-cleaning.mp3"), 1);
}

TEST_F(RestaurantCleaningTest, LettingTheBrushGoEarlySendsItHomeAndRearmsIt) {
  toSpongeStage();
  const Vec2 spot = centre(rc->dirtySpot);
  for (int round = 0; round < 2; ++round) {
    down(centre(rc->spongeBrush));
    ASSERT_TRUE(rc->brushHeld) << round;
    for (int k = 0; k < 30; ++k) move({spot.x + (k % 2 ? 6.0f : -6.0f), spot.y});
    const int left = rc->dirtySpot->opacity();
    trace_.clear();
    up(spot);
    EXPECT_FALSE(rc->brushHeld);
    EXPECT_FALSE(rc->brushReady);
    EXPECT_FALSE(rc->spongeSoundOn);
    EXPECT_FALSE(rc->spongeDirt->visible());
    EXPECT_EQ(trace_.of("stop-effects").size(), 1u);
    // Not armed on its way home.
    down(spot);
    EXPECT_FALSE(rc->brushHeld);
    up(spot);
    EXPECT_EQ(runUntil([&] { return rc->brushReady; }, 2) + 3, 15);  // 0.5 s from the release
    EXPECT_TRUE(at(rc->spongeBrush, RC::kBrushHome));
    EXPECT_TRUE(animPlayed("brushBlinks"));
    EXPECT_EQ(rc->dirtySpot->opacity(), left);
    EXPECT_EQ(left, 255 - 30 * (round + 1)) << round;
  }
}

TEST_F(RestaurantCleaningTest, WipeEndsBelowAHundredAndTheDoneLineIsHeard) {
  toSpongeStage();
  const Vec2 spot = centre(rc->dirtySpot);
  down(centre(rc->spongeBrush));
  int moves = 0;
  while (rc->brushHeld && moves < 400) {
    move({spot.x + (moves % 2 ? 6.0f : -6.0f), spot.y});
    ++moves;
  }
  EXPECT_EQ(moves, 156);  // 255 down to 99
  EXPECT_EQ(rc->dirtySpot->opacity(), 0);
  EXPECT_FALSE(rc->brushReady);
  EXPECT_FALSE(rc->spongeDirt->visible());
  // The sponge loop is stopped first, so the done line that starts with it plays on.
  const auto events = trace_.events();
  int stopAt = -1, voiceAt = -1;
  for (size_t i = 0; i < events.size(); ++i) {
    if (events[i].ev == "stop-effects") stopAt = static_cast<int>(i);
    if (events[i].ev == "sound" && events[i].field("file") == "restaurant-cleaning/speaking/when-wiper-done.mp3")
      voiceAt = static_cast<int>(i);
  }
  ASSERT_GE(voiceAt, 0);
  EXPECT_LT(stopAt, voiceAt);

  // Letting go now changes nothing; the brush is thrown off and the spray comes.
  up(spot);
  EXPECT_FALSE(rc->brushReady);
  // 1 + 0.3 + 1 + 1 s from the last move (its frame and the release's went already).
  EXPECT_EQ(runUntil([&] { return rc->sprayReady[0]; }, 5) + 2, 99);
  EXPECT_GT(rc->spongeBrush->position().x, 640.0f);
}

TEST_F(RestaurantCleaningTest, TheWholeLevelKeepsTappedNodesInTheLayersSpace) {
  toSpongeStage();
  const Vec2 spot = centre(rc->dirtySpot);
  down(centre(rc->spongeBrush));
  while (rc->brushHeld) move({spot.x + 3, spot.y});
  up(spot);
  // Play on, tapping whatever is armed where the player sees it.
  int taps = 0;
  for (int n = 0; n < 90 * 30 && !(rc->levelUpPopup() && rc->levelUpPopup()->active()); ++n) {
    const Affine t = rc->root()->worldTransform();
    ASSERT_TRUE(t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1 && t.tx == 0 && t.ty == 0);
    Node* armed = nullptr;
    if (rc->sprayReady[0] || rc->sprayReady[1]) armed = rc->spray;
    if (rc->pencilReady[0] || rc->pencilReady[1]) armed = rc->pencil;
    if (rc->stickReady) armed = rc->stick;
    if (armed) {
      const Vec2 c = centre(armed);
      ASSERT_TRUE(c.x > 0 && c.x < 640 && c.y > 0 && c.y < 960) << armed->name();
      tap(c);
      ++taps;
    } else {
      frames(1);
    }
  }
  ASSERT_NE(rc->levelUpPopup(), nullptr);
  EXPECT_TRUE(rc->levelUpPopup()->active());
  EXPECT_EQ(taps, 5);  // two sprays, two lines, the stick
  EXPECT_FLOAT_EQ(rc->homeButton()->scale(), 0.0f);
  EXPECT_FLOAT_EQ(rc->nextButton()->scale(), 0.0f);
}

}  // namespace
