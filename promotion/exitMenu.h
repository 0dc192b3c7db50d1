// The popup the back key brings up on the activities, the level map and the
// photo screen: yes quits, no stays; with a downloaded exit picture it also
// offers a rate button and two tiles for the maker's other apps. It manages the
// banner while it is open.
#pragma once
#include <functional>
#include <string>

#include "core/loadAd.h"
#include "engine/input.h"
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
  // text stored by the promotion object is parsed instead.
  void onHttpRequestCompleted(int status, const std::string& body);
  void onKeyReleased(petal::Key key);
  // Tests the buttons; never claims the touch.
  bool onTouchBegan(const petal::Touch& touch);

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

  petal::Node* hostLayer_ = nullptr;  // not owned: the screen that owns the popup
  ExitLayout layout_;
  petal::ListenerId touchListener_ = 0;
  petal::ListenerId keyListener_ = 0;
};
