// Level 5: the bride at the spa. A face scrub rubbed on, cucumber slices on the eyes,
// a shower, a towel wiped over the wet face, wax brushed on the arms and pulled off
// with two strips, the groom dropping by to hurry her, and a trimmer for the legs.
#pragma once
#include "activities/ActivityScene.h"

class GamePlaySceneSpa : public ActivityScene {
 public:
  static petal::Scene* createScene();
  static GamePlaySceneSpa* create(petal::PhysicsWorld* world);
  GamePlaySceneSpa();
  bool init(petal::PhysicsWorld* world);

  // The stages, in the level's order.
  enum class Stage {
    Scrub,          // the scrub brush rubbed over the face (live from the start)
    Plate,          // a tap lays the cucumber slices on the eyes
    Shower,         // a tap runs the shower
    TowelButton,    // a tap brings the towel out
    Towel,          // the towel rubbed over the wet face
    Wax,            // the wax brush rubbed over the arms
    Strip0,         // a tap lays each strip on its arm
    Strip1,
    Pull0,          // a tap pulls each strip off
    Pull1,
    MachineButton,  // a tap zooms in on the legs
    Machine,        // a tap runs the trimmer
  };

  // ---- what tests look at and set, read from the stages (expressionIndex is the frame's) ----
  Reading<bool> scrubReady = liveness(Stage::Scrub);
  Reading<bool> plateReady = liveness(Stage::Plate);
  Reading<bool> showerReady = liveness(Stage::Shower);
  Reading<bool> towelButtonReady = liveness(Stage::TowelButton);
  Reading<bool> towelReady = liveness(Stage::Towel);
  Reading<bool> waxReady = liveness(Stage::Wax);
  Reading<bool> strip0Ready = liveness(Stage::Strip0), strip1Ready = liveness(Stage::Strip1);
  Reading<bool> strip0PullReady = liveness(Stage::Pull0), strip1PullReady = liveness(Stage::Pull1);
  Reading<bool> machineButtonReady = liveness(Stage::MachineButton);
  Reading<bool> machineReady = liveness(Stage::Machine);
  Reading<bool> towelHeld{[this] { return towelRub->held(); }};
  // The scrub brush or the wax brush follows the finger.
  Reading<bool> toolHeld{[this] { return scrubRub->held() || waxRub->held(); }};
  Reading<bool> rubSoundOn{[this] { return scrubRub->soundOn() || towelRub->soundOn() || waxRub->soundOn(); }};
  petal::Vec2 girlLensHome, boyLensHome;

  // Where the tools wait between drags.
  static constexpr petal::Vec2 kScrubBrushHome{111.35f, 65.03f};
  static constexpr petal::Vec2 kTowelHome{317.27f, 159.18f};
  static constexpr petal::Vec2 kWaxBrushHome{106.91f, 412.7f};
  // Where the hint hand points while a tool is dragged, and at the strips to pull.
  static constexpr petal::Vec2 kHandOnFace{333.82f, 710.92f};
  static constexpr petal::Vec2 kHandOnArms{311.53f, 277.91f};
  static constexpr petal::Vec2 kHandOnStrip0{225.93f, 248.6f};
  static constexpr petal::Vec2 kHandOnStrip1{383.65f, 228.32f};
  // Where the groom stops on his visit.
  static constexpr petal::Vec2 kGroomPeek{300, -460};
  static constexpr petal::Vec2 kGroomBeside{430, 70};
  static constexpr petal::Vec2 kGroomGone{850, 70};
  // The right wax layer lies along the arm at this angle.
  static constexpr float kRightWaxRotation = 44.12f;
  // A rub is done past these opacities.
  static constexpr int kScrubbedOpacity = 230;  // the scrub must rise above it
  static constexpr int kDriedOpacity = 120;     // the drops must fall below it
  static constexpr int kWaxedOpacity = 230;     // either wax layer must rise above it
  // The spa timeline's frame shown while the scrub brush is held.
  static constexpr int kScrubHeldFrame = 120;

  // ---- nodes (children of the spa layout root unless said) ----
  petal::Node* root() const { return background_; }
  petal::Timeline* spaTimeline() const { return backgroundTimeline_; }
  petal::Node* lamp = nullptr;
  petal::Node* girl = nullptr;
  petal::Timeline* girlTimeline = nullptr;
  petal::Node* boy = nullptr;
  petal::Timeline* boyTimeline = nullptr;
  petal::Node* popUp1 = nullptr;  // the hurry-up bubble
  petal::Timeline* bubbleTimeline = nullptr;
  petal::Node* girlLens = nullptr;
  petal::Node* boyLens = nullptr;
  petal::Node* scrubBrush = nullptr;
  petal::Node* faceRect = nullptr;
  petal::Node* plate = nullptr;
  petal::Node* shower = nullptr;
  petal::Node* towelbtn = nullptr;
  petal::Node* towel = nullptr;
  petal::Node* waxBrush = nullptr;
  petal::Node* dummrRect1 = nullptr;
  petal::Node* leftWax = nullptr;
  petal::Node* rightWax = nullptr;
  petal::Node* leftHand = nullptr;
  petal::Node* rightHand = nullptr;
  petal::Node* strip[2] = {};
  petal::Node* machineBtn = nullptr;
  petal::Node* machine = nullptr;
  // On the bride's face ("girl", "centreBone", "faceBone").
  petal::Node* cucumber[2] = {};
  petal::Node* faceDrops = nullptr;
  petal::Node* scrub = nullptr;

 protected:
  void firstStep() override;

 private:
  // The waxed arm and its wax lie still again.
  void stopWaxWobble();
  void groomVisit();
  // Strip i laid on its arm, a second on; what follows goes on the chain.
  Steps layStrip(int i);
  // Strip i pulled off sideways by `dx`; what follows goes on the chain.
  Steps pullStrip(int i, float dx);

  std::shared_ptr<Rub> scrubRub;
  std::shared_ptr<Rub> towelRub;
  std::shared_ptr<Rub> waxRub;
};
