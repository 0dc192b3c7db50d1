/*
 * Shows the exit popup and holds the helpers it shares with the main menu's popup: the layout
 * loader, the picture check and the quieting of the screen beneath. init puts the plain layout and
 * the back key in place, then asks for the exit feed only if the exit picture is ready. A good
 * answer swaps in the promotion layout once promotionWait_ allows it. The back key toggles isOpen,
 * and the buttons close through closingSteps. What beneath_.begin holds on opening is let go by
 * end on closing, or by leave when the screen exits.
 */
#include "promotion/exitMenu.h"

#include "core/GameKeys.h"
#include "core/ScreenFactory.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/http.h"
#include "engine/layout.h"
#include "engine/menu.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/timeline.h"
#include "promotion/HostMessages.h"
#include "promotion/Promotion.h"
#include "promotion/PromotionLinks.h"

using namespace petal;

// ---- the layout ------------------------------------------------------------------------

ExitLayout ExitLayout::load(const char* file, Node* popup) {
  ExitLayout l;
  l.root = Layout::load(file);
  l.timeline = Timeline::load(file);
  l.root->setPosition(320, 480);
  l.root->setAnchor({0.5f, 0.5f});
  l.root->setGlobalZOrder(20);
  popup->addChild(l.root, 0);
  l.timeline->runOn(l.root);
  l.timeline->pauseAt(0);
  l.text = Layout::child(l.root, "text", file);
  // Compares the text, not the pointers, so an equal name from elsewhere also selects the
  // promotion parts.
  const bool promotion = std::string_view(file) == kPromotionFile;
  l.promotion = promotion;
  if (!l.text) return l;
  if (promotion) l.rate = Layout::child(l.text, "rateus", file);
  l.yes = Layout::child(l.text, "yes", file);
  l.no = Layout::child(l.text, "no", file);
  if (promotion) {
    // The cast gives null when the node is missing or no sprite; hasTiles is then false and no row
    // is picked.
    l.tile0 = dynamic_cast<Sprite*>(Layout::child(l.text, "exitAd_0", file));
    l.tile1 = dynamic_cast<Sprite*>(Layout::child(l.text, "exitAd_1", file));
  }
  return l;
}

// Resets the pointers along with the nodes, since they lead into the removed tree. On an empty
// layout this changes nothing, so loadDefault can call it the first time too.
void ExitLayout::remove() {
  if (root) root->removeFromParent();
  *this = ExitLayout();
}

void ExitLayout::showPicture(const std::string& path) {
  auto picture = TextureCache::get().loadFile(path);
  if (!picture) return;
  if (tile0) tile0->setTexture(picture);
  if (tile1) tile1->setTexture(picture);
}

// Both tiles carry the whole picture and differ only in the part cut out. Pick 1 gives top 200, so
// tile0 shows the square at (0, 200) and tile1 the one at (200, 200).
void ExitLayout::showPick(int pick) {
  const float top = pick == 0 ? 0.0f : 200.0f;
  if (tile0) tile0->setTextureRect({{0, top}, {200, 200}});
  if (tile1) tile1->setTextureRect({{200, top}, {200, 200}});
}

// Pick 1 with tile 1 gives 9 + 2 + 1 = 12, the bottom right tile, matching the rectangles set in
// showPick.
const std::string& ExitLayout::tileAppId(const ExitSlots& slots, int pick, int tile) {
  // Slots 9 to 12 are the four ids in the picture's reading order.
  return slots.e[9 + (pick == 0 ? 0 : 2) + (tile == 0 ? 0 : 1)];
}

void ExitLayout::play(const char* animation) {
  if (timeline) timeline->play(animation, false);
}

bool promotionPictureReady(bool flag, const std::string& path) {
  if (!flag || path.empty() || path == "NULL") return false;
  return TextureCache::get().loadFile(path) != nullptr;
}

// ---- the screen beneath ----------------------------------------------------------------

void QuietBeneath::begin(Animations& popup, Node* screen) {
  popup.holdSceneTouchClosed();
  // A finger that was dragging something beneath lets go of it.
  Dispatcher::get().cancelTouches();
  menusOff_.clear();
  std::function<void(Node*)> walk = [&](Node* n) {
    // The popup may hang under the screen being walked; skipping its whole subtree leaves its own
    // menus working.
    if (n == &popup) return;
    if (auto* menu = dynamic_cast<Menu*>(n); menu && menu->enabled()) {
      menu->setEnabled(false);
      // Only menus switched off here are listed, so end cannot switch on one that was off before.
      // The owner handle tells end whether the menu still exists; the bare pointer could not.
      menusOff_.push_back({menu, menu->owner()});
    }
    for (Node* child : n->children()) walk(child);
  };
  if (screen) walk(screen);
}

void QuietBeneath::end(Animations& popup) {
  for (auto& [menu, life] : menusOff_)
    if (life.alive()) menu->setEnabled(true);
  menusOff_.clear();
  popup.releaseSceneTouch(false);
}

// The list is dropped without switching the menus on again, because their screen is going away.
void QuietBeneath::leave(Animations& popup) {
  menusOff_.clear();
  popup.releaseSceneTouch(true);
}

// ---- the popup -------------------------------------------------------------------------

exitMenu* exitMenu::createExitMenu(Menu* menu, Node* layer) { return createScreen<exitMenu>(menu, layer); }

exitMenu::exitMenu() = default;

exitMenu::~exitMenu() {
  // The handlers capture this, so they must be gone before the object is. An id of 0 means nothing
  // was registered.
  if (touchListener_) Dispatcher::get().remove(touchListener_);
  if (keyListener_) Dispatcher::get().remove(keyListener_);
}

bool exitMenu::init(Menu*, Node* layer) {
  hostLayer_ = layer;
  isOnMain = keys::get(keys::isOnMain);
  isOnLoading = keys::get(keys::isOnLoading);
  exitPictureReady =
      promotionPictureReady(keys::get(keys::downloadExitImageComplete), keys::get(keys::exitImagePath));

  TouchHandlers handlers;
  handlers.began = [this](const Touch& t) { return onTouchBegan(t); };
  touchListener_ = Dispatcher::get().addTouch(this, std::move(handlers), true);

  Promotion::instance()->callForLinks();

  hostmsg::send("showAd");
  setSceneScale(hostLayer_);
  // Order matters: these two cases override the banner and the scene scale set just above.
  if (isOnMain || isOnLoading) {
    hostmsg::send("hideAd");
    if (hostLayer_) hostLayer_->setScaleY(1);
  }

  isLoadingLayout = true;
  tilePick = 0;
  // The plain popup serves at once, also while the exit feed is asked for: a
  // server that never answers must not leave the back key dead.
  loadDefault();
  if (exitPictureReady) {
    // The answer is dropped if this popup's screen has gone by then.
    auto& http = HttpClient::shared();
    http.get(promo::feedAddress(promo::kExitFeedPath), promo::kRequestTag, owner(),
             [this](int status, const std::string& body) { onHttpRequestCompleted(status, body); });
    http.setConnectTimeout(promo::kConnectTimeoutSeconds);
  }
  return true;
}

void exitMenu::registerBackKey() {
  // loadDefault can run more than once; a second listener would open and close the popup on the
  // same key press.
  if (keyListener_) return;
  keyListener_ = Dispatcher::get().addKey(3, [this](Key key) { onKeyReleased(key); }, this);
}

void exitMenu::loadDefault() {
  isLoadingLayout = false;
  isOpen = false;
  registerBackKey();
  layout_.remove();
  layout_ = ExitLayout::load(ExitLayout::kPlainFile, this);
}

void exitMenu::onHttpRequestCompleted(int status, const std::string&) {
  // A failed answer or a picture gone meanwhile: the plain popup stays.
  if (status != 200 || !exitPictureReady) return;
  if (!promotionPictureReady(true, keys::get(keys::exitImagePath))) return;
  // Never swapped under the player's eyes: an open or closing popup finishes first.
  if (promotionWait_.answered(isOpen)) showPromotionLayout();
}

void exitMenu::showPromotionLayout() {
  // Checked again: the picture may have gone while the popup was showing.
  const std::string path = keys::get(keys::exitImagePath);
  if (!promotionPictureReady(true, path)) return;
  layout_.remove();
  layout_ = ExitLayout::load(ExitLayout::kPromotionFile, this);
  isLoadingLayout = false;
  slots = parseExitFeed(keys::get(keys::rulesExitMetaResponce, ""));
  layout_.showPicture(path);
  layout_.showPick(tilePick);
}

void exitMenu::onKeyReleased(Key) {
  // Both keys the dispatcher reports (back/escape and backspace) count.
  if (!isOpen) {
    if (layout_.hasTiles()) {
      // The row is drawn anew on each opening and kept in tilePick, because the touch handler
      // needs the same value to find the id of the tile shown.
      tilePick = petal::randomBelow(2);
      layout_.showPick(tilePick);
    }
    isOpen = true;
    hostmsg::send("hideAd");
    if (hostLayer_) hostLayer_->setScaleY(1);
    beneath_.begin(*this, hostLayer_);
    layout_.play("exitIn");
  } else {
    closingSteps();
    layout_.play("exitOut");
  }
}

void exitMenu::closingSteps(std::function<void()> first) {
  isOpen = false;
  beneath_.end(*this);
  isOnLoading = keys::get(keys::isOnLoading);
  hostmsg::send("showAd");
  setSceneScale(hostLayer_);
  if (isOnMain || isOnLoading) {
    hostmsg::send("hideAd");
    if (hostLayer_) hostLayer_->setScaleY(1);
  }
  // Counted because closings can overlap: open, close, open and close within 0.5 s leaves two
  // running. The first to end brings the count to 1 and swaps nothing; the second brings it to 0
  // and lets a waiting promotion layout in.
  promotionWait_.closingStarted();
  runAction(act::sequence({first ? act::call(std::move(first)) : nullptr, act::wait(0.5f), act::call([this] {
                             enableSceneTouch();
                             // The way out is over: a promotion layout that came meanwhile takes the place.
                             if (promotionWait_.closingEnded(isOpen)) showPromotionLayout();
                           })}));
}

void exitMenu::onExit() {
  beneath_.leave(*this);
  loadAd::onExit();
}

bool exitMenu::onTouchBegan(const Touch& touch) {
  // Only an open popup has buttons: a closed one sliding out replays nothing.
  if (!isOpen || isLoadingLayout || !layout_.text) return false;
  const Vec2 p = layout_.text->toLocal(touch.location);
  auto hit = [&p](Node* n) { return n && n->boundingBox().contains(p); };
  // Every button is tested on the same touch.
  if (hit(layout_.no)) {
    closingSteps();
    layout_.play("exitOut");
  }
  if (hit(layout_.rate)) {
    closingSteps();
    openUrl(std::string(promo::kStorePrefix) + promo::kGamePackage);
    layout_.play("exitOut");
  }
  if (hit(layout_.tile0)) {
    std::string id = ExitLayout::tileAppId(slots, tilePick, 0);
    closingSteps([id] { promo::openStorePage(id); });
    layout_.play("exitOut");
  }
  if (hit(layout_.tile1)) {
    std::string id = ExitLayout::tileAppId(slots, tilePick, 1);
    closingSteps([id] { promo::openStorePage(id); });
    layout_.play("exitOut");
  }
  if (hit(layout_.yes)) Director::get().end(0);
  return false;
}
