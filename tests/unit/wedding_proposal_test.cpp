// Level 1's stages: unarmed taps, repeated taps, one flag at a time through the
// whole level, the phone's delays, the hint hand on each target, and the lock; the
// loose flowers, stems and all, stand inside the flower board.
#include <functional>
#include <string>

#include "activities/GamePlaySceneWeddingProposal.h"
#include "core/LevelUp.h"
#include "engine/actions.h"
#include "engine/sprite.h"
#include "engine/timeline.h"
#include "tests/support/game_fixture.h"

using namespace petal;

namespace {

class WeddingProposalTest : public testsupport::GameFixture {
 protected:
  using WP = GamePlaySceneWeddingProposal;

  void SetUp() override {
    GameFixture::SetUp();
    start(WP::createScene());
    wp = dynamic_cast<WP*>(Director::get().runningScene()->children().front());
    ASSERT_NE(wp, nullptr);
  }

  // Advances frame by frame until `done` holds; the frames it took, or -1 after `maxSeconds`.
  int runUntil(const std::function<bool()>& done, double maxSeconds = 20) {
    for (int n = 0; n <= maxSeconds * 30; ++n) {
      if (done()) return n;
      frames(1);
    }
    return -1;
  }

  void tapNode(Node* n) {
    ASSERT_NE(n, nullptr);
    tap(n->worldBox().center());
  }

  int armedCount() const {
    int n = wp->albumReady + wp->flowerButtonReady + wp->handOverReady;
    for (bool f : wp->pageReady) n += f;
    for (bool f : wp->flowerReady) n += f;
    for (bool f : wp->phoneReady) n += f;
    return n;
  }

  // The node the armed flag asks the player to tap, or null.
  Node* armedTarget() const {
    if (wp->albumReady) return wp->album;
    if (wp->pageReady[wp->pageIndex]) return wp->pageBook;
    if (wp->flowerButtonReady) return wp->flowerButton;
    if (wp->flowerReady[wp->flowerIndex]) return wp->looseFlower[wp->flowerIndex];
    if (wp->handOverReady) return wp->handOverTarget;
    if (wp->phoneReady[wp->phoneIndex]) return wp->phone;
    return nullptr;
  }

  // Plays on, tapping whatever is armed, until `stop` holds.
  void playUntil(const std::function<bool()>& stop, double maxSeconds = 120) {
    for (int n = 0; n < maxSeconds * 30 && !stop(); ++n) {
      if (Node* t = armedTarget()) {
        tapNode(t);
      } else {
        frames(1);
      }
    }
    ASSERT_TRUE(stop());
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

  WP* wp = nullptr;
};

TEST_F(WeddingProposalTest, TapsOnUnarmedObjectsDoNothing) {
  seconds(4);  // the intro is running; nothing is armed yet
  ASSERT_EQ(armedCount(), 0);
  trace_.clear();
  Node* targets[] = {wp->album,         wp->pageBook,       wp->flowerButton, wp->looseFlower[0],
                     wp->looseFlower[1], wp->looseFlower[2], wp->handOverTarget, wp->phone};
  for (Node* t : targets) tapNode(t);
  EXPECT_TRUE(stageSounds().empty());
  EXPECT_TRUE(trace_.of("anim").empty() || trace_.of("anim").back().field("node") != "Book");
  EXPECT_EQ(armedCount(), 0);
  EXPECT_EQ(wp->pageIndex + wp->flowerIndex + wp->phoneIndex, 0);
  EXPECT_FLOAT_EQ(wp->pageBook->scale(), 0.0f);

  // With the album armed, the other targets still do nothing.
  ASSERT_GE(runUntil([&] { return wp->albumReady; }), 0);
  trace_.clear();
  for (Node* t : targets)
    if (t != wp->album) tapNode(t);
  EXPECT_TRUE(stageSounds().empty());
  EXPECT_TRUE(wp->albumReady);
}

TEST_F(WeddingProposalTest, RepeatedTapsDuringASequenceAreIgnored) {
  ASSERT_GE(runUntil([&] { return wp->albumReady; }), 0);
  trace_.clear();
  for (int i = 0; i < 3; ++i) tapNode(wp->album);
  EXPECT_EQ(played("purposal-scene/book-open.mp3"), 1);

  ASSERT_GE(runUntil([&] { return wp->pageReady[0]; }), 0);
  for (int i = 0; i < 3; ++i) tapNode(wp->pageBook);
  EXPECT_EQ(played("purposal-scene/page-turn.mp3"), 1);
  EXPECT_EQ(wp->pageIndex, 0);
  seconds(1.2);
  EXPECT_EQ(wp->pageIndex, 1);
  EXPECT_TRUE(wp->pageReady[1]);
  EXPECT_EQ(played("purposal-scene/page-turn.mp3"), 1);

  // The same for the phone, much later.
  playUntil([&] { return wp->phoneReady[0]; });
  trace_.clear();
  tapNode(wp->phone);
  tapNode(wp->phone);
  EXPECT_EQ(played("purposal-scene/press-on-cell-button.mp3"), 1);
  EXPECT_EQ(played("purposal-scene/speaking/phone-popup-2.mp3"), 1);
}

TEST_F(WeddingProposalTest, OneFlagAtATimeThroughTheWholeLevel) {
  int pagesTurned = 0, flowersPlaced = 0, messagesRead = 0;
  Node* root = wp->root();
  for (int n = 0; n < 150 * 30 && !(wp->levelUpPopup() && wp->levelUpPopup()->active()); ++n) {
    ASSERT_LE(armedCount(), 1) << "at " << Director::get().gameTime() << " s";
    // What the player sees is what a tap hits: the tapped nodes' parents stay in the layer's space.
    for (Node* parent : {root, wp->flowerBoard}) {
      const Affine t = parent->worldTransform();
      ASSERT_TRUE(t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1 && t.tx == 0 && t.ty == 0) << parent->name();
    }
    if (Node* t = armedTarget()) {
      pagesTurned += t == wp->pageBook;
      flowersPlaced += t == wp->looseFlower[wp->flowerIndex];
      messagesRead += t == wp->phone;
      tapNode(t);
    } else {
      frames(1);
    }
  }
  ASSERT_NE(wp->levelUpPopup(), nullptr);
  EXPECT_TRUE(wp->levelUpPopup()->active());
  EXPECT_EQ(pagesTurned, 6);
  EXPECT_EQ(flowersPlaced, 3);
  EXPECT_EQ(messagesRead, 3);
  EXPECT_EQ(armedCount(), 0);
  // The bouquet changed hands and the groom stands again.
  for (int k = 0; k < 3; ++k) {
    EXPECT_FALSE(wp->groomFlower[k]->visible());
    EXPECT_TRUE(wp->brideFlower[k]->visible());
  }
  EXPECT_TRUE(wp->standingGroom->visible());
  EXPECT_FALSE(wp->kneelingGroom->visible());
}

TEST_F(WeddingProposalTest, PhoneMessagesWaitThreeTwoOneSeconds) {
  playUntil([&] { return wp->phoneReady[0]; });
  const char* voices[3] = {"purposal-scene/speaking/phone-popup-2.mp3", "purposal-scene/speaking/phone-popup.mp3",
                           "purposal-scene/speaking/phone-popup-3.mp3"};
  const double delays[3] = {3.0, 2.0, 1.0};
  for (int k = 0; k < 3; ++k) {
    trace_.clear();
    const double tapped = Director::get().gameTime();
    Dispatcher::get().touchDown(0, wp->phone->worldBox().center());
    Dispatcher::get().touchUp(0, wp->phone->worldBox().center());
    EXPECT_EQ(played(voices[k]), 1) << k;
    EXPECT_EQ(stageSounds().size(), 2u) << k;  // the button and the voice line
    int waited;
    if (k < 2) {
      waited = runUntil([&] { return wp->phoneReady[k + 1]; });
    } else {
      waited = runUntil([&] {
        for (auto& e : trace_.of("anim"))
          if (e.field("name") == "phoneMovesOut") return true;
        return false;
      });
    }
    ASSERT_GE(waited, 0) << k;
    EXPECT_NEAR(Director::get().gameTime() - tapped, delays[k], 1.5 / 30) << k;
    EXPECT_EQ(wp->phoneIndex, k < 2 ? k + 1 : 2);
  }
}

TEST_F(WeddingProposalTest, HintHandPointsAtWhatIsToBeTapped) {
  struct Stop {
    std::function<bool()> armed;
    Vec2 hand;
    Node* target;
  };
  const Stop stops[] = {
      {[&] { return wp->pageReady[0]; }, WP::kHandOnBook, wp->pageBook},
      {[&] { return wp->pageReady[5]; }, WP::kHandOnBook, wp->pageBook},
      {[&] { return wp->handOverReady; }, WP::kHandOnHandOver, wp->handOverTarget},
      {[&] { return wp->phoneReady[2]; }, WP::kHandOnPhone, wp->phone},
  };
  for (const Stop& s : stops) {
    playUntil(s.armed);
    const Vec2 at = wp->hintHand()->position();
    EXPECT_FLOAT_EQ(at.x, s.hand.x);
    // It bobs by 10 units; moved in the middle of a bob, it may sit up to 10 above.
    EXPECT_NEAR(at.y, s.hand.y, 10.01f);
    // Its fingertip, about 50 above its centre, is on the node a tap there hits.
    EXPECT_TRUE(s.target->boundingBox().contains({s.hand.x, s.hand.y + 50})) << s.target->name();
    tapNode(s.target);
    EXPECT_GT(wp->hintHand()->position().x, 640.0f);
  }
}

TEST_F(WeddingProposalTest, LockedTouchIsRefusedAndMovesNoEye) {
  ASSERT_NE(wp->boyLens, nullptr);
  ASSERT_NE(wp->girlLens, nullptr);
  EXPECT_EQ(wp->boyLens->position(), wp->boyLensHome);
  ASSERT_GE(runUntil([&] { return wp->albumReady; }), 0);

  wp->disableSceneTouch();
  trace_.clear();
  Dispatcher::get().touchDown(0, wp->album->worldBox().center());
  frames(1);
  Dispatcher::get().touchMove(0, {630, 950});
  frames(1);
  EXPECT_EQ(wp->boyLens->position(), wp->boyLensHome);
  EXPECT_EQ(wp->girlLens->position(), wp->girlLensHome);
  Dispatcher::get().touchUp(0, {630, 950});
  frames(1);
  EXPECT_TRUE(wp->albumReady);
  EXPECT_TRUE(stageSounds().empty());

  // Open again, the same touch moves both pupils towards the finger and back on release.
  wp->enableSceneTouch();
  Dispatcher::get().touchDown(0, {630, 950});
  frames(1);
  EXPECT_GT(wp->boyLens->position().x, wp->boyLensHome.x);
  EXPECT_GT(wp->girlLens->position().y, wp->girlLensHome.y);
  Dispatcher::get().touchUp(0, {630, 950});
  frames(1);
  EXPECT_EQ(wp->boyLens->position(), wp->boyLensHome);
  EXPECT_EQ(wp->girlLens->position(), wp->girlLensHome);
}

TEST_F(WeddingProposalTest, IntroArmsTheAlbumAfterItsSequence) {
  // 3 s start, then 2.1 s, 1 s and 5.6 s on Alison's popup.
  const int waited = runUntil([&] { return wp->albumReady; });
  EXPECT_NEAR(waited / 30.0, 3 + 2.1 + 1 + 5.6, 1.5 / 30);
  EXPECT_EQ(played("sounds/start_.mp3"), 0);
  EXPECT_EQ(played("purposal-scene/speaking/start.mp3"), 1);
  EXPECT_EQ(played("purposal-scene/popups (1).mp3"), 1);
  EXPECT_TRUE(wp->backgroundTimeline()->isPlaying());
  tapNode(wp->album);
  EXPECT_EQ(wp->backgroundTimeline()->currentFrame(), 0);
  EXPECT_FALSE(wp->backgroundTimeline()->isPlaying());
}

TEST_F(WeddingProposalTest, LooseFlowersStandOnTheBoardsWorkbenchStrip) {
  Node* making = wp->root()->child("flowerMaking");
  Node* board = making ? making->child("zoomBg") : nullptr;
  ASSERT_NE(board, nullptr);
  // Each flower as it waits to be tapped, on the fully open board: 40 in from the
  // board's sides, its stem's foot on the strip 70 above the board's bottom edge.
  for (int n = 0; n < 3; ++n) {
    playUntil([&] { return wp->flowerReady[n]; });
    ASSERT_GE(runUntil([&] { return board->scale() > 0.999f; }, 3), 0);
    const Rect b = board->worldBox(), f = wp->looseFlower[n]->worldBox();
    EXPECT_GE(f.minX(), b.minX() + 40 - 0.5f) << "flower " << n;
    EXPECT_LE(f.maxX(), b.maxX() - 40 + 0.5f) << "flower " << n;
    EXPECT_GE(f.minY(), b.minY() + 70 - 0.5f) << "flower " << n;
    tapNode(wp->looseFlower[n]);
  }
}

}  // namespace
