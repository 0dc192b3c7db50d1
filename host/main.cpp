// The desktop host: parses the command line and runs the game.
#include <iostream>

#include "host/options.h"
#include "host/run.h"

int main(int argc, char** argv) {
  host::Options options;
  if (auto done = host::parseOptions(argc, argv, options, std::cout, std::cerr)) return *done;
  return host::run(options);
}
