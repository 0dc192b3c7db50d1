// Level 2: the bride makes a wedding invitation card. A scissor cuts the card in
// three taps and a pen draws a line; then texts, frames and stickers are chosen
// from a two-page item grid and fly onto the card, as many as the player likes,
// with a camera button for a screenshot. The tick ends the decoration, the bride
// holds the finished letter and posts it with one more tap.
#pragma once
#include <string>

#include "activities/ActivityScene.h"

class GamePlaySceneInvitationMaking : public ActivityScene {
 public:
  static petal::Scene* createScene();
  static GamePlaySceneInvitationMaking* create(petal::PhysicsWorld* world);
  GamePlaySceneInvitationMaking();
  bool init(petal::PhysicsWorld* world);

  // Opens the item grid on `gridCategory` and `gridPage`.
  void gridFun();
  // Closes the item grid.
  void gridFunOut();
  // The screen capture's result: the host saves the picture only when it was written.
  void onScreenShot(bool succeeded, const std::string& path);

  // The stages, in the level's order. The decoration is free: the categories, the grid's
  // arrows and items, the tick and the camera are live together, each taking its own nodes.
  enum class Stage {
    Scissor,   // three cuts, one tap each
    Pen,       // a tap draws the line
    Category,  // the three buttons open the grid on their items (not while an item flies)
    Page,      // the grid's arrows turn its page and keep the touch (live for the whole decoration)
    Item,      // a shown item of the grid flies onto the card
    Tick,      // ends the decoration, once an item has landed and until the next is chosen
    Capture,   // the camera, once per landed item
    Letter,    // a tap posts the letter she holds
  };

  // ---- what tests look at, read from the stages (expressionIndex is the frame's) ----
  Reading<bool> scissorReady = liveness(Stage::Scissor);
  int cutCount = 0;  // cuts finished before the current one (0..2)
  Reading<bool> penReady = liveness(Stage::Pen);
  Reading<bool> categoryReady[3];  // the decoration is on
  int gridCategory = 0;            // 0 texts, 1 frames, 2 stickers
  int gridPage = 0;                // 0 or 1
  Reading<bool> itemMoving;
  Reading<bool> tickReady = liveness(Stage::Tick);
  Reading<bool> captureReady = liveness(Stage::Capture);
  Reading<bool> letterReady = liveness(Stage::Letter);
  petal::Vec2 boyLensHome, girlLensHome;

  // The item kinds, in the order the grid's categories and the item sprites use.
  enum ItemKind { Text = 0, Frame = 1, Sticker = 2 };
  // Where the item in column j of a grid page sits.
  static constexpr petal::Vec2 kGridSlot[3] = {{128.48f, 64.57f}, {325.55f, 64.57f}, {520.59f, 64.57f}};
  // Where the hint hand points while the letter waits to be posted.
  static constexpr petal::Vec2 kHandOnLetter{333.57f, 517.53f};
  // The post box's slot, where the letter goes before it drops in.
  static constexpr petal::Vec2 kPostBoxSlot{491.42f, 580.9f};
  // How long one cut of the scissor takes.
  static constexpr float kCutTime = 3.83f;
  // The root timeline's frame shown while a chosen item flies to the card.
  static constexpr int kItemFlightFrame = 800;
  static constexpr const char* kCaptureFile = "GalleryImageName.png";

  // ---- nodes (children of the scene root unless said) ----
  petal::Node* root() const { return background_; }
  petal::Timeline* rootTimeline() const { return backgroundTimeline_; }
  petal::Node* invitationBook() const { return diary_; }
  petal::Node* butterflies = nullptr;
  petal::Node* workBoard = nullptr;  // "bg1"
  petal::Timeline* boardTimeline = nullptr;
  petal::Node* scissor = nullptr;  // "scissor0" on the work board
  petal::Node* pen = nullptr;      // on the work board
  petal::Node* introPopup = nullptr;  // "popUp"
  petal::Timeline* introPopupTimeline = nullptr;
  petal::Node* bride = nullptr;  // "girl"
  petal::Timeline* brideTimeline = nullptr;
  petal::Node* groom = nullptr;  // "boy"
  petal::Node* boyLens = nullptr;
  petal::Node* girlLens = nullptr;
  petal::Node* letterInHand = nullptr;  // "wletter" in the bride's right hand
  petal::Node* tick = nullptr;
  petal::Node* categoryButton[3] = {};     // "btn" + i
  petal::Node* textPlaceholder[3] = {};    // "text" + i on the card
  petal::Node* card = nullptr;             // "zoomInScreen"
  petal::Node* cardItem[3] = {};           // "text", "faceFrame", "sticker" on the card, by kind
  petal::Node* grid = nullptr;
  petal::Node* up = nullptr;
  petal::Node* down = nullptr;
  petal::Sprite* flyingItem[3] = {};  // "selecText", "selecFrame", "selecSticker", by kind
  petal::Node* postedLetter = nullptr;  // "letter1"
  // The grid's pictures: kind, then number 1..6 at index 0..5. Children of this layer.
  petal::Sprite* itemSprite[3][6] = {};

 protected:
  void firstStep() override;
  void activityEntered() override;

 private:
  void cutFinished();
  // The grid, its arrows and its items shown or hidden; every item is hidden either way.
  void showGrid(bool shown);
  // The up (0) or down (1) arrow.
  void pageTurned(int arrow);
  void itemChosen(int kind, int n);
  void itemLanded(int kind, int n);
  void decorationDone();
  void letterPosted();
  void capture();
};
