/*
 * Plays the flower decoration as one drag followed by a series of taps, each answered by timeline
 * clips, sounds and fixed waits. init finds the nodes, sets up the grooms' pupils and lists the
 * stages; firstStep shows the popup and arms the pot. From then on a stage's chain, or the
 * follow-up method it calls, arms the next stage. The follow-ups for petals, cuts, flowers and
 * bouquets either raise their index and repeat or go on to the next part. Since the waits are
 * plain numbers, a clip whose length changes needs its wait changed as well.
 */
#include "activities/GamePlayScenerestaurantDecoration.h"

#include "engine/actions.h"
#include "engine/layout.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/timeline.h"

using namespace petal;

namespace {

constexpr const char* kLayout = "restaurantDecoration/restaurantDecoration.csb";
constexpr const char* kTouchSound = "flower-decoration/touch-on-flowers.mp3";

// What each bouquet says once it stands on its table; the lines run backwards.
constexpr const char* kBouquetVoice[3] = {
    "flower-decoration/speaking/3.mp3",
    "flower-decoration/speaking/2.mp3",
    "flower-decoration/speaking/1.mp3",
};

}  // namespace

Scene* GamePlayScenerestaurantDecoration::createScene() {
  return createActivityScene<GamePlayScenerestaurantDecoration>();
}

GamePlayScenerestaurantDecoration* GamePlayScenerestaurantDecoration::create(PhysicsWorld* world) {
  return createScreen<GamePlayScenerestaurantDecoration>(world);
}

GamePlayScenerestaurantDecoration::GamePlayScenerestaurantDecoration() : ActivityScene(4) {
  // Both pot readings ask potDrag at the moment they are read, and init is what fills it, so read
  // them after init. While the pot flies home it counts as neither ready nor held.
  basketFlowerReady = {[this] { return live(Stage::Pot) && !potDrag->flyingHome(0); }};
  basketFlowerHeld = {[this] { return potDrag->busy() && !potDrag->flyingHome(0) && !potDrag->delivered(0); }};
  // The bounds match the array sizes and the last indices tested in the follow-ups: 8 for petals,
  // 2 for cuts, flowers and bouquets.
  for (int i = 0; i < 9; ++i) petalReady[i] = liveness(Stage::Petal, petalIndex, i);
  for (int i = 0; i < 3; ++i) {
    cutReady[i] = liveness(Stage::Cut, cutIndex, i);
    flowerReady[i] = liveness(Stage::Flower, flowerIndex, i);
    bouquetButtonReady[i] = liveness(Stage::BouquetButton, bouquetIndex, i);
    bouquetReady[i] = liveness(Stage::Bouquet, bouquetIndex, i);
  }
}

bool GamePlayScenerestaurantDecoration::init(PhysicsWorld* world) {
  if (!ActivityScene::init(world)) return false;
  Node* root = background_;

  backLayer = childPath(root, {"bg2"});
  lamp = childPath(backLayer, {"lamp"});
  lampTimeline = attachTimeline(lamp, "mainPage/lampAnim.csb");
  scissor = childPath(root, {"scissor"});
  boy = childPath(root, {"boy"});
  boyTimeline = attachTimeline(boy, "skeleton/boy/boySkeleton_0.csb");
  boy1 = childPath(root, {"boy1"});
  boy1Timeline = attachTimeline(boy1, "skeleton/boy/boySkeleton_0.csb");
  introPopup = childPath(root, {"popUp"});
  introPopupTimeline = attachTimeline(introPopup, "restaurantDecoration/iWantDecoration.csb");

  for (int i = 0; i < 2; ++i) basketPart[i] = childPath(root, {numbered("basketFront", i).c_str()});
  for (int i = 0; i < 9; ++i) petals[i] = childPath(root, {numbered("pattle", i).c_str()});
  for (int i = 0; i < 3; ++i) flowers[i] = childPath(root, {numbered("flower", i).c_str()});
  for (int i = 0; i < 3; ++i) bouquetButtons[i] = childPath(root, {numbered("btn", i).c_str()});
  for (int i = 0; i < 3; ++i) bouquets[i] = childPath(root, {numbered("boketFull", i).c_str()});
  cover = childPath(root, {"cover"});
  ribbon = childPath(root, {"ribbon"});
  flowerPot = childPath(root, {"flower"});
  glue = childPath(root, {"glue"});
  flowerParticle = childPath(flowerPot, {"flowerParticle"});

  // Each groom's two eye chains sit somewhere in his skeleton, under his head.
  Node* grooms[2] = {boy, boy1};
  // Pupils are stored groom by groom at 2 * g + e: boy fills 0 and 1, boy1 fills 2 and 3. A groom
  // who was not found gives no bone to search from.
  for (int g = 0; g < 2; ++g) {
    for (int e = 0; e < 2; ++e) {
      Node* bone = grooms[g] ? Layout::find(grooms[g], e == 0 ? "centreBone" : "centreBone_0", kLayout) : nullptr;
      lens[2 * g + e] = childPath(bone, {"faceBone", "lensBone", "lens"});
    }
  }
  for (int k = 0; k < 4; ++k) {
    // The rest position is read before addEye gets the pupil, and is then passed on to it.
    if (lens[k]) lensHome[k] = lens[k]->position();
    addEye(lens[k], lensHome[k]);
  }

  // The drag has a single piece, hence the index 0 in the readings. It is kept in a member because
  // they need it after init, while the other triggers are handed straight to their stages.
  potDrag = trigger<Drag>(
      std::vector<DragPiece>{{.node = flowerPot, .home = kPotHome, .target = basketPart[1], .hand = kHandOnBasket}},
      DragRules{
          .picked = [this](int) {
            // Pausing stops the looping "flowerAnimation" while the pot is in the hand; a pot that
            // returns home starts the loop again.
            backgroundTimeline_->pauseAt(kPotHeldFrame);
            if (basketPart[0]) basketPart[0]->setVisible(false);
            playEffect("selection.mp3");
          },
          .home = [this](int) { backgroundTimeline_->play("flowerAnimation", true); },
          .allIn = [this] { potInBasket(); },
      });
  setStages({
      {Stage::Pot, potDrag},
      {Stage::Glue, trigger<Tap>(glue, [this] {
         // petalIndex is still 0 here, so this brings in "pattle0". The petal can be tapped 3.5 +
         // 1.0 = 4.5 seconds after the glue; petalPlaced brings in the other eight.
         steps(background_)
             .settle(glue)
             .play("glueApplies")
             .sound("selection.mp3")
             .wait(3.5f)
             .burst()
             .sound("flower-decoration/speaking/when-glue-done.mp3")
             .play(numbered("pattle", petalIndex, "MovesIn"))
             .wait(1.0f)
             .pulse(petals[petalIndex])
             .arm(Stage::Petal);
       })},
      {Stage::Petal, trigger<Tap>([this] { return petals[petalIndex]; }, [this] {
         // The petal is chosen when the tap comes, and petalIndex stays the same until petalPlaced
         // runs a second later.
         steps(background_)
             .settle(petals[petalIndex])
             .sound(kTouchSound)
             .play(numbered("pattle", petalIndex, "Placed"))
             .wait(1.0f)
             .call([this] { petalPlaced(); });
       })},
      {Stage::Cut, trigger<Tap>(scissor, [this] {
         // The scissor sound loops, so it would run on past the cut if cutDone did not stop it.
         // Each cut has its own length: cut 0 waits 6.6 seconds, cut 1 waits 9.0.
         steps(background_)
             .settle(scissor)
             .sound("scissor-loop.mp3", true)
             .play(numbered("scissorCuts", cutIndex))
             .wait(kCutTime[cutIndex])
             .call([this] { cutDone(); });
       })},
      {Stage::Flower, trigger<Tap>([this] { return flowers[flowerIndex]; }, [this] {
         steps(background_)
             .settle(flowers[flowerIndex])
             .play(numbered("flower", flowerIndex, "Placed"))
             .sound(kTouchSound)
             .wait(1.0f)
             .call([this] { flowerPlaced(); });
       })},
      {Stage::Cover, trigger<Tap>(cover, [this] {
         // The cover takes two taps on the same node. This one places it, and the hint hand then
         // asks for the second, which is handled by the next stage.
         steps(background_)
             .settle(cover)
             .play("coverPlaved")
             .sound(kTouchSound)
             .wait(1.0f)
             .burst()
             .call([this] { moveHintHand(kHandOnCover); })
             .arm(Stage::CoverApplied);
       })},
      {Stage::CoverApplied, trigger<Tap>(cover, [this] {
         // The hand was moved in by the stage before, so it is put away before anything else
         // happens.
         parkHintHand();
         steps(background_)
             .play("coeverApplied")
             .burst()
             .sound(kTouchSound)
             .wait(0.3f)
             .play("ribbonMovesIn")
             .wait(1.0f)
             .call([this] { simpleScale(ribbon, 1.0f, 0.8f); })
             .arm(Stage::Ribbon);
       })},
      {Stage::Ribbon, trigger<Tap>(ribbon, [this] {
         // The second groom sets off 1.2 + 1.0 = 2.2 seconds after the tap, once the ribbon and
         // the zoomed view have had their time.
         steps(background_)
             .settle(ribbon)
             .play("ribbonPlaced")
             .sound(kTouchSound)
             .wait(1.2f)
             .play("zoom3MovesOut")
             .wait(1.0f)
             .burst()
             .call([this] { secondGroomArrives(); });
       })},
      {Stage::BouquetButton, trigger<Tap>([this] { return bouquetButtons[bouquetIndex]; }, [this] {
         // Bouquets pulse between 0.5 and 0.3 rather than 1.0 and 0.8; the next stage settles them
         // at the same 0.5.
         steps(background_)
             .play(numbered("boket", bouquetIndex, "MovesIn"))
             .sound("selection.mp3")
             .wait(1.0f)
             .call([this] { simpleScale(bouquets[bouquetIndex], 0.5f, 0.3f); })
             .arm(Stage::Bouquet);
       })},
      {Stage::Bouquet, trigger<Tap>([this] { return bouquets[bouquetIndex]; }, [this] {
         // The index is copied so that the later call speaks of the bouquet that was tapped,
         // whatever bouquetIndex holds by then.
         const int i = bouquetIndex;
         steps(background_)
             .settle(bouquets[i], 0.5f)
             .play(numbered("boket", i, "Placed"))
             .sound(kTouchSound)
             .wait(1.0f)
             .call([this, i] { bouquetFollowUp(i); });
       })},
  });
  return true;
}

// ---------------------------------------------------------------- intro

void GamePlayScenerestaurantDecoration::firstStep() {
  playEffect("flower-decoration/speaking/start.mp3");
  // This chain and the popup's below run side by side on different nodes, so the groom's walk does
  // not delay the popup.
  steps(boy)
      .wait(0.3f)
      .run(act::moveTo(0.5f, kBoySpot))
      .play(boyTimeline, "boyAnimation", true)
      .call([this] {
        // The idle voice is an action of its own because an endless one would never let a chain go
        // on. It first sounds 5 seconds after the walk, then every 4 + 5 = 9 seconds.
        runAction(act::forever(act::sequence({
            act::wait(5.0f),
            act::call([this] { playEffect("expressions/girl-expressions (5).mp3"); }),
            act::wait(4.0f),
        })));
      });
  // The pot can be picked up after 2.1 + 1.0 + 4.5 = 7.6 seconds.
  steps(introPopup)
      .wait(2.1f)
      .sound("popup-come.mp3")
      .playFrames(introPopupTimeline, 0, 190)
      .wait(1.0f)
      .sound("restaurant-decoratting/popup.mp3")
      .wait(4.5f)
      .play("flowerAnimation", true)
      .arm(Stage::Pot);
}

// ---------------------------------------------------------------- stages

void GamePlayScenerestaurantDecoration::potInBasket() {
  // Picking the pot up hid the first basket part, so it is shown again here, and the part that
  // served as drop target is hidden.
  if (basketPart[0]) basketPart[0]->setVisible(true);
  if (basketPart[1]) basketPart[1]->setVisible(false);
  // A drop on the target may land anywhere on it; the pot is put on one fixed spot.
  flowerPot->setPosition(kPotInBasket);
  if (flowerParticle) flowerParticle->setVisible(true);
  // Glue is armed after 1.5 + 1.5 + 1.0 + 1.0 = 5 seconds. Its voice line comes after the arming,
  // so a tap need not wait for it.
  steps(backLayer)
      .burst()
      .sound("flower-decoration/speaking/when-flower-drop-in-basket.mp3")
      .wait(1.5f)
      .play("bgScaling")
      .wait(1.5f)
      .play(lampTimeline, "lampAnimation", true)
      .sound("popup-come.mp3")
      .play("zoomScreenComes")
      .wait(1.0f)
      .play("glueMovesIn")
      .wait(1.0f)
      .call([this] { simpleScale(glue, 1.0f, 0.8f); })
      .arm(Stage::Glue)
      .sound("flower-decoration/speaking/glue-add.mp3");
}

void GamePlayScenerestaurantDecoration::sayPlacementVoice() {
  // The draw gives 0, 1 or 2 and names the file directly, as in "1.mp3". The same line may come up
  // twice running.
  expressionIndex = petal::randomBelow(3);
  playEffect(numbered("flower-decoration/speaking/", expressionIndex, ".mp3"));
}

void GamePlayScenerestaurantDecoration::petalPlaced() {
  if (petals[petalIndex]) petals[petalIndex]->setVisible(false);
  burst_->restart();
  sayPlacementVoice();
  if (petalIndex < 8) {
    // The index is raised inside the subscript, so the clip below already carries the new number:
    // after petal 0, `next` is petals[1] and "pattle1MovesIn" plays. The test above keeps the
    // subscript at 8 or less.
    Node* next = petals[++petalIndex];
    steps(background_)
        .play(numbered("pattle", petalIndex, "MovesIn"))
        .wait(1.0f)
        .call([next] {
          if (next) next->setVisible(true);
        })
        .pulse(next)
        .arm(Stage::Petal);
    return;
  }
  // The scissor can be tapped 0.3 + 1.2 + 1.2 + 1.0 = 3.7 seconds after the ninth petal is placed.
  steps(background_)
      .sound("flower-decoration/speaking/when-flower-making-done.mp3")
      .wait(0.3f)
      .play("zoomScreenMovesOut")
      .wait(1.2f)
      .burst()
      .sound("popup-come.mp3")
      .play("zoom2MovesIn")
      .wait(1.2f)
      .play("scissorMovesIn")
      .wait(1.0f)
      .pulse(scissor)
      .arm(Stage::Cut);
}

void GamePlayScenerestaurantDecoration::cutDone() {
  // Ends the looping scissor sound, along with any other effect still playing. It stands first so
  // that it cannot cut off a sound started below.
  stopAllEffect();
  burst_->restart();
  // Cuts 0 and 1 leave the scissor ready at once for the next; the third changes the view and
  // brings in the first flower.
  if (cutIndex < 2) {
    ++cutIndex;
    ScalingWithBounce(scissor);
    arm(Stage::Cut);
    return;
  }
  // The chain gets a name because flowerMovesIn goes on adding to it: flower 0 sets off after 0.3
  // + 1.0 + 1.0 = 2.3 seconds.
  Steps chain = steps(background_);
  chain.burst().wait(0.3f).play("zoom2MovesOut").wait(1.0f).sound("popup-come.mp3").play("zoom3MovesIn").wait(1.0f);
  flowerMovesIn(chain);
}

void GamePlayScenerestaurantDecoration::flowerMovesIn(Steps& chain) {
  // The clip name takes flowerIndex now, the pulse takes it a second later, so the caller must set
  // the index first.
  chain.play(numbered("flower", flowerIndex, "MovesIn"))
      .wait(1.0f)
      .call([this] { simpleScale(flowers[flowerIndex], 1.0f, 0.8f); })
      .arm(Stage::Flower);
}

void GamePlayScenerestaurantDecoration::flowerPlaced() {
  sayPlacementVoice();
  burst_->restart();
  // Flowers 0 and 1 bring in the next one; after flower 2 the cover comes.
  if (flowerIndex < 2) {
    ++flowerIndex;
    Steps chain = steps(background_);
    flowerMovesIn(chain);
    return;
  }
  steps(background_)
      .burst()
      .play("coverMovesIn")
      .wait(1.0f)
      .call([this] { simpleScale(cover, 1.0f, 0.8f); })
      .arm(Stage::Cover);
}

void GamePlayScenerestaurantDecoration::secondGroomArrives() {
  // "btn0Blinks" is written out because bouquetIndex is still 0 here; bouquetFollowUp names the
  // later buttons.
  steps(boy1)
      .run(act::moveTo(0.5f, kBoy1Spot))
      .play(boy1Timeline, "boyAnimation", true)
      .play("btnsMovesIn")
      .wait(2.3f)
      .play("btn0Blinks", true)
      .arm(Stage::BouquetButton);
}

void GamePlayScenerestaurantDecoration::bouquetFollowUp(int i) {
  playEffect(kBouquetVoice[i]);
  burst_->restart();
  if (i < 2) {
    // For bouquet 0 this blinks "btn1" and sets bouquetIndex to 1 before arming, so the blinking
    // button is the one that answers. There is no wait: the tap is taken while the voice line
    // plays.
    backgroundTimeline_->play(numbered("btn", i + 1, "Blinks"), true);
    bouquetIndex = i + 1;
    arm(Stage::BouquetButton);
    return;
  }
  // The third bouquet raises no index; the buttons get 2.3 seconds to leave before the ending
  // starts.
  steps(background_).play("btnsMoveOut").wait(2.3f).burst().call([this] { runEndingSequence(); });
}
