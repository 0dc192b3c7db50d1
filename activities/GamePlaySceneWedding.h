// Level 10, the last: the ceremony and the party. Two rings go on the couple's
// hands, the register is signed twice with the pen, and at the party four dishes
// are dragged to two guests' mouths. After the fourth dish the camera button comes
// alive; its photo leads to the photo screen. No next button, no level popup.
#pragma once
#include <string>

#include "activities/ActivityScene.h"

class GamePlaySceneWedding : public ActivityScene {
 public:
  static petal::Scene* createScene();
  static GamePlaySceneWedding* create(petal::PhysicsWorld* world);
  GamePlaySceneWedding();
  bool init(petal::PhysicsWorld* world);

  // Completion of the photo: the photo screen follows a good capture.
  void onScreenShot(bool succeeded, const std::string& path);

  // The stages, in the level's order.
  enum class Stage {
    Ring0,  // each ring box tapped puts its ring on a hand
    Ring1,
    Signature0,  // the pen signs the register twice
    Signature1,
    Dishes,  // four dishes dragged to their guests' mouths, one at a time, in any order
    Photo,   // the camera button takes the photo
  };

  // ---- what tests look at, read from the stages ----
  Reading<bool> ringReady[2];
  Reading<bool> signatureReady[2];
  Reading<bool> foodReady[4];  // dish d may be picked up / is following the finger
  Reading<bool> foodEaten[4];  // dish d has reached its guest's mouth and gone
  Reading<bool> foodInHand;    // a dish is dragged, or on its way home or to a mouth
  Reading<int> foodIndex;      // the dish picked up last
  Reading<bool> captureReady;

  // Where each dish returns when it is let go, where it flies when eaten, and how fast.
  static constexpr petal::Vec2 kFoodHome[4] = {
      {297.77f, 311.0f}, {422.58f, 305.0f}, {554.27f, 310.0f}, {540.3f, 318.0f}};
  static constexpr petal::Vec2 kMouthPoint[4] = {
      {345.96f, 484.82f}, {528.69f, 490.02f}, {345.96f, 484.82f}, {528.69f, 490.02f}};
  static constexpr float kFlightTime[4] = {0.6f, 0.5f, 0.6f, 0.5f};
  // The photo screen fades in slower than the other screen changes.
  static constexpr float kPhotoFade = 0.8f;

  // ---- nodes (children of the layout root unless said) ----
  petal::Node* root() const { return background_; }
  petal::Timeline* mainTimeline() const { return backgroundTimeline_; }
  petal::Node* popUp = nullptr;  // "happiest day" popup
  petal::Timeline* popUpTimeline = nullptr;
  petal::Node* popUp1 = nullptr;  // "let's celebrate" popup
  petal::Timeline* popUp1Timeline = nullptr;
  petal::Node* bride = nullptr;  // "girl"
  petal::Timeline* brideTimeline = nullptr;
  petal::Node* groom = nullptr;  // "boy"
  petal::Timeline* groomTimeline = nullptr;
  petal::Node* partyBride = nullptr;  // "girl2"
  petal::Timeline* partyBrideTimeline = nullptr;
  petal::Node* partyGroom = nullptr;  // "boy2"
  petal::Timeline* partyGroomTimeline = nullptr;
  petal::Node* pen = nullptr;
  petal::Node* ringBox[2] = {};
  petal::Node* guest[2] = {};       // "girl0", "girl1"
  petal::Node* mouthBox[2] = {};    // "box0", "box1"
  petal::Node* lipsClosed[2] = {};  // "lips0" under each guest
  petal::Node* lipsOpen[2] = {};    // "lips1"
  petal::Node* guestEyes[2] = {};   // "girl0Eyes", "girl1Eyes"
  petal::Node* food[4] = {};        // "food1".."food4"

 protected:
  void firstStep() override;
  bool cameraLive() const override { return live(Stage::Photo); }

 private:
  // Ring r goes on its hand, which moves out; what follows goes on the chain.
  Steps wearRing(int r);
  // Signature n written with the pen, `doneAfter` seconds on; what follows goes on the chain.
  Steps sign(int n, float doneAfter);
  void partyComes();
  void openMouth(int g, bool open);
  void pulseDishes();
  void dishEaten(int d);
  void takePhoto();

  std::shared_ptr<Drag> dishes;
  // What the photo step changes, kept to put back after a failed capture.
  float squeezeBeforePhoto_ = 1;
  bool guestEyesShown_[2] = {true, true};
};
