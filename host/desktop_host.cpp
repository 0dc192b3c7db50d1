#include "host/desktop_host.h"

#include <jansson.h>

#include <filesystem>

#include "engine/bridge.h"
#include "engine/files.h"
#include "engine/trace.h"

namespace host {

namespace fs = std::filesystem;

DesktopHost::DesktopHost(Settings s) : settings_(std::move(s)) {}

void DesktopHost::receive(const std::string& text) {
  std::lock_guard<std::mutex> g(lock_);
  inbox_.push_back(text);
}

void DesktopHost::update(double now) {
  std::vector<std::string> inbox;
  {
    std::lock_guard<std::mutex> g(lock_);
    inbox.swap(inbox_);
  }
  for (const auto& text : inbox) {
    json_error_t err;
    json_t* root = json_loads(text.c_str(), 0, &err);
    if (!root) continue;
    const char* name = json_string_value(json_object_get(root, "calling_method_name"));
    if (name) handle(name, now);
    json_decref(root);
  }
  // Answers go back one at a time, in the order they fell due.
  std::vector<Due> ready;
  for (auto it = due_.begin(); it != due_.end();) {
    if (it->at <= now + 1e-9) {
      ready.push_back(*it);
      it = due_.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& d : ready) petal::Bridge::deliverFromHost(d.text);
}

void DesktopHost::handle(const std::string& name, double now) {
  if (name == "showAd") {
    bannerShown_ = true;
  } else if (name == "hideAd") {
    bannerShown_ = false;
  } else if (name == "loadAdMobBanner") {
    if (settings_.bannerHeight) {
      due_.push_back({now, "{\"calling_method_name\":\"returnFromBanner\",\"calling_method_params\":{\"bundleid\":\"" +
                               std::to_string(*settings_.bannerHeight) + "\"}}"});
    }
  } else if (name == "loadAdMobInterstitial") {
    if (settings_.interstitialClose)
      due_.push_back({now + *settings_.interstitialClose, "{\"calling_method_name\":\"onCloseReturn\"}"});
  } else if (name == "savePhoto") {
    std::string from = petal::Files::writablePath() + "GalleryImageName.png";
    if (settings_.gallery.empty() || !petal::Files::exists(from)) return;
    std::error_code ec;
    fs::create_directories(settings_.gallery, ec);
    for (int n = 1; n < 100000; ++n) {
      fs::path to = fs::path(settings_.gallery) / ("photo-" + std::to_string(n) + ".png");
      if (fs::exists(to, ec)) continue;
      if (fs::copy_file(from, to, ec)) saved_.push_back(to.string());
      break;
    }
  }
}

}  // namespace host
