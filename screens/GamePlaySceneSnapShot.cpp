#include "screens/GamePlaySceneSnapShot.h"

#include "core/ScreenFactory.h"
#include "engine/canvas.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "promotion/HostMessages.h"
#include "promotion/exitMenu.h"
#include "screens/MainMenu.h"

using namespace petal;

namespace {
constexpr const char* kPhotoFile = "GalleryImageName.png";
}

Scene* GamePlaySceneSnapShot::createScene() { return plainSceneWith<GamePlaySceneSnapShot>(); }

bool GamePlaySceneSnapShot::init() {
  auto handler = [this](MenuItem* item) { eventHandler(item); };
  homeButton_ = MenuItem::create("home.png", "home.png", handler);
  homeButton_->setPosition(84, 220);
  homeButton_->setName("home");
  saveButton_ = MenuItem::create("save.png", "save.png", handler);
  saveButton_->setPosition(84, 80);
  saveButton_->setName("save");
  scaleUpDown(homeButton_, 0.3f, 1.1f, 1.0f);
  scaleUpDown(saveButton_, 0.3f, 1.1f, 1.0f);
  buttonMenu_ = Menu::create({homeButton_, saveButton_});
  buttonMenu_->setPosition(0, 0);
  addChild(buttonMenu_, 5, "buttons");

  // The capture has the device screen's pixel size; it is stretched over the design area
  // (which the view stretches over the screen), so it fills the screen on any device.
  photo_ = Sprite::createFromFile(Files::writablePath() + kPhotoFile);
  if (photo_) {
    photo_->setAnchor({0, 0});
    photo_->setPosition(0, 0);
    Size s = photo_->contentSize();
    if (s.w > 0 && s.h > 0) photo_->setScale(kDesignWidth / s.w, kDesignHeight / s.h);
    addChild(photo_, 0, "photo");
  }
  TextureCache::get().removeUnused();

  exitPopup_ = exitMenu::createExitMenu(nullptr, this);
  if (exitPopup_) {
    exitPopup_->setGlobalZOrder(10);
    addChild(exitPopup_, 100);
  }
  Sprite* band = Sprite::create("black.png");
  band->setAnchor({0, 0});
  band->setScale(9.8f, 10.0f);
  band->setPosition(0, 960);
  addChild(band, 20, "bannerStrip");
  return true;
}

void GamePlaySceneSnapShot::eventHandler(MenuItem* sender) {
  stopAllEffect();
  playEffect("sounds/selection.mp3");
  if (sender == homeButton_) {
    homeButton_->setEnabled(false);
    Dispatcher::get().removeAll();
    runScene(MainMenu::createScene());
  } else if (sender == saveButton_) {
    // One picture per visit; the buttons are kept out of it.
    saveButton_->setEnabled(false);
    buttonMenu_->setVisible(false);
    playEffect("sounds/camera.mp3");
    Director::get().captureScreen(kPhotoFile, owner(),
                                  [this](bool ok, const std::string& path) { onScreenShot(ok, path); });
  }
}

void GamePlaySceneSnapShot::onScreenShot(bool succeeded, const std::string&) {
  if (succeeded) {
    hostmsg::send("savePhoto");
  } else {
    // Nothing was saved: the player may try again or go home.
    saveButton_->setEnabled(true);
  }
  buttonMenu_->setVisible(true);
}
