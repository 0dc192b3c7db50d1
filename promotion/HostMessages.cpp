/*
 * Turns named calls into JSON text for the host and routes the host's JSON back to registered
 * callbacks. Outgoing messages pass through `encode` and then the bridge. Incoming text reaches
 * `receive` once `installReceiver` has run; the name must be registered, and then the parameters
 * decide between the immediate banner-height path and a callback posted to the director.
 */
#include "promotion/HostMessages.h"

#include <jansson.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "core/GameKeys.h"
#include "engine/application.h"
#include "engine/director.h"
#include "engine/trace.h"

namespace hostmsg {

std::string encode(const std::string& name, const Params* params) {
  if (name.empty()) return {};
  json_t* root = json_object();
  json_object_set_new(root, "calling_method_name", json_stringn(name.data(), name.size()));
  if (params) {
    json_t* p = json_object();
    // Lengths are passed along, so a value may hold a zero byte. Text that is not valid UTF-8
    // makes json_stringn return null, and jansson then leaves the pair out.
    for (const auto& [k, v] : *params) json_object_setn_new(p, k.data(), k.size(), json_stringn(v.data(), v.size()));
    json_object_set_new(root, "calling_method_params", p);
  }
  char* text = json_dumps(root, JSON_COMPACT | JSON_ENSURE_ASCII | JSON_PRESERVE_ORDER);
  json_decref(root);
  // A failed dump becomes "", which `sendText` drops.
  std::string out = text ? text : "";
  std::free(text);
  return out;
}

static void sendText(const std::string& text) {
  if (!text.empty()) petal::Bridge::sendToHost(text);
}

void send(const std::string& name) { sendText(encode(name, nullptr)); }
void send(const std::string& name, const Params& params) { sendText(encode(name, &params)); }

const Params& adRequestParams() {
  static const Params p{{"bundleid", "loadADMob"}};
  return p;
}

void registerOnly(const std::string& group, const std::string& name, petal::Node* target,
                  petal::CallbackRegistry::Callback callback) {
  auto& registry = petal::CallbackRegistry::get();
  // The whole group goes, not just `name`, so registering again replaces the old callback instead
  // of adding a second.
  registry.removeGroup(group);
  registry.append(group, name, target, std::move(callback));
}

namespace {

// A decimal integer as the banner height; anything that is not a number gives 0.
int32_t parseHeight(const char* s) {
  if (!s) return 0;
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(s, &end, 10);
  // Text after the digits is ignored, so "50px" gives 50. A number too big for `long` gives 0,
  // while one that fits `long` but not 32 bits is clamped below.
  if (end == s || errno == ERANGE) return 0;
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

void bannerHeightReport(const char* value) {
  int32_t height = parseHeight(value);
  keys::set(keys::adData, height);
  keys::set(keys::scaleY, true);
  auto* view = petal::Application::view();
  float scale = view ? view->scaleY() : petal::Director::get().scaleY();
  int deviceHeight = static_cast<int>(scale * 960.0f);
  // Used only for the log: scale 1.0 and height 96 give 96 / 960 = 0.1, logged as 0.9. The test
  // avoids dividing by a zero device height.
  float ratio = deviceHeight != 0 ? static_cast<float>(height) / static_cast<float>(deviceHeight) : 0.0f;
  petal::logf("ad size form java %f", static_cast<double>(height));
  petal::logf("device scene height %d", deviceHeight);
  petal::logf("scale of scene %f", static_cast<double>(1.0f - ratio));
  send("hideAd");
  petal::logLine("breaked here");
}

}  // namespace

void receive(const std::string& text) {
  json_error_t error;
  json_t* root = json_loadb(text.data(), text.size(), 0, &error);
  if (!root) {
    std::fprintf(stderr, "error: on line %d: %s\n", error.line, error.text);
    return;
  }
  json_t* nameValue = json_object_get(root, "calling_method_name");
  json_t* params = json_object_get(root, "calling_method_params");
  const char* name = json_string_value(nameValue);
  if (!name) {
    json_decref(root);
    return;
  }
  petal::CallbackRegistry::Entry entry;
  // This comes before the banner test, so a height sent under an unregistered name is ignored as
  // well.
  if (!petal::CallbackRegistry::get().findFirst(name, entry)) {
    json_decref(root);
    return;
  }
  // The parameter decides, not the message name, and the registered callback is not run. A
  // `bundleid` that is not a string counts as height 0.
  if (json_is_object(params) && json_object_get(params, "bundleid")) {
    // The banner height: handled here on the arriving thread, never dispatched.
    bannerHeightReport(json_string_value(json_object_get(params, "bundleid")));
    json_decref(root);
    return;
  }
  Params converted;
  if (json_is_object(params)) {
    const char* key = nullptr;
    json_t* value = nullptr;
    json_object_foreach(params, key, value) {
      if (json_is_string(value)) {
        converted[key] = json_string_value(value);
      } else {
        // Other types arrive as their JSON text, such as "5" or "true"; the ENCODE_ANY flag lets
        // jansson dump such bare values.
        char* dumped = json_dumps(value, JSON_COMPACT | JSON_ENCODE_ANY);
        converted[key] = dumped ? dumped : "";
        std::free(dumped);
      }
    }
  }
  // `name` and the parameter strings belong to `root`, so it is released only now, when
  // `converted` holds its own copies.
  json_decref(root);
  // Runs at the next frame on the frame thread, and only if its screen is still there.
  petal::Director::get().post(entry.life, [entry, converted] {
    if (entry.callback) entry.callback(entry.target, converted);
  });
}

void installReceiver() {
  // Seed the hash function once up front, so parsing on several threads never races on it.
  json_object_seed(0);
  petal::Bridge::setGameReceiver(receive);
}

}  // namespace hostmsg
