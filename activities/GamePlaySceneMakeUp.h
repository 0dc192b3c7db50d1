// Level 6: the bride's make-up, a free picker. Four category buttons open a column of
// swatches (three pages of four); a tapped swatch flies onto her face and is applied:
// eye colour, cheek blush, eye shadow or lip colour, changed as often as the player
// likes. The camera takes a photo once something has been applied. There is no end:
// the player leaves with the next or the home button.
#pragma once
#include <string>

#include "activities/ActivityScene.h"

class GamePlaySceneMakeUp : public ActivityScene {
 public:
  static petal::Scene* createScene();
  static GamePlaySceneMakeUp* create(petal::PhysicsWorld* world);
  GamePlaySceneMakeUp();
  bool init(petal::PhysicsWorld* world);

  // Shows the picker for `currentCategory` and `currentPage`.
  void gridFun();
  // Hides the picker.
  void gridFunOut();
  // The screen capture's result: the host saves the picture only when it was written.
  void onScreenShot(bool succeeded, const std::string& path);

  // The categories; the number is also the category button's index.
  enum Category { EyeColour = 0, Cheeks = 1, EyeShadow = 2, Lips = 3 };
  static constexpr int kSwatches = 12;  // per category, numbered 1..12
  static constexpr int kPerPage = 4;
  static constexpr int kPages = 3;
  // Where swatch slot k (0..3) of a page sits.
  static constexpr petal::Vec2 kSlot[kPerPage] = {
      {52.7f, 726.74f}, {52.7f, 589.06f}, {52.7f, 434.86f}, {52.7f, 282.91f}};
  static constexpr const char* kCaptureFile = "GalleryImageName.png";

  // Each category's swatch pictures, marker, flight, target and applied pictures.
  struct CategoryValues {
    const char* swatchPictures;  // stem of "…/N.png", N = 1..12
    const char* swatchName;      // stem of the swatch sprites' names
    const char* marker;          // layout node that flies to the face
    petal::Vec2 flyTo;
    petal::Vec2 rest;
    const char* appliedPictures[4];  // stems, one per target node (lips: four)
  };
  static const CategoryValues kCategories[4];
  // The picture applied for swatch n to the category's target `part` (0 unless lips).
  static std::string appliedPicture(int category, int n, int part = 0);

  // The stages. The picker is free: the category buttons, the arrows and the swatches are
  // live together (what is hidden takes no tap), and the camera once something is chosen.
  enum class Stage {
    Camera,    // the camera takes a photo; live again with each choice
    Category,  // a category button opens the picker; not while a marker flies
    Page,      // "up" or "down" turns the picker's page and keeps the touch to itself
    Swatch,    // a shown swatch is chosen
  };

  // ---- own state (voiceIndex is the frame's idle pick, which the applying step shares) ----
  int currentCategory = 0;
  int currentPage = 0;
  Reading<bool> choicePending;  // a marker is flying; category buttons are ignored
  Reading<bool> captureReady = liveness(Stage::Camera);
  int& voiceIndex = expressionIndex;
  petal::Vec2 girlLensHome;

  // ---- nodes (children of the layout root unless said) ----
  petal::Node* root() const { return background_; }
  petal::Node* lamp = nullptr;
  petal::Node* girl = nullptr;
  petal::Timeline* girlTimeline = nullptr;
  petal::Node* categoryButton[4] = {};  // "btn" + i
  petal::Timeline* categoryButtonTimeline[4] = {};
  petal::Node* selecLips = nullptr;
  petal::Node* selecLens = nullptr;  // eye colour and cheeks share it
  petal::Node* selecEyeShade = nullptr;
  petal::Node* grid = nullptr;
  petal::Node* up = nullptr;
  petal::Node* down = nullptr;
  // Under "girl", "centreBone", "faceBone".
  petal::Node* cheekShade = nullptr;
  petal::Node* eyeShades = nullptr;
  petal::Node* lips[4] = {};     // "lips" + i
  petal::Node* girlLens = nullptr;  // one level deeper, under "lensBone"
  // Swatch n of category c is swatch[c][n - 1]; children of this layer.
  petal::Sprite* swatch[4][kSwatches] = {};

  // The marker node of `category`.
  petal::Node* marker(int category) const;

 protected:
  void firstStep() override {}
  bool cameraLive() const override { return live(Stage::Camera); }
  void activityEntered() override;

 private:
  // "grid", "up" and "down" shown or hidden, every swatch hidden.
  void setPickerShown(bool shown);
  // The picker opens on the category's swatches, on the page it was on.
  void openCategory(int category);
  void turnPage(int by);
  void takePhoto();
  void choose(int category, int n);
  void apply(int category, int n);
};
