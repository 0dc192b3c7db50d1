/*
 * Covers a layer with a loading overlay while an interstitial is requested and shown through host
 * messages. loadInterAd stores the layer, and showImage builds the overlay, sends the request and
 * starts the timers that later run showStep and take the overlay down. The overlay ends by its
 * timer or by onCloseReturn, whichever comes first; both go through removeOverlay, and overlay_
 * being null tells the later one that nothing is left. The "isOnLoading" key is true while the
 * overlay is up.
 */
#include "core/loadAd.h"

#include "core/GameKeys.h"
#include "engine/actions.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "engine/trace.h"
#include "promotion/HostMessages.h"

using namespace petal;

namespace {
constexpr float kVisibleW = 640.0f, kVisibleH = 960.0f;
}

loadAd::loadAd() = default;
loadAd::~loadAd() = default;

void loadAd::loadInterAd(Node* layer, Menu* menu) {
  adLayer_ = layer;
  adMenu_ = menu;
  showImage();
}

void loadAd::showImage() {
  if (!adLayer_) return;
  const float w = kVisibleW, h = kVisibleH;
  overlay_ = Sprite::create("Adloading/bg.png");
  overlay_->setAnchor({0, 0});
  overlay_->setPosition(0, 0);
  overlay_->setName("adOverlay");
  adLayer_->addChild(overlay_, 9);

  // Offsets are percentages of the height: the strip lands at y = 480 - 326.4 = 153.6 and the text
  // panel at 480 + 124.8 = 604.8.
  stripPosition_ = {0.5f * w, 0.5f * h - 34.0f * h / 100.0f};
  textBgPosition_ = {0.5f * w, 0.5f * h + 13.0f * h / 100.0f};

  keys::set(keys::isOnLoading, true);
  hostmsg::send("hideAd");
  // Undoes a banner squeeze so the overlay fills the full height; setSceneScale puts the squeeze
  // back when the overlay ends.
  adLayer_->setScaleY(1.0f);

  Sprite* backdrop = Sprite::create("Adloading/bg.png");
  backdrop->setPosition(0.5f * w, 0.5f * h);
  if (w < h) backdrop->setRotation(90);
  overlay_->addChild(backdrop, 1);

  textBg_ = Sprite::create("Adloading/textBg.png");
  textBg_->setPosition(textBgPosition_);
  overlay_->addChild(textBg_, 2, "textBg");
  // The two labels are children of the panel, so they are placed from its size: in a panel 200
  // high, pub sits at y = 100 + 51.4 = 151.4 and title at 100 - 7.4 = 92.6.
  const double cw = textBg_->contentSize().w, ch = textBg_->contentSize().h;
  pubPosition_ = {static_cast<float>(0.5 * cw), static_cast<float>(0.5 * ch + 25.7 * ch / 100.0)};
  titlePosition_ = {static_cast<float>(0.5 * cw), static_cast<float>(0.5 * ch - 3.7 * ch / 100.0)};
  pub_ = Sprite::create("Adloading/pub.png");
  pub_->setPosition(pubPosition_);
  textBg_->addChild(pub_, 2, "pub");
  title_ = Sprite::create("Adloading/title.png");
  title_->setPosition(titlePosition_);
  textBg_->addChild(title_, 2, "title");

  strip_ = Sprite::create("Adloading/strip.png");
  strip_->setPosition(stripPosition_);
  overlay_->addChild(strip_, 3, "strip");

  // Fills from the left edge, starting empty.
  progressBar_ = ProgressBar::create("Adloading/bar.png");
  progressBar_->setPosition(stripPosition_);
  progressBar_->setPercent(0);
  overlay_->addChild(progressBar_, 2, "progressBar");

  titleSparkle_ = ParticleSystem::create("Adloading/title.plist");
  titleSparkle_->setPosition(textBgPosition_);
  overlay_->addChild(titleSparkle_, 2, "titleSparkle");
  titleSparkle_->start();

  // Two endless moves run on the title at once, a vertical cycle of 2 s and a horizontal one of
  // 4.2 s. Both are relative moves, so their offsets add up.
  title_->runAction(act::forever(act::sequence({act::moveBy(1.0f, {0, 10}), act::moveBy(1.0f, {0, -10})})));
  title_->runAction(act::forever(act::sequence({act::moveBy(2.1f, {5, 0}), act::moveBy(2.1f, {-5, 0})})));

  hostmsg::registerOnly("AdSelectors", "returnFromAD", adLayer_,
                        [this](Node* node, const MessageParams& data) { returnFromAD(node, data); });
  hostmsg::send("requestAdMobInterstitial", hostmsg::adRequestParams());

  const int useCase = keys::get(keys::useCase);
  const int loadSeconds = keys::get(keys::load);
  const int showSeconds = keys::get(keys::show);
  // 3 is the quick path; any other value (1, 2, or one the feed should not have sent) the
  // timed one, so the overlay always comes down.
  if (useCase != 3) {
    // With load = 5 the overlay ends at 1 + 5 = 6 s and is removed 0.2 s later. The bar itself
    // runs this sequence, so stopping the bar's actions also cancels the ending.
    progressBar_->runAction(act::sequence({
        act::wait(1.0f),
        act::progressTo(static_cast<float>(loadSeconds), 100.0f),
        act::call([this] { overlayEnds("i am back form hell"); }),
        act::wait(0.2f),
        act::call([this] { removeOverlay(); }),
    }));
    // Runs on the screen, not on the bar, so taking the overlay down does not cancel it. With show
    // = 1 the step comes at 2 s.
    runAction(act::sequence({act::wait(static_cast<float>(showSeconds) + 1.0f), act::call([this] { showStep(); })}));
  } else {
    // The quick path shows at 0.2 s and clears the overlay at 0.4 s, leaving the bar empty.
    runAction(act::sequence({
        act::wait(0.2f),
        act::call([this] { showStep(); }),
        act::wait(0.2f),
        act::call([this] {
          overlayEnds("i am back form another hell");
          removeOverlay();
        }),
    }));
  }
}

void loadAd::showStep() {
  // The close handler is registered before the request goes out, so it is in place when the answer
  // comes.
  hostmsg::registerOnly("AdSelectors", "onCloseReturn", adLayer_,
                        [this](Node* node, const MessageParams& data) { onCloseReturn(node, data); });
  hostmsg::send("loadAdMobInterstitial", hostmsg::adRequestParams());
}

void loadAd::overlayEnds(const char* logText) {
  keys::set(keys::isOnLoading, false);
  // Sent here because setSceneScale sends it only when a banner height is known.
  hostmsg::send("showAd");
  setSceneScale(adLayer_);
  logLine(logText);
}

void loadAd::removeOverlay() {
  if (!overlay_) return;
  // The parts live under the overlay, so all pointers to them are cleared before it is removed. A
  // repeated call stops at the null test.
  Sprite* overlay = overlay_;
  overlay_ = nullptr;
  strip_ = textBg_ = pub_ = title_ = nullptr;
  progressBar_ = nullptr;
  titleSparkle_ = nullptr;
  overlay->removeFromParent();
}

void loadAd::leavingScreen() {
  // The overlay goes with its screen; the screen built next must not take it for up.
  if (overlay_) keys::set(keys::isOnLoading, false);
}

// Only logs: the timers started in showImage do not wait for this answer.
void loadAd::returnFromAD(Node*, const MessageParams&) { logLine("i am called returnFromAD"); }

void loadAd::onCloseReturn(Node*, const MessageParams&) {
  logLine("i am called onCloseReturn");
  // After the timed or quick path has taken the overlay down there is nothing left to close.
  if (!overlay_) return;
  // Without this the timed ending would still run after an early close, for example at 6 s when
  // the ad was closed at 3 s.
  if (progressBar_) progressBar_->stopAllActions();
  setSceneScale(adLayer_);
  keys::set(keys::isOnLoading, false);
  removeOverlay();
}
