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

  // The stages, in the level's order.
  enum class Stage {
    Button0,   // the first button brings the scissor in
    DressCut,  // the scissor cuts the dress
    Button1,   // brings the needle in
    Needle0,   // two needle passes sew the dress
    Needle1,
    Button2,  // opens the pattern book
    Page,     // six pages, one tap each (`pageIndex`)
    Pencil0,  // two pencil lines
    Pencil1,
    Cut,    // three scissor cuts make the groom's outfit (`cutIndex`)
    Stick,  // the magic stick finishes the work
  };

  // ---- what tests look at, read from the stages ----
  Reading<bool> btn0Ready;
  Reading<bool> scissorReady;
  Reading<bool> btn1Ready;
  Reading<bool> needleReady[2];
  Reading<bool> btn2Ready;
  Reading<bool> pageReady[6];
  int pageIndex = 0;  // the page the book offers
  Reading<bool> pencilReady[2];
  Reading<bool> cutReady[3];
  int cutIndex = 0;  // the outfit cut the scissor offers
  Reading<bool> stickReady;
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

 private:
  void offerPage();
  void pageTurned();
  void outfitCut();
  // A pencil line drawn, `doneAfter` seconds on; what follows goes on the chain.
  Steps drawLine(int n, float doneAfter);
};
