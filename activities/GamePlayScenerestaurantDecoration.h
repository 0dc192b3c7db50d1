// Level 4: the restaurant is decorated with flowers. A flower pot is dragged into a
// basket, glue goes on a foam base and nine petals make a big flower, a scissor cuts
// the wrapping paper in three cuts, three flowers, the wrap and a ribbon make a
// bouquet, and three bouquets are brought in and set on the tables.
#pragma once
#include "activities/ActivityScene.h"

class GamePlayScenerestaurantDecoration : public ActivityScene {
 public:
  static petal::Scene* createScene();
  static GamePlayScenerestaurantDecoration* create(petal::PhysicsWorld* world);
  GamePlayScenerestaurantDecoration();
  bool init(petal::PhysicsWorld* world);

  // The stages, in the level's order; the counted ones repeat for each petal, cut, flower
  // and bouquet.
  enum class Stage {
    Pot,            // the flower pot dragged into the basket
    Glue,           // a tap applies the glue
    Petal,          // the petal `petalIndex` placed by a tap
    Cut,            // the scissor makes cut `cutIndex`
    Flower,         // the flower `flowerIndex` placed by a tap
    Cover,          // the cover placed
    CoverApplied,   // the placed cover applied
    Ribbon,         // the ribbon tied
    BouquetButton,  // the button of bouquet `bouquetIndex` brings it in
    Bouquet,        // the bouquet `bouquetIndex` set on its table
  };

  // expressionIndex is the frame's: the idle voice line and, for every petal and flower,
  // the placement voice 0..2.
  int petalIndex = 0;
  int cutIndex = 0;
  int flowerIndex = 0;
  int bouquetIndex = 0;
  // ---- what tests look at, read from the stages ----
  Reading<bool> basketFlowerReady;  // the flower pot may be picked up (or is being dragged)
  Reading<bool> basketFlowerHeld;   // the flower pot is being dragged
  Reading<bool> glueReady = liveness(Stage::Glue);
  // Entry i of a counted stage: the stage is live for the petal, cut, flower or bouquet i.
  Reading<bool> petalReady[9];
  Reading<bool> cutReady[3];
  Reading<bool> flowerReady[3];
  Reading<bool> coverReady = liveness(Stage::Cover);              // the cover may be placed
  Reading<bool> coverApplyReady = liveness(Stage::CoverApplied);  // the placed cover may be applied
  Reading<bool> ribbonReady = liveness(Stage::Ribbon);
  Reading<bool> bouquetButtonReady[3];
  Reading<bool> bouquetReady[3];
  petal::Vec2 lensHome[4];  // rest positions of the four pupils

  // Where the grooms walk to.
  static constexpr petal::Vec2 kBoySpot{380.0f, 272.06f};
  static constexpr petal::Vec2 kBoy1Spot{450.0f, 262.06f};
  // The flower pot: where it lands in the basket and where a release elsewhere sends it.
  static constexpr petal::Vec2 kPotInBasket{231.53f, 304.47f};
  static constexpr petal::Vec2 kPotHome{234.83f, 127.07f};
  // The root timeline's frame shown while the pot is held.
  static constexpr int kPotHeldFrame = 30;
  // Where the hint hand points.
  static constexpr petal::Vec2 kHandOnBasket{228.63f, 367.45f};
  static constexpr petal::Vec2 kHandOnCover{311.92f, 524.46f};
  // How long each of the three scissor cuts runs.
  static constexpr float kCutTime[3] = {6.6f, 9.0f, 8.3f};

  // ---- nodes (children of the scene root unless said) ----
  petal::Node* root() const { return background_; }
  petal::Timeline* rootTimeline() const { return backgroundTimeline_; }
  petal::Node* backLayer = nullptr;  // "bg2"
  petal::Node* lamp = nullptr;       // "lamp" in "bg2"
  petal::Timeline* lampTimeline = nullptr;
  petal::Node* scissor = nullptr;
  petal::Node* boy = nullptr;
  petal::Node* boy1 = nullptr;
  petal::Timeline* boyTimeline = nullptr;
  petal::Timeline* boy1Timeline = nullptr;
  petal::Node* introPopup = nullptr;  // "popUp"
  petal::Timeline* introPopupTimeline = nullptr;
  petal::Node* basketPart[2] = {};  // "basketFront0", "basketFront1" (the drop target)
  petal::Node* petals[9] = {};      // "pattle0".."pattle8"
  petal::Node* flowers[3] = {};     // "flower0".."flower2"
  petal::Node* bouquetButtons[3] = {};  // "btn0".."btn2"
  petal::Node* bouquets[3] = {};        // "boketFull0".."boketFull2"
  petal::Node* cover = nullptr;
  petal::Node* ribbon = nullptr;
  petal::Node* flowerPot = nullptr;  // "flower"
  petal::Node* glue = nullptr;
  petal::Node* flowerParticle = nullptr;  // in the flower pot
  petal::Node* lens[4] = {};  // boy's two pupils, then boy1's

 protected:
  void firstStep() override;

 private:
  void potInBasket();
  // The placement voice of a petal or a flower: one of three, drawn each time.
  void sayPlacementVoice();
  void petalPlaced();
  void cutDone();
  // The flower `flowerIndex` moves in and pulses for its tap, at the end of `chain`.
  void flowerMovesIn(Steps& chain);
  void flowerPlaced();
  // The second groom walks in and the bouquet buttons come.
  void secondGroomArrives();
  void bouquetFollowUp(int i);

  std::shared_ptr<Drag> potDrag;
};
