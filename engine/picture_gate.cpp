#include "engine/picture_gate.h"

#include <SDL2/SDL_image.h>

#include <cstring>

#include "engine/files.h"

namespace petal {

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Signature, chunk length, "IHDR", width, height, depth, colour type,
// compression, filter, interlace and the chunk's CRC.
constexpr std::size_t kHeaderBytes = 8 + 4 + 4 + 13 + 4;

std::uint32_t bigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

bool validDepth(unsigned colourType, unsigned depth) {
  switch (colourType) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;  // grey
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;                 // palette
    case 2:                                                                                // RGB
    case 4:                                                                                // grey + alpha
    case 6: return depth == 8 || depth == 16;                                              // RGBA
    default: return false;
  }
}

// Every chunk ends inside the file and the last one read is IEND. The decoder reads past
// the end as if the bytes were there, so a chunk claiming more than the file holds would
// have it checksum up to 2 GB of nothing.
bool chunksEndInside(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t at = sizeof kSignature;
  while (bytes.size() - at >= 12) {
    const std::uint32_t length = bigEndian32(p + at);
    if (length > bytes.size() - at - 12) return false;
    if (std::memcmp(p + at + 4, "IEND", 4) == 0) return true;
    at += 12 + std::size_t{length};
  }
  return false;
}

}  // namespace

std::string pngHeaderRefusal(std::string_view bytes, PngSize* size) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() < sizeof kSignature || std::memcmp(p, kSignature, sizeof kSignature) != 0)
    return "not a PNG picture";
  if (bytes.size() < kHeaderBytes) return "PNG picture cut short";
  if (bigEndian32(p + 8) != 13 || std::memcmp(p + 12, "IHDR", 4) != 0) return "PNG picture without its header";
  const std::uint32_t w = bigEndian32(p + 16), h = bigEndian32(p + 20);
  const unsigned depth = p[24], colourType = p[25];
  if (w == 0 || h == 0 || !validDepth(colourType, depth) || p[26] != 0 || p[27] != 0 || p[28] > 1)
    return "PNG picture with a damaged header";
  if (w > kMaxPictureSide || h > kMaxPictureSide) {
    return "picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is larger than " +
           std::to_string(kMaxPictureSide) + " x " + std::to_string(kMaxPictureSide);
  }
  if (size) *size = {w, h};
  return {};
}

std::string pictureRefusal(std::string_view bytes) {
  PngSize size;
  if (std::string why = pngHeaderRefusal(bytes, &size); !why.empty()) return why;
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return "picture file too large";
  if (!chunksEndInside(bytes)) return "PNG picture does not decode";
  SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!in) return "cannot read the picture";
  // The PNG decoder by name: content sniffing would hand other formats to other decoders.
  SDL_Surface* pixels = IMG_LoadPNG_RW(in);
  SDL_RWclose(in);
  if (!pixels) return "PNG picture does not decode";
  const bool sameSize = static_cast<std::uint32_t>(pixels->w) == size.width &&
                        static_cast<std::uint32_t>(pixels->h) == size.height;
  SDL_FreeSurface(pixels);
  return sameSize ? std::string() : "PNG picture does not decode";
}

std::string pictureFileRefusal(const std::string& path) {
  std::string bytes;
  if (!Files::readAll(path, bytes)) return "cannot read " + path;
  return pictureRefusal(bytes);
}

}  // namespace petal
