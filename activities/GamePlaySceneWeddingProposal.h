// Level 1: the bride looks through a six-page photo album, a bouquet is made from
// three flowers, the groom proposes and hands the flowers over, and three phone
// messages are read. Every step is one tap on a named node of the layout.
#pragma once
#include "activities/ActivityScene.h"

class GamePlaySceneWeddingProposal : public ActivityScene {
 public:
  static petal::Scene* createScene();
  static GamePlaySceneWeddingProposal* create(petal::PhysicsWorld* world);
  GamePlaySceneWeddingProposal();
  bool init(petal::PhysicsWorld* world);

  // The stages, in the level's order; the counted ones repeat for each page, flower and message.
  enum class Stage {
    Album,         // a tap opens the album as a book
    Page,          // six pages, one tap each
    FlowerButton,  // a tap zooms in on the flower board
    Flower,        // three flowers, each placed in the bouquet by a tap
    HandOver,      // a tap gives the bouquet to the bride
    Phone,         // three messages, one tap each
  };

  // ---- what tests look at, read from the stages ----
  Reading<bool> albumReady = liveness(Stage::Album);
  int pageIndex = 0;
  Reading<bool> pageReady[6];
  Reading<bool> flowerButtonReady = liveness(Stage::FlowerButton);
  int flowerIndex = 0;
  Reading<bool> flowerReady[3];
  Reading<bool> handOverReady = liveness(Stage::HandOver);
  int phoneIndex = 0;
  Reading<bool> phoneReady[3];
  petal::Vec2 boyLensHome, girlLensHome;

  // Where the hint hand points for each tap it shows.
  static constexpr petal::Vec2 kHandOnBook{386.67f, 625.35f};
  static constexpr petal::Vec2 kHandOnHandOver{386.64f, 275.58f};
  static constexpr petal::Vec2 kHandOnPhone{326.37f, 296.7f};

  // ---- nodes (children of the scene root unless said) ----
  petal::Node* root() const { return background_; }
  petal::Node* proposalBook() const { return diary_; }
  petal::Node* butterflies = nullptr;
  petal::Node* seatedBride = nullptr;
  petal::Node* brideSkeleton = nullptr;  // "girl" under "girlGirl"
  petal::Node* seeAlisonPopup = nullptr;
  petal::Node* wantToMarryPopup = nullptr;
  petal::Node* willUPopup = nullptr;
  petal::Node* yesIWillPopup = nullptr;
  petal::Node* handOverTarget = nullptr;  // "car"
  petal::Node* phone = nullptr;           // "car2"
  petal::Node* album = nullptr;
  petal::Node* pageBook = nullptr;
  petal::Node* standingGroom = nullptr;
  petal::Node* kneelingGroom = nullptr;
  petal::Node* flowerBoard = nullptr;
  petal::Node* flowerButton = nullptr;  // "btn0" on the flower board
  petal::Node* looseFlower[3] = {};
  petal::Node* groomFlower[3] = {};
  petal::Node* brideFlower[3] = {};
  petal::Node* boyLens = nullptr;
  petal::Node* girlLens = nullptr;

  // ---- timelines (each runs on its node) ----
  petal::Timeline* seeAlisonTimeline = nullptr;
  petal::Timeline* wantToMarryTimeline = nullptr;
  petal::Timeline* willUTimeline = nullptr;
  petal::Timeline* yesIWillTimeline = nullptr;
  petal::Timeline* pageBookTimeline = nullptr;
  petal::Timeline* flowerBoardTimeline = nullptr;
  petal::Timeline* brideSkeletonTimeline = nullptr;

 protected:
  void firstStep() override;

 private:
  // A popup's frames after `before` seconds and its sound a second later; what follows,
  // `stay` seconds on, goes on the chain.
  Steps popup(petal::Node* node, petal::Timeline* timeline, float before, int lastFrame, const char* sound,
              float stay);
  void pageTurned();
  void proposalPopup();
  // The current flower moves in at the end of `chain` and then waits for its tap.
  Steps& flowerMovesIn(Steps& chain);
  void flowerPlaced();
  // After the bouquet: the groom kneels, then the will-you and yes-I-will popups.
  void groomKneels();
  void groomKneeling(bool kneeling);
  void handOverTapped();
  void handOver();
  void messageTapped();
  void messageRead();
};
