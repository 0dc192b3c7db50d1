// Level 8's chain of taps: nothing before the intro has armed the first button, one
// live target at a time through the whole level with every tapped node in the layer's
// space, six separate taps for the book (none while a page turns), the outfit cuts'
// three waits with the third leading on to the stick, the needle stopped when tapped
// and the pencil's second sway added to the first, and a closed touch lock.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "activities/GamePlaySceneTailorBotique.h"
#include "core/GameKeys.h"
#include "core/LevelUp.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "engine/timeline.h"
#include "tests/support/game_fixture.h"

using namespace petal;

namespace {

class TailorBotiqueTest : public testsupport::GameFixture {
 protected:
  using TB = GamePlaySceneTailorBotique;

  void SetUp() override {
    GameFixture::SetUp();
    start(TB::createScene());
    tb = dynamic_cast<TB*>(Director::get().runningScene()->children().front());
    ASSERT_NE(tb, nullptr);
  }

  // Advances frame by frame until `done` holds; the frames it took, or -1 after `maxSeconds`.
  int runUntil(const std::function<bool()>& done, double maxSeconds = 20) {
    for (int n = 0; n <= maxSeconds * 30; ++n) {
      if (done()) return n;
      frames(1);
    }
    return -1;
  }
  static Vec2 centre(Node* n) { return n->worldBox().center(); }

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
  std::vector<std::string> animNames() {
    std::vector<std::string> out;
    for (auto& e : trace_.of("anim")) out.push_back(e.field("name"));
    return out;
  }

  // Every stage flag, in the order the stages come.
  std::vector<bool> flags() const {
    std::vector<bool> f{tb->btn0Ready, tb->scissorReady, tb->btn1Ready, tb->needleReady[0], tb->needleReady[1],
                        tb->btn2Ready};
    for (bool b : tb->pageReady) f.push_back(b);
    for (bool b : tb->pencilReady) f.push_back(b);
    for (bool b : tb->cutReady) f.push_back(b);
    f.push_back(tb->stickReady);
    return f;
  }
  int armedCount() const {
    int n = 0;
    for (bool b : flags()) n += b;
    return n;
  }
  // The node the live flag belongs to, or null.
  Node* armedNode() const {
    if (tb->btn0Ready) return tb->btn0;
    if (tb->scissorReady) return tb->scissor;
    if (tb->btn1Ready) return tb->btn1;
    if (tb->needleReady[0] || tb->needleReady[1]) return tb->needle;
    if (tb->btn2Ready) return tb->btn2;
    if (tb->pageReady[tb->pageIndex]) return tb->book;
    if (tb->pencilReady[0] || tb->pencilReady[1]) return tb->pencil;
    if (tb->cutReady[tb->cutIndex]) return tb->scissor;
    if (tb->stickReady) return tb->stick;
    return nullptr;
  }
  void toStage(const std::function<bool()>& reached, double maxSeconds = 120) {
    // Plays on, tapping whatever is armed, until `reached` holds.
    for (int n = 0; n < maxSeconds * 30; ++n) {
      if (reached()) return;
      if (Node* armed = armedNode()) {
        tap(centre(armed));
      } else {
        frames(1);
      }
    }
    FAIL() << "stage not reached";
  }

  TB* tb = nullptr;
};

TEST_F(TailorBotiqueTest, TheFirstButtonIsArmedAfterTheIntroAndNothingBefore) {
  // 3 s start, then the popup's 2.1 + 1 + 4.5 s, the close-up's 1 s and the buttons' 1.3 s.
  Node* targets[] = {tb->btn0, tb->btn1, tb->btn2, tb->scissor, tb->needle, tb->pencil, tb->book, tb->stick};
  for (Node* t : targets) ASSERT_NE(t, nullptr);
  int waited = 0;
  for (; !tb->btn0Ready && waited < 20 * 30; ++waited) {
    if (waited % 15 == 0) {
      trace_.clear();
      for (Node* t : targets) {
        Dispatcher::get().touchDown(0, centre(t));
        Dispatcher::get().touchUp(0, centre(t));
      }
      EXPECT_EQ(played("selection.mp3"), 0) << "frame " << waited;
      EXPECT_EQ(armedCount(), 0) << "frame " << waited;
    }
    frames(1);
  }
  EXPECT_NEAR(waited / 30.0, 3 + 2.1 + 1 + 4.5 + 1 + 1.3, 2.5 / 30);
  EXPECT_EQ(armedCount(), 1);
  EXPECT_FLOAT_EQ(tb->girl->position().x, TB::kBrideSpot.x);
  EXPECT_FLOAT_EQ(tb->girl->position().y, TB::kBrideSpot.y);
}

TEST_F(TailorBotiqueTest, ToolsWhoseFlagIsClearStartNothing) {
  toStage([&] { return tb->btn0Ready; });
  trace_.clear();
  // The needle's button before the scissor's, and the tools that have not come in.
  for (Node* t : {tb->btn1, tb->btn2}) tap(centre(t));
  for (Node* t : {tb->btn1, tb->btn2, tb->needle, tb->scissor, tb->pencil, tb->stick}) {
    Dispatcher::get().touchDown(0, t->position());
    Dispatcher::get().touchUp(0, t->position());
  }
  seconds(1.5);
  EXPECT_TRUE(stageSounds().empty());
  EXPECT_TRUE(animNames().empty());
  EXPECT_TRUE(tb->btn0Ready);
  EXPECT_EQ(armedCount(), 1);
  EXPECT_EQ(tb->needle->actionCount(), 0u);
  EXPECT_FALSE(tb->upper0->visible());
}

TEST_F(TailorBotiqueTest, OneTargetAtATimeThroughTheWholeLevelInTheLayersSpace) {
  std::vector<std::string> tapped;
  int maxArmed = 0;
  for (int n = 0; n < 150 * 30 && !(tb->levelUpPopup() && tb->levelUpPopup()->active()); ++n) {
    const Affine t = tb->root()->worldTransform();
    ASSERT_TRUE(t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1 && t.tx == 0 && t.ty == 0);
    maxArmed = std::max(maxArmed, armedCount());
    if (Node* armed = armedNode()) {
      // What the player sees is what the tap hits: the node's box in the layer is its box on screen.
      const Rect world = armed->worldBox();
      const Rect local = armed->boundingBox();
      ASSERT_NEAR(world.center().x, local.center().x, 1e-3) << armed->name();
      ASSERT_NEAR(world.center().y, local.center().y, 1e-3) << armed->name();
      const Vec2 c = centre(armed);
      ASSERT_TRUE(c.x > 0 && c.x < 640 && c.y > 0 && c.y < 960) << armed->name();
      tapped.push_back(armed->name());
      tap(c);
      // The tap cleared its flag at once.
      ASSERT_EQ(armedCount(), 0) << armed->name();
    } else {
      frames(1);
    }
  }
  ASSERT_NE(tb->levelUpPopup(), nullptr);
  EXPECT_TRUE(tb->levelUpPopup()->active());
  EXPECT_EQ(maxArmed, 1);
  const std::vector<std::string> order{"btn0",   "scissor0", "btn1",     "needle",   "needle",   "btn2",
                                       "book",   "book",     "book",     "book",     "book",     "book",
                                       "pencil", "pencil",   "scissor0", "scissor0", "scissor0", "stick"};
  EXPECT_EQ(tapped, order);
  EXPECT_TRUE(tb->upper0->visible());
  EXPECT_TRUE(tb->upper1->visible());
  EXPECT_FLOAT_EQ(tb->homeButton()->scale(), 0.0f);
  EXPECT_FLOAT_EQ(tb->nextButton()->scale(), 0.0f);
}

TEST_F(TailorBotiqueTest, TheBookTakesSixSeparateTapsAndIgnoresTapsWhileAPageTurns) {
  toStage([&] { return tb->pageReady[0]; });
  EXPECT_FLOAT_EQ(tb->hintHand()->position().x, TB::kHandOnBook.x);
  ASSERT_TRUE(tb->hit(tb->book, TB::kHandOnBook));
  trace_.clear();
  for (int page = 0; page < 6; ++page) {
    ASSERT_TRUE(tb->pageReady[page]) << page;
    tap(centre(tb->book));
    EXPECT_FLOAT_EQ(tb->hintHand()->position().x, TB::kHandParked.x);
    // Taps while the page turns do nothing.
    for (int k = 0; k < 5; ++k) {
      seconds(0.15);
      tap(centre(tb->book));
    }
    ASSERT_GE(runUntil([&] { return armedCount() > 0 || tb->pencilReady[0]; }, 5), 0);
    if (page < 5) {
      EXPECT_EQ(tb->pageIndex, page + 1);
      EXPECT_FALSE(tb->pencilReady[0]);
    }
  }
  EXPECT_EQ(played("modify-dress/book-touch.mp3"), 6);
  std::vector<std::string> turns;
  for (auto& e : trace_.of("anim"))
    if (e.field("file") == "tailorBotique/bookAnimation2.csb") turns.push_back(e.field("name"));
  EXPECT_EQ(turns, (std::vector<std::string>{"page0Turning", "page1Turning", "page2Turning", "page3Turning",
                                             "page4Turning", "page5Turning"}));
  EXPECT_EQ(played("completion.mp3"), 1);
  EXPECT_TRUE(tb->pencilReady[0]);
}

TEST_F(TailorBotiqueTest, OutfitCutsWaitTheirOwnTimesAndTheThirdLeadsToTheStick) {
  toStage([&] { return tb->cutReady[0]; });
  trace_.clear();
  const double waits[3] = {4.6, 6.0, 3.83};
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(tb->cutReady[k]);
    tap(centre(tb->scissor));  // two frames: the touch, then its release
    const int took = runUntil([&] {
      return k < 2 ? tb->cutReady[k + 1] : played("modify-dress/speaking/when-male-dress-making-done.mp3") > 0;
    });
    EXPECT_NEAR((took + 2) / 30.0, waits[k], 1.5 / 30) << "cut " << k;
    // Only the third cut speaks the outfit line.
    EXPECT_EQ(played("modify-dress/speaking/when-male-dress-making-done.mp3"), k == 2 ? 1 : 0) << k;
  }
  EXPECT_FALSE(tb->stickReady);
  ASSERT_GE(runUntil([&] { return tb->stickReady; }, 3), 0);
  EXPECT_GT(tb->stick->actionCount(), 0u);  // it sways while it waits
  EXPECT_EQ(played("scissor-loop.mp3"), 3);
}

TEST_F(TailorBotiqueTest, TheNeedleStopsWhenTappedAndThePencilsSecondSwayIsAdded) {
  toStage([&] { return tb->needleReady[0]; });
  seconds(0.3);
  EXPECT_NE(tb->needle->rotation(), 0.0f);
  tap(centre(tb->needle));
  EXPECT_EQ(tb->needle->actionCount(), 0u);
  EXPECT_FLOAT_EQ(tb->needle->rotation(), 0.0f);

  toStage([&] { return tb->pencilReady[0]; });
  const size_t swaying = tb->pencil->actionCount();
  EXPECT_EQ(swaying, 1u);
  tap(centre(tb->pencil));
  EXPECT_EQ(tb->pencil->actionCount(), swaying);  // it keeps rocking while it draws
  ASSERT_GE(runUntil([&] { return tb->pencilReady[1]; }), 0);
  EXPECT_EQ(tb->pencil->actionCount(), 2u);
  tap(centre(tb->pencil));
  ASSERT_GE(runUntil([&] { return tb->pencil->actionCount() == 0; }, 12), 0);
  EXPECT_FLOAT_EQ(tb->pencil->rotation(), 0.0f);
}

TEST_F(TailorBotiqueTest, AClosedTouchLockRefusesTheTapAndThePupilStays) {
  toStage([&] { return tb->btn0Ready; });
  const Vec2 rest = tb->girlLens->position();
  keys::set(keys::touchState, false);
  trace_.clear();
  Dispatcher::get().touchDown(0, centre(tb->btn0));
  frames(1);
  EXPECT_FLOAT_EQ(tb->girlLens->position().x, rest.x);
  EXPECT_FLOAT_EQ(tb->girlLens->position().y, rest.y);
  Dispatcher::get().touchUp(0, centre(tb->btn0));
  frames(1);
  EXPECT_TRUE(tb->btn0Ready);
  EXPECT_TRUE(stageSounds().empty());

  keys::set(keys::touchState, true);
  Dispatcher::get().touchDown(0, {600, 200});
  frames(1);
  EXPECT_NE(tb->girlLens->position().x, rest.x);  // with the lock open the pupil follows
  Dispatcher::get().touchUp(0, {600, 200});
  frames(1);
  EXPECT_FLOAT_EQ(tb->girlLens->position().x, rest.x);
}

}  // namespace
