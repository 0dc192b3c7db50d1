// The desktop host: parses the command line and runs the game.
#include <cstdio>
#include <string>

#include "host/options.h"
#include "host/run.h"

int main(int argc, char** argv) {
  host::Options options;
  std::string error;
  if (!host::parseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "velvet-rose: %s\n", error.c_str());
    return 2;
  }
  return host::run(options);
}
