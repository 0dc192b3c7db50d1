/*
 * Builds the title screen in two stages: init loads the layout, particles and timelines and keeps
 * the unattached nodes alive in held_, then onEnter adds them to the layer and lets those
 * references go. Touches are tested by hand against the boxes of the two buttons, behind the scene
 * touch lock and one enabling flag per button, and they also steer the eyes. A tap on play shuts
 * off input and runs a one-second sequence that changes the banner state and opens the level map.
 */
#include "screens/MainMenu.h"

#include "core/GameKeys.h"
#include "core/ScreenFactory.h"
#include "engine/actions.h"
#include "engine/application.h"
#include "engine/layout.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/platform.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/timeline.h"
#include "promotion/HostMessages.h"
#include "promotion/mainAd.h"

using namespace petal;

namespace {
constexpr const char* kLayoutFile = "mainPage/mainScene.csb";
constexpr const char* kMoreFunAddress = "market://search?q=pub:kelvra+Studio";

// The eye lens at the end of a bone chain somewhere in the character's skeleton.
Node* lensUnder(Node* character, const char* centreBone) {
  Node* n = character ? Layout::find(character, centreBone, kLayoutFile) : nullptr;
  // Walks centre bone, faceBone, lensBone, lens, one direct child at a time. A missing link turns
  // n null and the remaining steps pass that on, so the caller gets either the lens itself or
  // null.
  for (const char* name : {"faceBone", "lensBone", "lens"}) n = n ? Layout::child(n, name, kLayoutFile) : nullptr;
  return n;
}
}  // namespace

Scene* MainMenu::createScene() {
  Scene* scene = Scene::createWithPhysics();
  if (MainMenu* layer = createScreen<MainMenu>()) {
    scene->addChild(layer);
    // The box hangs on edgeNode_, which the layer creates in init, so the layer has to be set up
    // before this line.
    if (PhysicsWorld* world = scene->physicsWorld())
      world->addEdgeBox({layer->edgeNode(), kEdgeBoxSize, PhysicsMaterial{0.1f, 0.5f, 0.5f}, 3.0f});
  }
  return scene;
}

MainMenu::MainMenu() = default;

MainMenu::~MainMenu() {
  // The handlers capture this, so the listener must not outlive the layer. An id of 0 means init
  // never registered one.
  if (touchListener_) Dispatcher::get().remove(touchListener_);
}

bool MainMenu::init() {
  TextureCache::get().clear();
  keys::set(keys::bannerAllowed, true);
  // More-fun takes taps from the start, while play stays shut until the 3.33 s step in onEnter.
  playEnabled = false;
  moreFunEnabled = true;

  // The edge box's node sits at the centre of the enlarged size; the scene's world holds the body.
  edgeNode_ = Node::create();
  // With the enlarged size of 640 x 1160 this is (320, 580), so a box centred here reaches from 0
  // up to 1160, 200 above the visible 960.
  edgeNode_->setPosition(kEdgeBoxSize.w / 2, kEdgeBoxSize.h / 2);
  addChild(edgeNode_, 0, "edgeBox");

  // The desktop has no accelerometer; the menu's acceleration handler does nothing anyway.
  Accelerometer::setEnabled(true);
  Accelerometer::addListener(this, [](const Acceleration&) {});

  TouchHandlers handlers;
  handlers.began = [this](const Touch& t) { return onTouchBegan(t); };
  handlers.moved = [this](const Touch& t) { onTouchMoved(t); };
  handlers.ended = [this](const Touch& t) { onTouchEnded(t); };
  handlers.cancelled = [this](const Touch& t) { onTouchEnded(t); };
  touchListener_ = Dispatcher::get().addTouch(this, std::move(handlers), true);

  ParticleSystem::create("particles/tinyExp.plist");
  ParticleSystem::create("particles/starsExplosion.plist");
  playHearts_ = ParticleSystem::create("particles/playHeart.plist");
  stars_ = ParticleSystem::create("newStars.plist");
  // Held until the menu is entered, where they are added.
  held_[0] = playHearts_;
  held_[1] = stars_;

  layout_ = Layout::load(kLayoutFile);
  // Timelines are run on the layout and its children below while it still has no parent; until
  // onEnter adds it, this reference is what keeps it alive.
  held_[2] = layout_;
  title_ = Layout::child(layout_, "titleAnimation", kLayoutFile);
  play_ = Layout::child(layout_, "play", kLayoutFile);
  moreFun_ = Layout::child(layout_, "moreFun", kLayoutFile);
  if (moreFun_) moreFun_->setPosition(240, moreFun_->position().y);

  if (play_) flower_ = Layout::child(play_, "flower", kLayoutFile);
  flowerTimeline_ = Timeline::load("mainPage/flower.csb");
  flowerTimeline_->runOn(flower_);
  mainTimeline_ = Timeline::load(kLayoutFile);
  mainTimeline_->runOn(layout_);
  titleTimeline_ = Timeline::load("mainPage/titleAnimation.csb");
  playTimeline_ = Timeline::load("mainPage/playBtnAnimation.csb");
  moreFunTimeline_ = Timeline::load("mainPage/moreFunAnim.csb");

  lamp_ = Layout::child(layout_, "Lamp", kLayoutFile);
  lampTimeline_ = Timeline::load("mainPage/lampAnim.csb");
  lampTimeline_->runOn(lamp_);
  lampTimeline_->play("lampAnimation", true);

  character_ = Layout::child(layout_, "character", kLayoutFile);
  characterTimeline_ = Timeline::load("skeleton/boy/boySkeleton_0.csb");
  characterTimeline_->runOn(character_);
  characterTimeline_->play("boyAnimation", true);

  // The voice line comes after 5 s and then every 4 + 5 = 9 s: at 5, 14, 23 s and so on, until the
  // layer's actions are stopped.
  runAction(act::forever(act::sequence({act::wait(5.0f),
                                        act::call([this] { playEffect("expressions/girl-expressions (5).mp3"); }),
                                        act::wait(4.0f)})));

  lens_[0] = lensUnder(character_, "centreBone");
  lens_[1] = lensUnder(character_, "centreBone_0");
  // Rest positions are taken before a touch can move the lenses; moveEyes works from them and
  // onTouchEnded returns to them, so the eyes do not creep away over many touches.
  for (int i = 0; i < 2; ++i)
    if (lens_[i]) lensRest_[i] = lens_[i]->position();

  titleTimeline_->runOn(title_);
  playTimeline_->runOn(play_);
  moreFunTimeline_->runOn(moreFun_);
  titleTimeline_->play("titleAnimation", false);
  return true;
}

void MainMenu::onEnter() {
  playbackGroundMusic("bg.mp3");
  playEffect("main-page/welcome.mp3");

  if (title_) stars_->setPosition(title_->position());
  addChild(stars_, 6, "stars");
  // Added but silent: the stars wait for the restart in the 3.33 s step below.
  stars_->stop();

  runAction(act::sequence({act::wait(3.33f), act::call([this] {
                             stars_->restart();
                             moreFunEnabled = true;
                             playEnabled = true;
                             flowerTimeline_->play("flowerRotation", true);
                             playTimeline_->play("playBtnAnimation", true);
                             moreFunTimeline_->play("moreFunAnimation", true);
                           })}));

  if (play_) playHearts_->setPosition(play_->position() + Vec2{60, 55});
  addChild(playHearts_, 6, "playHearts");
  playHearts_->stop();

  addChild(layout_, 0);
  // Safe to let go only after the three addChild calls above, since from then on the layer holds
  // the nodes.
  for (auto& h : held_) h.reset();
  addSoundButton(580, 580, this);

  Sprite* strip = Sprite::create("black.png");
  strip->setAnchor({0, 0});
  strip->setScale(9.8f, 10.0f);
  strip->setPosition(0, 960);
  addChild(strip, 20, "bannerStrip");

  keys::set(keys::bannerAllowed, true);
  // The popup is created before isAdShowing and isOnMain are written and added after them, so
  // whatever its creation may store in those two keys is overwritten before it joins the layer.
  houseAd_ = mainAd::createmainAd(nullptr, this);
  keys::set(keys::isAdShowing, false);
  keys::set(keys::isOnMain, true);

  hostmsg::send("hideAd");
  setScaleY(1);

  if (houseAd_) addChild(houseAd_, 30, "houseAd");
  loadAd::onEnter();
}

void MainMenu::onEnterTransitionDidFinish() { loadAd::onEnterTransitionDidFinish(); }

void MainMenu::moveEyes(Vec2 p) {
  for (int i = 0; i < 2; ++i) iMover(4, lens_[i], lensRest_[i], p);
}

bool MainMenu::onTouchBegan(const Touch& touch) {
  if (!isSceneTouchEnable()) return false;
  const Vec2 p = toLocal(touch.location);
  moveEyes(p);
  // This branch does not return: the touch goes on to the play test and is claimed at the end like
  // a touch on empty ground.
  if (moreFunEnabled && moreFun_ && moreFun_->boundingBox().contains(p)) {
    stopAllEffect();
    playEffect("sounds/selection.mp3");
    openUrl(kMoreFunAddress);
  }
  if (playEnabled && play_ && play_->boundingBox().contains(p)) {
    stopAllEffect();
    playEffect("sounds/selection.mp3");
    // Lock and listeners go before the one-second wait, so that a second tap on play cannot start
    // the sequence again.
    disableSceneTouch();
    Dispatcher::get().removeAll();
    playHearts_->restart();
    // Runs on play_ and not on the layer, because its last step calls the layer's stopAllActions,
    // which would otherwise hit the very sequence it is part of. The banner is loaded and isOnMain
    // cleared before the host is told to show the ad.
    play_->runAction(act::sequence({
        act::wait(1.0f),
        act::call([this] {
          loadBannerAd(this);
          keys::set(keys::isOnMain, false);
        }),
        act::call([] { hostmsg::send("showAd"); }),
        act::call([this] {
          stopAllActions();
          // Until the level map is part of the build, the menu stays.
          if (Scene* map = SceneRegistry::create("GamePlaySceneSelection")) runScene(map);
        }),
    }));
    return false;
  }
  // Claiming the touch is what brings its moves and its end to this layer, which the eyes need.
  return true;
}

void MainMenu::onTouchMoved(const Touch& touch) { moveEyes(toLocal(touch.location)); }

void MainMenu::onTouchEnded(const Touch&) {
  // Cancelled touches end here too, so the eyes do not stay turned when a touch is taken away.
  for (int i = 0; i < 2; ++i)
    if (lens_[i]) lens_[i]->setPosition(lensRest_[i]);
}
