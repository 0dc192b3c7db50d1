/*
 * Runs the main menu's promotion layer: one layout holds the ad panel, the new apps picture and
 * the privacy panel, and exit_ holds the exit popup. init may start two independent requests. The
 * portrait answer sets the switches, the app ids and the panel that slides in; the exit answer
 * only settles which exit layout is used. Touches and the back key try the ad first and then go by
 * the state flags, so the order of their branches decides what reacts. The ad and privacy panels
 * close by shutting the scene touch, playing the way out and opening the touch again after a short
 * wait.
 */
#include "promotion/mainAd.h"

#include <algorithm>
#include <string_view>

#include "core/GameKeys.h"
#include "core/ScreenFactory.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/http.h"
#include "engine/layout.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/timeline.h"
#include "promotion/HostMessages.h"
#include "promotion/PromotionLinks.h"

using namespace petal;

namespace {
constexpr const char* kLayoutFile = "mainAdPort.csb";

// A node is hit when its bounding box holds the touch seen from its parent's space.
bool hitIn(const Node* n, Vec2 world) {
  return n && n->parent() && n->boundingBox().contains(n->parent()->toLocal(world));
}
}  // namespace

mainAd* mainAd::createmainAd(Menu* menu, Node* layer) { return createScreen<mainAd>(menu, layer); }

mainAd::mainAd() = default;

mainAd::~mainAd() {
  if (touchListener_) Dispatcher::get().remove(touchListener_);
  if (keyListener_) Dispatcher::get().remove(keyListener_);
}

bool mainAd::init(Menu*, Node* layer) {
  hostLayer_ = layer;
  adPictureReady = promotionPictureReady(keys::get(keys::downloadAdImageComplete), keys::get(keys::adImagePath));
  thumbPictureReady =
      promotionPictureReady(keys::get(keys::downloadThumbImageComplete), keys::get(keys::newImagePath));
  exitPictureReady =
      promotionPictureReady(keys::get(keys::downloadExitImageComplete), keys::get(keys::exitImagePath));
  isOnMain = keys::get(keys::isOnMain);
  TouchHandlers handlers;
  handlers.began = [this](const Touch& t) { return onTouchBegan(t); };
  touchListener_ = Dispatcher::get().addTouch(this, std::move(handlers), true);
  keys::set(keys::isAdShowing, false);
  firstSwitch = false;
  secondSwitch = true;
  exitOpen = false;
  policyOpen = false;
  // These two flags let the back key go to the privacy panel before the exit popup when neither
  // the ad nor the new apps picture is ready and the privacy button is hidden. The first such
  // press sets policyClosedByBack. A second one is taken the same way only while policyBackPending
  // is still true, and loadDefault2 clears that.
  policyClosedByBack = false;
  policyBackPending = true;
  newAppTile = 0;

  layout_ = Layout::load(kLayoutFile);
  timeline_ = Timeline::load(kLayoutFile);
  layout_->setPosition(320, 480);
  layout_->setAnchor({0.5f, 0.5f});
  layout_->setGlobalZOrder(20);
  addChild(layout_, 0);
  timeline_->runOn(layout_);
  timeline_->pauseAt(0);
  ad_ = dynamic_cast<Sprite*>(Layout::child(layout_, "ad", kLayoutFile));
  if (ad_) adCross_ = Layout::child(ad_, "cross", kLayoutFile);
  newImg_ = dynamic_cast<Sprite*>(Layout::child(layout_, "newImg", kLayoutFile));
  if (newImg_) newAppImages_ = Layout::child(newImg_, "newAppImages", kLayoutFile);
  privacyBtn_ = Layout::child(layout_, "privacyBtn", kLayoutFile);
  if (Node* modal = Layout::child(layout_, "modal", kLayoutFile)) {
    modalCross_ = Layout::child(modal, "cross", kLayoutFile);
    modalOk_ = Layout::child(modal, "btnOk", kLayoutFile);
    link_ = Layout::child(modal, "link", kLayoutFile);
  }
  if (!adPictureReady && ad_) {
    ad_->setVisible(false);
    // The opacity is also state: onTouchBegan and onKeyReleased take the ad as showing only from
    // 251 up, so 0 keeps them from closing a panel that never came in.
    ad_->setOpacity(0);
  }
  if (!thumbPictureReady && newImg_) {
    newImg_->setVisible(false);
    newImg_->setOpacity(0);
  }

  runAction(act::sequence({act::wait(1.0f), act::call([this] { enableSceneTouch(); })}));

  // Answers are dropped if the main menu has gone by then.
  auto& http = HttpClient::shared();
  // Without stored feed text there is nothing for an answer to unlock, so the privacy panel comes
  // in without a request.
  if (keys::get(keys::rulesMetaResponce) == "NULL") {
    loadDefault();
  } else {
    http.get(promo::feedAddress(promo::kPortraitFeedPath), promo::kRequestTag, owner(),
             [this](int status, const std::string& body) { onHttpRequestCompleted(status, body); });
    http.setConnectTimeout(promo::kConnectTimeoutSeconds);
  }
  if (!exitPictureReady) {
    loadDefault2();
  } else {
    // The plain exit popup and the back key at once: a server that never answers
    // must not leave the back key dead.
    registerBackKey();
    exit_ = ExitLayout::load(ExitLayout::kPlainFile, this);
    http.get(promo::feedAddress(promo::kExitFeedPath), promo::kRequestTag, owner(),
             [this](int status, const std::string& body) { onHttpRequestCompleted2(status, body); });
    http.setConnectTimeout(promo::kConnectTimeoutSeconds);
  }
  return true;
}

void mainAd::playPanel(const char* animation) {
  if (timeline_) timeline_->play(animation, false);
}

// The counterpart of disableSceneTouch in the closing paths. Touches are opened before `then`
// runs, so `then` may close them again and have the last word.
void mainAd::touchesBackAfter(float seconds, std::function<void()> then) {
  runAction(act::sequence({act::wait(seconds), act::call([this, then = std::move(then)] {
                             enableSceneTouch();
                             if (then) then();
                           })}));
}

void mainAd::applyPrivacyButtonRule() {
  // The button is hidden in one case only, first switch off and second on, which is also the state
  // init sets. So before any feed is read, closing the privacy panel leaves the button hidden.
  if (privacyBtn_) privacyBtn_->setVisible(!(!firstSwitch && secondSwitch));
}

// The fallback for missing feed text and for a failed answer. policyOpen is set before the short
// wait, so a back press in between can clear it and the delayed step then plays nothing.
void mainAd::loadDefault() {
  if (privacyBtn_) privacyBtn_->setVisible(false);
  enableSceneTouch();
  setScaleY(1);
  keys::set(keys::isAdShowing, true);
  policyOpen = true;
  // A panel closed (by the back key) before it came in stays out.
  runAction(act::sequence({act::wait(0.1f), act::call([this] {
                             if (policyOpen) playPanel("policyInComing");
                           })}));
}

void mainAd::onHttpRequestCompleted(int status, const std::string&) {
  if (status != 200) {
    loadDefault();
    return;
  }
  // The answer's body is ignored. A status of 200 only allows the text already stored under this
  // key to be used, and that text can still be empty or "NULL".
  const std::string feed = keys::get(keys::rulesMetaResponce);
  if (feed.empty() || feed == "NULL") {
    if (newImg_) newImg_->setOpacity(0);
    loadDefault();
    return;
  }

  const PortraitFields fields = parsePortraitFeed(feed);
  const std::string* p = fields.p;
  firstSwitch = p[0] == "on";
  secondSwitch = p[1] == "on";
  // A value that is not a plain decimal number stores the start value of its key.
  keys::set(keys::useCase, feedInt(p[2], kFeedUseCaseDefault));
  keys::set(keys::load, feedInt(p[3], kFeedLoadDefault));
  keys::set(keys::show, feedInt(p[4], kFeedShowDefault));
  // The parts before the first three commas are ids 0 to 2 (further parts are dropped);
  // the text after the last comma is id 3.
  for (auto& id : newAppIds) id.clear();
  // With "a,b,c,d" the ids are a, b, c and d. With "a,b" id 0 is a, id 3 is b, and ids 1 and 2
  // stay empty; openStorePage refuses an empty id. With five parts the fourth is dropped and the
  // fifth becomes id 3.
  std::string_view apps = p[5];
  int next = 0;
  for (size_t comma = apps.find(','); comma != std::string_view::npos; comma = apps.find(',')) {
    if (next < 3) newAppIds[next++] = std::string(apps.substr(0, comma));
    apps.remove_prefix(comma + 1);
  }
  newAppIds[3] = std::string(apps);
  adAppId = p[7];

  const std::string thumbPath = keys::get(keys::newImagePath);
  if (thumbPictureReady && thumbPath != "NULL" && newImg_) {
    // Loaded again although init checked it, since the file may have gone while the answer was
    // awaited. On null the picture and its animation are left out.
    if (auto picture = TextureCache::get().loadFile(thumbPath)) {
      newImg_->setTexture(picture);
      newAppTile = 0;
      showNewAppCell();
      newImg_->setVisible(true);
      newImg_->setOpacity(255);
      if (newAppImages_) {
        newAppImages_->setPosition(60.22f, 67.58f);
        newAppImages_->setVisible(true);
        newAppImages_->setOpacity(255);
      }
      animateNewApps();
    }
  }

  // With the first switch off the button is hidden whatever the second says; with the first on and
  // the second off it shows. With both on, neither the button nor isAdShowing is touched here.
  if (!firstSwitch) {
    if (privacyBtn_) privacyBtn_->setVisible(false);
    keys::set(keys::isAdShowing, true);
  } else if (!secondSwitch) {
    if (privacyBtn_) privacyBtn_->setVisible(true);
    keys::set(keys::isAdShowing, true);
  }

  const std::string adPath = keys::get(keys::adImagePath);
  if (adPictureReady && adPath != "NULL" && ad_) {
    if (auto picture = TextureCache::get().loadFile(adPath)) showAdPicture(picture);
    enableSceneTouch();
    runAction(act::sequence({act::wait(0.1f), act::call([this] {
                               // The second switch is asked first: off brings the ad in, even when
                               // the first is off too. Second on and first off brings the privacy
                               // panel, and both on brings no panel.
                               if (!secondSwitch) {
                                 playPanel("adIncoming");
                               } else if (!firstSwitch) {
                                 policyOpen = true;
                                 playPanel("policyInComing");
                               }
                             })}));
  }
}

void mainAd::showAdPicture(const std::shared_ptr<Texture>& picture) {
  // The layout's panel is the box the picture is fitted into, whatever its size;
  // the close cross keeps its place at the picture's top right corner.
  const Size box = ad_->contentSize();
  Vec2 inset{12, 12};
  if (adCross_) inset = Vec2{box.w, box.h} - adCross_->position();
  ad_->setTexture(picture);
  const Size size = ad_->contentSize();
  if (size.w <= 0 || size.h <= 0 || box.w <= 0 || box.h <= 0) return;
  // The smaller ratio keeps the whole picture inside the box. A box of 400 x 600 and a picture of
  // 800 x 900 give 0.5 and about 0.67, so s is 0.5 and the picture shows at 400 x 450.
  const float s = std::min(box.w / size.w, box.h / size.h);
  ad_->setScale(s);
  if (adCross_) {
    // The cross is a child of the ad and shrinks with it, so its scale and inset are divided by s.
    // With s = 0.5 and an inset of 12 it gets scale 2 and sits 24 from the picture's edges, which
    // shows as its usual size and distance.
    adCross_->setScale(1 / s);
    adCross_->setPosition(size.w - inset.x / s, size.h - inset.y / s);
  }
}

void mainAd::showNewAppCell() {
  if (!newImg_) return;
  static constexpr Vec2 kCells[4] = {{0, 0}, {120, 0}, {0, 120}, {120, 120}};
  // The same masked index picks the id when the picture is tapped, so the store page belongs to
  // the cell on show. Index 2 cuts out the square at (0, 120).
  newImg_->setTextureRect({kCells[newAppTile & 3], {120, 120}});
}

void mainAd::animateNewApps() {
  runAction(act::forever(act::sequence({act::wait(0.7f), act::call([this] {
                                          newAppTile = newAppTile == 3 ? 0 : newAppTile + 1;
                                          showNewAppCell();
                                        })})));
}

void mainAd::registerBackKey() {
  if (keyListener_) return;
  keyListener_ = Dispatcher::get().addKey(3, [this](Key key) { onKeyReleased(key); }, this);
}

void mainAd::loadDefault2() {
  registerBackKey();
  // A plain layout already in place is kept, so a failed exit answer does not replace a popup the
  // player may have open.
  if (!exit_.root || exit_.promotion) {
    exit_.remove();
    exit_ = ExitLayout::load(ExitLayout::kPlainFile, this);
  }
  policyBackPending = false;
}

void mainAd::onHttpRequestCompleted2(int status, const std::string&) {
  if (status != 200 || !exitPictureReady || !promotionPictureReady(true, keys::get(keys::exitImagePath))) {
    loadDefault2();
    return;
  }
  // If the popup is open or still sliding out, the answer is only remembered, and exitClosingEnded
  // makes the swap later.
  if (promotionWait_.answered(exitOpen)) showPromotionExitLayout();
}

void mainAd::showPromotionExitLayout() {
  // Checked again: the picture may have gone while the popup was showing.
  const std::string path = keys::get(keys::exitImagePath);
  // On failure the plain layout stays, because nothing has been removed yet.
  if (!promotionPictureReady(true, path)) return;
  exit_.remove();
  exit_ = ExitLayout::load(ExitLayout::kPromotionFile, this);
  slots = parseExitFeed(keys::get(keys::rulesExitMetaResponce, ""));
  exit_.showPicture(path);
  exit_.showPick(tilePick);
}

void mainAd::exitClosingEnded() {
  enableSceneTouch();
  if (promotionWait_.closingEnded(exitOpen)) showPromotionExitLayout();
}

void mainAd::closeAdPanel(std::function<void()> afterwards) {
  disableSceneTouch();
  playPanel("adOutGoing");
  touchesBackAfter(0.5f, std::move(afterwards));
}

// The way out for the popup's buttons; the back key has its own steps in onKeyReleased. `first`
// runs before the wait, so a store page does not have to wait for the slide to end.
void mainAd::closeExit(std::function<void()> first) {
  exitOpen = false;
  beneath_.end(*this);
  isOnLoading = keys::get(keys::isOnLoading);
  // The main menu keeps the banner hidden whatever the popup closes with.
  hostmsg::send("hideAd");
  if (hostLayer_) hostLayer_->setScaleY(1);
  exit_.play("exitOut");
  promotionWait_.closingStarted();
  runAction(act::sequence({first ? act::call(std::move(first)) : nullptr, act::wait(0.5f),
                           act::call([this] { exitClosingEnded(); })}));
}

bool mainAd::onTouchBegan(const Touch& touch) {
  const Vec2 at = touch.location;
  // Read once at the start, so the conditions below see the button as it was when the touch came,
  // not as a branch leaves it.
  const bool privacyHidden = !privacyBtn_ || !privacyBtn_->visible();
  // The cross is tested before the ad because it lies within the ad's area; the other way round, a
  // tap on it would open the store page. In both cases the flags change only when the touches come
  // back after 0.5 s.
  if (ad_ && hitIn(adCross_, at) && ad_->opacity() >= 251) {
    closeAdPanel([this] {
      exitOpen = false;
      keys::set(keys::isAdShowing, false);
    });
  } else if (ad_ && hitIn(ad_, at) && ad_->opacity() >= 251) {
    closeAdPanel([this] {
      promo::openStorePage(adAppId);
      exitOpen = false;
      keys::set(keys::isAdShowing, false);
    });
  } else if (exitOpen) {
    // Only the exit popup's buttons below.
  } else if (newImg_ && hitIn(newImg_, at) && newImg_->visible() && !policyOpen) {
    disableSceneTouch();
    promo::openStorePage(newAppIds[newAppTile & 3]);
    touchesBackAfter(0.5f);
  } else if (privacyBtn_ && hitIn(privacyBtn_, at) && privacyBtn_->visible()) {
    disableSceneTouch();
    privacyBtn_->setVisible(false);
    if (link_) link_->setVisible(true);
    playPanel("policyInComing");
    keys::set(keys::isAdShowing, true);
    policyOpen = true;
    touchesBackAfter(0.5f);
  } else if ((hitIn(modalCross_, at) || hitIn(modalOk_, at)) && privacyHidden) {
    disableSceneTouch();
    applyPrivacyButtonRule();
    if (link_) link_->setVisible(false);
    // Does nothing if the panel is already on its way out, so the animation is not started twice.
    takePolicyPanelOut();
    touchesBackAfter(0.5f, [] { keys::set(keys::isAdShowing, false); });
  } else if (link_ && hitIn(link_, at) && link_->visible() && privacyHidden) {
    link_->setVisible(false);
    disableSceneTouch();
    openUrl(promo::privacyPageAddress());
    touchesBackAfter(0.2f);
    takePolicyPanelOut();
    applyPrivacyButtonRule();
  }

  // The exit popup's buttons; only an open popup has buttons, so one sliding out
  // replays nothing.
  if (exitOpen && exit_.text) {
    const Vec2 p = exit_.text->toLocal(at);
    auto hit = [&p](Node* n) { return n && n->boundingBox().contains(p); };
    // A hit clears exitOpen, yet the remaining tests still run. The layout is not replaced before
    // the 0.5 s wait ends, so their nodes are still there.
    if (hit(exit_.no)) closeExit();
    if (hit(exit_.rate)) {
      closeExit();
      openUrl(std::string(promo::kStorePrefix) + promo::kGamePackage);
    }
    if (hit(exit_.tile0)) {
      // The id is copied into the callback, which runs later and so does not depend on slots or
      // tilePick at that time.
      std::string id = ExitLayout::tileAppId(slots, tilePick, 0);
      closeExit([id] { promo::openStorePage(id); });
    }
    if (hit(exit_.tile1)) {
      std::string id = ExitLayout::tileAppId(slots, tilePick, 1);
      closeExit([id] { promo::openStorePage(id); });
    }
    if (hit(exit_.yes)) Director::get().end(0);
  }
  return false;
}

void mainAd::closePolicyByBack() {
  disableSceneTouch();
  applyPrivacyButtonRule();
  if (link_) link_->setVisible(false);
  takePolicyPanelOut();
  touchesBackAfter(0.5f, [] { keys::set(keys::isAdShowing, false); });
}

void mainAd::takePolicyPanelOut() {
  if (!policyOpen) return;
  policyOpen = false;
  playPanel("policyOutGoing");
}

void mainAd::onExit() {
  // The hold on the touch lock is let go first, before the base class does its own leaving.
  beneath_.leave(*this);
  loadAd::onExit();
}

void mainAd::onKeyReleased(Key) {
  const bool privacyHidden = !privacyBtn_ || !privacyBtn_->visible();
  const bool neitherReady = !adPictureReady && !thumbPictureReady;
  if (ad_ && ad_->opacity() >= 251 && (adPictureReady || thumbPictureReady)) {
    closeAdPanel([this] {
      exitOpen = false;
      keys::set(keys::isAdShowing, false);
    });
  } else if (privacyHidden && neitherReady && !policyClosedByBack) {
    policyClosedByBack = true;
    closePolicyByBack();
  } else if (privacyHidden && neitherReady && policyBackPending) {
    policyBackPending = false;
    closePolicyByBack();
  } else if (!exitOpen) {
    if (exit_.hasTiles()) {
      tilePick = petal::randomBelow(2);
      exit_.showPick(tilePick);
    }
    // Kept because takePolicyPanelOut clears policyOpen below. A press with the privacy panel open
    // only closes that panel; the exit popup needs another press.
    const bool policyWasOpen = policyOpen;
    if (!policyOpen) {
      exit_.play("exitIn");
      exitOpen = true;
      hostmsg::send("hideAd");
      if (hostLayer_) hostLayer_->setScaleY(1);
    }
    applyPrivacyButtonRule();
    takePolicyPanelOut();
    // An open popup needs the lasting hold and the menus switched off, undone when it closes. A
    // panel going out needs just a short lock, which the timed step below opens again.
    if (exitOpen)
      beneath_.begin(*this, hostLayer_);
    else
      disableSceneTouch();
    // Only closing the policy panel: the lock is closed just for the panel's way out,
    // as for every other panel (else the menu would stay deaf until the next exit popup).
    if (policyWasOpen) touchesBackAfter(0.5f);
  } else {
    exitOpen = false;
    beneath_.end(*this);
    isOnLoading = keys::get(keys::isOnLoading);
    if (isOnMain || isOnLoading) {
      hostmsg::send("hideAd");
      if (hostLayer_) hostLayer_->setScaleY(1);
    }
    exit_.play("exitOut");
    // Must come before the sequence, whose end lowers the count again. As with the buttons, a
    // waiting promotion layout comes in only if the popup is still closed then.
    promotionWait_.closingStarted();
    runAction(act::sequence({act::wait(0.5f), act::call([this] { exitClosingEnded(); })}));
  }
}
