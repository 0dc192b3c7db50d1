// Level 2's stages: the cuts and the scissor's shake, the grid's arrows that keep the
// touch, categories while an item flies or the grid is open, the tick's pulse, the
// camera once per item and a failed capture, what each kind puts on the card, an open
// grid at the tick, and the letter that is posted only once she holds it.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "activities/GamePlaySceneInvitationMaking.h"
#include "core/LevelUp.h"
#include "engine/actions.h"
#include "engine/files.h"
#include "engine/layout.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "engine/timeline.h"
#include "tests/support/game_fixture.h"

using namespace petal;

namespace {

class InvitationMakingTest : public testsupport::GameFixture {
 protected:
  using IM = GamePlaySceneInvitationMaking;

  void SetUp() override {
    GameFixture::SetUp();
    start(IM::createScene());
    im = dynamic_cast<IM*>(Director::get().runningScene()->children().front());
    ASSERT_NE(im, nullptr);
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

  void tapNode(Node* n) {
    ASSERT_NE(n, nullptr);
    tap(centre(n));
  }

  // Cuts three times and draws the line, up to the blinking category buttons.
  void toDecorating() {
    for (int cut = 0; cut < 3; ++cut) {
      ASSERT_GE(runUntil([&] { return im->scissorReady; }), 0) << "cut " << cut;
      tapNode(im->scissor);
    }
    ASSERT_GE(runUntil([&] { return im->penReady; }), 0);
    tapNode(im->pen);
    ASSERT_GE(runUntil([&] { return im->categoryReady[0]; }), 0);
  }

  Sprite* item(int kind, int n) { return im->itemSprite[kind][n - 1]; }

  // Opens the grid on `kind`, turns to the page of `n` and taps the item.
  void choose(int kind, int n) {
    tapNode(im->categoryButton[kind]);
    if (im->gridPage != (n - 1) / 3) tapNode(im->up);
    ASSERT_TRUE(item(kind, n)->visible());
    tapNode(item(kind, n));
  }
  void chooseAndLand(int kind, int n) {
    choose(kind, n);
    seconds(0.6);
    ASSERT_FALSE(im->itemMoving);
  }

  int played(const std::string& file) {
    int n = 0;
    for (auto& e : trace_.of("sound")) n += e.field("file") == file;
    return n;
  }
  int anims(const std::string& name) {
    int n = 0;
    for (auto& e : trace_.of("anim")) n += e.field("name") == name;
    return n;
  }
  int flights() {
    int n = 0;
    for (auto& e : trace_.of("anim-pause")) n += e.field("frame") == "800";
    return n;
  }
  int saves() {
    int n = 0;
    for (auto& text : trace_.hostOut()) n += text == R"({"calling_method_name":"savePhoto"})";
    return n;
  }

  std::vector<int> shownItems(int kind) {
    std::vector<int> out;
    for (int n = 1; n <= 6; ++n)
      if (item(kind, n)->visible()) out.push_back(n);
    return out;
  }
  int shownCount() {
    int count = 0;
    for (auto& kind : im->itemSprite)
      for (Sprite* s : kind) count += s->visible();
    return count;
  }

  IM* im = nullptr;
};

// The extent of a node's movement over `s` seconds, per axis.
struct Spread {
  float x = 0, y = 0, rotation = 0;
};

TEST_F(InvitationMakingTest, CutsTakeTurnsAndTheScissorShakesUpDownThenSideways) {
  ASSERT_GE(runUntil([&] { return im->scissorReady; }, 20), 0);
  trace_.clear();
  tapNode(im->scissor);
  EXPECT_FALSE(im->scissorReady);
  tapNode(im->scissor);  // cutting: ignored
  EXPECT_EQ(anims("scissorCutting0"), 1);
  EXPECT_EQ(played("scissor-loop.mp3"), 1);
  EXPECT_EQ(im->cutCount, 0);

  // The cut ends 3.83 s after the tap (the two taps took four frames).
  const int took = runUntil([&] { return im->scissorReady; }, 6) + 4;
  EXPECT_NEAR(took / 30.0, IM::kCutTime, 1.0 / 30 + 1e-6);
  EXPECT_EQ(im->cutCount, 1);
  EXPECT_FALSE(trace_.of("stop-effects").empty());

  auto spreadOver = [&](double s) {
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f, r0 = 1e9f, r1 = -1e9f;
    for (int i = 0; i < s * 30; ++i) {
      frames(1);
      const Vec2 p = im->scissor->position();
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
      r0 = std::min(r0, im->scissor->rotation()), r1 = std::max(r1, im->scissor->rotation());
    }
    return Spread{x1 - x0, y1 - y0, r1 - r0};
  };
  Spread first = spreadOver(1.0);
  EXPECT_LT(first.x, 0.01f);
  EXPECT_GT(first.y, 1.0f);
  EXPECT_LE(first.y, 5.5f);
  EXPECT_GT(first.rotation, 0.5f);
  EXPECT_LE(first.rotation, 3.5f);

  tapNode(im->scissor);
  EXPECT_EQ(im->scissor->actionCount(), 0u);  // the shake stops for the cut
  ASSERT_GE(runUntil([&] { return im->scissorReady; }, 6), 0);
  EXPECT_EQ(im->cutCount, 2);
  Spread second = spreadOver(1.0);
  EXPECT_GT(second.x, 1.0f);
  EXPECT_LE(second.x, 5.5f);
  EXPECT_LT(second.y, 0.01f);

  // The third cut hands over to the pen; the count stays at 2.
  trace_.clear();
  tapNode(im->scissor);
  ASSERT_GE(runUntil([&] { return im->penReady; }, 8), 0);
  EXPECT_EQ(im->cutCount, 2);
  EXPECT_FALSE(im->scissorReady);
  EXPECT_EQ(played("invitation-making/speaking/be_creative.mp3"), 1);
  EXPECT_EQ(anims("scissorMovesOut"), 1);
  EXPECT_EQ(anims("penMovesIn"), 1);
}

TEST_F(InvitationMakingTest, ArrowsTurnThePageAndKeepTheTouchToThemselves) {
  toDecorating();
  tapNode(im->categoryButton[IM::Text]);
  EXPECT_EQ(shownItems(IM::Text), (std::vector<int>{1, 2, 3}));

  trace_.clear();
  const Vec2 up = centre(im->up);
  Dispatcher::get().touchDown(0, up);
  frames(1);
  EXPECT_EQ(im->gridPage, 1);
  EXPECT_EQ(shownItems(IM::Text), (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(shownCount(), 3);
  EXPECT_EQ(played("selection.mp3"), 2);  // the arrow's and the grid's
  EXPECT_FALSE(im->fingerSparkle()->isActive());
  // The refused touch's moves and end reach nobody, so the pupils go back at once instead of
  // waiting off-centre for the next touch.
  EXPECT_EQ(im->girlLens->position(), im->girlLensHome);
  Dispatcher::get().touchMove(0, {20, 20});
  frames(1);
  EXPECT_EQ(im->girlLens->position(), im->girlLensHome);
  Dispatcher::get().touchUp(0, {20, 20});
  frames(1);
  EXPECT_EQ(im->girlLens->position(), im->girlLensHome);
  EXPECT_EQ(im->gridPage, 1);

  // Down from page 1 goes to page 0, and from page 0 round to page 1.
  tapNode(im->down);
  EXPECT_EQ(im->gridPage, 0);
  EXPECT_EQ(shownItems(IM::Text), (std::vector<int>{1, 2, 3}));
  tapNode(im->down);
  EXPECT_EQ(im->gridPage, 1);
  EXPECT_EQ(shownItems(IM::Text), (std::vector<int>{4, 5, 6}));

  // A touch elsewhere is the frame's as usual: it ends and the pupils go home.
  tap({320, 700});
  EXPECT_EQ(im->girlLens->position(), im->girlLensHome);
}

TEST_F(InvitationMakingTest, HiddenArrowsDoNothingAndTheGridClosesAfterEachChoice) {
  toDecorating();
  ASSERT_FALSE(im->up->visible());
  trace_.clear();
  tapNode(im->up);
  tapNode(im->down);
  EXPECT_EQ(im->gridPage, 0);
  EXPECT_EQ(played("selection.mp3"), 0);
  EXPECT_EQ(shownCount(), 0);
  EXPECT_EQ(im->girlLens->position(), im->girlLensHome);  // those touches ended normally

  chooseAndLand(IM::Sticker, 5);
  EXPECT_FALSE(im->grid->visible());
  EXPECT_FALSE(im->up->visible());
  EXPECT_FALSE(im->down->visible());
  EXPECT_EQ(shownCount(), 0);
  EXPECT_EQ(im->gridPage, 1);  // kept for the next opening
}

TEST_F(InvitationMakingTest, CategoriesWaitForAFlyingItemButSwitchAnOpenGridOnItsPage) {
  toDecorating();
  tapNode(im->categoryButton[IM::Text]);
  tapNode(im->up);
  ASSERT_EQ(im->gridPage, 1);

  // While the grid is open another category shows its items of the same page.
  tapNode(im->categoryButton[IM::Frame]);
  EXPECT_EQ(im->gridCategory, IM::Frame);
  EXPECT_EQ(im->gridPage, 1);
  EXPECT_EQ(shownItems(IM::Frame), (std::vector<int>{4, 5, 6}));
  EXPECT_TRUE(shownItems(IM::Text).empty());

  tapNode(item(IM::Frame, 5));
  ASSERT_TRUE(im->itemMoving);
  tapNode(im->categoryButton[IM::Sticker]);  // ignored while it flies
  EXPECT_EQ(im->gridCategory, IM::Frame);
  EXPECT_FALSE(im->grid->visible());
  EXPECT_EQ(shownCount(), 0);

  seconds(0.6);
  ASSERT_FALSE(im->itemMoving);
  tapNode(im->categoryButton[IM::Sticker]);
  EXPECT_EQ(im->gridCategory, IM::Sticker);
  EXPECT_TRUE(im->grid->visible());
  EXPECT_EQ(shownItems(IM::Sticker), (std::vector<int>{4, 5, 6}));
}

TEST_F(InvitationMakingTest, ChoosingAnItemStopsTheTickPulseUntilItLands) {
  toDecorating();
  EXPECT_FALSE(im->tickReady);
  EXPECT_FLOAT_EQ(im->tick->scale(), 0.0f);  // no tick before the first item
  chooseAndLand(IM::Text, 1);
  ASSERT_TRUE(im->tickReady);
  EXPECT_GT(im->tick->actionCount(), 0u);

  choose(IM::Sticker, 2);
  EXPECT_FALSE(im->tickReady);
  EXPECT_EQ(im->tick->actionCount(), 0u);
  EXPECT_FLOAT_EQ(im->tick->scale(), 1.0f);
  trace_.clear();
  tapNode(im->tick);  // not armed while the sticker flies
  EXPECT_EQ(anims("btnsMoveOut"), 0);

  seconds(0.6);
  EXPECT_TRUE(im->tickReady);
  EXPECT_GT(im->tick->actionCount(), 0u);
  EXPECT_TRUE(im->captureReady);
}

TEST_F(InvitationMakingTest, TheCameraWorksOncePerPlacedItem) {
  toDecorating();
  trace_.clear();
  tapNode(im->captureButton());  // nothing placed yet
  frames(2);
  EXPECT_EQ(played("Camera.mp3"), 0);
  EXPECT_TRUE(trace_.of("capture").empty());

  chooseAndLand(IM::Frame, 3);
  ASSERT_TRUE(im->captureReady);
  EXPECT_GT(im->captureButton()->actionCount(), 0u);  // it pulses
  tapNode(im->captureButton());
  frames(2);
  EXPECT_FALSE(im->captureReady);
  EXPECT_EQ(im->captureButton()->actionCount(), 0u);
  EXPECT_EQ(played("Camera.mp3"), 1);
  auto caps = trace_.of("capture");
  ASSERT_EQ(caps.size(), 1u);
  EXPECT_EQ(caps[0].field("ok"), "true");
  EXPECT_EQ(caps[0].field("file"), Files::writablePath() + IM::kCaptureFile);
  EXPECT_EQ(saves(), 1);

  tapNode(im->captureButton());  // used for this item
  frames(2);
  EXPECT_EQ(played("Camera.mp3"), 1);
  EXPECT_EQ(trace_.of("capture").size(), 1u);

  chooseAndLand(IM::Sticker, 1);
  tapNode(im->captureButton());
  frames(2);
  EXPECT_EQ(played("Camera.mp3"), 2);
  EXPECT_EQ(saves(), 2);
}

TEST_F(InvitationMakingTest, AFailedCaptureSendsNothing) {
  toDecorating();
  chooseAndLand(IM::Text, 2);
  // A folder that cannot be made: a plain file stands where it would go.
  const std::string blocker = data_.path() + "/blocker";
  FILE* f = std::fopen(blocker.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  Files::setWritablePath(blocker + "/photos/");
  trace_.clear();
  tapNode(im->captureButton());
  frames(2);
  auto caps = trace_.of("capture");
  ASSERT_EQ(caps.size(), 1u);
  EXPECT_EQ(caps[0].field("ok"), "false");
  EXPECT_EQ(saves(), 0);
  EXPECT_FALSE(im->captureReady);  // until the next item lands
}

TEST_F(InvitationMakingTest, EachKindGoesToItsPlaceAndReplacesItsLast) {
  toDecorating();
  auto picture = [&](int kind) { return dynamic_cast<Sprite*>(im->cardItem[kind])->pictureName(); };
  for (Node* p : im->textPlaceholder) ASSERT_TRUE(p->visible());

  choose(IM::Frame, 2);
  Sprite* flying = im->flyingItem[IM::Frame];
  EXPECT_TRUE(flying->visible());
  EXPECT_EQ(flying->pictureName(), "letterDecoration/frames/gridFrames/2.png");
  seconds(0.6);
  EXPECT_FALSE(flying->visible());
  EXPECT_EQ(flying->position(), IM::kGridSlot[1]);
  EXPECT_TRUE(im->cardItem[IM::Frame]->visible());
  EXPECT_EQ(picture(IM::Frame), "letterDecoration/frames/2.png");
  for (Node* p : im->textPlaceholder) EXPECT_TRUE(p->visible());  // only a text hides them

  chooseAndLand(IM::Text, 3);
  EXPECT_EQ(picture(IM::Text), "letterDecoration/text/3.png");
  for (Node* p : im->textPlaceholder) EXPECT_FALSE(p->visible());

  chooseAndLand(IM::Text, 5);
  EXPECT_EQ(picture(IM::Text), "letterDecoration/text/5.png");
  EXPECT_EQ(picture(IM::Frame), "letterDecoration/frames/2.png");
  chooseAndLand(IM::Sticker, 6);
  EXPECT_EQ(picture(IM::Sticker), "letterDecoration/stickers/6.png");

  // Each lands where its card node shows it.
  for (int kind : {IM::Text, IM::Frame, IM::Sticker}) {
    Node* onCard = im->cardItem[kind];
    EXPECT_LT(std::abs(centre(onCard).x - onCard->position().x), 0.01f);
    EXPECT_LT(std::abs(centre(onCard).y - onCard->position().y), 0.01f);
  }
}

TEST_F(InvitationMakingTest, TheDiaryPhotoShowsTheCardAsMade) {
  toDecorating();
  auto onPhoto = [&](const char* name) {
    Node* photo = Layout::child(im->diary(), "cardPhoto", "test");
    return dynamic_cast<Sprite*>(photo ? Layout::child(photo, name, "test") : nullptr);
  };
  for (const char* name : {"photoText", "photoFrame", "photoSticker"}) {
    ASSERT_NE(onPhoto(name), nullptr) << name;
    EXPECT_FALSE(onPhoto(name)->visible()) << name;  // nothing chosen yet, nothing shown
  }
  chooseAndLand(IM::Sticker, 4);
  chooseAndLand(IM::Sticker, 2);
  chooseAndLand(IM::Frame, 5);
  EXPECT_TRUE(onPhoto("photoSticker")->visible());
  EXPECT_EQ(onPhoto("photoSticker")->pictureName(), "letterDecoration/stickers/2.png");
  EXPECT_EQ(onPhoto("photoFrame")->pictureName(), "letterDecoration/frames/5.png");
  EXPECT_FALSE(onPhoto("photoText")->visible());  // no text was chosen
}

TEST_F(InvitationMakingTest, TheTickClosesAnOpenGridSoNoItemCanFollow) {
  toDecorating();
  chooseAndLand(IM::Text, 1);
  tapNode(im->categoryButton[IM::Sticker]);
  ASSERT_TRUE(im->grid->visible());
  const Vec2 sticker = centre(item(IM::Sticker, 1));

  trace_.clear();
  tapNode(im->tick);
  EXPECT_EQ(anims("btnsMoveOut"), 1);
  EXPECT_FALSE(im->grid->visible());
  EXPECT_FALSE(im->up->visible());
  EXPECT_FALSE(im->down->visible());
  EXPECT_EQ(shownCount(), 0);
  for (bool ready : im->categoryReady) EXPECT_FALSE(ready);

  tap(sticker);
  tapNode(im->categoryButton[IM::Text]);
  EXPECT_EQ(flights(), 0);
  EXPECT_FALSE(im->grid->visible());
}

TEST_F(InvitationMakingTest, TheLetterIsPostedOnlyOnceSheHoldsIt) {
  toDecorating();
  chooseAndLand(IM::Sticker, 4);
  tapNode(im->tick);
  EXPECT_FALSE(im->captureReady);
  trace_.clear();
  tapNode(im->postedLetter);  // not yet in her hand
  tapNode(im->captureButton());
  frames(2);
  EXPECT_EQ(played("invitation-making/card-move-in-post-box.mp3"), 0);
  EXPECT_EQ(played("Camera.mp3"), 0);

  // Then she holds it, and the hand points at it.
  ASSERT_GE(runUntil([&] { return im->letterReady; }, 2), 0);
  EXPECT_TRUE(im->letterInHand->visible());
  EXPECT_FALSE(im->postedLetter->visible());
  EXPECT_NEAR(im->hintHand()->position().x, IM::kHandOnLetter.x, 0.01f);
  EXPECT_NEAR(im->hintHand()->position().y, IM::kHandOnLetter.y, 10.01f);
  // What she holds is where the tap goes.
  EXPECT_NEAR(centre(im->letterInHand).x, centre(im->postedLetter).x, 3.0f);
  EXPECT_NEAR(centre(im->letterInHand).y, centre(im->postedLetter).y, 3.0f);

  tapNode(im->postedLetter);
  EXPECT_FALSE(im->letterReady);
  EXPECT_FALSE(im->letterInHand->visible());
  EXPECT_TRUE(im->postedLetter->visible());
  EXPECT_FLOAT_EQ(im->hintHand()->position().x, ActivityScene::kHandParked.x);  // parked, still bobbing
  EXPECT_NEAR(im->hintHand()->position().y, ActivityScene::kHandParked.y, 10.01f);
  EXPECT_EQ(played("invitation-making/card-move-in-post-box.mp3"), 1);
  tapNode(im->postedLetter);  // once
  EXPECT_EQ(played("invitation-making/card-move-in-post-box.mp3"), 1);

  ASSERT_GE(runUntil([&] { return im->levelUpPopup() != nullptr; }, 2), 0);
  EXPECT_EQ(played("completion.mp3"), 1);
  EXPECT_FLOAT_EQ(im->homeButton()->scale(), 0.0f);
  EXPECT_FLOAT_EQ(im->nextButton()->scale(), 0.0f);
  EXPECT_FLOAT_EQ(im->postedLetter->scale(), 0.0f);
}

}  // namespace
