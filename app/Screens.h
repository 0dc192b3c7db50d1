// Every screen the game has, registered by its class name (level routing and
// the host's --start look screens up by name).
#pragma once

namespace game {
void registerScreens();
}
