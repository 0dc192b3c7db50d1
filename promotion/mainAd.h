// The main menu's overlay: the house-ad panel with the promoted app's picture,
// the new-apps tile cycling through four icons, the privacy button with its
// policy panel, and the main menu's own exit popup, which keeps the banner hidden.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/loadAd.h"
#include "engine/input.h"
#include "promotion/PromotionFeeds.h"
#include "promotion/exitMenu.h"

namespace petal {
class Menu;
class Node;
class Sprite;
class Texture;
class Timeline;
}  // namespace petal

class mainAd : public loadAd {
 public:
  static mainAd* createmainAd(petal::Menu* menu, petal::Node* layer);
  mainAd();
  ~mainAd() override;
  bool init(petal::Menu* menu, petal::Node* layer);

  // Set-up without a portrait feed: the policy panel comes in by itself.
  void loadDefault();
  // The plain exit layout (kept if it is in place already).
  void loadDefault2();
  // The new-apps tile shows the next of its four icons every 0.7 s.
  void animateNewApps();
  // Feed answers (status 0: no answer). Bodies are not used: the texts stored by the
  // promotion object are parsed instead.
  void onHttpRequestCompleted(int status, const std::string& body);   // portrait feed
  // Until the exit feed answers, the plain exit popup serves the back key; a good
  // answer brings the promotion layout once the popup is closed and still.
  void onHttpRequestCompleted2(int status, const std::string& body);  // exit feed
  // Never claims the touch and does not look at the scene touch lock.
  bool onTouchBegan(const petal::Touch& touch);
  void onKeyReleased(petal::Key key);
  void onExit() override;

  bool adPictureReady = false;
  bool thumbPictureReady = false;
  bool exitPictureReady = false;
  bool isOnMain = false;
  bool isOnLoading = false;
  bool firstSwitch = false;   // portrait field 0 is "on"
  bool secondSwitch = true;   // portrait field 1 is "on"
  bool exitOpen = false;
  bool policyOpen = false;
  bool policyClosedByBack = false;
  bool policyBackPending = true;
  int newAppTile = 0;
  std::string newAppIds[4];
  std::string adAppId;
  int tilePick = 0;
  ExitSlots slots;

  petal::Sprite* adPanel() const { return ad_; }
  petal::Sprite* newAppsTile() const { return newImg_; }
  petal::Node* privacyButton() const { return privacyBtn_; }
  petal::Node* policyLink() const { return link_; }
  const ExitLayout& exitLayout() const { return exit_; }

 private:
  void playPanel(const char* animation);
  // After `seconds`, touches come back (and `then` runs).
  void touchesBackAfter(float seconds, std::function<void()> then = nullptr);
  // The privacy button shows unless the feed switched the house ad on with no privacy panel.
  void applyPrivacyButtonRule();
  void showAdPicture(const std::shared_ptr<petal::Texture>& picture);
  // Shows the new-apps cell for `newAppTile`.
  void showNewAppCell();
  void closeAdPanel(std::function<void()> afterwards);
  void closePolicyByBack();
  // Plays "policyOutGoing" only on a policy panel that is in, and marks it out.
  void takePolicyPanelOut();
  void registerBackKey();
  void closeExit(std::function<void()> first = nullptr);
  // The exit popup's way out is over (touches are back).
  void exitClosingEnded();
  // The promotion exit layout with the exit picture on both tiles, in the plain one's place.
  void showPromotionExitLayout();

  petal::Node* hostLayer_ = nullptr;  // not owned: the main menu
  petal::Node* layout_ = nullptr;     // owned by this popup
  petal::Timeline* timeline_ = nullptr;
  petal::Sprite* ad_ = nullptr;
  petal::Node* adCross_ = nullptr;
  petal::Sprite* newImg_ = nullptr;
  petal::Node* newAppImages_ = nullptr;
  petal::Node* privacyBtn_ = nullptr;
  petal::Node* modalCross_ = nullptr;
  petal::Node* modalOk_ = nullptr;
  petal::Node* link_ = nullptr;
  ExitLayout exit_;
  QuietBeneath beneath_;  // the main menu while the exit popup is open
  PromotionLayoutWait promotionWait_;
  petal::ListenerId touchListener_ = 0;
  petal::ListenerId keyListener_ = 0;
};
