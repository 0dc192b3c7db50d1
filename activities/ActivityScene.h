// The frame every activity screen is built on: the physics-enabled scene, the
// listeners, home/next/capture and music buttons, the interstitial start, the idle
// voice loop, the diary, burst and finger sparkle, the hint hand, the exit popup
// button, the banner strip, the 3 s start, the eyes that follow the finger and the
// ending sequence with the level-complete popup.
//
// What differs between activities is one row of `activityValues` (ActivityScene.cpp);
// an activity gives only its layout, its stages and that row's level number.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "activities/Stages.h"
#include "core/ScreenFactory.h"
#include "core/loadAd.h"
#include "engine/input.h"
#include "engine/node.h"

namespace petal {
class ParticleSystem;
class PhysicsWorld;
class Scene;
class Sprite;
class Timeline;
}  // namespace petal

class LevelUp;

// The idle voice lines an activity repeats for as long as it is on screen.
enum class IdleLoop {
  Expressions,  // [pick 0..12; wait 2 s; "expressions/N.mp3"; wait 10 s]
  DressUp,      // [wait 1 s; pick 0..3; wait 2 s; "dress-up/speaking/N.mp3"; wait 10 s]
};

// One activity's values for the frame, each row giving only what differs from these
// defaults. Pointers are compiled-in texts; null means "none".
struct ActivityValues {
  int level = 0;                         // 1..10
  const char* className = nullptr;       // the screen class, also its name in the screen registry
  const char* mainLayout = nullptr;      // layout file of the background (the scene root)
  const char* diaryLayout = nullptr;     // diary page shown at the end; null: the activity ends its own way
  const char* diaryAnimation = nullptr;  // the diary timeline's animation played while it is shown
  petal::Vec2 musicButton{150, 900};     // where the music on/off button sits
  bool placesCapture = false;            // the camera button is placed (every activity creates it)
  petal::Vec2 captureButton{};           // where, when placed
  int nextLevel = 0;                     // what the next button opens; 0: no next button
  bool startSound = true;                // "sounds/start_.mp3" when the entry transition ends
  IdleLoop idleLoop = IdleLoop::Expressions;
  int backgroundZ = 0;                                       // z-order of the scene root
  const char* burstParticles = "particles/explosion.plist";  // particle file of the burst
  const char* enterSound = nullptr;                          // played when entered; null: none
  bool hintHandOnEnter = true;                               // the hint hand is parked off screen when entered
  bool squeezeAfterAd = false;                               // setSceneScale right after the interstitial starts
};

// The row of `level` (1..10), or null for any other number.
const ActivityValues* activityValues(int level);

class ActivityScene : public loadAd {
 public:
  // Where the hint hand waits while there is nothing to point at.
  static constexpr petal::Vec2 kHandParked{1100, 1100};

  ~ActivityScene() override;

  void onEnter() override;
  void onEnterTransitionDidFinish() override;

  // The ending sequence: level-complete popup, home and next hidden, the diary grows,
  // plays its animation and shrinks, then the popup is shown.
  void runEndingSequence();

  // The touch tests: a node's box in its parent's space holds the point / meets another box.
  static bool hit(petal::Node* node, petal::Vec2 p) { return node && node->boundingBox().contains(p); }
  static bool overlap(petal::Node* a, petal::Node* b) {
    return a && b && a->boundingBox().intersects(b->boundingBox());
  }

  // What follows, chained into one sequence run on `on` (see Steps).
  Steps steps(petal::Node* on) { return Steps(*this, on); }

  // Where the hint hand points / that it waits off screen.
  void moveHintHand(petal::Vec2 p);
  void parkHintHand() { moveHintHand(kHandParked); }

  // ---- physics (the box never changes what happens on screen) ----
  void setPhyWorld(petal::PhysicsWorld* world);
  bool onContactBegin() { return false; }
  bool onContactPreSolve() { return false; }
  void onContactPostSolve() {}
  void onAcceleration() {}

  // ---- what tests and the activities look at ----
  const ActivityValues& values() const { return values_; }
  petal::PhysicsWorld* physicsWorld() const { return world_; }
  petal::Sprite* homeButton() const { return homeButton_; }
  petal::Sprite* nextButton() const { return nextButton_; }
  petal::Sprite* captureButton() const { return captureButton_; }
  petal::Sprite* hintHand() const { return hintHand_; }
  petal::Node* background() const { return background_; }
  petal::Timeline* backgroundTimeline() const { return backgroundTimeline_; }
  petal::Node* diary() const { return diary_; }
  petal::Timeline* diaryTimeline() const { return diaryTimeline_; }
  petal::ParticleSystem* burst() const { return burst_; }
  petal::ParticleSystem* fingerSparkle() const { return fingerSparkle_; }
  LevelUp* levelUpPopup() const { return levelUp_; }
  petal::Node* exitPopupButton() const { return exitPopup_; }

  int expressionIndex = 0;  // picked by the idle loop

 protected:
  explicit ActivityScene(int level);

  // The frame's part of the initialisation, up to and including the diary and the main
  // layout; the activity's own nodes follow in its init.
  bool init(petal::PhysicsWorld* world);

  // A scene with a physics world holding a new T, built with that world.
  template <class T>
  static petal::Scene* createActivityScene();

  // ---- the activity's own parts, called by the frame ----
  // After the 3 s start.
  virtual void firstStep() = 0;
  // After the frame's own steps, with the point in the layer's space. By default the
  // touches go to the stage table.
  virtual void activityTouchBegan(petal::Vec2 p);
  virtual void activityTouchMoved(petal::Vec2 p) { stages_.moved(p); }
  virtual void activityTouchEnded(petal::Vec2) { stages_.ended(); }
  // Extra nodes placed when entered, after the frame's own.
  virtual void activityEntered() {}
  // The camera button takes a tap now (the activity tests it itself); where it overlaps
  // home, the one drawn on top is the one pressed.
  virtual bool cameraLive() const { return false; }
  // Called from activityTouchBegan when the touch picks something up: the touch is the
  // activity's alone, so the finger sparkle is not restarted for it.
  void takeTouch() { touchTaken_ = true; }
  // Called from activityTouchBegan when the touch ends there, refused: its moves and end
  // are not delivered (the eyes go back to rest at once) and the finger sparkle is not restarted.
  void refuseTouch() { touchRefused_ = true; }

  // ---- stages ----
  // The activity's stages in the level's order, each with its trigger; none is live yet.
  void setStages(std::vector<StageTable::Row> rows) { stages_.set(this, std::move(rows)); }
  template <class Stage>
  void arm(Stage s) {
    stages_.arm(static_cast<int>(s));
  }
  template <class Stage>
  void disarm(Stage s) {
    stages_.disarm(static_cast<int>(s));
  }
  template <class Stage>
  bool live(Stage s) const {
    return stages_.live(static_cast<int>(s));
  }
  // Whether the stage is live, as a reading; setting it arms or disarms the stage.
  template <class Stage>
  Reading<bool> liveness(Stage s) {
    return {[this, s] { return live(s); }, [this, s](bool on) { on ? arm(s) : disarm(s); }};
  }
  // The same for entry `entry` of a stage that repeats, counted by `index` (a page, a flower):
  // live there; setting it puts `index` there and arms the stage, or disarms it while there.
  template <class Stage>
  Reading<bool> liveness(Stage s, int& index, int entry) {
    return {[this, s, &index, entry] { return live(s) && index == entry; },
            [this, s, &index, entry](bool on) {
              if (on) {
                index = entry;
                arm(s);
              } else if (index == entry) {
                disarm(s);
              }
            }};
  }

  // (Re)registers the layer's touch listener, e.g. after every listener was removed
  // for a screen change that did not happen.
  void listenForTouches();

  // ---- helpers ----
  // An eye pupil that follows the finger; `rest` is where it sits in its parent.
  void addEye(petal::Node* eye, petal::Vec2 rest);
  // The pupil of a character's skeleton ("centreBone/faceBone/lensBone/lens"), added as an
  // eye at the place the layout gives it, which `rest` receives; null when it is missing.
  petal::Node* addSkeletonEye(petal::Node* skeleton, petal::Vec2& rest);
  // The layout's two butterflies ("bFly" under `root`) set flying, the pair along its path and
  // each with its wings; null when the layout has none.
  petal::Node* flyButterflies(petal::Node* root);
  static std::string numbered(const std::string& stem, int n, const std::string& tail = "");
  // The timeline of `file` run on `node` (when there is one), held for the life of the screen
  // so that the pointer stays good either way.
  petal::Timeline* attachTimeline(petal::Node* node, const char* file);
  // The node at the end of a chain of direct children of `from`, or null (each miss is
  // traced against the activity's main layout).
  petal::Node* childPath(petal::Node* from, std::initializer_list<const char*> names) const;

  const ActivityValues& values_;
  petal::PhysicsWorld* world_ = nullptr;       // owned by the scene
  petal::Sprite* homeButton_ = nullptr;        // the nodes below are children of this layer
  petal::Sprite* nextButton_ = nullptr;
  petal::Sprite* captureButton_ = nullptr;
  petal::Node* exitPopup_ = nullptr;
  petal::Sprite* hintHand_ = nullptr;
  petal::Sprite* bannerStrip_ = nullptr;
  petal::Node* background_ = nullptr;
  petal::Timeline* backgroundTimeline_ = nullptr;  // runs on background_
  petal::Node* diary_ = nullptr;
  petal::Timeline* diaryTimeline_ = nullptr;  // runs on diary_
  petal::ParticleSystem* burst_ = nullptr;
  petal::ParticleSystem* fingerSparkle_ = nullptr;
  LevelUp* levelUp_ = nullptr;
  // What init makes and entry adds (buttons, layouts, particles, timelines): held here
  // so that the frames in between do not free it.
  std::vector<petal::RefPtr<petal::Ref>> held_;

 private:
  friend class Steps;
  StageTable stages_;
  struct Eye {
    petal::Node* node;
    petal::Vec2 rest;
  };

  bool onTouchBegan(const petal::Touch& touch);
  void onTouchMoved(const petal::Touch& touch);
  void onTouchEnded(const petal::Touch& touch);
  void eyesFollow(petal::Vec2 p);
  void restEyes();
  void startIdleLoop();
  // Leaves for the screen registered as `className` (home and next buttons).
  void leaveFor(const char* className);

  std::vector<Eye> eyes_;
  petal::ListenerId touchListener_ = 0;
  bool touchTaken_ = false;    // set by takeTouch() during the current touch began
  bool touchRefused_ = false;  // set by refuseTouch() during the current touch began
};

template <class T>
petal::Scene* ActivityScene::createActivityScene() {
  petal::Scene* scene = petal::Scene::createWithPhysics();
  if (T* layer = createScreen<T>(scene->physicsWorld())) scene->addChild(layer);
  return scene;
}
