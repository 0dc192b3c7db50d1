/*
 * Leads the player through twelve purchases, each made of a tap on a card and a tap on the item
 * behind its door. itemIndex selects the nodes both stages test and the names of the animations,
 * and it advances only in showNextItem. Each tap starts step sequences that arm the following
 * stage near their end, so the next tap has to wait for the animation. After the last item the
 * frame's ending sequence takes over.
 */
#include "activities/GamePlaySceneAccessories.h"

#include "engine/actions.h"
#include "engine/layout.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/timeline.h"

using namespace petal;

Scene* GamePlaySceneAccessories::createScene() { return createActivityScene<GamePlaySceneAccessories>(); }

GamePlaySceneAccessories* GamePlaySceneAccessories::create(PhysicsWorld* world) {
  return createScreen<GamePlaySceneAccessories>(world);
}

GamePlaySceneAccessories::GamePlaySceneAccessories() : ActivityScene(9) {
  for (int i = 0; i < kItems; ++i) {
    // Both readings also compare with itemIndex, so at most one of the twelve cards or items reads
    // as ready at a time.
    cardReady[i] = {[this, i] { return live(Stage::Card) && itemIndex == i; }};
    inItemReady[i] = {[this, i] { return live(Stage::Item) && itemIndex == i; }};
  }
}

bool GamePlaySceneAccessories::init(PhysicsWorld* world) {
  if (!ActivityScene::init(world)) return false;
  Node* root = background_;
  backgroundTimeline_->play("scurbBrushAnimation", true);

  girl = childPath(root, {"girl"});
  girlTimeline = attachTimeline(girl, "skeleton/girl/girlSkeleton_4.csb");
  boy = childPath(root, {"boy"});
  boyTimeline = attachTimeline(boy, "skeleton/boy/boySkeleton_2.csb");
  for (int i = 0; i < kItems; ++i) {
    card[i] = childPath(root, {numbered("card", i).c_str()});
    inItem[i] = childPath(root, {numbered("inItem", i).c_str()});
  }

  // The bride's pupils first, then the boy's.
  girlLens = addSkeletonEye(girl, girlLensHome);
  boyLens = addSkeletonEye(boy, boyLensHome);

  // The node lambdas read itemIndex when they are called, which lets two rows serve all twelve
  // items.
  setStages({
      {Stage::Card, trigger<Tap>([this] { return card[itemIndex]; }, [this] { cardTapped(); })},
      {Stage::Item, trigger<Tap>([this] { return inItem[itemIndex]; }, [this] { itemTapped(); })},
  });
  // The first card is live before firstStep has started the girl's animation.
  arm(Stage::Card);
  return true;
}

// ---------------------------------------------------------------- intro

void GamePlaySceneAccessories::firstStep() {
  playEffect("shopping/speaking/start.mp3");
  girlTimeline->play(numbered("item", itemIndex, "Animation"), true);
}

// ---------------------------------------------------------------- stages

void GamePlaySceneAccessories::cardTapped() {
  const int i = itemIndex;
  steps(this)
      .play(girlTimeline, "breathing", true)
      .play(numbered("card", i, "Goes"))
      .burst()
      .call([this, i] { card[i]->setScale(0.8f, 0.8f); })
      .sound("shopping/touch-on-card.mp3")
      .wait(1.3f)
      .call([this] {
        expressionIndex = petal::randomBelow(4);
        playEffect(numbered("shopping/speaking/", expressionIndex, ".mp3"));
      });
  // Runs beside the sequence above, on another node. Its waits add up to 3.16 s, so the item goes
  // live after the voice line, which follows a wait of 1.3 s.
  steps(background_)
      .wait(2.16f)
      .play(numbered("door", i, "Opens"))
      .sound("shopping/door-open-for-item.mp3")
      .wait(1.0f)
      .play(numbered("inItem", i, "Blinks"), true)
      .arm(Stage::Item);
}

void GamePlaySceneAccessories::itemTapped() {
  const int i = itemIndex;
  steps(background_)
      .play(numbered("item", i, "MovesToBasket"))
      .sound("shopping/move-card-in-box.mp3")
      .wait(2.0f)
      .call([this, i] { nextItemStep(i); });
}

// i is the item just bought. 0 to 2, 4 to 6 and 8 to 10 go straight on, 3 and 7 bring the boy in
// first, and 11 falls through to the ending; the 10 below has to follow any change of kItems.
void GamePlaySceneAccessories::nextItemStep(int i) {
  burst_->restart();

  if (i <= 10 && i != 3 && i != 7) {
    showNextItem();
    return;
  }

  if (i == 3 || i == 7) {
    // The boy looks in after the fourth and the eighth item; no card is live meanwhile.
    auto walk = [](Vec2 to, float turn) { return act::spawn({act::moveTo(0.5f, to), act::rotateBy(0.5f, turn)}); };
    // The turns of -15 and 15 cancel out, so the boy ends each visit at the angle he started from.
    // The next card is armed in the last step, once he has gone.
    steps(boy)
        .run(walk(kBoyVisiting, -15))
        .wait(0.5f)
        .sound("when-any-boy-or-girl-come/boy-speaking-expression (1).mp3")
        .playFrames(boyTimeline, 0, 90)
        .wait(3.0f)
        .run(walk(kBoyGone, 15))
        .call([this] { showNextItem(); });
    return;
  }

  // The twelfth item is in the basket.
  burst_->restart();
  runEndingSequence();
}

// The index is raised first because the animation name and the armed stage both depend on it:
// after item 3, "item4Animation" plays and card 4 is live. It must not run after item 11, since
// card[12] is out of range.
void GamePlaySceneAccessories::showNextItem() {
  ++itemIndex;
  girlTimeline->play(numbered("item", itemIndex, "Animation"), true);
  arm(Stage::Card);
}
