// A downloaded file's bytes through the picture gate: any input gives a verdict
// without a crash or a large allocation, a refusal of the header stands for the
// whole gate, and an accepted picture is a PNG within the size limit.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/picture_gate.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  petal::PngSize header;
  const std::string headerRefusal = petal::pngHeaderRefusal(bytes, &header);
  const std::string refusal = petal::pictureRefusal(bytes);
  if (!headerRefusal.empty()) {
    check(refusal == headerRefusal);
    return 0;
  }
  check(header.width >= 1 && header.width <= petal::kMaxPictureSide);
  check(header.height >= 1 && header.height <= petal::kMaxPictureSide);
  check(refusal.empty() || refusal == "PNG picture does not decode");
  return 0;
}
