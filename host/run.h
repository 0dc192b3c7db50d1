// Runs the game: a real-time window, or headless frames on the virtual clock.
#pragma once
#include "host/options.h"

namespace host {

// Starts the engine and the game, runs until the end, returns the exit status.
int run(const Options& options);

}  // namespace host
