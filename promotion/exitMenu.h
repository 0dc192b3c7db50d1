// The popup the back key brings up on the activities, the level map and the
// photo screen: yes quits, no stays; with a downloaded exit picture it also
// offers a rate button and two tiles for the maker's other apps. It manages the
// banner while it is open.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/loadAd.h"
#include "engine/input.h"
#include "engine/owner.h"
#include "promotion/PromotionFeeds.h"

namespace petal {
class Menu;
class Node;
class Sprite;
class Timeline;
}  // namespace petal

// The exit popup's layout ("exitMenu.csb" plain, "exitMenuPort.csb" with the
// promotion), shared with the house-ad popup, which shows the same popup.
struct ExitLayout {
  static constexpr const char* kPlainFile = "exitMenu.csb";
  static constexpr const char* kPromotionFile = "exitMenuPort.csb";

  petal::Node* root = nullptr;           // owned by the popup it was added to
  petal::Timeline* timeline = nullptr;   // an action of root
  bool promotion = false;                // loaded from kPromotionFile
  petal::Node* text = nullptr;           // touches are converted into its space
  petal::Node* yes = nullptr;
  petal::Node* no = nullptr;
  petal::Node* rate = nullptr;           // promotion layout only
  petal::Sprite* tile0 = nullptr;        // promotion layout only
  petal::Sprite* tile1 = nullptr;

  // Loads `file` paused at its first frame (the buttons off screen), placed at the
  // screen centre, and adds it to `popup` at z 0.
  static ExitLayout load(const char* file, petal::Node* popup);
  // Takes the layout off its popup (everything goes with it).
  void remove();
  bool hasTiles() const { return tile0 && tile1; }
  // Both tiles show the exit picture (four 200 x 200 tiles in a 400 x 400 square).
  void showPicture(const std::string& path);
  // Pick 0 shows the top row, pick 1 the bottom row.
  void showPick(int pick);
  // The package id of the app whose tile `tile` (0 or 1) shows for `pick`.
  static const std::string& tileAppId(const ExitSlots& slots, int pick, int tile);
  void play(const char* animation);
};

// The promotion layout replaces the plain one only while nothing of the popup
// shows: at once when the exit feed's answer finds it closed and still, else at
// the end of the way out that follows.
class PromotionLayoutWait {
 public:
  // The answer came; true when the layout may be changed now.
  bool answered(bool open) {
    if (!open && closingsRunning_ == 0) return true;
    waiting_ = true;
    return false;
  }
  void closingStarted() { ++closingsRunning_; }
  // A way out is over; true when a waiting layout should now take the place.
  bool closingEnded(bool open) {
    if (--closingsRunning_ > 0 || open || !waiting_) return false;
    waiting_ = false;
    return true;
  }

 private:
  int closingsRunning_ = 0;  // ways out not yet at their end
  bool waiting_ = false;     // the answer came while the popup showed
};

// What an open exit popup does to the screen beneath it, so that nothing there
// acts until it closes: the touch lock is held closed (no popup built under it,
// no timer may open it), the touch in progress is cancelled, and the screen's
// image menus are switched off (those already off stay off).
class QuietBeneath {
 public:
  // `popup` opens over `screen`.
  void begin(Animations& popup, petal::Node* screen);
  // `popup` closes: the menus it switched off come back and the lock is let go
  // (the popup opens it itself a moment later).
  void end(Animations& popup);
  // `popup` leaves with its screen: the lock is let go as the screen left it.
  void leave(Animations& popup);

 private:
  std::vector<std::pair<petal::Menu*, petal::Owner>> menusOff_;
};

// A downloaded picture counts as ready only when its flag is set and its file
// decodes as a picture (a half-written or foreign file never reaches the screen).
bool promotionPictureReady(bool flag, const std::string& path);

class exitMenu : public loadAd {
 public:
  static exitMenu* createExitMenu(petal::Menu* menu, petal::Node* layer);
  exitMenu();
  ~exitMenu() override;
  bool init(petal::Menu* menu, petal::Node* layer);

  // The plain yes/no layout.
  void loadDefault();
  // The exit feed's answer (status 0: no answer). The body is not used: the feed
  // text stored by the promotion object is parsed instead. Until it comes the
  // plain popup serves; a good answer brings the promotion layout in its place as
  // soon as the popup is closed and still.
  void onHttpRequestCompleted(int status, const std::string& body);
  void onKeyReleased(petal::Key key);
  // Tests the buttons of the open popup; never claims the touch.
  bool onTouchBegan(const petal::Touch& touch);
  void onExit() override;

  bool isLoadingLayout = true;  // touches are ignored until a layout is in place
  bool isOpen = false;
  bool isOnMain = false;
  bool isOnLoading = false;
  bool exitPictureReady = false;
  int tilePick = 0;
  ExitSlots slots;

  const ExitLayout& exitLayout() const { return layout_; }

 private:
  void registerBackKey();
  // Closes the popup: the banner as the screen below wants it, touches back after
  // 0.5 s; `first` runs at the start of that timed sequence (a tile's store page).
  void closingSteps(std::function<void()> first = nullptr);
  // The promotion layout with the exit picture on both tiles, in the plain one's place.
  void showPromotionLayout();

  petal::Node* hostLayer_ = nullptr;  // not owned: the screen that owns the popup
  ExitLayout layout_;
  petal::ListenerId touchListener_ = 0;
  petal::ListenerId keyListener_ = 0;
  QuietBeneath beneath_;
  PromotionLayoutWait promotionWait_;
};
