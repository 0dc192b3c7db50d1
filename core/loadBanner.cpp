/*
 * Requests a banner from the host and shrinks a layer to leave room for it. The store decides the
 * path: with "scaleY" set, the height in "adData" gives the squeeze; otherwise a request may go
 * out for the remembered layer.
 */
#include "core/loadBanner.h"

#include "core/GameKeys.h"
#include "engine/application.h"
#include "engine/director.h"
#include "engine/trace.h"
#include "promotion/HostMessages.h"

loadBanner::loadBanner() : bannerHostLayer_(nullptr) {}
loadBanner::~loadBanner() = default;

void loadBanner::loadBannerAd(petal::Node* layer) {
  if (!keys::get(keys::scaleY)) {
    bannerHostLayer_ = layer;
    setScale();
  } else {
    setSceneScale(layer);
  }
}

void loadBanner::setScale() {
  hostmsg::send("loadAdMobBanner", hostmsg::adRequestParams());
  // Without a remembered layer the callback is tied to this node instead.
  hostmsg::registerOnly("bannerSel", "returnFromBanner", bannerHostLayer_ ? bannerHostLayer_ : this,
                        [this](petal::Node* node, const petal::MessageParams& data) { returnFromBanner(node, data); });
}

void loadBanner::setSceneScale(petal::Node* layer) {
  if (!layer) return;
  if (keys::get(keys::scaleY)) {
    hostmsg::send("showAd");
    // The physical screen height in pixels: the view's vertical scale times the design height.
    auto* view = petal::Application::view();
    float viewScale = view ? view->scaleY() : petal::Director::get().scaleY();
    int deviceHeight = static_cast<int>(viewScale * 960.0f);
    int32_t adData = keys::get(keys::adData);
    // With a view scale of 2 the screen is 1920 pixels high, so a 96 pixel banner gives ratio 0.05
    // and scale 0.95. A height of 0 leaves the layer at full size.
    float ratio = deviceHeight != 0 ? static_cast<float>(adData) / static_cast<float>(deviceHeight) : 0.0f;
    float scale = 1.0f - ratio;
    petal::logf("ad size form java %f", static_cast<double>(adData));
    petal::logf("device scene height %d", deviceHeight);
    petal::logf("scale of scene %f", static_cast<double>(scale));
    // Anchored at the bottom left, the layer shrinks downwards and the gap opens at the top.
    layer->setAnchor({0, 0});
    layer->setScaleY(scale);
  } else if (keys::get(keys::bannerAllowed)) {
    bannerHostLayer_ = layer;
    setScale();
  }
}

void loadBanner::returnFromBanner(petal::Node*, const petal::MessageParams&) {}
