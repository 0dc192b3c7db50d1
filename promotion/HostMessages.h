// Messages between the game and the host application: named JSON objects with
// optional string parameters, sent through the host bridge, and the game's side
// of what comes back.
#pragma once
#include <string>

#include "engine/bridge.h"

namespace petal {
class Node;
}

namespace hostmsg {

using Params = petal::MessageParams;

// The exact wire text: compact, non-ASCII escaped, no "calling_method_params" without parameters.
// Returns "" for an empty name (such a message is not sent).
std::string encode(const std::string& name, const Params* params);
// Sends a message to the host (dropped when the name is empty or no host listens).
void send(const std::string& name);
void send(const std::string& name, const Params& params);
// The parameters every ad request carries.
const Params& adRequestParams();

// Empties a callback group, then registers `name` in it for `target`.
void registerOnly(const std::string& group, const std::string& name, petal::Node* target,
                  petal::CallbackRegistry::Callback callback);

// The game's receiving side, run on whatever thread the host calls from: parses the text,
// applies the banner-height rule at once, or schedules the registered callback on the frame
// thread for its screen. Malformed text is dropped with an error line on standard error.
void receive(const std::string& text);
// Installs `receive` behind the host's native entry point.
void installReceiver();

}  // namespace hostmsg
