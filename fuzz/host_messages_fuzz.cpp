// The host's way in: arbitrary text never crashes the receiver, and nothing
// malformed is ever dispatched.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <jansson.h>

#include "engine/bridge.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/node.h"
#include "engine/store.h"
#include "fuzz/scratch_folder.h"
#include "promotion/HostMessages.h"

static int gDispatched = 0;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string d = scratchFolder("host_messages_fuzz");
  if (!d.empty()) petal::Files::setWritablePath(d);
  petal::Store::openAt(petal::Files::writablePath());
  for (const char* name : {"returnFromAD", "onCloseReturn", "returnFromBanner"})
    petal::CallbackRegistry::get().append("fuzz", name, nullptr,
                                          [](petal::Node*, const petal::MessageParams&) { ++gDispatched; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  gDispatched = 0;
  hostmsg::receive(text);
  petal::Director::get().tick();
  // Only a text that parses as an object with a string name may reach a callback.
  if (gDispatched > 0) {
    json_error_t err;
    json_t* root = json_loadb(text.data(), text.size(), 0, &err);
    if (!root || !json_string_value(json_object_get(root, "calling_method_name"))) std::abort();
    json_decref(root);
  }
  return 0;
}
