// Level 7: the bride's dress is made. A pencil draws two pattern lines, scissors make
// three cuts, a magic stick makes the dress appear, six decorations are dragged onto
// it in any order, one of five colours is painted on with a brush, the sewing machine
// runs and the finished cloth is tapped into the basket.
#pragma once
#include "activities/ActivityScene.h"

class GamePlaySceneDressDesigning : public ActivityScene {
 public:
  static petal::Scene* createScene();
  static GamePlaySceneDressDesigning* create(petal::PhysicsWorld* world);
  GamePlaySceneDressDesigning();
  bool init(petal::PhysicsWorld* world);

  // The stages, in the level's order.
  enum class Stage {
    Pencil0,  // two pattern lines, a tap each
    Pencil1,
    Scissor0,  // three cuts, a tap each
    Scissor1,
    Scissor2,
    Stick,        // a tap makes the dress appear
    Decorations,  // six pieces dragged onto the dress, one at a time, in any order
    Colours,      // a tap on one of the five pots
    Brush,        // the brush rubbed over the dress until the paint passes kPaintedOpacity
    Machine,      // a tap runs the sewing machine
    Cloth,        // a tap puts the finished cloth in the basket
  };

  // ---- what tests look at and set, read from the stages (expressionIndex is the frame's) ----
  // The pencil stroke (0..1), then the scissor cut (0..2), then the decoration in hand (0..5).
  int stepIndex = 0;
  Reading<bool> pencilReady[2] = {liveness(Stage::Pencil0), liveness(Stage::Pencil1)};
  Reading<bool> scissorReady[3] = {liveness(Stage::Scissor0), liveness(Stage::Scissor1), liveness(Stage::Scissor2)};
  Reading<bool> stickReady = liveness(Stage::Stick);
  Reading<bool> pieceReady[6];   // decoration i may be picked or dragged; setting one arms them all
  Reading<bool> piecePlaced[6];  // decoration i is on the dress
  // Picked and not yet on the dress or back in the tray.
  Reading<bool> pieceInHand{[this] { return decorations->busy(); }};
  Reading<bool> coloursReady = liveness(Stage::Colours);
  int selectedColour = 0;
  Reading<bool> brushReady = liveness(Stage::Brush);
  Reading<bool> brushHeld{[this] { return brush->held(); }};
  Reading<bool> rubSoundOn{[this] { return brush->soundOn(); }};
  Reading<bool> machineReady = liveness(Stage::Machine);
  Reading<bool> clothReady = liveness(Stage::Cloth);
  petal::Vec2 girlLensHome;
  petal::Vec2 boyLensHome;

  // Decoration i's place in the tray (where a release sends it back) and on the dress.
  static constexpr petal::Vec2 kTrayPlace[6] = {
      {84.0f, 62.17f}, {183.71f, 62.56f}, {292.15f, 64.31f}, {365.61f, 50.31f}, {463.34f, 55.64f}, {560.25f, 60.69f},
  };
  static constexpr petal::Vec2 kDressPlace[6] = {
      {324.51f, 785.09f}, {294.94f, 456.12f}, {355.32f, 647.09f},
      {356.55f, 565.77f}, {302.33f, 637.85f}, {320.0f, 632.0f},
  };
  // Where the bride stands once she has walked in.
  static constexpr petal::Vec2 kBrideSpot{200.0f, 360.88f};
  // The hint hand on the sewing machine.
  static constexpr petal::Vec2 kHandOnMachine{506.06f, 365.9f};
  // Where the hand goes when the brush is let go: off screen, like the parked hand.
  static constexpr petal::Vec2 kHandAfterBrush{1100.0f, 100.0f};
  // The brush is held tilted like a painter holds it.
  static constexpr float kBrushRotation = 220.0f;
  // The paint is finished once the paint layer's opacity passes this.
  static constexpr int kPaintedOpacity = 200;
  // How long each pencil stroke and each scissor cut runs.
  static constexpr float kStrokeTime[2] = {7.6f, 12.5f};
  static constexpr float kCutTime[3] = {8.83f, 12.3f, 7.16f};

  // ---- nodes (children of the layout root unless said) ----
  petal::Node* root() const { return background_; }
  petal::Timeline* mainTimeline() const { return backgroundTimeline_; }
  petal::Node* lamp = nullptr;
  petal::Node* popUp = nullptr;
  petal::Timeline* popupTimeline = nullptr;
  petal::Node* girl = nullptr;
  petal::Timeline* girlTimeline = nullptr;
  petal::Node* boy = nullptr;
  petal::Timeline* boyTimeline = nullptr;
  petal::Node* girlLens = nullptr;
  petal::Node* boyLens = nullptr;
  petal::Node* pencil = nullptr;
  petal::Node* scissor = nullptr;  // "scissor0"
  petal::Node* stick = nullptr;
  petal::Node* machine = nullptr;  // "machine0"
  petal::Node* clothDone = nullptr;
  petal::Node* colorBrush = nullptr;
  petal::Node* colorIt = nullptr;
  petal::Node* gridItem[6] = {};
  petal::Node* items[6] = {};
  petal::Node* color[5] = {};
  petal::Node* ondress[6] = {};    // under "Zoom"
  petal::Node* coloredPart = nullptr;  // under "Zoom": its opacity is the paint's progress

 protected:
  void firstStep() override;
  void activityEntered() override;

 private:
  // Repeat for ever: move by (3, 0) in 0.5 s, then back.
  static void shake(petal::Node* node);
  // Pencil stroke n / scissor cut n, run to its end; what follows goes on the chain.
  Steps drawStroke(int n);
  Steps cut(int n);
  void pickColour(int c);
  void placePiece(int i);
  // The tray's pieces not yet on the dress sway again.
  void swayTray();
  petal::Vec2 overPot(int c) const;

  std::shared_ptr<Drag> decorations;
  std::shared_ptr<Rub> brush;
};
