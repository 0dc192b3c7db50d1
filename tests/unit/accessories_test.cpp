// Level 9's shop: only the current card and, once its door is open, the current item
// start anything; card 0 before the intro; the groom's visits hold the next card back
// 4.5 s; at most one flag armed at a time; the twelfth item completes the level; the
// tapped nodes stay in the layer's space while they animate.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "activities/GamePlaySceneAccessories.h"
#include "core/LevelUp.h"
#include "engine/sprite.h"
#include "engine/timeline.h"
#include "tests/support/game_fixture.h"

using namespace petal;

namespace {

class AccessoriesTest : public testsupport::GameFixture {
 protected:
  using AC = GamePlaySceneAccessories;
  static constexpr int kItems = AC::kItems;

  void SetUp() override {
    GameFixture::SetUp();
    start(AC::createScene());
    ac = dynamic_cast<AC*>(Director::get().runningScene()->children().front());
    ASSERT_NE(ac, nullptr);
  }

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
  int animsNamed(const std::string& name) {
    int n = 0;
    for (auto& e : trace_.of("anim")) n += e.field("name") == name;
    return n;
  }
  // The girl's animation running now, by the frame her timeline shows.
  std::string girlShows() {
    const int f = ac->girlTimeline->currentFrame();
    std::string name = "item0Animation";
    for (const char* n : {"breathing"}) {
      const TimelineAnimation* a = ac->girlTimeline->data().animation(n);
      if (a && f >= a->from && f <= a->to) return n;
    }
    for (int i = 0; i < kItems; ++i) {
      const TimelineAnimation* a = ac->girlTimeline->data().animation("item" + std::to_string(i) + "Animation");
      if (a && f >= a->from && f <= a->to) return a->name;
    }
    return "";
  }
  int armedFlags() const {
    int n = 0;
    for (int i = 0; i < kItems; ++i) n += ac->cardReady[i] + ac->inItemReady[i];
    return n;
  }

  void toPlay() { seconds(3.5); }
  // Buys the current item: card, door, item, up to its next-item step.
  void buy(int i) {
    ASSERT_EQ(ac->itemIndex, i);
    ASSERT_TRUE(ac->cardReady[i]);
    tap(centre(ac->card[i]));
    ASSERT_GE(runUntil([&] { return ac->inItemReady[i]; }, 4), 0);
    tap(centre(ac->inItem[i]));
  }
  // Buys the current item and waits until the next card is live.
  void buyAndWait(int i) {
    buy(i);
    ASSERT_GE(runUntil([&] { return ac->cardReady[i + 1]; }, 8), 0);
  }

  AC* ac = nullptr;
};

TEST_F(AccessoriesTest, OnlyTheCurrentCardAndAnOpenedItemStartAnything) {
  toPlay();
  EXPECT_TRUE(ac->cardReady[0]);
  trace_.clear();
  // Every other card, every item and the other items' doors: nothing starts.
  for (int i = 1; i < kItems; ++i) tap(centre(ac->card[i]));
  for (int i = 0; i < kItems; ++i) tap(centre(ac->inItem[i]));
  seconds(4);
  EXPECT_TRUE(stageSounds().empty());
  EXPECT_EQ(ac->itemIndex, 0);
  EXPECT_TRUE(ac->cardReady[0]);
  for (int i = 0; i < kItems; ++i) EXPECT_FALSE(ac->inItemReady[i]) << i;

  // Card 0 taken: its item cannot be taken until the door has opened 3.16 s later,
  // and card 0 again starts nothing.
  tap(centre(ac->card[0]));
  EXPECT_FLOAT_EQ(ac->card[0]->scaleX(), 0.8f);
  tap(centre(ac->card[0]));
  tap(centre(ac->inItem[0]));
  EXPECT_EQ(played("shopping/touch-on-card.mp3"), 1);
  EXPECT_EQ(played("shopping/move-card-in-box.mp3"), 0);
  const int n = runUntil([&] { return ac->inItemReady[0]; }, 5);
  // 3.16 s after the tap, counted from the frame of the tap and the four taps after it
  EXPECT_NEAR((n + 5) / 30.0, 3.16, 2.0 / 30.0);
  tap(centre(ac->inItem[0]));
  tap(centre(ac->inItem[0]));
  EXPECT_EQ(played("shopping/move-card-in-box.mp3"), 1);
  EXPECT_EQ(played("shopping/door-open-for-item.mp3"), 1);
}

TEST_F(AccessoriesTest, CardZeroBeforeTheIntroVoice) {
  frames(15);  // the entry transition is over; the 3 s before the intro are running
  ASSERT_TRUE(ac->cardReady[0]);
  trace_.clear();
  tap(centre(ac->card[0]));
  EXPECT_EQ(girlShows(), "breathing");
  EXPECT_EQ(played("shopping/touch-on-card.mp3"), 1);
  ASSERT_GE(runUntil([&] { return played("shopping/speaking/start.mp3") == 1; }, 4), 0);
  frames(1);
  // The intro's wish replaces the breathing; the card's sequence goes on regardless.
  EXPECT_EQ(girlShows(), "item0Animation");
  ASSERT_GE(runUntil([&] { return ac->inItemReady[0]; }, 4), 0);
  EXPECT_EQ(animsNamed("door0Opens"), 1);
  EXPECT_EQ(ac->itemIndex, 0);
}

TEST_F(AccessoriesTest, TheGroomHoldsTheNextCardBackForHisVisit) {
  toPlay();
  for (int i = 0; i < 3; ++i) buyAndWait(i);
  for (int visit : {3, 7}) {
    if (visit == 7)
      for (int i = 4; i < 7; ++i) buyAndWait(i);
    buy(visit);
    // The next-item step comes 2 s after the item tap; the card then waits 4.5 s.
    ASSERT_GE(runUntil([&] { return ac->boy->position().x < AC::kBoyGone.x; }, 3), 0);
    const int held = runUntil([&] { return ac->cardReady[visit + 1]; }, 6);
    EXPECT_NEAR(held / 30.0, 4.5, 1.5 / 30.0) << "after item " << visit;
    EXPECT_EQ(ac->itemIndex, visit + 1);
    EXPECT_EQ(played("when-any-boy-or-girl-come/boy-speaking-expression (1).mp3"), visit == 3 ? 1 : 2);
    // He is back where he waits, upright.
    EXPECT_FLOAT_EQ(ac->boy->position().x, AC::kBoyGone.x);
    EXPECT_FLOAT_EQ(ac->boy->position().y, AC::kBoyGone.y);
    EXPECT_NEAR(ac->boy->rotation(), 0.0f, 1e-3f);
  }
  // Other items do not bring him.
  EXPECT_EQ(played("when-any-boy-or-girl-come/boy-speaking-expression (1).mp3"), 2);
}

TEST_F(AccessoriesTest, AtMostOneFlagAndTheTwelfthItemCompletes) {
  toPlay();
  int most = 0;
  bool armedDuringVisit = false;
  for (int i = 0; i < kItems; ++i) {
    tap(centre(ac->card[i]));
    for (int f = 0; f < 4 * 30 && !ac->inItemReady[i]; ++f) {
      most = std::max(most, armedFlags());
      frames(1);
    }
    ASSERT_TRUE(ac->inItemReady[i]);
    tap(centre(ac->inItem[i]));
    for (int f = 0; f < 8 * 30 && !(i + 1 < kItems && ac->cardReady[i + 1]) && !ac->levelUpPopup(); ++f) {
      most = std::max(most, armedFlags());
      if (ac->boy->position().x < AC::kBoyGone.x && armedFlags() > 0) armedDuringVisit = true;
      frames(1);
    }
  }
  EXPECT_LE(most, 1);
  EXPECT_FALSE(armedDuringVisit);
  EXPECT_EQ(armedFlags(), 0);
  EXPECT_EQ(ac->itemIndex, kItems - 1);
  // The twelfth item: the level-complete popup, home and next hidden, no thirteenth card.
  ASSERT_NE(ac->levelUpPopup(), nullptr);
  EXPECT_FLOAT_EQ(ac->homeButton()->scaleX(), 0.0f);
  EXPECT_FLOAT_EQ(ac->nextButton()->scaleX(), 0.0f);
  EXPECT_EQ(animsNamed("card12Goes"), 0);
  EXPECT_EQ(played("shopping/touch-on-card.mp3"), kItems);
  seconds(6);
  EXPECT_EQ(played("congratulation.mp3"), 1);
}

TEST_F(AccessoriesTest, TappedNodesStayInTheLayersSpace) {
  // Every card and item sits directly in the root at the layer's origin, so its box in
  // its parent is where it is drawn, also while the cards fly and the items pulse.
  ASSERT_EQ(ac->root()->parent(), ac);
  auto same = [](Node* n) {
    const Rect a = n->boundingBox(), b = n->worldBox();
    return std::abs(a.origin.x - b.origin.x) < 0.01f && std::abs(a.origin.y - b.origin.y) < 0.01f &&
           std::abs(a.size.w - b.size.w) < 0.01f && std::abs(a.size.h - b.size.h) < 0.01f;
  };
  toPlay();
  for (int i = 0; i < 2; ++i) {
    tap(centre(ac->card[i]));
    for (int f = 0; f < 6 * 30 && !(ac->cardReady[i + 1]); ++f) {
      if (ac->inItemReady[i] && !ac->inItemReady[i + 1]) tap(centre(ac->inItem[i]));
      for (int k = 0; k < kItems; ++k) {
        ASSERT_EQ(ac->card[k]->parent(), ac->root());
        ASSERT_EQ(ac->inItem[k]->parent(), ac->root());
        ASSERT_TRUE(same(ac->card[k])) << "card " << k;
        ASSERT_TRUE(same(ac->inItem[k])) << "item " << k;
      }
      frames(1);
    }
  }
  EXPECT_EQ(ac->itemIndex, 2);
}

}  // namespace
