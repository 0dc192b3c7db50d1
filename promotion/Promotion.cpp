#include "promotion/Promotion.h"

#include <memory>

#include "core/GameKeys.h"
#include "engine/files.h"
#include "engine/http.h"
#include "engine/owner.h"
#include "engine/picture_gate.h"
#include "engine/trace.h"
#include "promotion/PromotionLinks.h"

namespace {

// The picture address a feed gave, or "" when there is none to fetch; a refused
// one is logged, without any user name or password it carried.
std::string pictureAddress(const std::string& value) {
  if (std::string why = feedPictureRefusal(value); !why.empty()) petal::logLine("promotion picture refused: " + why);
  return feedPictureAddress(value);
}

std::unique_ptr<Promotion>& slot() {
  static std::unique_ptr<Promotion> p;
  return p;
}

}  // namespace

Promotion* Promotion::instance() {
  if (!slot()) slot().reset(new Promotion());
  return slot().get();
}

void Promotion::resetForTesting() {
  petal::HttpClient::destroyShared();
  petal::Downloader::destroyShared();
  slot().reset();
}

Promotion::Promotion() = default;

void Promotion::callForLinks() {
  auto& http = petal::HttpClient::shared();
  // The answers look the object up again: it is the same one for the whole run.
  if (!keys::get(keys::downloadExitImageComplete) && exitFeedInFlight_.expired()) {
    auto inFlight = std::make_shared<int>(0);
    exitFeedInFlight_ = inFlight;
    http.get(promo::feedAddress(promo::kExitFeedPath), promo::kRequestTag, petal::Owner::forever(),
             [inFlight](int status, const std::string& body) { instance()->onHttpRequestCompleted(status, body); });
    http.setConnectTimeout(promo::kConnectTimeoutSeconds);
  }
  if (!(keys::get(keys::downloadAdImageComplete) && keys::get(keys::laodingImages)) &&
      portraitFeedInFlight_.expired()) {
    auto inFlight = std::make_shared<int>(0);
    portraitFeedInFlight_ = inFlight;
    http.get(promo::feedAddress(promo::kPortraitFeedPath), promo::kRequestTag, petal::Owner::forever(),
             [inFlight](int status, const std::string& body) { instance()->onHttpRequestCompleted2(status, body); });
    http.setConnectTimeout(promo::kConnectTimeoutSeconds);
  }
}

void Promotion::onHttpRequestCompleted(int status, const std::string& body) {
  if (status != 200) {
    keys::set(keys::laodingImages, false);
    return;
  }
  keys::set(keys::rulesExitMetaResponce, body);
  exitSlots_ = parseExitFeed(keys::get(keys::rulesExitMetaResponce));
  downLoadImageExit();
}

void Promotion::onHttpRequestCompleted2(int status, const std::string& body) {
  if (status != 200) {
    keys::set(keys::laodingImages, false);
    return;
  }
  keys::set(keys::rulesMetaResponce, body);
  portraitFields_ = parsePortraitFeed(keys::get(keys::rulesMetaResponce));
  const std::string* p = portraitFields_.p;
  // A value that is not a plain decimal number keeps the start value of its key.
  useCase_ = feedInt(p[2], kFeedUseCaseDefault);
  load_ = feedInt(p[3], kFeedLoadDefault);
  show_ = feedInt(p[4], kFeedShowDefault);
  keys::set(keys::useCase, useCase_);
  keys::set(keys::load, load_);
  keys::set(keys::show, show_);
  if (!p[6].empty()) {
    thumbPictureAddress_ = p[6];
    downLoadImageThumb();
  }
  if (!p[8].empty()) {
    adPictureAddress_ = p[8];
    downLoadImagePro();
  }
}

void Promotion::downLoadImageExit() {
  if (exitPictureStarted_) return;
  std::string address = pictureAddress(exitSlots_.e[13]);
  if (address.empty()) return;  // not a web address: no picture, keys as they were
  exitPictureStarted_ = true;
  keys::set(keys::downloadExitImageComplete, false);
  keys::set(keys::exitImagePath, petal::Files::writablePath() + "exitImage.png");
  downloadImageFromUrl({address}, {"exitImage.png"}, "exitLoader");
}

void Promotion::downLoadImagePro() {
  if (adPictureStarted_) return;
  std::string address = pictureAddress(adPictureAddress_);
  if (address.empty()) return;
  adPictureStarted_ = true;
  keys::set(keys::downloadAdImageComplete, false);
  keys::set(keys::adImagePath, petal::Files::writablePath() + "adImage.png");
  downloadImageFromUrl({address}, {"adImage.png"}, "promotionLoader");
}

void Promotion::downLoadImageThumb() {
  if (thumbPictureStarted_) return;
  std::string address = pictureAddress(thumbPictureAddress_);
  if (address.empty()) return;
  thumbPictureStarted_ = true;
  keys::set(keys::downloadThumbImageComplete, false);
  keys::set(keys::newImagePath, petal::Files::writablePath() + "newImage.png");
  downloadImageFromUrl({address}, {"newImage.png"}, "thumbLoader");
}

void Promotion::downloadImageFromUrl(const std::vector<std::string>& addresses,
                                     const std::vector<std::string>& fileNames, const std::string& identifier) {
  keys::set(keys::laodingImages, true);
  std::vector<petal::DownloadUnit> units;
  for (std::size_t i = 0; i < addresses.size() && i < fileNames.size(); ++i)
    units.push_back({addresses[i], petal::Files::writablePath() + fileNames[i], addresses[i]});
  auto& downloader = petal::Downloader::shared();
  downloader.start(
      identifier, std::move(units), petal::Owner::forever(),
      [](const std::string& batchId, const petal::DownloadUnit& unit) {
        instance()->successCallback(unit.url, unit.path, batchId);
      },
      [](const std::string& batchId, const petal::DownloadUnit&, petal::DownloadError, const std::string& message) {
        instance()->errorCallback(batchId, message);
      },
      // A file that arrived whole but is no picture the game may show is no
      // better than none: the downloader removes it and reports a failure.
      petal::pictureFileRefusal);
  downloader.setConnectTimeout(promo::kConnectTimeoutSeconds);
}

void Promotion::successCallback(const std::string&, const std::string&, const std::string& identifier) {
  ++finishedDownloads_;
  if (identifier == "exitLoader") {
    keys::set(keys::downloadExitImageComplete, true);
  } else if (identifier == "promotionLoader") {
    keys::set(keys::downloadAdImageComplete, true);
  } else if (identifier == "thumbLoader") {
    keys::set(keys::downloadThumbImageComplete, true);
  }
}

void Promotion::errorCallback(const std::string& identifier, const std::string&) {
  ++finishedDownloads_;
  // A failed picture takes down only its own feed and flag: the exit picture the
  // exit feed (its tiles would open nothing without it), the ad picture the
  // portrait feed. The thumb only drops its own flag: the new-apps tile then stays
  // hidden, while the house ad and the switches still need the portrait feed.
  if (identifier == "exitLoader") {
    keys::set(keys::rulesExitMetaResponce, "NULL");
    keys::set(keys::downloadExitImageComplete, false);
  } else if (identifier == "promotionLoader") {
    keys::set(keys::rulesMetaResponce, "NULL");
    keys::set(keys::downloadAdImageComplete, false);
  } else if (identifier == "thumbLoader") {
    keys::set(keys::downloadThumbImageComplete, false);
  }
}

void Promotion::progressCallback() {}
