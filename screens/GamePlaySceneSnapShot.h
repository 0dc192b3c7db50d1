// The photo screen after the wedding: the captured picture over the whole
// screen, with a home button and a save button that hands the picture to the host.
#pragma once
#include <string>

#include "core/loadAd.h"

namespace petal {
class Menu;
class MenuItem;
class Node;
class Scene;
class Sprite;
}  // namespace petal

class GamePlaySceneSnapShot : public loadAd {
 public:
  static petal::Scene* createScene();
  bool init();
  // Both buttons' tap handler, called with the tapped button.
  void eventHandler(petal::MenuItem* sender);
  // The screen capture's completion: whether it succeeded and the file it wrote.
  void onScreenShot(bool succeeded, const std::string& path);

  // The photo, null when there was no picture to show.
  petal::Sprite* photo() const { return photo_; }
  petal::MenuItem* homeButton() const { return homeButton_; }
  petal::MenuItem* saveButton() const { return saveButton_; }
  petal::Menu* buttonMenu() const { return buttonMenu_; }

 private:
  petal::Sprite* photo_ = nullptr;
  petal::MenuItem* homeButton_ = nullptr;
  petal::MenuItem* saveButton_ = nullptr;
  petal::Menu* buttonMenu_ = nullptr;
  petal::Node* exitPopup_ = nullptr;
};
