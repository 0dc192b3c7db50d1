// A fresh folder for one fuzzing process, removed when it exits: a fork run starts many
// processes, and each would otherwise leave its folder behind.
#pragma once
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// Empty when no folder could be made.
inline std::string scratchFolder(const char* stem) {
  static std::string folder;
  const char* tmp = std::getenv("TMPDIR");
  std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + stem + ".XXXXXX";
  if (!mkdtemp(tmpl.data())) return "";
  folder = tmpl;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  });
  return folder;
}
