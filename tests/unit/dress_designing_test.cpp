// Level 7's stages: a stroke cannot be restarted while it runs, one decoration in hand
// (also while it flies back to the tray), the pots wait for the sixth decoration, the
// paint must pass 200 and is kept when the brush is let go, and the tested nodes sit in
// the layer's space.
#include <cmath>
#include <string>

#include "activities/GamePlaySceneDressDesigning.h"
#include "engine/layout.h"
#include "engine/sprite.h"
#include "engine/timeline.h"
#include "tests/support/game_fixture.h"

using namespace petal;

namespace {

class DressDesigningTest : public testsupport::GameFixture {
 protected:
  using DD = GamePlaySceneDressDesigning;

  void SetUp() override {
    GameFixture::SetUp();
    start(DD::createScene());
    dd = dynamic_cast<DD*>(Director::get().runningScene()->children().front());
    ASSERT_NE(dd, nullptr);
  }

  int anims(const std::string& name) {
    int n = 0;
    for (auto& e : trace_.of("anim")) n += e.field("name") == name;
    return n;
  }
  int sounds(const std::string& file) {
    int n = 0;
    for (auto& e : trace_.of("sound")) n += e.field("file") == file;
    return n;
  }
  static Vec2 centre(Node* n) { return n->worldBox().center(); }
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
  // The tray as the magic stick leaves it: every piece shown and armed.
  void armTray() {
    for (int i = 0; i < 6; ++i) {
      dd->gridItem[i]->setScale(1);
      dd->pieceReady[i] = true;
    }
  }

  DD* dd = nullptr;
};

TEST_F(DressDesigningTest, EveryTestedNodeIsInTheLayersSpace) {
  std::vector<Node*> tested = {dd->pencil, dd->scissor, dd->stick, dd->machine, dd->clothDone, dd->colorBrush,
                               dd->colorIt};
  for (int i = 0; i < 6; ++i) tested.insert(tested.end(), {dd->gridItem[i], dd->items[i]});
  for (Node* pot : dd->color) tested.push_back(pot);
  for (Node* n : tested) {
    ASSERT_NE(n, nullptr);
    // The box the game tests is the box the player sees.
    const Rect box = n->boundingBox();
    const Rect seen = n->worldBox();
    EXPECT_NEAR(box.origin.x, seen.origin.x, 1e-3) << n->name();
    EXPECT_NEAR(box.origin.y, seen.origin.y, 1e-3) << n->name();
    EXPECT_NEAR(box.size.w, seen.size.w, 1e-3) << n->name();
  }
}

TEST_F(DressDesigningTest, ASecondTapDuringAStrokeDoesNothingAndTheNextStrokeWaitsForItsEnd) {
  dd->pencil->setPosition({540, 640});
  dd->pencilReady[0] = true;
  tap(centre(dd->pencil));
  EXPECT_FALSE(dd->pencilReady[0]);
  tap(centre(dd->pencil));
  EXPECT_EQ(anims("pencilDrawsLine0"), 1);
  EXPECT_EQ(sounds("Pencil.mp3"), 1);
  seconds(7.3);
  EXPECT_FALSE(dd->pencilReady[1]) << "the second stroke was armed before the first ended";
  EXPECT_EQ(dd->stepIndex, 0);
  seconds(0.4);
  EXPECT_TRUE(dd->pencilReady[1]);
  EXPECT_EQ(dd->stepIndex, 1);
  dd->pencil->stopAllActions();
  dd->pencil->setRotation(0);
  tap(centre(dd->pencil));
  EXPECT_EQ(anims("pencilDrawsLine1"), 1);
  seconds(12.6);
  // After the second stroke the counter starts again for the scissors.
  EXPECT_EQ(dd->stepIndex, 0);
  EXPECT_EQ(anims("oencilMovesOut"), 1);
  seconds(2.1);
  EXPECT_TRUE(dd->scissorReady[0]);
  EXPECT_EQ(anims("scissorBlinks0"), 1);
}

TEST_F(DressDesigningTest, OnlyOneDecorationInHandAlsoWhileItFliesBack) {
  armTray();
  down(centre(dd->gridItem[0]));
  EXPECT_TRUE(dd->pieceInHand);
  EXPECT_FALSE(dd->gridItem[0]->visible());
  EXPECT_TRUE(dd->items[0]->visible());
  move({200, 300});
  EXPECT_NEAR(dd->items[0]->position().x, 200, 1e-3) << "the copy is not at the finger";
  EXPECT_NEAR(dd->items[0]->position().y, 300, 1e-3);
  up({200, 300});
  EXPECT_TRUE(dd->pieceInHand);
  // On its way home nothing else can be picked.
  down(centre(dd->gridItem[3]));
  up(centre(dd->gridItem[3]));
  EXPECT_EQ(dd->stepIndex, 0);
  EXPECT_TRUE(dd->gridItem[3]->visible());
  seconds(0.6);
  EXPECT_FALSE(dd->pieceInHand);
  EXPECT_TRUE(dd->gridItem[0]->visible());
  EXPECT_FALSE(dd->items[0]->visible());
  for (bool ready : dd->pieceReady) EXPECT_TRUE(ready);
  down(centre(dd->gridItem[3]));
  EXPECT_EQ(dd->stepIndex, 3);
  up(centre(dd->gridItem[3]));
}

TEST_F(DressDesigningTest, ThePotsWaitForTheSixthDecoration) {
  armTray();
  // Above the tray, so a tap on a pot cannot pick a decoration.
  for (Node* pot : dd->color) pot->setPosition(pot->position().x, 300);
  for (int i = 0; i < 6; ++i) {
    const Vec2 place = DD::kDressPlace[i];
    down(centre(dd->gridItem[i]));
    move({place.x, place.y - 100});
    move(place);
    up(place);
    seconds(0.9);
    EXPECT_TRUE(dd->piecePlaced[i]);
    EXPECT_TRUE(dd->ondress[i]->visible());
    if (i < 5) {
      tap(centre(dd->color[2]));
      EXPECT_FALSE(dd->coloursReady);
      EXPECT_EQ(dd->selectedColour, 0) << "a pot reacted with " << i + 1 << " decorations placed";
    }
  }
  EXPECT_EQ(anims("colorsMoveIn"), 1);
  seconds(1.1);
  EXPECT_TRUE(dd->coloursReady);
  tap(centre(dd->color[2]));
  EXPECT_EQ(dd->selectedColour, 2);
  tap(centre(dd->color[4]));
  EXPECT_EQ(dd->selectedColour, 2) << "a second colour was chosen";
  // The diary's photo shows the dress in the chosen colour, not in another.
  auto* photo = dynamic_cast<Sprite*>(Layout::child(dd->diary(), "dressPhoto", "test"));
  ASSERT_NE(photo, nullptr);
  EXPECT_EQ(photo->pictureName(), "book3/dressDesigning/photo/3.png");
}

TEST_F(DressDesigningTest, ThePaintMustPass200AndStaysWhenTheBrushIsLetGo) {
  Node* brush = dd->colorBrush;
  Node* target = dd->colorIt;
  Node* paint = dd->coloredPart;
  brush->setPosition({326, 300});
  dd->brushReady = true;
  down(centre(brush));
  EXPECT_TRUE(dd->brushHeld);
  for (int k = 0; k < 120; ++k) move(target->position());
  EXPECT_EQ(paint->opacity(), 120);
  up(target->position());
  EXPECT_FALSE(dd->brushReady);
  EXPECT_EQ(paint->opacity(), 120) << "the paint was lost with the release";
  seconds(1.55);
  EXPECT_TRUE(dd->brushReady);
  down(centre(brush));
  // A move away from the target paints nothing.
  move({100, 900});
  EXPECT_EQ(paint->opacity(), 120);
  for (int k = 0; k < 80; ++k) move(target->position());
  EXPECT_EQ(paint->opacity(), 200);
  EXPECT_TRUE(dd->brushHeld) << "200 finished the paint";
  move(target->position());
  EXPECT_EQ(paint->opacity(), 255);
  EXPECT_FALSE(dd->brushHeld);
  EXPECT_FALSE(dd->brushReady);
  up(target->position());
  seconds(5.2);
  EXPECT_TRUE(dd->machineReady);
  EXPECT_NEAR(dd->hintHand()->position().x, DD::kHandOnMachine.x, 1e-3);
}

}  // namespace
