// Level 8: the tailor's shop. One fixed chain of taps: a scissor cut and two needle
// passes alter the bride's dress, the pattern book is leafed through page by page, a
// pencil draws two lines, three scissor cuts make the groom's outfit and a magic stick
// finishes the work. The layout's timeline shows every step; this screen only decides
// which target is live, starts the animation and the sounds, and arms the next target.
#pragma once
#include "activities/ActivityScene.h"

class GamePlaySceneTailorBotique : public ActivityScene {
 public:
  static petal::Scene* createScene();
  static GamePlaySceneTailorBotique* create(petal::PhysicsWorld* world);
  GamePlaySceneTailorBotique();
  bool init(petal::PhysicsWorld* world);

  // ---- stage flags and counters (expressionIndex is the frame's) ----
  bool btn0Ready = false;
  bool scissorReady = false;
  bool btn1Ready = false;
  bool needleReady[2] = {};
  bool btn2Ready = false;
  bool pageReady[6] = {};
  int pageIndex = 0;
  bool pencilReady[2] = {};
  bool cutReady[3] = {};
  int cutIndex = 0;
  bool stickReady = false;
  petal::Vec2 girlLensHome, boyLenzHome;

  // Where the hint hand points while a page of the book is offered.
  static constexpr petal::Vec2 kHandOnBook{414.42f, 680.86f};
  // Where the bride stands once she has walked in.
  static constexpr petal::Vec2 kBrideSpot{200.0f, 400.0f};
  // How long each outfit cut takes before the next one is offered.
  static constexpr float kCutSeconds[3] = {4.6f, 6.0f, 3.83f};

  // ---- nodes (children of the layout root unless said) ----
  petal::Node* root() const { return background_; }
  petal::Timeline* layoutTimeline() const { return backgroundTimeline_; }
  petal::Node* lamp = nullptr;
  petal::Node* introPopup = nullptr;  // "popUp"
  petal::Timeline* introPopupTimeline = nullptr;
  petal::Node* girl = nullptr;
  petal::Timeline* girlTimeline = nullptr;
  petal::Node* boy = nullptr;
  petal::Node* btn0 = nullptr;
  petal::Node* btn1 = nullptr;
  petal::Node* btn2 = nullptr;
  petal::Node* scissor = nullptr;  // "scissor0", for the dress cut and the outfit cuts
  petal::Node* needle = nullptr;
  petal::Node* pencil = nullptr;
  petal::Node* book = nullptr;
  petal::Timeline* bookTimeline = nullptr;
  petal::Node* stick = nullptr;
  petal::Node* upper0 = nullptr;  // dress parts under the bride's "centreBone", shown once sewn
  petal::Node* upper1 = nullptr;
  petal::Node* girlLens = nullptr;
  petal::Node* boyLenz = nullptr;  // looked up, but the groom's pupil does not follow the finger

 protected:
  void firstStep() override;
  void activityTouchBegan(petal::Vec2 p) override;

 private:
  // `node`, or this layer when the layout lacks it, so a sequence still runs its calls.
  petal::Node* orLayer(petal::Node* node) { return node ? node : this; }
  // A tool rocking by 5 degrees each way, for as long as it waits for its tap.
  static void sway(petal::Node* tool);
  static void stopSway(petal::Node* tool);
  void pageStep();
  void cutStep();
};
