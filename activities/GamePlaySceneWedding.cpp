/*
 * Plays a ceremony and a party in one scene: rings and signatures are tapped in a fixed order,
 * four dishes are dragged to two guests in any order, and a tap on the camera takes a screen
 * capture. The ring and signature taps start timed chains that lead on to the dishes, and the last
 * dish to land arms the photo. The drag object, dishes, knows what is delivered or in flight, and
 * the readings and pulses follow it. A good capture opens the snapshot screen; after a failed one
 * onScreenShot undoes what takePhoto changed.
 */
#include "activities/GamePlaySceneWedding.h"

#include <initializer_list>
#include <vector>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/timeline.h"
#include "screens/GamePlaySceneSnapShot.h"

using namespace petal;

namespace {

constexpr const char* kCaptureFile = "GalleryImageName.png";
constexpr const char* kPlaceSound = "dress-making/drag-item-on-place.mp3";

}  // namespace

Scene* GamePlaySceneWedding::createScene() { return createActivityScene<GamePlaySceneWedding>(); }

GamePlaySceneWedding* GamePlaySceneWedding::create(PhysicsWorld* world) {
  return createScreen<GamePlaySceneWedding>(world);
}

GamePlaySceneWedding::GamePlaySceneWedding() : ActivityScene(10) {
  for (int n = 0; n < 2; ++n) {
    ringReady[n] = {[this, n] { return live(n == 0 ? Stage::Ring0 : Stage::Ring1); }};
    signatureReady[n] = {[this, n] { return live(n == 0 ? Stage::Signature0 : Stage::Signature1); }};
  }
  for (int d = 0; d < 4; ++d) {
    // A dish flying home is not ready, though it is not delivered either.
    foodReady[d] = {[this, d] { return live(Stage::Dishes) && !dishes->delivered(d) && !dishes->flyingHome(d); }};
    // A dish counts as delivered while it is still flying into the mouth, so it is not yet eaten
    // as long as the drag is busy with it.
    foodEaten[d] = {[this, d] { return dishes->delivered(d) && !(dishes->busy() && dishes->selected() == d); }};
  }
  foodInHand = {[this] { return dishes->busy(); }};
  foodIndex = {[this] { return dishes->selected(); }};
  captureReady = liveness(Stage::Photo);
}

bool GamePlaySceneWedding::init(PhysicsWorld* world) {
  if (!ActivityScene::init(world)) return false;
  Node* root = background_;

  popUp = childPath(root, {"popUp"});
  popUpTimeline = attachTimeline(popUp, "pop/happiestday.csb");
  popUp1 = childPath(root, {"popUp1"});
  popUp1Timeline = attachTimeline(popUp1, "pop/letsCelebrate.csb");
  bride = childPath(root, {"girl"});
  brideTimeline = attachTimeline(bride, "skeleton/girl/girlSkeleton_6.csb");
  groom = childPath(root, {"boy"});
  groomTimeline = attachTimeline(groom, "skeleton/boy/boySkeleton.csb");
  partyBride = childPath(root, {"girl2"});
  partyBrideTimeline = attachTimeline(partyBride, "skeleton/girl/girlSkeleton_6.csb");
  partyGroom = childPath(root, {"boy2"});
  partyGroomTimeline = attachTimeline(partyGroom, "skeleton/boy/boySkeleton.csb");

  pen = childPath(root, {"pen"});
  for (int r = 0; r < 2; ++r) ringBox[r] = childPath(root, {numbered("ringBox", r).c_str()});
  // girl0 and girl1 are the guests, while girl and girl2 are the bride at the ceremony and at the
  // party. The drop boxes hang on the root, but lips and eyes are looked up under each guest.
  for (int g = 0; g < 2; ++g) {
    mouthBox[g] = childPath(root, {numbered("box", g).c_str()});
    guest[g] = childPath(root, {numbered("girl", g).c_str()});
    lipsClosed[g] = childPath(guest[g], {"lips0"});
    lipsOpen[g] = childPath(guest[g], {"lips1"});
    guestEyes[g] = childPath(guest[g], {numbered("girl", g, "Eyes").c_str()});
  }
  // The layout counts dishes from 1 and the code from 0, so dish 0 is food1.
  for (int d = 0; d < 4; ++d) food[d] = childPath(root, {numbered("food", d + 1).c_str()});

  // The guests blink once as the screen is set up.
  if (guestEyes[0]) guestEyes[0]->runAction(act::blink(2.0f, 1));
  if (guestEyes[1]) guestEyes[1]->runAction(act::blink(3.0f, 1));

  for (Node* person : {bride, groom, partyBride, partyGroom}) {
    Vec2 rest;
    addSkeletonEye(person, rest);
  }

  std::vector<DragPiece> pieces;
  // The dish number fixes the guest: 0 and 2 go to guest 0, 1 and 3 to guest 1. The drag rules and
  // dishEaten use the same d % 2, so a change here must be made there too.
  for (int d = 0; d < 4; ++d) pieces.push_back({.node = food[d], .home = kFoodHome[d], .target = mouthBox[d % 2]});
  dishes = trigger<Drag>(std::move(pieces), DragRules{
      // Dishes stand in front of each other: the one drawn on top where the finger is is picked.
      .topmost = true,
      .picked = [this](int d) {
        playEffect("selection.mp3");
        openMouth(d % 2, true);
        // Picking one dish stops the pulse of all uneaten ones and sets them to full size.
        // Delivered dishes are skipped, since they were shrunk to 0 and would show again.
        for (int e = 0; e < 4; ++e) {
          if (!food[e] || dishes->delivered(e)) continue;
          food[e]->stopAllActions();
          food[e]->setScale(1);
        }
      },
      .reached = [this](int d) { dishEaten(d); },
      .letGo = [this](int d) { openMouth(d % 2, false); },
      .home = [this](int) { pulseDishes(); },
  });

  // dishes must be built before this table, which lists it as a stage's trigger.
  setStages({
      {Stage::Ring0, trigger<Tap>(ringBox[0], [this] {
         // wearRing takes 3.7 seconds and this chain 2 more, so the second ring goes live about
         // 5.7 seconds after the tap.
         wearRing(0).call([this] {
           steps(background_).wait(1.0f).play("hand1MovesIn").wait(1.0f).play("ring1Blinks", true).arm(Stage::Ring1);
         });
       })},
      {Stage::Ring1, trigger<Tap>(ringBox[1], [this] {
         wearRing(1).call([this] {
           steps(background_)
               .wait(1.5f)
               .sound(kPlaceSound)
               .play("thingsMoveOut")
               .wait(2.0f)
               .burst()
               .play("cardMovesIn")
               .wait(1.3f)
               .burst()
               .play("penMovesIn")
               .wait(1.3f)
               .sway(pen)
               .arm(Stage::Signature0);
         });
       })},
      // The pen keeps the sway it came in with while it signs; the second signature adds another.
      {Stage::Signature0, trigger<Tap>(pen, [this] { sign(0, 6.0f).sway(pen).arm(Stage::Signature1); })},
      {Stage::Signature1, trigger<Tap>(pen, [this] {
         // No wait follows penMovesOut here; the second that opens partyComes gives the pen time
         // to leave.
         sign(1, 6.3f).play("penMovesOut").call([this] { partyComes(); });
       })},
      {Stage::Dishes, dishes},
      {Stage::Photo, trigger<Tap>(captureButton_, [this] { takePhoto(); })},
  });
  return true;
}

// ---------------------------------------------------------------- introduction

void GamePlaySceneWedding::firstStep() {
  playEffect("church-wedding/speaking/start.mp3");
  // The popup's chain starts at the end of this one. The waits add up to 2.46 seconds here and
  // 8.46 there, so Ring0 goes live after about 10.9 seconds.
  steps(background_)
      .wait(0.3f)
      .play("girlComes")
      .wait(1.16f)
      .play(groomTimeline, "boyAnimation", true)
      .play(brideTimeline, "smiling", true)
      .play("PopComes")
      .wait(1.0f)
      .sound("completion.mp3")
      .burst()
      .call([this] {
        steps(popUp)
            .wait(0.8f)
            .playFrames(popUpTimeline, 0, 135)
            .wait(1.0f)
            .sound("celebration/popup (1).mp3")
            .wait(3.5f)
            .play("zoomScreenMovesIn")
            .wait(1.0f)
            .burst()
            .play("hand0MovesIn")
            .wait(1.0f)
            .burst()
            .play("boxesMoveIn")
            .wait(1.16f)
            .play("ring0Blinks", true)
            .arm(Stage::Ring0);
      });
}

// ---------------------------------------------------------------- stages

Steps GamePlaySceneWedding::wearRing(int r) {
  Steps done = steps(background_);
  // The chain is returned open, so the caller's call comes after the 3.7 seconds, just as the hand
  // starts to move out.
  done.sound("selection.mp3")
      .play(numbered("ring", r, "GoesToHand"))
      .sound("church-wedding/speaking/when-wear-ring.mp3")
      .wait(3.7f)
      .sound("completion.mp3")
      .burst()
      .play(numbered("hand", r, "MovesOut"))
      .sound(kPlaceSound);
  return done;
}

Steps GamePlaySceneWedding::sign(int n, float doneAfter) {
  Steps done = steps(background_);
  done.play(numbered("signature", n)).sound("Pencil.mp3", true).wait(doneAfter).stopSounds().burst();
  return done;
}

void GamePlaySceneWedding::partyComes() {
  // Three chains follow one another, each started by the last call of the one before. Their waits
  // of 2.3, 4.5 and 7.48 seconds hold the dishes back for about 14.3 seconds.
  steps(background_)
      .wait(1.0f)
      .burst()
      .play("cardMovesOut")
      .wait(1.3f)
      .call([this] {
        steps(popUp1)
            .wait(0)  // the popup's frames start with the sequence, in the frame after it is started
            .playFrames(popUp1Timeline, 0, 165)
            .wait(1.0f)
            .sound("celebration/popup (2).mp3")
            .wait(3.5f)
            .play("bg2MovesIn")
            .call([this] {
              steps(background_)
                  .wait(1.0f)
                  .burst()
                  .play("characterMovesIn")
                  .wait(1.16f)
                  .play(partyGroomTimeline, "boyAnimation", true)
                  .play(partyBrideTimeline, "smiling", true)
                  .play("sofaMovesin")
                  .wait(1.16f)
                  .play("girlsComes")
                  .wait(1.16f)
                  .sound("completion.mp3")
                  .sound("expressions/girl-expressions (7).mp3")
                  .play("platesFalls")
                  .wait(3.0f)
                  .call([this] { pulseDishes(); })
                  .arm(Stage::Dishes);
            });
      });
}

// Every dish not eaten pulses while it waits to be picked up.
void GamePlaySceneWedding::pulseDishes() {
  // Eaten dishes are left out, since a pulse would scale them up from 0 again. Later rounds come
  // after a pick, which has stopped the old pulses, so these do not pile up.
  for (int d = 0; d < 4; ++d)
    if (food[d] && !dishes->delivered(d)) simpleScale(food[d], 1.0f, 0.8f);
}

void GamePlaySceneWedding::openMouth(int g, bool open) {
  if (lipsClosed[g]) lipsClosed[g]->setVisible(!open);
  if (lipsOpen[g]) lipsOpen[g]->setVisible(open);
}

void GamePlaySceneWedding::dishEaten(int d) {
  const int g = d % 2;
  playEffect(g == 0 ? "church-wedding/eat1.mp3" : "church-wedding/eat2.mp3", true);
  steps(food[d])
      .run(act::spawn({act::moveTo(kFlightTime[d], kMouthPoint[d]), act::scaleTo(kFlightTime[d], 0.0f)}))
      .call([this, g] {
        // The eating sound loops until here. It must stop before the completion sound below
        // starts, or that would be cut off as well.
        stopAllEffect();
        openMouth(g, false);
        // The drag learns of the landing before the pulses restart and the check for the last dish
        // is made. After three dishes the method returns there; the fourth arms Photo.
        dishes->landed();
        pulseDishes();
        if (!dishes->allDelivered()) return;
        ScalingWithBounce(captureButton_);
        arm(Stage::Photo);
        if (g == 1) playEffect("completion.mp3");
      });
}

// ---------------------------------------------------------------- the photo

void GamePlaySceneWedding::takePhoto() {
  // The bounce ends and the scale is reset, so the button is at its normal size if a failed
  // capture brings it back.
  captureButton_->stopAllActions();
  captureButton_->setScale(1);
  playEffect("Camera.mp3");
  homeButton_->setVisible(false);
  captureButton_->setVisible(false);
  for (int g = 0; g < 2; ++g) {
    if (!guestEyes[g]) continue;
    // The state is stored before the eyes are hidden, so a failed capture restores what was there
    // instead of showing them regardless.
    guestEyesShown_[g] = guestEyes[g]->visible();
    guestEyes[g]->stopAllActions();
    guestEyes[g]->setVisible(false);
  }
  // The photo is taken of the whole design area, without the banner's squeeze.
  squeezeBeforePhoto_ = scaleY();
  // The old scale has to be stored first, because onScreenShot needs it after a failure.
  setScaleY(1);
  // Nothing hears a touch or key while the capture is taken; a failed one gives them back.
  Dispatcher::get().setEnabled(false);
  Director::get().captureScreen(kCaptureFile, owner(),
                                [this](bool ok, const std::string& path) { onScreenShot(ok, path); });
}

void GamePlaySceneWedding::onScreenShot(bool succeeded, const std::string&) {
  if (succeeded) {
    Director::get().replaceScene(GamePlaySceneSnapShot::createScene(), kPhotoFade);
    return;
  }
  // A failed photo would leave the player with no button and no touch: everything the
  // photo step took away comes back (touches, back key, music button, the banner's squeeze,
  // the guests' eyes), with home and the camera ready for another try.
  Dispatcher::get().setEnabled(true);
  setScaleY(squeezeBeforePhoto_);
  for (int g = 0; g < 2; ++g)
    if (guestEyes[g]) guestEyes[g]->setVisible(guestEyesShown_[g]);
  homeButton_->setVisible(true);
  captureButton_->setVisible(true);
  // The camera bounces and Photo is live, just as dishEaten left them after the last dish, so
  // another tap runs takePhoto from the top.
  ScalingWithBounce(captureButton_);
  arm(Stage::Photo);
}
