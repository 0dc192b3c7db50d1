// The gate every downloaded picture passes before it is used: PNG only (by its
// signature, whatever the address or the server say), a header read before any
// decoding, a size cap, then one full decode whose pixels are thrown away.
// The game's own asset pictures do not go through it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace petal {

// Largest width and height of a downloaded picture, in pixels. The game shows
// its downloaded pictures at 400 x 400 design units at most, on a 640 x 960
// screen; 2048 keeps them sharp on a device screen of twice that resolution,
// while a decode stays within 16 MiB of pixels (2048 x 2048 x 4 bytes).
inline constexpr std::uint32_t kMaxPictureSide = 2048;

struct PngSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// Reads only the PNG signature and the header chunk. Returns "" when the
// picture may be decoded (and fills `size`), otherwise why not.
std::string pngHeaderRefusal(std::string_view bytes, PngSize* size = nullptr);

// The whole gate on a file's bytes: the header check, then a full decode.
// "" when accepted, otherwise why not. Safe on any thread.
std::string pictureRefusal(std::string_view bytes);
// The same on a file (read whole); a file that cannot be read is refused.
std::string pictureFileRefusal(const std::string& path);

}  // namespace petal
