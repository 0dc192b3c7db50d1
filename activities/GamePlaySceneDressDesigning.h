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

  // ---- stage flags and counters (expressionIndex is the frame's) ----
  // The pencil stroke (0..1), then the scissor cut (0..2), then the decoration in hand
  // (0..5): one counter serves the three stages in turn.
  int stepIndex = 0;
  bool pencilReady[2] = {};
  bool scissorReady[3] = {};
  bool stickReady = false;
  bool pieceReady[6] = {};   // decoration i may be picked or dragged
  bool piecePlaced[6] = {};  // decoration i is on the dress
  bool pieceInHand = false;  // picked and not yet placed or back in the tray
  bool coloursReady = false;
  int selectedColour = 0;
  bool brushReady = false;
  bool brushHeld = false;
  bool rubSoundOn = false;
  bool machineReady = false;
  bool clothReady = false;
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
  void activityTouchBegan(petal::Vec2 p) override;
  void activityTouchMoved(petal::Vec2 p) override;
  void activityTouchEnded(petal::Vec2 p) override;

 private:
  // `node`, or this layer when the layout lacks it, so a sequence still runs its calls.
  petal::Node* orLayer(petal::Node* node) { return node ? node : this; }
  // Repeat for ever: turn by 5 degrees in 0.5 s, then back.
  static void wobble(petal::Node* node);
  // Repeat for ever: move by (3, 0) in 0.5 s, then back.
  static void shake(petal::Node* node);
  void pencilStepEnd();
  void scissorStepEnd();
  void dropPiece(int i);
  void returnPiece(int i);
  void paintDone();
  bool allPlaced() const;
  petal::Vec2 overPot(int c) const;
};
